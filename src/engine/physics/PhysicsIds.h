#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

// Handle of a body of a PhysicsWorld. Zero is "no body". A destroyed body's handle is never
// handed out again, so a stale handle simply stops being alive.
struct BodyId {
    std::uint64_t value = 0;

    constexpr bool IsNull() const { return value == 0; }
    constexpr explicit operator bool() const { return value != 0; }
    constexpr auto operator<=>(const BodyId&) const = default;
};

// Handle of a shape attached to a body; same rules as BodyId.
struct ShapeId {
    std::uint64_t value = 0;

    constexpr bool IsNull() const { return value == 0; }
    constexpr explicit operator bool() const { return value != 0; }
    constexpr auto operator<=>(const ShapeId&) const = default;
};

}  // namespace engine

template <>
struct std::hash<engine::BodyId> {
    std::size_t operator()(engine::BodyId id) const noexcept {
        return std::hash<std::uint64_t>{}(id.value);
    }
};

template <>
struct std::hash<engine::ShapeId> {
    std::size_t operator()(engine::ShapeId id) const noexcept {
        return std::hash<std::uint64_t>{}(id.value);
    }
};

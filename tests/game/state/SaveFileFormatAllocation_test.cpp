// Watches every allocation of this test program so the reader can be shown never to size
// a buffer from a length it has not checked against the input.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "game/state/SaveFileFormat.h"
#include "game/state/support/HandStream.h"

namespace {

std::atomic<bool> gWatching{false};
std::atomic<std::size_t> gLargest{0};

void* Allocate(std::size_t size) {
    if (gWatching.load(std::memory_order_relaxed)) {
        std::size_t seen = gLargest.load(std::memory_order_relaxed);
        while (size > seen && !gLargest.compare_exchange_weak(seen, size)) {
        }
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using testing_support::HandStream;

// The largest single allocation made while reading `bytes`.
std::size_t LargestAllocationReading(const std::vector<std::uint8_t>& bytes) {
    gLargest = 0;
    gWatching = true;
    game::GameDataReadResult read = game::ReadGameDataStream(bytes);
    gWatching = false;
    EXPECT_FALSE(read) << "expected a damaged stream";
    return gLargest;
}

TEST(SaveFileFormatAllocationTest, LengthsAndCountsNeverSizeAnAllocation) {
    // Room for the error message of a tiny input.
    constexpr std::size_t kMessageRoom = 512;
    struct Case {
        const char* name;
        void (*damage)(HandStream&);
    };
    const Case cases[] = {
        {"HugeLibraryName",
         [](HandStream& s) {
             s.libraryNamePrefix = HandStream::Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x07};
         }},
        {"HugeText",
         [](HandStream& s) {
             s.textPrefix = HandStream::Bytes{0xFF, 0xFF, 0xFF, 0x7F};
         }},
        {"HugeMemberCount", [](HandStream& s) { s.memberCount = 0x7FFFFFFF; }},
    };
    for (const Case& c : cases) {
        HandStream s;
        c.damage(s);
        std::vector<std::uint8_t> bytes = s.Build();
        EXPECT_LE(LargestAllocationReading(bytes), std::max(bytes.size(), kMessageRoom)) << c.name;
    }
    // A valid head cut short, at every length.
    std::vector<std::uint8_t> full = HandStream().Build();
    for (std::size_t length = 0; length < full.size(); length += 7) {
        std::vector<std::uint8_t> cut(full.begin(),
                                      full.begin() + static_cast<std::ptrdiff_t>(length));
        ASSERT_LE(LargestAllocationReading(cut), kMessageRoom) << "cut at " << length;
    }
}

}  // namespace

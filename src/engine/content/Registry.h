#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/FieldCodec.h"
#include "engine/core/Component.h"
#include "engine/core/Methods.h"
#include "engine/core/TypeNames.h"

namespace engine {

// A field that scene files may preset and reports show.
struct FieldInfo {
    std::string name;
    std::function<void(Component&, const Json&, LoadContext&)> read;
    std::function<Json(const Component&)> write;  // null: not shown in reports
};

struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;  // in declaration order
    const FieldInfo* FindField(std::string_view field) const;
};

template <typename T>
class TypeBuilder;

// The one table of component types that content can name: their fields and methods.
class Registry {
  public:
    static Registry& Instance();

    template <typename T>
    TypeBuilder<T> Type(const std::string& name);
    const TypeInfo* Find(std::string_view name) const;
    // The registered fields of a component, by name, for reports.
    Json Inspect(const Component& component) const;
    std::vector<std::string> TypeNames() const;

  private:
    template <typename T>
    friend class TypeBuilder;
    std::map<std::string, TypeInfo, std::less<>> types_;
};

// Registration of one type, next to the class:
//   Registry::Instance().Type<Ball>("Ball").Field("tiros", &Ball::tiros).Method("Push", ...);
template <typename T>
class TypeBuilder {
  public:
    TypeBuilder(Registry& registry, TypeInfo& info) : registry_(registry), info_(info) {}

    template <typename V>
    TypeBuilder& Field(const std::string& name, V T::*member) {
        info_.fields.push_back({name,
                                [member](Component& c, const Json& j, LoadContext& ctx) {
                                    FieldCodec<V>::Read(static_cast<T&>(c).*member, j, ctx);
                                },
                                [member](const Component& c) {
                                    return FieldCodec<V>::Write(static_cast<const T&>(c).*member);
                                }});
        return *this;
    }
    // A field with its own reader (lists of keyframes, shapes, ...), optionally reported.
    TypeBuilder& Custom(const std::string& name,
                        std::function<void(T&, const Json&, LoadContext&)> read,
                        std::function<Json(const T&)> write = nullptr) {
        FieldInfo f{name,
                    [read](Component& c, const Json& j, LoadContext& ctx) {
                        read(static_cast<T&>(c), j, ctx);
                    },
                    nullptr};
        if (write) {
            f.write = [write](const Component& c) { return write(static_cast<const T&>(c)); };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }
    // A method content may bind by name (pointer and animation events).
    TypeBuilder& Method(const std::string& name, void (T::*method)()) {
        Methods::Instance().Add(info_.name, name,
                                [method](Component& c) { (static_cast<T&>(c).*method)(); });
        return *this;
    }
    TypeBuilder& Method(const std::string& name, std::function<void(T&)> call) {
        Methods::Instance().Add(info_.name, name,
                                [call](Component& c) { call(static_cast<T&>(c)); });
        return *this;
    }

  private:
    Registry& registry_;
    TypeInfo& info_;
};

// A class registers once under one name; running its registration again replaces it, while a
// second class under the same name, or a second name for the class, throws std::logic_error.
template <typename T>
TypeBuilder<T> Registry::Type(const std::string& name) {
    TypeNames::Set(typeid(T), name);
    TypeInfo& info = types_[name];
    info = TypeInfo{};
    Methods::Instance().Clear(name);
    info.name = name;
    info.create = [] { return Component::Make<T>(); };
    return TypeBuilder<T>(*this, info);
}

}  // namespace engine

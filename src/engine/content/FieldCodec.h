/*
 * Maps C++ field types to JSON through one FieldCodec specialization per type, each with a Read
 * that checks and stores a value and a Write that gives it back as JSON. The primary template has
 * no definition, so a field of an unlisted type does not compile. Plain values are stored at once.
 * References are only checked for shape in Read and handed to ctx.ResolveLater with a callback
 * that fills the field, so the field must stay at the same address until that callback has run.
 */
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "engine/content/LoadContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

// How a field of a given C++ type is read from a scene file and shown in a report.
template <typename V, typename Enable = void>
struct FieldCodec;

// A number that fits the field's type; anything else fails naming the place.
float ReadNumber(const Json& j, LoadContext& ctx);
int ReadInteger(const Json& j, LoadContext& ctx);

template <>
struct FieldCodec<bool> {
    // Only a JSON boolean will do; 0 and 1 are refused.
    static void Read(bool& out, const Json& j, LoadContext& ctx) {
        if (!j.is_boolean()) ctx.Fail("expected true or false");
        out = j.get<bool>();
    }
    static Json Write(const bool& v) { return v; }
};

template <>
struct FieldCodec<int> {
    // A number written with a fraction is refused even when it is whole, such as 2.0, because the
    // parser stores it as a float.
    static void Read(int& out, const Json& j, LoadContext& ctx) { out = ReadInteger(j, ctx); }
    static Json Write(const int& v) { return v; }
};

template <>
struct FieldCodec<float> {
    // Whole numbers such as 3 are accepted here too.
    static void Read(float& out, const Json& j, LoadContext& ctx) { out = ReadNumber(j, ctx); }
    static Json Write(const float& v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static void Read(std::string& out, const Json& j, LoadContext& ctx) {
        if (!j.is_string()) ctx.Fail("expected a text");
        out = j.get<std::string>();
    }
    static Json Write(const std::string& v) { return v; }
};

template <>
struct FieldCodec<Vec2> {
    static void Read(Vec2& out, const Json& j, LoadContext& ctx) {
        if (!j.is_array() || j.size() != 2) ctx.Fail("expected [x, y]");
        // A braced list is evaluated from left to right, so x is checked before y.
        out = {ReadNumber(j[0], ctx), ReadNumber(j[1], ctx)};
    }
    static Json Write(const Vec2& v) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Vec3> {
    static void Read(Vec3& out, const Json& j, LoadContext& ctx) {
        if (!j.is_array() || (j.size() != 2 && j.size() != 3))
            ctx.Fail("expected [x, y] or [x, y, z]");
        // [1, 2] is read as (1, 2, 0). Write gives back all three components, so the short form is
        // not kept.
        out = {ReadNumber(j[0], ctx), ReadNumber(j[1], ctx),
               j.size() == 3 ? ReadNumber(j[2], ctx) : 0.0f};
    }
    static Json Write(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
};

// Colours are [r, g, b] or [r, g, b, a] with components 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
    static void Read(Color& out, const Json& j, LoadContext& ctx);
    static Json Write(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
};

template <>
struct FieldCodec<std::vector<Vec2>> {
    static void Read(std::vector<Vec2>& out, const Json& j, LoadContext& ctx) {
        if (!j.is_array()) ctx.Fail("expected a list of points");
        // The list in the file replaces what the field held before, such as defaults, and an empty
        // list leaves it empty.
        out.clear();
        for (const Json& p : j) {
            Vec2 v;
            FieldCodec<Vec2>::Read(v, p, ctx);
            out.push_back(v);
        }
    }
    static Json Write(const std::vector<Vec2>& v) {
        Json a = Json::array();
        for (const Vec2& p : v)
            a.push_back(FieldCodec<Vec2>::Write(p));
        return a;
    }
};

template <>
struct FieldCodec<std::vector<std::string>> {
    static void Read(std::vector<std::string>& out, const Json& j, LoadContext& ctx) {
        if (!j.is_array()) ctx.Fail("expected a list of texts");
        out.clear();
        for (const Json& s : j) {
            if (!s.is_string()) ctx.Fail("expected a list of texts");
            out.push_back(s.get<std::string>());
        }
    }
    static Json Write(const std::vector<std::string>& v) { return v; }
};

// The path of a reference: {"ref": "Path/To/Object"}.
std::string ReadReferencePath(const Json& j, LoadContext& ctx);
// Gives the path from the root down to the object, or JSON null for a null pointer, which the
// reference codecs read back as null.
Json WriteReference(const GameObject* object);

// A reference to another object of the same scene, or null.
template <>
struct FieldCodec<GameObject*> {
    static void Read(GameObject*& out, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        // Until the callback runs, the field keeps its earlier value.
        ctx.ResolveLater(ReadReferencePath(j, ctx), [&out](GameObject* o) { out = o; });
    }
    static Json Write(GameObject* const& v) { return WriteReference(v); }
};

// A reference to a component: the named object's first component of that type.
template <typename T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    // The lookup of the component waits for the callback as well, so a wrong type is reported at
    // that point and not while the field is being read. The callback holds ctx by reference, so
    // the context must outlive it.
    static void Read(T*& out, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        std::string path = ReadReferencePath(j, ctx);
        // Copied now, so that a later error names the place of this field and not wherever the
        // context stands when the callback runs.
        std::string where = ctx.where();
        ctx.ResolveLater(path, [&out, path, where, &ctx](GameObject* o) {
            out = o->GetComponent<T>();
            if (!out)
                throw ContentError(ctx.file(), where,
                                   "\"" + path + "\" has no component of the referenced type");
        });
    }
    // Only the path of the owning object is written; the component type comes from the field when
    // it is read.
    static Json Write(T* const& v) { return WriteReference(v ? &v->gameObject() : nullptr); }
};

}  // namespace engine

// How each field type reads from and writes to text in data files, and how references bind.
#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/xml/XmlConvert.h"

namespace engine {

enum class FieldKind {
    Value,     // numbers, bools, strings, enums, vectors, colours
    Object,    // Ref<GameObject>, Ref<Transform> or Ref<SomeComponent>: a path inside the same file
    Resource,  // T* with T derived from engine::Resource: a resource path
    Record,    // a plain data class with its own fields (see FieldTable.h): a child element
};

// Finds the copy of an object or component of the tree being cloned; null when outside it.
class CloneMap {
public:
    virtual ~CloneMap() = default;
    virtual Object* Find(const Object* source) const = 0;
};

// The registered class name of a component type, or null (defined with the component registry).
const std::string* RegisteredClassName(const std::type_info& type);

// Names of an enum's values, declared once next to the enum (see ENGINE_ENUM_NAMES).
class EnumNames {
public:
    template <class E>
    static EnumNames Make(const char* typeName, const char* names, std::initializer_list<E> values) {
        std::vector<long long> v;
        for (E e : values) v.push_back(static_cast<long long>(e));
        return EnumNames(typeName, names, v);
    }
    const std::string& TypeName() const { return m_TypeName; }
    // The first name of a value; null when it has none.
    const char* NameOf(long long value) const;
    bool ValueOf(std::string_view name, long long& value) const;
    // The same with ASCII letter case ignored (the first name that matches).
    bool ValueOfIgnoringCase(std::string_view name, long long& value) const;
    // "A, B, C" for error messages.
    std::string List() const;

private:
    EnumNames(const char* typeName, const char* names, const std::vector<long long>& values);
    std::string m_TypeName;
    std::vector<std::pair<std::string, long long>> m_Entries;
};

namespace detail {
bool ParseNumbers(std::string_view text, float* out, int minCount, int maxCount, int& count);
bool ParseColor(std::string_view text, Color& out);
std::string FormatFloats(std::initializer_list<float> values);
std::string Quote(std::string_view text);
}  // namespace detail

// Primary template: a member type with no codec fails to compile at its Add line. Another module
// adds a value type by specialising FieldCodec<V> in namespace engine with kKind = Value, TypeName,
// Parse and Format, like the codecs below.
// Parse takes its error like engine::Files: a trailing std::string* error = nullptr that gets the
// reason when given; without it the reason is logged as an error (see FailWith in Log.h).
template <class V>
struct FieldCodec;

template <class V>
requires(std::is_integral_v<V> && !std::is_same_v<V, bool>) struct FieldCodec<V> {
    static constexpr FieldKind kKind = FieldKind::Value;
    static std::string TypeName() { return std::is_signed_v<V> ? "int" : "unsigned int"; }
    static bool Parse(std::string_view text, V& out, std::string* error = nullptr) {
        if (XmlConvert::TryParse(text, out)) return true;
        return FailWith(error, detail::Quote(text) + " is not an integer in range");
    }
    static std::string Format(const V& v) { return XmlConvert::ToString(v); }
};

template <class V>
requires std::is_floating_point_v<V>
struct FieldCodec<V> {
    static constexpr FieldKind kKind = FieldKind::Value;
    static std::string TypeName() { return std::is_same_v<V, float> ? "float" : "double"; }
    static bool Parse(std::string_view text, V& out, std::string* error = nullptr) {
        if (XmlConvert::TryParse(text, out)) return true;
        return FailWith(error, detail::Quote(text) + " is not a number");
    }
    static std::string Format(const V& v) { return XmlConvert::ToString(v); }
};

template <>
struct FieldCodec<bool> {
    static constexpr FieldKind kKind = FieldKind::Value;
    static std::string TypeName() { return "bool"; }
    static bool Parse(std::string_view text, bool& out, std::string* error = nullptr) {
        if (XmlConvert::TryParse(text, out)) return true;
        return FailWith(error, detail::Quote(text) + " is not true or false");
    }
    static std::string Format(const bool& v) { return XmlConvert::ToString(v); }
};

template <>
struct FieldCodec<std::string> {
    static constexpr FieldKind kKind = FieldKind::Value;
    static std::string TypeName() { return "string"; }
    static bool Parse(std::string_view text, std::string& out, std::string* = nullptr) {
        out.assign(text);
        return true;
    }
    static std::string Format(const std::string& v) { return v; }
};

// A text that may be unset: an attribute in the file sets it (also to ""), a missing one leaves it
// unset. An unset text formats as "".
template <>
struct FieldCodec<std::optional<std::string>> {
    static constexpr FieldKind kKind = FieldKind::Value;
    static std::string TypeName() { return "optional string"; }
    static bool Parse(std::string_view text, std::optional<std::string>& out, std::string* = nullptr) {
        out.emplace(text);
        return true;
    }
    static std::string Format(const std::optional<std::string>& v) { return v.value_or(std::string()); }
};

// Enums: a value's name when the enum declares names with ENGINE_ENUM_NAMES, or its number.
template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
    static constexpr FieldKind kKind = FieldKind::Value;
    static const EnumNames* Names() {
        if constexpr (requires { EngineEnumNames(static_cast<E*>(nullptr)); }) {
            return &EngineEnumNames(static_cast<E*>(nullptr));
        } else {
            return nullptr;
        }
    }
    static std::string TypeName() { return Names() ? Names()->TypeName() : "enum"; }
    static bool Parse(std::string_view text, E& out, std::string* error = nullptr) {
        long long v = 0;
        if ((Names() && Names()->ValueOf(XmlConvert::Trim(text), v)) || XmlConvert::TryParse(text, v)) {
            out = static_cast<E>(v);
            return true;
        }
        std::string message = detail::Quote(text) + " is not a value of " + TypeName();
        if (Names()) message += " (" + Names()->List() + ")";
        return FailWith(error, std::move(message));
    }
    static std::string Format(const E& v) {
        auto n = static_cast<long long>(v);
        if (Names()) {
            if (const char* name = Names()->NameOf(n)) return name;
        }
        return XmlConvert::ToString(n);
    }
};

// "x y" (a comma may separate the numbers too).
template <>
struct FieldCodec<Vector2> {
    static constexpr FieldKind kKind = FieldKind::Value;
    static std::string TypeName() { return "Vector2"; }
    static bool Parse(std::string_view text, Vector2& out, std::string* error = nullptr) {
        float f[2];
        int n = 0;
        if (!detail::ParseNumbers(text, f, 2, 2, n)) {
            return FailWith(error, detail::Quote(text) + " is not a Vector2 (\"x y\")");
        }
        out = {f[0], f[1]};
        return true;
    }
    static std::string Format(const Vector2& v) { return detail::FormatFloats({v.x, v.y}); }
};

// "x y z", or "x y" with z = 0.
template <>
struct FieldCodec<Vector3> {
    static constexpr FieldKind kKind = FieldKind::Value;
    static std::string TypeName() { return "Vector3"; }
    static bool Parse(std::string_view text, Vector3& out, std::string* error = nullptr) {
        float f[3] = {0, 0, 0};
        int n = 0;
        if (!detail::ParseNumbers(text, f, 2, 3, n)) {
            return FailWith(error, detail::Quote(text) + " is not a Vector3 (\"x y z\")");
        }
        out = {f[0], f[1], f[2]};
        return true;
    }
    static std::string Format(const Vector3& v) { return detail::FormatFloats({v.x, v.y, v.z}); }
};

template <>
struct FieldCodec<Vector2Int> {
    static constexpr FieldKind kKind = FieldKind::Value;
    static std::string TypeName() { return "Vector2Int"; }
    static bool Parse(std::string_view text, Vector2Int& out, std::string* error = nullptr) {
        float f[2];
        int n = 0;
        if (!detail::ParseNumbers(text, f, 2, 2, n) || f[0] != static_cast<float>(static_cast<int>(f[0])) ||
            f[1] != static_cast<float>(static_cast<int>(f[1]))) {
            return FailWith(error, detail::Quote(text) + " is not a Vector2Int (\"x y\")");
        }
        out = {static_cast<int>(f[0]), static_cast<int>(f[1])};
        return true;
    }
    static std::string Format(const Vector2Int& v) {
        return XmlConvert::ToString(v.x) + " " + XmlConvert::ToString(v.y);
    }
};

// "r g b a" in 0..1 (a may be left out: 1), or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
    static constexpr FieldKind kKind = FieldKind::Value;
    static std::string TypeName() { return "Color"; }
    static bool Parse(std::string_view text, Color& out, std::string* error = nullptr) {
        if (detail::ParseColor(text, out)) return true;
        return FailWith(error, detail::Quote(text) + " is not a Color (\"r g b a\" or \"#RRGGBBAA\")");
    }
    static std::string Format(const Color& c) { return detail::FormatFloats({c.r, c.g, c.b, c.a}); }
};

// Object references: Ref<GameObject>, Ref<Transform> or Ref<C> for a component class C. In a file
// they are paths of object names from a root object of the same file ("Door/Hinge"); a component
// reference binds to the first component of its type on that object.
template <class T>
struct FieldCodec<Ref<T>> {
    static constexpr FieldKind kKind = FieldKind::Object;
    static std::string TypeName() {
        if constexpr (std::is_same_v<T, GameObject>) {
            return "reference to an object";
        } else if constexpr (std::is_same_v<T, Transform>) {
            return "reference to a Transform";
        } else {
            const std::string* name = RegisteredClassName(typeid(T));
            return "reference to " + (name ? *name : std::string("a component"));
        }
    }
    static bool Accepts(std::span<Component* const> components) {
        if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Transform>) {
            return true;
        } else {
            for (Component* c : components) {
                if (ComponentCast<T>(c)) return true;
            }
            return false;
        }
    }
    static Ref<T> Bind(GameObject* go) {
        if (!go) return {};
        if constexpr (std::is_same_v<T, GameObject>) {
            return go;
        } else if constexpr (std::is_same_v<T, Transform>) {
            return go->GetTransform();
        } else {
            return go->GetComponent<T>();
        }
    }
    static Ref<T> Remap(const Ref<T>& r, const CloneMap& map) {
        T* p = r.Get();
        if (!p) return r;
        if (Object* copy = map.Find(p)) return Ref<T>(static_cast<T*>(copy));
        return r;
    }
};

// Resource references: T* for T derived from Resource, written as a resource path ("" = none).
template <class T>
requires std::is_base_of_v<Resource, T>
struct FieldCodec<T*> {
    static constexpr FieldKind kKind = FieldKind::Resource;
    static std::string TypeName() { return "resource"; }
    static bool Parse(std::string_view text, T*& out, std::string* error = nullptr) {
        std::string_view path = XmlConvert::Trim(text);
        if (path.empty()) {
            out = nullptr;
            return true;
        }
        out = Resources::Load<T>(path);
        if (out) return true;
        return FailWith(error, "resource " + detail::Quote(path) + " could not be loaded");
    }
    static std::string Format(T* const& v) { return v ? v->GetResourcePath() : std::string(); }
};

}  // namespace engine

// Declares the names of an enum's values for data files; put it right after the enum in its
// header, at namespace scope of the enum (a nested enum: after its class). List the enumerators
// by name; their values come from the enum:
//   enum class DoorKind { Cell = 0, Staff = 3 };
//   ENGINE_ENUM_NAMES(DoorKind, Cell, Staff)
#define ENGINE_ENUM_NAMES(E, ...)                                            \
    [[maybe_unused]] inline const ::engine::EnumNames& EngineEnumNames(E*) { \
        using enum E;                                                        \
        static const ::engine::EnumNames names =                             \
            ::engine::EnumNames::Make<E>(#E, #__VA_ARGS__, {__VA_ARGS__});   \
        return names;                                                        \
    }

// Named fields of a component class, so data files can set them and Instantiate can copy them.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"

namespace engine {

class GameObject;

// One field: its name in data files and how to read, write and copy it on a component.
class FieldInfo {
public:
    FieldInfo(std::string name, std::string typeName, FieldKind kind, bool isList)
        : m_Name(std::move(name)), m_TypeName(std::move(typeName)), m_Kind(kind), m_IsList(isList) {}
    virtual ~FieldInfo() = default;

    const std::string& Name() const { return m_Name; }
    // "float", "list of Vector2", "reference to Door"...
    const std::string& TypeName() const { return m_TypeName; }
    FieldKind Kind() const { return m_Kind; }
    bool IsList() const { return m_IsList; }

    // Value and resource fields: sets the field (a list: appends one item). False with a reason.
    virtual bool Parse(Component* c, std::string_view text, std::string& error) const = 0;
    // The field (a list: its item at index) as text; "" for object references.
    virtual std::string Format(const Component* c, size_t index = 0) const = 0;
    // Lists: item count, and resizing (new items are default values / null references).
    virtual size_t ListSize(const Component* /*c*/) const { return 0; }
    virtual void Resize(Component* /*c*/, size_t /*n*/) const {}

    // Object references: whether an object with these components can be referred to, and setting
    // the field (a list: the item at index) to the matching part of go (null clears it).
    virtual bool Accepts(std::span<Component* const> /*components*/) const { return false; }
    virtual void Bind(Component* /*c*/, size_t /*index*/, GameObject* /*go*/) const {}

    // Copies the field from src to dst (same class); references found in map point to the copies.
    virtual void Copy(Component* dst, const Component* src, const CloneMap* map) const = 0;

private:
    std::string m_Name;
    std::string m_TypeName;
    FieldKind m_Kind;
    bool m_IsList;
};

// The fields of one class, in declaration order. Problems found while declaring (a repeated or
// invalid name) are kept in Errors() for the registry-wide test.
class FieldList {
public:
    const FieldInfo* Find(std::string_view name) const;
    std::span<const std::unique_ptr<FieldInfo>> All() const { return m_Fields; }
    const std::vector<std::string>& Errors() const { return m_Errors; }
    void Add(std::unique_ptr<FieldInfo> field);

private:
    std::vector<std::unique_ptr<FieldInfo>> m_Fields;
    std::vector<std::string> m_Errors;
};

namespace detail {

template <class Owner, class V>
class MemberField final : public FieldInfo {
public:
    using Codec = FieldCodec<V>;
    MemberField(std::string name, V Owner::*member)
        : FieldInfo(std::move(name), Codec::TypeName(), Codec::kKind, false), m_Member(member) {}

    V& Get(Component* c) const { return static_cast<Owner*>(c)->*m_Member; }
    const V& Get(const Component* c) const { return static_cast<const Owner*>(c)->*m_Member; }

    bool Parse(Component* c, std::string_view text, std::string& error) const override {
        if constexpr (Codec::kKind == FieldKind::Object) {
            error = "an object reference is resolved by the loader";
            return false;
        } else {
            return Codec::Parse(text, Get(c), error);
        }
    }
    std::string Format(const Component* c, size_t) const override {
        if constexpr (Codec::kKind == FieldKind::Object) {
            return {};
        } else {
            return Codec::Format(Get(c));
        }
    }
    bool Accepts(std::span<Component* const> components) const override {
        if constexpr (Codec::kKind == FieldKind::Object) {
            return Codec::Accepts(components);
        } else {
            return false;
        }
    }
    void Bind(Component* c, size_t, GameObject* go) const override {
        if constexpr (Codec::kKind == FieldKind::Object) Get(c) = Codec::Bind(go);
    }
    void Copy(Component* dst, const Component* src, const CloneMap* map) const override {
        if constexpr (Codec::kKind == FieldKind::Object) {
            Get(dst) = map ? Codec::Remap(Get(src), *map) : Get(src);
        } else {
            Get(dst) = Get(src);
        }
    }

private:
    V Owner::*m_Member;
};

template <class Owner, class V>
class ListField final : public FieldInfo {
public:
    using Codec = FieldCodec<V>;
    ListField(std::string name, std::vector<V> Owner::*member)
        : FieldInfo(std::move(name), "list of " + std::string(Codec::TypeName()), Codec::kKind, true),
          m_Member(member) {}

    std::vector<V>& Get(Component* c) const { return static_cast<Owner*>(c)->*m_Member; }
    const std::vector<V>& Get(const Component* c) const { return static_cast<const Owner*>(c)->*m_Member; }

    bool Parse(Component* c, std::string_view text, std::string& error) const override {
        if constexpr (Codec::kKind == FieldKind::Object) {
            error = "an object reference is resolved by the loader";
            return false;
        } else {
            V v{};
            if (!Codec::Parse(text, v, error)) return false;
            Get(c).push_back(std::move(v));
            return true;
        }
    }
    std::string Format(const Component* c, size_t index) const override {
        if constexpr (Codec::kKind == FieldKind::Object) {
            return {};
        } else {
            const auto& list = Get(c);
            return index < list.size() ? Codec::Format(list[index]) : std::string();
        }
    }
    size_t ListSize(const Component* c) const override { return Get(c).size(); }
    void Resize(Component* c, size_t n) const override { Get(c).resize(n); }
    bool Accepts(std::span<Component* const> components) const override {
        if constexpr (Codec::kKind == FieldKind::Object) {
            return Codec::Accepts(components);
        } else {
            return false;
        }
    }
    void Bind(Component* c, size_t index, GameObject* go) const override {
        if constexpr (Codec::kKind == FieldKind::Object) {
            auto& list = Get(c);
            if (index < list.size()) list[index] = Codec::Bind(go);
        }
    }
    void Copy(Component* dst, const Component* src, const CloneMap* map) const override {
        if constexpr (Codec::kKind == FieldKind::Object) {
            const auto& from = Get(src);
            auto& to = Get(dst);
            to.clear();
            to.reserve(from.size());
            for (const V& v : from) to.push_back(map ? Codec::Remap(v, *map) : v);
        } else {
            Get(dst) = Get(src);
        }
    }

private:
    std::vector<V> Owner::*m_Member;
};

}  // namespace detail

// What a component class's DescribeFields fills in:
//   static void DescribeFields(engine::FieldTable<Door>& f) {
//       f.Inherit<DoorBase>();          // the base class's fields first, when it has some
//       ENGINE_FIELD(f, m_Speed);       // named after the member: "m_Speed"
//       f.Add("m_Kind", &Door::m_Kind); // or any name
//   }
// Members may be of any type FieldCodec knows, or std::vector of one.
template <class T>
class FieldTable {
public:
    using Type = T;
    explicit FieldTable(FieldList& list) : m_List(list) {}

    template <class Owner, class V>
    FieldTable& Add(std::string name, V Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>, "the member must belong to the class or a base");
        if constexpr (IsVector<V>::value) {
            using Item = typename V::value_type;
            m_List.Add(std::make_unique<detail::ListField<Owner, Item>>(std::move(name), member));
        } else {
            m_List.Add(std::make_unique<detail::MemberField<Owner, V>>(std::move(name), member));
        }
        return *this;
    }

    template <class Base>
    FieldTable& Inherit() {
        static_assert(std::is_base_of_v<Base, T>, "Inherit names a base class");
        FieldTable<Base> base(m_List);
        Base::DescribeFields(base);
        return *this;
    }

private:
    template <class V>
    struct IsVector : std::false_type {};
    template <class V, class A>
    struct IsVector<std::vector<V, A>> : std::true_type {};

    FieldList& m_List;
};

namespace detail {
template <class C>
void CallDescribe(void (*describe)(FieldTable<C>&), FieldList& list) {
    FieldTable<C> table(list);
    describe(table);
}

// Fills list from T::DescribeFields, which may be inherited from a base class.
template <class T>
void DescribeInto(FieldList& list) {
    if constexpr (requires { &T::DescribeFields; }) CallDescribe(&T::DescribeFields, list);
}
}  // namespace detail

}  // namespace engine

// Adds the member under its own name: ENGINE_FIELD(f, m_Speed) is f.Add("m_Speed", &Class::m_Speed).
#define ENGINE_FIELD(table, member) \
    (table).Add(#member, &std::remove_reference_t<decltype(table)>::Type::member)

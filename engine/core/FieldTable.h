// Named fields of components and records, so data files can set them and Instantiate can copy them.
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
class FieldList;

// One field: its name in data files and how to read, write and copy it on a component, or on a
// record (a plain data class with its own fields, see FieldCodec for records below).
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

    // Value and resource fields: sets the field (a list: appends one item). False with a reason, in
    // the error style of FieldCodec::Parse.
    bool Parse(Component* c, std::string_view text, std::string* error = nullptr) const {
        return ParseIn(c, text, error);
    }
    // The field (a list: its item at index) as text; "" for object references and records.
    std::string Format(const Component* c, size_t index = 0) const { return FormatIn(c, index); }
    // Lists: item count, and resizing (new items are default values / null references).
    size_t ListSize(const Component* c) const { return ListSizeIn(c); }
    void Resize(Component* c, size_t n) const { ResizeIn(c, n); }

    // Object references: whether an object with these components can be referred to, and setting
    // the field (a list: the item at index) to the matching part of go (null clears it).
    virtual bool Accepts(std::span<Component* const> /*components*/) const { return false; }
    void Bind(Component* c, size_t index, GameObject* go) const { BindIn(c, index, go); }

    // Copies the field from src to dst (same class); references found in map point to the copies.
    void Copy(Component* dst, const Component* src, const CloneMap* map) const { CopyIn(dst, src, map); }

    // Records: the record's own fields, and the record inside an owner (a list: its item at index,
    // null past the end).
    virtual const FieldList* RecordFields() const { return nullptr; }
    void* RecordAt(Component* c, size_t index = 0) const { return RecordIn(c, index); }

    // The same operations on the object the field belongs to, given as the component (converted
    // from Component*) or as the record itself: what readers of nested records use.
    virtual bool ParseIn(void* object, std::string_view text, std::string* error = nullptr) const = 0;
    virtual std::string FormatIn(const void* object, size_t index = 0) const = 0;
    virtual size_t ListSizeIn(const void* /*object*/) const { return 0; }
    virtual void ResizeIn(void* /*object*/, size_t /*n*/) const {}
    virtual void BindIn(void* /*object*/, size_t /*index*/, GameObject* /*go*/) const {}
    virtual void CopyIn(void* dst, const void* src, const CloneMap* map) const = 0;
    virtual void* RecordIn(void* /*object*/, size_t /*index*/) const { return nullptr; }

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

// What a field's object pointer is converted from: Component* for components, the record itself.
template <class T>
using FieldRoot = std::conditional_t<std::is_base_of_v<Component, T>, Component, T>;

template <class Root, class Owner, class V>
class MemberField final : public FieldInfo {
public:
    using Codec = FieldCodec<V>;
    MemberField(std::string name, V Owner::*member)
        : FieldInfo(std::move(name), Codec::TypeName(), Codec::kKind, false), m_Member(member) {}

    V& Get(void* o) const { return static_cast<Owner*>(static_cast<Root*>(o))->*m_Member; }
    const V& Get(const void* o) const {
        return static_cast<const Owner*>(static_cast<const Root*>(o))->*m_Member;
    }

    bool ParseIn(void* o, std::string_view text, std::string* error) const override {
        if constexpr (Codec::kKind == FieldKind::Object) {
            return FailWith(error, "an object reference is resolved by the loader");
        } else if constexpr (Codec::kKind == FieldKind::Record) {
            return FailWith(error, "a record is written as a child element");
        } else {
            return Codec::Parse(text, Get(o), error);
        }
    }
    std::string FormatIn(const void* o, size_t) const override {
        if constexpr (Codec::kKind == FieldKind::Object || Codec::kKind == FieldKind::Record) {
            return {};
        } else {
            return Codec::Format(Get(o));
        }
    }
    bool Accepts(std::span<Component* const> components) const override {
        if constexpr (Codec::kKind == FieldKind::Object) {
            return Codec::Accepts(components);
        } else {
            return false;
        }
    }
    void BindIn(void* o, size_t, GameObject* go) const override {
        if constexpr (Codec::kKind == FieldKind::Object) Get(o) = Codec::Bind(go);
    }
    void CopyIn(void* dst, const void* src, const CloneMap* map) const override {
        if constexpr (Codec::kKind == FieldKind::Object) {
            Get(dst) = map ? Codec::Remap(Get(src), *map) : Get(src);
        } else {
            Get(dst) = Get(src);
        }
    }
    const FieldList* RecordFields() const override {
        if constexpr (Codec::kKind == FieldKind::Record) {
            return &Codec::Fields();
        } else {
            return nullptr;
        }
    }
    void* RecordIn(void* o, size_t index) const override {
        if constexpr (Codec::kKind == FieldKind::Record) {
            return index == 0 ? &Get(o) : nullptr;
        } else {
            return nullptr;
        }
    }

private:
    V Owner::*m_Member;
};

template <class Root, class Owner, class V>
class ListField final : public FieldInfo {
public:
    using Codec = FieldCodec<V>;
    ListField(std::string name, std::vector<V> Owner::*member)
        : FieldInfo(std::move(name), "list of " + std::string(Codec::TypeName()), Codec::kKind, true),
          m_Member(member) {}

    std::vector<V>& Get(void* o) const { return static_cast<Owner*>(static_cast<Root*>(o))->*m_Member; }
    const std::vector<V>& Get(const void* o) const {
        return static_cast<const Owner*>(static_cast<const Root*>(o))->*m_Member;
    }

    bool ParseIn(void* o, std::string_view text, std::string* error) const override {
        if constexpr (Codec::kKind == FieldKind::Object) {
            return FailWith(error, "an object reference is resolved by the loader");
        } else if constexpr (Codec::kKind == FieldKind::Record) {
            return FailWith(error, "a record is written as a child element");
        } else {
            V v{};
            if (!Codec::Parse(text, v, error)) return false;
            Get(o).push_back(std::move(v));
            return true;
        }
    }
    std::string FormatIn(const void* o, size_t index) const override {
        if constexpr (Codec::kKind == FieldKind::Object || Codec::kKind == FieldKind::Record) {
            return {};
        } else {
            const auto& list = Get(o);
            return index < list.size() ? Codec::Format(list[index]) : std::string();
        }
    }
    size_t ListSizeIn(const void* o) const override { return Get(o).size(); }
    void ResizeIn(void* o, size_t n) const override { Get(o).resize(n); }
    bool Accepts(std::span<Component* const> components) const override {
        if constexpr (Codec::kKind == FieldKind::Object) {
            return Codec::Accepts(components);
        } else {
            return false;
        }
    }
    void BindIn(void* o, size_t index, GameObject* go) const override {
        if constexpr (Codec::kKind == FieldKind::Object) {
            auto& list = Get(o);
            if (index < list.size()) list[index] = Codec::Bind(go);
        }
    }
    void CopyIn(void* dst, const void* src, const CloneMap* map) const override {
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
    const FieldList* RecordFields() const override {
        if constexpr (Codec::kKind == FieldKind::Record) {
            return &Codec::Fields();
        } else {
            return nullptr;
        }
    }
    void* RecordIn(void* o, size_t index) const override {
        if constexpr (Codec::kKind == FieldKind::Record) {
            auto& list = Get(o);
            return index < list.size() ? &list[index] : nullptr;
        } else {
            return nullptr;
        }
    }

private:
    std::vector<V> Owner::*m_Member;
};

}  // namespace detail

// What a component class's (or a record's) DescribeFields fills in:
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
        using Root = detail::FieldRoot<T>;
        if constexpr (IsVector<V>::value) {
            using Item = typename V::value_type;
            static_assert(std::is_base_of_v<Component, T> || FieldCodec<Item>::kKind != FieldKind::Object,
                          "records hold no object references");
            m_List.Add(std::make_unique<detail::ListField<Root, Owner, Item>>(std::move(name), member));
        } else {
            static_assert(std::is_base_of_v<Component, T> || FieldCodec<V>::kKind != FieldKind::Object,
                          "records hold no object references");
            m_List.Add(std::make_unique<detail::MemberField<Root, Owner, V>>(std::move(name), member));
        }
        return *this;
    }

    template <class Base>
    FieldTable& Inherit() {
        static_assert(std::is_base_of_v<Base, T>, "Inherit names a base class");
        static_assert(std::is_base_of_v<Component, T>, "records declare all their fields themselves");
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

// Records: a plain data class (not a component) with its own static DescribeFields, held by value
// in a component or another record, alone or in a list. In files a record is a child element named
// after the field (a list: one <Item> per record) whose attributes and child elements set the
// record's fields like a component's; records hold values, resources, lists and other records,
// but no object references.
template <class R>
requires(std::is_class_v<R> && !std::is_base_of_v<Component, R> &&
         requires { &R::DescribeFields; }) struct FieldCodec<R> {
    static constexpr FieldKind kKind = FieldKind::Record;
    static std::string TypeName() {
        if constexpr (requires { R::kRecordName; }) {
            return R::kRecordName;
        } else {
            return "record";
        }
    }
    static const FieldList& Fields() {
        static const FieldList fields = [] {
            FieldList list;
            detail::DescribeInto<R>(list);
            return list;
        }();
        return fields;
    }
};

}  // namespace engine

// Adds the member under its own name: ENGINE_FIELD(f, m_Speed) is f.Add("m_Speed", &Class::m_Speed).
#define ENGINE_FIELD(table, member) \
    (table).Add(#member, &std::remove_reference_t<decltype(table)>::Type::member)

// One description of a save record serving both save formats, for writing and for reading.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"

class BasicJSon;
namespace engine {
class XmlReader;
class XmlWriter;
}  // namespace engine

enum class SaveFormat : int32_t { Xml = 0, TypedText = 1 };

// An XML element read whole from the save: its name, its attributes in file order and its child
// elements (text, comments and whitespace are dropped).
struct SaveXmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<SaveXmlElement> children;

    // Null when there is no such attribute.
    const char* Attribute(std::string_view attributeName) const;
    const char* AttributeAt(int index) const;

    // The element the reader stands on, its attributes only; the reader does not move.
    static SaveXmlElement Attributes(const engine::XmlReader& reader);
    // The element the reader stands on with everything inside it; the reader is left on the
    // element's end (on the element itself when it is empty).
    static SaveXmlElement Read(engine::XmlReader& reader);
};

// How one value of a record is stored. Designated initialisers keep a description readable:
//   a.Value("HP", hp, {.fallback = 0, .textFallback = -1, .xmlAt = 4});
template <class T>
struct SaveField {
    // Read when the value is missing or unreadable.
    T fallback{};
    // The typed-text reader's own fallback, where it differs from the XML reader's.
    std::optional<T> textFallback;
    // A value read is limited to min .. max.
    std::optional<T> min;
    std::optional<T> max;
    // A value only this format carries; the other format neither writes nor reads it.
    std::optional<SaveFormat> only;
    // The XML reader takes the attribute at this position whatever its name (some readers of
    // the format take attributes by position, so the description's order is the file's order).
    int xmlAt = -1;
};

// How a list of entries is stored. Typed text: always the node array `name` holding one node per
// entry. XML: by default the entries are child elements of the current element with no wrapper.
struct SaveList {
    // XML: the entries sit in an element named like the typed-text array, whose attribute of this
    // name holds their number; a reader takes no more entries than it says (0 when unreadable).
    const char* xmlCount = nullptr;
    // XML: an entry has no element of its own; each describes into the current element.
    bool xmlFlat = false;
    // Typed text: the entries are named entryName + "_" + their index.
    bool numberEntries = false;
};

// A group of values and lists kept in an XML element of its own; typed text has no node for it.
// A counted group's description runs twice (first to count its entries): keep it to values and
// lists, and apply what was read after the group.
struct SaveGroup {
    // The attribute that holds the number of entries of the group's lists (see SaveList).
    const char* xmlCount = nullptr;
};

// The visitor a record's description is run with. The same description writes or reads, XML or
// typed text; where the formats differ, the description says so (SaveField::only and the
// fallbacks, SaveList, SaveGroup, or a test of GetFormat()).
//
// XML: values are attributes of the current element, written in description order, so every
// value of an element comes before its children. Typed text: values are typed children of the
// current node (int, float, bool, string; enums by name; 3-vectors).
//
// Reading: a value that is missing keeps the description's fallback; an enum whose name is
// unknown or missing fails the load (SaveGame::RecordFailed); a child, group or list that is
// missing is not visited and the call returns false, so the record can keep its state.
class SaveArchive {
public:
    static SaveArchive Writing(engine::XmlWriter& writer);
    static SaveArchive Writing(BasicJSon& node);
    static SaveArchive Reading(const SaveXmlElement& element);
    static SaveArchive Reading(const BasicJSon& node);

    SaveFormat GetFormat() const { return m_Format; }
    bool Is(SaveFormat format) const { return m_Format == format; }
    bool IsReading() const { return m_Reading; }
    bool IsWriting() const { return !m_Reading; }

    template <class T>
    void Value(std::string_view name, T& value, const SaveField<T>& field = {});
    // A 3-vector: typed text "name" as one vector, XML three float attributes.
    void Vector3(std::string_view name, const char* xmlX, const char* xmlY, const char* xmlZ,
                 engine::Vector3& value);
    // A 2-vector kept in typed text only; false (value unchanged) when reading finds none, and
    // in XML.
    bool Vector2(std::string_view name, engine::Vector2& value);
    // Typed text only: the 2-vector array `name`, each entry a vector named entryName; reading
    // replaces the items (entries of another kind are skipped). False when reading finds no such
    // array, and in XML.
    bool Vector2Array(std::string_view name, std::string_view entryName, std::vector<engine::Vector2>& items);
    // Typed text only: the string array `name`, each entry a string named entryName, empty ones
    // included; reading replaces the items. False when reading finds no array of strings there,
    // and in XML.
    bool StringArray(std::string_view name, std::string_view entryName, std::vector<std::string>& items);
    // Typed text only: the float array `name`, each entry a float named entryName; reading replaces
    // the items (entries of another kind are skipped). False when reading finds no such array, and
    // in XML.
    bool FloatArray(std::string_view name, std::string_view entryName, std::vector<float>& items);

    // A child element (XML) or node (typed text) named name.
    template <class Fn>
    bool Child(std::string_view name, Fn&& describe);
    template <class Fn>
    bool Group(std::string_view xmlName, const SaveGroup& group, Fn&& describe);
    // A list with one entry per item; reading replaces the items by the entries read (none when
    // the list is missing), each described into a value-initialised T.
    template <class T, class Fn>
    bool List(std::string_view name, std::string_view entryName, std::vector<T>& items, Fn&& describe,
              const SaveList& list = {});
    // A list of a fixed number of entries (describe(entry, index)); reading visits at most count.
    // Only this form takes SaveList::xmlFlat.
    template <class Fn>
    bool Entries(std::string_view name, std::string_view entryName, size_t count, Fn&& describe,
                 const SaveList& list = {});

    // What a dry run of a counted group collects.
    struct Dry;

private:
    SaveArchive(SaveFormat format, bool reading);
    bool Skips(const std::optional<SaveFormat>& only) const { return m_Dry || (only && *only != m_Format); }

    // One value in the current scope; the typed ones convert to and from text for XML.
    void Put(std::string_view name, int32_t v);
    void Put(std::string_view name, float v);
    void Put(std::string_view name, bool v);
    void Put(std::string_view name, const std::string& v);
    void Take(std::string_view name, int xmlAt, int32_t& v, int32_t fallback);
    void Take(std::string_view name, int xmlAt, float& v, float fallback);
    void Take(std::string_view name, int xmlAt, bool& v, bool fallback);
    void Take(std::string_view name, int xmlAt, std::string& v, const std::string& fallback);
    // An enum by name, letter case ignored; false (the load fails) for a missing or unknown name.
    bool TakeEnum(std::string_view name, int xmlAt, const engine::EnumNames& names, long long& v);

    // Scopes: the archive of a child, or none when reading finds no such child.
    std::optional<SaveArchive> OpenChild(std::string_view name);
    void CloseChild(SaveArchive& child);
    // The entries of a list in this scope, and the archive of each.
    struct EntryList {
        size_t count = 0;
        bool found = false;
        BasicJSon* array = nullptr;     // typed text, writing
        std::vector<const void*> read;  // reading: each entry's element or node; null: this scope
    };
    EntryList OpenEntries(std::string_view name, std::string_view entryName, const SaveList& list,
                          size_t count);
    SaveArchive Entry(const EntryList& entries, std::string_view entryName, const SaveList& list,
                      size_t index);
    void CloseEntry(SaveArchive& entry);
    // A counted group's entries: a dry run of its description counts (writing) or names (reading)
    // them first.
    void BeginCount(Dry& dry);
    void EndCount(const char* countName, Dry& dry);

    SaveFormat m_Format = SaveFormat::TypedText;
    bool m_Reading = false;
    engine::XmlWriter* m_Writer = nullptr;
    BasicJSon* m_Node = nullptr;
    const SaveXmlElement* m_Element = nullptr;
    const BasicJSon* m_ReadNode = nullptr;
    // Reading a counted XML group: the children of m_Element that may be taken as entries.
    std::vector<bool> m_Counted;
    // The dry run of a counted group, or a scope that could not be made (nothing is written).
    Dry* m_Dry = nullptr;
    // An entry that has an element of its own to close.
    bool m_OwnElement = false;
};

struct SaveArchive::Dry {
    size_t count = 0;
    std::vector<std::string> entryNames;
};

template <class T>
void SaveArchive::Value(std::string_view name, T& value, const SaveField<T>& field) {
    if (Skips(field.only)) return;
    if constexpr (std::is_enum_v<T>) {
        static_assert(
            requires { EngineEnumNames(static_cast<T*>(nullptr)); },
            "an enum value needs the enum's names (ENGINE_ENUM_NAMES)");
        if (!m_Reading) {
            Put(name, engine::FieldCodec<T>::Format(value));
            return;
        }
        long long v = 0;
        if (TakeEnum(name, field.xmlAt, EngineEnumNames(static_cast<T*>(nullptr)), v))
            value = static_cast<T>(v);
    } else {
        if (!m_Reading) {
            Put(name, value);
            return;
        }
        const T& fallback =
            m_Format == SaveFormat::TypedText && field.textFallback ? *field.textFallback : field.fallback;
        Take(name, field.xmlAt, value, fallback);
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
            if (field.min && value < *field.min) value = *field.min;
            if (field.max && value > *field.max) value = *field.max;
        }
    }
}

template <class Fn>
bool SaveArchive::Child(std::string_view name, Fn&& describe) {
    if (m_Dry) return false;
    std::optional<SaveArchive> child = OpenChild(name);
    if (!child) return false;
    describe(*child);
    CloseChild(*child);
    return true;
}

template <class Fn>
bool SaveArchive::Group(std::string_view xmlName, const SaveGroup& group, Fn&& describe) {
    if (m_Dry) return false;
    if (m_Format == SaveFormat::TypedText) {
        describe(*this);
        return true;
    }
    std::optional<SaveArchive> child = OpenChild(xmlName);
    if (!child) return false;
    if (group.xmlCount) {
        Dry dry;
        child->BeginCount(dry);
        describe(*child);
        child->EndCount(group.xmlCount, dry);
    }
    describe(*child);
    CloseChild(*child);
    return true;
}

template <class T, class Fn>
bool SaveArchive::List(std::string_view name, std::string_view entryName, std::vector<T>& items,
                       Fn&& describe, const SaveList& list) {
    if (!m_Reading) {
        return Entries(
            name, entryName, items.size(), [&](SaveArchive& e, size_t i) { describe(e, items[i]); }, list);
    }
    if (m_Dry)
        return Entries(
            name, entryName, 0, [](SaveArchive&, size_t) {}, list);
    std::vector<T> read;
    const bool found = Entries(
        name, entryName, SIZE_MAX,
        [&](SaveArchive& e, size_t) {
            T item{};
            describe(e, item);
            read.push_back(std::move(item));
        },
        list);
    items = std::move(read);
    return found;
}

template <class Fn>
bool SaveArchive::Entries(std::string_view name, std::string_view entryName, size_t count, Fn&& describe,
                          const SaveList& list) {
    if (list.xmlCount && m_Format == SaveFormat::Xml) {
        return Group(name, {.xmlCount = list.xmlCount}, [&](SaveArchive& group) {
            group.Entries(name, entryName, count, describe, {.numberEntries = list.numberEntries});
        });
    }
    const EntryList entries = OpenEntries(name, entryName, list, count);
    for (size_t i = 0; i < entries.count; ++i) {
        SaveArchive entry = Entry(entries, entryName, list, i);
        describe(entry, i);
        CloseEntry(entry);
    }
    return entries.found;
}

// The save-record visitor over the XML writer, a read XML element, and typed-text nodes.
#include "framework/SaveArchive.h"

#include <algorithm>
#include <memory>

#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"
#include "framework/BasicJSon.h"
#include "framework/SaveGame.h"

namespace {
// The scope an entry that could not be made describes into: nothing is written.
SaveArchive::Dry s_Discard;
}  // namespace

// ---------------------------------------------------------------- XML elements

const char* SaveXmlElement::Attribute(std::string_view attributeName) const {
    // The first match wins, and null means missing, which callers can tell from an attribute that
    // is present but empty. The pointer is good only while this element's attributes stay
    // unchanged.
    for (const auto& [n, v] : attributes) {
        if (n == attributeName) return v.c_str();
    }
    return nullptr;
}

const char* SaveXmlElement::AttributeAt(int index) const {
    if (index < 0 || index >= static_cast<int>(attributes.size())) return nullptr;
    return attributes[static_cast<size_t>(index)].second.c_str();
}

// Takes only the node's own name and attributes, without moving the reader. The attributes keep
// the reader's order, which AttributeAt relies on.
SaveXmlElement SaveXmlElement::Attributes(const engine::XmlReader& reader) {
    SaveXmlElement element;
    element.name = std::string(reader.Name());
    element.attributes.reserve(static_cast<size_t>(reader.AttributeCount()));
    for (int i = 0; i < reader.AttributeCount(); ++i) {
        const char* name = reader.AttributeName(i);
        const char* value = reader.GetAttribute(i);
        element.attributes.emplace_back(name ? name : "", value ? value : "");
    }
    return element;
}

// Builds the tree below the current element in one forward pass, with a stack of open elements in
// place of recursion. Text and other node kinds are dropped. An empty element returns at once
// because no end tag follows it; reading on would swallow its siblings.
SaveXmlElement SaveXmlElement::Read(engine::XmlReader& reader) {
    SaveXmlElement root = Attributes(reader);
    if (reader.NodeType() != engine::XmlNodeType::Element || reader.IsEmptyElement()) return root;
    const int depth = reader.Depth();
    // The open elements, innermost last; a new child is added only to the innermost one, so the
    // others do not move.
    std::vector<SaveXmlElement*> open{&root};
    while (reader.Read()) {
        if (reader.NodeType() == engine::XmlNodeType::EndElement) {
            // The root's own end tag stops the loop and leaves the reader standing on it. The size
            // test keeps the root from being popped, so open.back() stays valid.
            if (reader.Depth() <= depth || open.size() == 1) break;
            open.pop_back();
            continue;
        }
        if (reader.NodeType() != engine::XmlNodeType::Element) continue;
        SaveXmlElement& parent = *open.back();
        parent.children.push_back(Attributes(reader));
        // An empty element has no end tag to pop it again, so pushing it would hang its later
        // siblings below it.
        if (!reader.IsEmptyElement()) open.push_back(&parent.children.back());
    }
    return root;
}

// ---------------------------------------------------------------- archives

SaveArchive::SaveArchive(SaveFormat format, bool reading) : m_Format(format), m_Reading(reading) {}

// Each of the four factories sets just one of the target pointers, and the methods below pick
// their branch by testing them. The archive keeps the pointer only, so the writer, node or element
// must outlive it and the child archives made from it.
SaveArchive SaveArchive::Writing(engine::XmlWriter& writer) {
    SaveArchive a(SaveFormat::Xml, false);
    a.m_Writer = &writer;
    return a;
}

SaveArchive SaveArchive::Writing(BasicJSon& node) {
    SaveArchive a(SaveFormat::TypedText, false);
    a.m_Node = &node;
    return a;
}

SaveArchive SaveArchive::Reading(const SaveXmlElement& element) {
    SaveArchive a(SaveFormat::Xml, true);
    a.m_Element = &element;
    return a;
}

SaveArchive SaveArchive::Reading(const BasicJSon& node) {
    SaveArchive a(SaveFormat::TypedText, true);
    a.m_ReadNode = &node;
    return a;
}

// ---------------------------------------------------------------- values

void SaveArchive::Put(std::string_view name, int32_t v) {
    // The Put overloads are for writing archives: without a writer they go straight to m_Node. XML
    // values become attributes, so they must be put before any child element is started, while the
    // start tag is still open.
    if (m_Writer) {
        m_Writer->WriteAttribute(name, SaveGame::IntToString(v));
    } else {
        m_Node->SetInt(v, name);
    }
}

void SaveArchive::Put(std::string_view name, float v) {
    if (m_Writer) {
        m_Writer->WriteAttribute(name, SaveGame::FloatToString(v));
    } else {
        m_Node->SetFloat(v, name);
    }
}

void SaveArchive::Put(std::string_view name, bool v) {
    if (m_Writer) {
        m_Writer->WriteAttribute(name, SaveGame::BoolToString(v));
    } else {
        m_Node->SetBool(v, name);
    }
}

void SaveArchive::Put(std::string_view name, const std::string& v) {
    if (m_Writer) {
        m_Writer->WriteAttribute(name, v);
    } else {
        m_Node->SetString(v, name);
    }
}

namespace {
// A position of 0 or more overrides the name, so such a value is found by its place among the
// attributes whatever it is called. Typed text ignores the position and looks up by name.
const char* XmlValue(const SaveXmlElement& element, std::string_view name, int xmlAt) {
    return xmlAt >= 0 ? element.AttributeAt(xmlAt) : element.Attribute(name);
}
}  // namespace

void SaveArchive::Take(std::string_view name, int xmlAt, int32_t& v, int32_t fallback) {
    v = m_Element ? SaveGame::StringToInt(XmlValue(*m_Element, name, xmlAt), fallback)
                  : m_ReadNode->GetInt(name, fallback);
}

void SaveArchive::Take(std::string_view name, int xmlAt, float& v, float fallback) {
    v = m_Element ? SaveGame::StringToFloat(XmlValue(*m_Element, name, xmlAt), fallback)
                  : m_ReadNode->GetFloat(name, fallback);
}

void SaveArchive::Take(std::string_view name, int xmlAt, bool& v, bool fallback) {
    v = m_Element ? SaveGame::StringToBool(XmlValue(*m_Element, name, xmlAt), fallback)
                  : m_ReadNode->GetBool(name, fallback);
}

void SaveArchive::Take(std::string_view name, int xmlAt, std::string& v, const std::string& fallback) {
    if (!m_Element) {
        v = m_ReadNode->GetString(name, fallback);
        return;
    }
    const char* text = XmlValue(*m_Element, name, xmlAt);
    // Only a missing attribute takes the fallback; one that is present but empty gives an empty
    // string.
    v = text ? text : fallback;
}

// A false result has already been reported through RecordFailed, with the text and the enum's type
// name. Typed text has no separate check for a missing value: it is read as empty text and goes
// through the same lookup.
bool SaveArchive::TakeEnum(std::string_view name, int xmlAt, const engine::EnumNames& names, long long& v) {
    std::string text;
    if (m_Element) {
        const char* value = XmlValue(*m_Element, name, xmlAt);
        if (!value) {
            SaveGame::RecordFailed("a missing value is not a value of " + names.TypeName());
            return false;
        }
        text = value;
    } else {
        text = m_ReadNode->GetString(name, "");
    }
    if (names.ValueOfIgnoringCase(text, v)) return true;
    SaveGame::RecordFailed("\"" + text + "\" is not a value of " + names.TypeName());
    return false;
}

void SaveArchive::Vector3(std::string_view name, const char* xmlX, const char* xmlY, const char* xmlZ,
                          engine::Vector3& value) {
    // A counting pass only tallies list entries, so plain values are neither read nor written in
    // it.
    if (m_Dry) return;
    // Typed text holds the vector as one value, and reading a missing one replaces the old value
    // with a default vector. XML spreads it over three attributes that fall back one by one: if
    // only y is missing, x and z are still read.
    if (m_Format == SaveFormat::TypedText) {
        if (m_Reading) {
            value = m_ReadNode->GetVector3(name, engine::Vector3());
        } else {
            m_Node->SetVector3(value, name);
        }
        return;
    }
    // XML keeps what it cannot read (a first-version record has no position).
    Value(xmlX, value.x, {.fallback = value.x});
    Value(xmlY, value.y, {.fallback = value.y});
    Value(xmlZ, value.z, {.fallback = value.z});
}

// False tells the caller that nothing was transferred, as in XML or a counting pass, and that
// value is unchanged when reading.
bool SaveArchive::Vector2(std::string_view name, engine::Vector2& value) {
    if (m_Dry || m_Format != SaveFormat::TypedText) return false;
    if (!m_Reading) return m_Node->SetVector2(value, name);
    const BasicJSon* held = m_ReadNode->GetObject(name);
    if (!held || !held->IsVector2()) return false;
    value = m_ReadNode->GetVector2(name, value);
    return true;
}

namespace {
// A typed-text array of values of one kind: written from the items, or read into them (entries of
// another kind skipped); false when reading finds no such array.
template <class T, class Is, class Get>
bool TypedArray(BasicJSon* writeNode, const BasicJSon* readNode, std::string_view name,
                std::string_view entryName, BasicJSon::Types type, std::vector<T>& items, Is is, Get get) {
    // A null writeNode is what marks reading; the callers pass null for it whenever the archive
    // reads.
    if (writeNode) {
        BasicJSon* array = writeNode->CreateArray(type, name);
        if (!array) return false;
        for (const T& v : items) array->AddObject(std::make_unique<BasicJSon>(std::string(entryName), v));
        return true;
    }
    const BasicJSon* held = readNode->GetObject(name);
    if (!held || !held->IsArray()) return false;
    // Cleared only once the array is known to exist, so a missing one leaves the caller's items as
    // they were.
    items.clear();
    for (const auto& e : *held->GetArrayElements("")) {
        if (e && (e.get()->*is)()) items.push_back(get(*e));
    }
    return true;
}
}  // namespace

bool SaveArchive::Vector2Array(std::string_view name, std::string_view entryName,
                               std::vector<engine::Vector2>& items) {
    if (m_Dry || m_Format != SaveFormat::TypedText) return false;
    return TypedArray(m_Reading ? nullptr : m_Node, m_ReadNode, name, entryName, BasicJSon::JSon_Vector2,
                      items, &BasicJSon::IsVector2, [](const BasicJSon& e) { return e.GetVector2(""); });
}

bool SaveArchive::FloatArray(std::string_view name, std::string_view entryName, std::vector<float>& items) {
    if (m_Dry || m_Format != SaveFormat::TypedText) return false;
    return TypedArray(m_Reading ? nullptr : m_Node, m_ReadNode, name, entryName, BasicJSon::JSon_Float, items,
                      &BasicJSon::IsFloat, [](const BasicJSon& e) { return e.GetFloat("", 0.0f); });
}

bool SaveArchive::StringArray(std::string_view name, std::string_view entryName,
                              std::vector<std::string>& items) {
    if (m_Dry || m_Format != SaveFormat::TypedText) return false;
    if (!m_Reading) {
        BasicJSon* array = m_Node->CreateArray(BasicJSon::JSon_String, name);
        if (!array) return false;
        for (const std::string& text : items)
            array->AddObject(std::make_unique<BasicJSon>(std::string(entryName), text));
        return true;
    }
    const BasicJSon* held = m_ReadNode->GetObject(name);
    // Unlike TypedArray this checks the kind of the whole array, not of each entry. A null entry
    // becomes an empty string instead of being skipped, so later strings keep their positions.
    if (!held || !held->IsArrayOfType(BasicJSon::JSon_String)) return false;
    items.clear();
    for (const auto& e : *held->GetArrayElements(""))
        items.push_back(e ? e->GetString("", "") : std::string());
    return true;
}

// ---------------------------------------------------------------- scopes

std::optional<SaveArchive> SaveArchive::OpenChild(std::string_view name) {
    // The copy carries over format, direction and target. The count marks are dropped because they
    // are indexed by this element's children, not by the child's own.
    SaveArchive child = *this;
    child.m_Counted.clear();
    child.m_OwnElement = false;
    if (m_Writer) {
        m_Writer->WriteStartElement(name);
        return child;
    }
    if (m_Node) {
        child.m_Node = m_Node->CreateNode(name);
        if (!child.m_Node) return std::nullopt;
        return child;
    }
    if (m_Element) {
        // With several children of the same name the first one is used. No match gives nullopt,
        // which lets the caller tell a missing child from an empty one.
        for (const SaveXmlElement& e : m_Element->children) {
            if (e.name != name) continue;
            child.m_Element = &e;
            return child;
        }
        return std::nullopt;
    }
    const BasicJSon* node = m_ReadNode->GetObject(name);
    if (!node || !node->IsNode()) return std::nullopt;
    child.m_ReadNode = node;
    return child;
}

// The child shares this archive's writer, so it must be fully described before this call ends its
// element. Typed-text nodes need no closing.
void SaveArchive::CloseChild(SaveArchive& /*child*/) {
    if (m_Writer) m_Writer->WriteEndElement();
}

SaveArchive::EntryList SaveArchive::OpenEntries(std::string_view name, std::string_view entryName,
                                                const SaveList& list, size_t count) {
    EntryList entries;
    if (m_Dry) {
        // In a counting pass reading collects the entry names and writing adds up the sizes, so
        // several lists can share one count. EndCount uses both.
        if (m_Reading) {
            m_Dry->entryNames.emplace_back(entryName);
        } else {
            m_Dry->count += count;
        }
        return entries;
    }
    entries.found = true;
    if (m_Writer) {
        entries.count = count;
    } else if (m_Node) {
        entries.array = m_Node->CreateArray(BasicJSon::JSon_Node, name);
        entries.found = entries.array != nullptr;
        entries.count = entries.found ? count : 0;
    } else if (m_Element) {
        // Flat entries have no element of their own: their values are attributes of the current
        // element. The null pointers stand for them, and Entry then stays on that element.
        if (list.xmlFlat) {
            entries.read.assign(count, nullptr);
        } else {
            for (size_t i = 0; i < m_Element->children.size() && entries.read.size() < count; ++i) {
                const SaveXmlElement& e = m_Element->children[i];
                // Without marks every child of the right name qualifies. With them, only those
                // that EndCount found to be within the stored count do.
                if (e.name == entryName && (m_Counted.empty() || m_Counted[i])) entries.read.push_back(&e);
            }
        }
        entries.count = entries.read.size();
    } else {
        const BasicJSon::ObjectList* elements = m_ReadNode->GetArrayElements(name);
        entries.found = elements != nullptr;
        if (elements) {
            // Null elements are skipped, so an index into read counts usable entries and may
            // differ from the position in the array. found tells a missing array from an empty
            // one.
            for (const auto& e : *elements) {
                if (entries.read.size() >= count) break;
                if (e) entries.read.push_back(e.get());
            }
        }
        entries.count = entries.read.size();
    }
    return entries;
}

SaveArchive SaveArchive::Entry(const EntryList& entries, std::string_view entryName, const SaveList& list,
                               size_t index) {
    SaveArchive entry = *this;
    entry.m_Counted.clear();
    entry.m_OwnElement = false;
    if (m_Writer) {
        if (!list.xmlFlat) {
            // m_OwnElement records that an element was started here, so that CloseEntry ends
            // exactly those and leaves flat entries alone.
            m_Writer->WriteStartElement(entryName);
            entry.m_OwnElement = true;
        }
    } else if (m_Node) {
        // With numberEntries, entry name "Item" at index 2 becomes "Item_2"; otherwise all entries
        // share the plain name.
        const std::string named = list.numberEntries ? std::string(entryName) + "_" + std::to_string(index)
                                                     : std::string(entryName);
        entry.m_Node = entries.array->AddObjectOfType(named, BasicJSon::JSon_Node);
        // The caller can go on describing the entry as usual; being in a counting pass, it writes
        // nothing.
        if (!entry.m_Node) entry.m_Dry = &s_Discard;
    } else if (m_Element) {
        if (entries.read[index]) entry.m_Element = static_cast<const SaveXmlElement*>(entries.read[index]);
    } else {
        // read holds untyped pointers, so this cast and the one above must match the branch of
        // OpenEntries that filled it.
        entry.m_ReadNode = static_cast<const BasicJSon*>(entries.read[index]);
    }
    return entry;
}

void SaveArchive::CloseEntry(SaveArchive& entry) {
    if (entry.m_OwnElement) m_Writer->WriteEndElement();
}

// Starts a counting pass over the lists that share one count. The archive keeps a pointer to dry,
// which must live until EndCount; the same lists are then described again for real.
void SaveArchive::BeginCount(Dry& dry) {
    m_Dry = &dry;
}

void SaveArchive::EndCount(const char* countName, Dry& dry) {
    m_Dry = nullptr;
    if (!m_Reading) {
        // An XML attribute belongs in the start tag, before any entry element, so the total has to
        // come from the counting pass.
        Put(countName, static_cast<int32_t>(dry.count));
        return;
    }
    const int32_t count = SaveGame::StringToInt(m_Element->Attribute(countName), 0);
    size_t taken = 0;
    // Marks the children that the stored count covers, taken in document order across all the
    // collected names. With names A and B, a count of 2 and children A, X, B, A, the marks are
    // true, false, true, false: X is no entry and uses up none of the count.
    m_Counted.assign(m_Element->children.size(), false);
    for (size_t i = 0; i < m_Element->children.size(); ++i) {
        const std::string& name = m_Element->children[i].name;
        if (std::find(dry.entryNames.begin(), dry.entryNames.end(), name) == dry.entryNames.end()) continue;
        // Compared as signed numbers, so a negative count marks nothing; as unsigned it would turn
        // into a huge limit and mark them all.
        m_Counted[i] = static_cast<int64_t>(taken) < count;
        ++taken;
    }
}

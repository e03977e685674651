// Object format reader: pugixml document to ObjectTree, validated before anything is created.
#include "engine/core/ObjectFormat.h"

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/xml/XmlDocument.h"

namespace engine {
namespace {

// Turns an XML scene or template into an ObjectTree of nodes and component specs, with field
// values parsed straight into a prototype of each component. The reader walks the elements depth
// first and stops at the first error, noting its position; a resource that fails to parse is only
// logged. Object references wait in a pending list, held as indices because the vectors still
// grow, and are resolved by path once all objects are read. The load functions fill a local tree
// and hand it over only on success, so a failed load leaves the caller an empty one.
struct PendingReference {
    int node;
    size_t component;
    const FieldInfo* field;
    size_t index;
    std::string path;
    int line;
};

// Serves one document: it borrows the document and the tree, which must both outlive it, and its
// error and pending references build up during a single Read.
class Reader {
public:
    Reader(const XmlDocument& doc, ObjectTree& tree) : m_Doc(doc), m_Tree(tree) {}

    bool Read(std::string& error);

private:
    bool Fail(pugi::xml_node at, const std::string& message) {
        // The first error wins, so a later failure cannot hide the original cause. The constant
        // false result lets callers write return Fail(...).
        if (m_Error.empty()) m_Error = m_Doc.Where(at) + ": " + message;
        return false;
    }
    // Logs without touching m_Error, so reading goes on and the load can still succeed.
    void Warn(pugi::xml_node at, const std::string& message) { Log::Error(m_Doc.Where(at) + ": " + message); }
    bool NoText(pugi::xml_node element);
    bool ReadObject(pugi::xml_node element, int parent);
    bool ReadComponent(pugi::xml_node element, int node);
    bool ReadList(pugi::xml_node element, int node, size_t componentIndex, const FieldInfo* field);
    bool SetValue(pugi::xml_node at, int node, size_t componentIndex, const FieldInfo* field,
                  std::string_view text, size_t index);
    bool ReadRecord(pugi::xml_node element, void* record, const FieldList& fields);
    bool ReadRecordList(pugi::xml_node element, void* owner, const FieldInfo* field);
    bool SetRecordValue(pugi::xml_node at, void* owner, const FieldInfo* field, std::string_view text);
    bool ResolveReferences();

    const XmlDocument& m_Doc;
    ObjectTree& m_Tree;
    std::string m_Error;
    std::vector<PendingReference> m_Pending;
};

std::string Q(std::string_view s) {
    return detail::Quote(s);
}

// Looks at direct children only, and lets comments and elements pass; nested elements get their
// own check when they are read.
bool Reader::NoText(pugi::xml_node element) {
    for (pugi::xml_node c = element.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
            return Fail(c, "unexpected text inside <" + std::string(element.name()) + ">");
    }
    return true;
}

bool Reader::Read(std::string& error) {
    pugi::xml_node root = m_Doc.DocumentElement();
    std::string_view rootName = root.name();
    if (rootName != "Scene" && rootName != "Template") {
        Fail(root, "the root element must be <Scene> or <Template>, not <" + std::string(rootName) + ">");
        error = m_Error;
        return false;
    }
    m_Tree.isTemplate = rootName == "Template";
    for (pugi::xml_attribute a = root.first_attribute(); a; a = a.next_attribute()) {
        if (std::string_view(a.name()) == "version") {
            int v = 0;
            if (!XmlConvert::TryParse(a.value(), v) || v < 1) {
                // Failures in this loop do not return at once. The first message is kept, and the
                // m_Error tests further down skip the remaining stages.
                Fail(root, "bad version " + Q(a.value()));
            } else if (v > ObjectFormat::kVersion) {
                Fail(root, "version " + std::to_string(v) + " is newer than this game reads");
            }
        } else {
            Fail(root, "unknown attribute " + Q(a.name()) + " on <" + std::string(rootName) + ">");
        }
    }
    if (m_Error.empty()) NoText(root);
    // The result of ReadObject is ignored on purpose here: the loop condition sees a failure
    // through m_Error.
    for (pugi::xml_node c = root.first_child(); c && m_Error.empty(); c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        if (std::string_view(c.name()) != "Object") {
            Fail(c, "unknown element <" + std::string(c.name()) + "> (expected <Object>)");
            break;
        }
        ReadObject(c, -1);
    }
    // A scene may have any number of roots, including none; a template with zero or two is
    // refused.
    if (m_Error.empty() && m_Tree.isTemplate && m_Tree.roots.size() != 1)
        Fail(root, "a template holds exactly one root <Object>, this one has " +
                       std::to_string(m_Tree.roots.size()));
    // Has to come last, because a reference may name an object that appears later in the file.
    if (m_Error.empty()) ResolveReferences();
    error = m_Error;
    return m_Error.empty();
}

bool Reader::ReadObject(pugi::xml_node element, int parent) {
    // The index is taken before the node is added, and children are read after it, so a parent
    // always has a lower index than its children.
    const int index = static_cast<int>(m_Tree.nodes.size());
    m_Tree.nodes.emplace_back();
    {
        // This reference must not be used outside the block: reading child objects appends to
        // nodes, which can move the storage. Code below goes through the index instead.
        ObjectTree::Node& n = m_Tree.nodes.back();
        n.parent = parent;
        n.line = m_Doc.LineOf(element);
        for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
            std::string_view name = a.name();
            std::string_view value = a.value();
            std::string why;
            if (name == "name") {
                n.name = value;
            } else if (name == "tag") {
                n.tag = value;
            } else if (name == "layer") {
                int layer = LayerMask::NameToLayer(value);
                // A layer name is tried first, then a number from 0 to 31, so "5" works when no
                // layer has that name and "32" is an error.
                if (layer < 0 && (!XmlConvert::TryParse(value, layer) || layer < 0 || layer > 31))
                    return Fail(element, "unknown layer " + Q(value));
                n.layer = layer;
            } else if (name == "active") {
                if (!FieldCodec<bool>::Parse(value, n.active, &why)) return Fail(element, "active: " + why);
            } else if (name == "position") {
                if (!FieldCodec<Vector3>::Parse(value, n.position, &why))
                    return Fail(element, "position: " + why);
            } else if (name == "rotation") {
                if (!FieldCodec<float>::Parse(value, n.rotation, &why))
                    return Fail(element, "rotation: " + why);
            } else if (name == "scale") {
                // The array starts at 1 so that an omitted z leaves depth unscaled: "2 3" becomes
                // (2, 3, 1).
                float f[3] = {1, 1, 1};
                int count = 0;
                if (!detail::ParseNumbers(value, f, 2, 3, count))
                    return Fail(element, "scale: " + Q(value) + " is not \"x y\" or \"x y z\"");
                n.scale = {f[0], f[1], f[2]};
            } else {
                return Fail(element, "unknown attribute " + Q(name) + " on <Object>");
            }
        }
    }
    if (parent < 0) {
        m_Tree.roots.push_back(index);
    } else {
        m_Tree.nodes[static_cast<size_t>(parent)].children.push_back(index);
    }
    if (!NoText(element)) return false;
    for (pugi::xml_node c = element.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        // Any child element not called Object is taken as a component class, so an unknown tag is
        // reported by ReadComponent.
        bool ok = std::string_view(c.name()) == "Object" ? ReadObject(c, index) : ReadComponent(c, index);
        if (!ok) return false;
    }
    return true;
}

bool Reader::ReadComponent(pugi::xml_node element, int node) {
    std::string_view className = element.name();
    const ComponentRegistry::Entry* cls = ComponentRegistry::Find(className);
    if (!cls) return Fail(element, "unknown component class <" + std::string(className) + ">");
    // This reference and spec below stay valid for the whole method: nothing here adds a node, and
    // no further component is appended before it returns.
    auto& components = m_Tree.nodes[static_cast<size_t>(node)].components;
    const size_t ci = components.size();
    components.emplace_back();
    ObjectTree::ComponentSpec& spec = components.back();
    spec.cls = cls;
    // Values are parsed into this real instance, so fields absent from the file keep what create()
    // gave them, and bad text is caught while loading.
    spec.prototype = cls->create();
    spec.line = m_Doc.LineOf(element);
    const FieldList& fields = cls->Fields();
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
        std::string_view name = a.name();
        // Handled before the field look-up because it belongs to the spec, not to the prototype's
        // fields. A class field of the same name cannot be set through an attribute.
        if (name == "enabled") {
            std::string why;
            if (!FieldCodec<bool>::Parse(a.value(), spec.enabled, &why))
                return Fail(element, "enabled: " + why);
            continue;
        }
        const FieldInfo* field = fields.Find(name);
        if (!field) return Fail(element, "unknown field " + Q(name) + " on <" + std::string(className) + ">");
        if (field->IsList())
            return Fail(element,
                        "field " + Q(name) + " of <" + std::string(className) +
                            "> is a list: write it as a child element holding <Item value=\"...\"/>");
        if (field->Kind() == FieldKind::Record)
            return Fail(element, "field " + Q(name) + " of <" + std::string(className) +
                                     "> is a record: write it as a child element");
        // Only single, non-record fields get this far, so the list index is 0.
        if (!SetValue(element, node, ci, field, a.value(), 0)) return false;
    }
    if (!NoText(element)) return false;
    for (pugi::xml_node c = element.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        std::string_view name = c.name();
        const FieldInfo* field = fields.Find(name);
        if (!field) return Fail(c, "unknown field " + Q(name) + " on <" + std::string(className) + ">");
        if (!field->IsList() && field->Kind() != FieldKind::Record)
            return Fail(c, "field " + Q(name) + " of <" + std::string(className) +
                               "> is not a list: write it as an attribute");
        // Takes single records as well as lists; ReadList tells them apart by the field's kind.
        if (!ReadList(c, node, ci, field)) return false;
    }
    return true;
}

bool Reader::ReadList(pugi::xml_node element, int node, size_t ci, const FieldInfo* field) {
    ObjectTree::ComponentSpec& spec = m_Tree.nodes[static_cast<size_t>(node)].components[ci];
    // spec.fields holds the fields given so far, so a repeated child element is caught here before
    // it can overwrite the first.
    for (const FieldInfo* f : spec.fields) {
        if (f == field) return Fail(element, "field " + Q(field->Name()) + " is given twice");
    }
    if (field->Kind() == FieldKind::Record) {
        spec.fields.push_back(field);
        if (!field->IsList())
            return ReadRecord(element, field->RecordAt(spec.prototype.get()), *field->RecordFields());
        return ReadRecordList(element, spec.prototype.get(), field);
    }
    if (element.first_attribute())
        return Fail(element, "unknown attribute " + Q(element.first_attribute().name()) + " on list " +
                                 Q(field->Name()));
    if (!NoText(element)) return false;
    // Empties the prototype's list first, so the items replace default contents instead of adding
    // to them. An element without items therefore means an empty list, not the default one.
    field->Resize(spec.prototype.get(), 0);
    spec.fields.push_back(field);
    size_t index = 0;
    for (pugi::xml_node item = element.first_child(); item; item = item.next_sibling()) {
        if (item.type() != pugi::node_element) continue;
        if (std::string_view(item.name()) != "Item")
            return Fail(item, "unknown element <" + std::string(item.name()) + "> in list " +
                                  Q(field->Name()) + " (expected <Item>)");
        pugi::xml_attribute value;
        for (pugi::xml_attribute a = item.first_attribute(); a; a = a.next_attribute()) {
            if (std::string_view(a.name()) != "value")
                return Fail(item, "unknown attribute " + Q(a.name()) + " on <Item>");
            value = a;
        }
        // Tests presence, not content: value="" passes and is left to SetValue, which for an
        // object reference means none.
        if (!value) return Fail(item, "<Item> needs a value attribute");
        if (item.first_child()) return Fail(item, "<Item> holds nothing but its value attribute");
        if (!SetValue(item, node, ci, field, value.value(), index)) return false;
        ++index;
    }
    return true;
}

bool Reader::SetValue(pugi::xml_node at, int node, size_t ci, const FieldInfo* field, std::string_view text,
                      size_t index) {
    ObjectTree::ComponentSpec& spec = m_Tree.nodes[static_cast<size_t>(node)].components[ci];
    Component* proto = spec.prototype.get();
    // Plain object references are set by their binding alone.
    if (!field->IsList() && field->Kind() != FieldKind::Object) spec.fields.push_back(field);
    switch (field->Kind()) {
        case FieldKind::Object:
            // The slot is made now even if the item is blank, so later items keep their positions
            // and the pending index already exists when the reference is bound.
            if (field->IsList()) field->Resize(proto, index + 1);
            if (!XmlConvert::Trim(text).empty())
                m_Pending.push_back(
                    {node, ci, field, index, std::string(XmlConvert::Trim(text)), m_Doc.LineOf(at)});
            return true;
        case FieldKind::Resource: {
            std::string why;
            // A resource that cannot be parsed is not fatal. In a list, the resize to index + 1
            // still gives the failed item a slot, so the items after it do not shift.
            if (!field->Parse(proto, text, &why)) {
                Warn(at, "field " + Q(field->Name()) + ": " + why + "; left empty");
                if (field->IsList()) field->Resize(proto, index + 1);
            }
            return true;
        }
        case FieldKind::Value:
        default: {
            std::string why;
            if (!field->Parse(proto, text, &why))
                return Fail(at, "field " + Q(field->Name()) + " (" + field->TypeName() + "): " + why);
            return true;
        }
    }
}

// A record's fields from an element: values as attributes, lists and records as child elements.
bool Reader::ReadRecord(pugi::xml_node element, void* record, const FieldList& fields) {
    // Works on raw record memory inside the prototype and calls itself for nested records. Fields
    // not mentioned keep their present values, and nothing is added to spec.fields, which tracks
    // only the component's own fields.
    const std::string owner = "<" + std::string(element.name()) + ">";
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
        std::string_view name = a.name();
        const FieldInfo* field = fields.Find(name);
        if (!field) return Fail(element, "unknown field " + Q(name) + " in " + owner);
        if (field->IsList() || field->Kind() == FieldKind::Record)
            return Fail(element, "field " + Q(name) + " in " + owner + " is a " +
                                     (field->IsList() ? "list" : "record") + ": write it as a child element");
        if (!SetRecordValue(element, record, field, a.value())) return false;
    }
    if (!NoText(element)) return false;
    std::vector<const FieldInfo*> seen;
    for (pugi::xml_node c = element.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        std::string_view name = c.name();
        const FieldInfo* field = fields.Find(name);
        if (!field) return Fail(c, "unknown field " + Q(name) + " in " + owner);
        if (!field->IsList() && field->Kind() != FieldKind::Record)
            return Fail(c, "field " + Q(name) + " in " + owner + " is not a list: write it as an attribute");
        // Records have no spec to remember what was given, so repeats are tracked in this local
        // list.
        if (std::find(seen.begin(), seen.end(), field) != seen.end())
            return Fail(c, "field " + Q(name) + " is given twice");
        seen.push_back(field);
        // A single nested record is fetched as element 0 of its field; elements of a record list
        // are fetched by index in ReadRecordList.
        const bool ok = field->IsList() ? ReadRecordList(c, record, field)
                                        : ReadRecord(c, field->RecordIn(record, 0), *field->RecordFields());
        if (!ok) return false;
    }
    return true;
}

// A list inside a record, or a list of records inside a component or record: one <Item> each.
bool Reader::ReadRecordList(pugi::xml_node element, void* owner, const FieldInfo* field) {
    if (element.first_attribute())
        return Fail(element, "unknown attribute " + Q(element.first_attribute().name()) + " on list " +
                                 Q(field->Name()));
    if (!NoText(element)) return false;
    field->ResizeIn(owner, 0);
    const bool records = field->Kind() == FieldKind::Record;
    size_t index = 0;
    for (pugi::xml_node item = element.first_child(); item; item = item.next_sibling()) {
        if (item.type() != pugi::node_element) continue;
        if (std::string_view(item.name()) != "Item")
            return Fail(item, "unknown element <" + std::string(item.name()) + "> in list " +
                                  Q(field->Name()) + " (expected <Item>)");
        if (records) {
            // The list grows by one before the record is read, and its address is fetched again
            // each time, because growing may move the earlier records.
            field->ResizeIn(owner, index + 1);
            if (!ReadRecord(item, field->RecordIn(owner, index), *field->RecordFields())) return false;
            ++index;
            continue;
        }
        pugi::xml_attribute value;
        for (pugi::xml_attribute a = item.first_attribute(); a; a = a.next_attribute()) {
            if (std::string_view(a.name()) != "value")
                return Fail(item, "unknown attribute " + Q(a.name()) + " on <Item>");
            value = a;
        }
        if (!value) return Fail(item, "<Item> needs a value attribute");
        if (item.first_child()) return Fail(item, "<Item> holds nothing but its value attribute");
        if (!SetRecordValue(item, owner, field, value.value())) return false;
        ++index;
    }
    return true;
}

bool Reader::SetRecordValue(pugi::xml_node at, void* owner, const FieldInfo* field, std::string_view text) {
    std::string why;
    switch (field->Kind()) {
        case FieldKind::Object:
            // A PendingReference names a spot by node, component, field and list index, which
            // cannot reach inside a record, so even blank text is refused.
            return Fail(at, "field " + Q(field->Name()) + ": records hold no object references");
        case FieldKind::Resource:
            if (!field->ParseIn(owner, text, &why)) {
                Warn(at, "field " + Q(field->Name()) + ": " + why + "; left empty");
                // No item index is passed in, so the empty slot is added after the current last
                // element.
                if (field->IsList()) field->ResizeIn(owner, field->ListSizeIn(owner) + 1);
            }
            return true;
        default:
            if (!field->ParseIn(owner, text, &why))
                return Fail(at, "field " + Q(field->Name()) + " (" + field->TypeName() + "): " + why);
            return true;
    }
}

bool Reader::ResolveReferences() {
    for (const PendingReference& p : m_Pending) {
        int target = m_Tree.FindPath(p.path);
        // Only the line number was kept, not the XML node, so the position is built by hand in
        // place of Fail. It relies on the tree's source being set before Read.
        const std::string where = m_Tree.source + ":" + std::to_string(p.line) + ": ";
        if (target < 0) {
            m_Error = where + "field " + Q(p.field->Name()) + ": no object " + Q(p.path) + " in this file";
            return false;
        }
        std::vector<Component*> prototypes;
        for (const auto& c : m_Tree.nodes[static_cast<size_t>(target)].components)
            prototypes.push_back(c.prototype.get());
        // Checks against the target's prototypes that the field can refer to something there, so a
        // reference of the wrong type fails the load with its line number.
        if (!p.field->Accepts(prototypes)) {
            m_Error = where + "field " + Q(p.field->Name()) + ": object " + Q(p.path) +
                      " has nothing it can refer to (" + p.field->TypeName() + ")";
            return false;
        }
        // Stores the target as a node index; the prototype's field itself is not set here.
        m_Tree.nodes[static_cast<size_t>(p.node)].components[p.component].references.push_back(
            {p.field, p.index, target});
    }
    return true;
}

}  // namespace

// Follows the path one level at a time from the roots: "Door/Handle" first finds root Door, then
// its child Handle. The first sibling with a matching name is taken without backtracking, so if
// two roots are called A and only the second has a child B, "A/B" gives -1.
int ObjectTree::FindPath(std::string_view path) const {
    const std::vector<int>* level = &roots;
    int found = -1;
    size_t start = 0;
    // Uses <= so that an empty last part is still looked up: "Door/" asks for a child with an
    // empty name and normally gives -1 instead of Door.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        found = -1;
        for (int i : *level) {
            if (nodes[static_cast<size_t>(i)].name == part) {
                found = i;
                break;
            }
        }
        if (found < 0) return -1;
        level = &nodes[static_cast<size_t>(found)].children;
        start = end + 1;
    }
    return found;
}

std::string ObjectTree::PathOf(int node) const {
    std::string out;
    // Climbs through the parents until a root's parent of -1 ends the loop, putting names in front
    // as it goes. Where siblings share a name, FindPath on the result may return a different node.
    for (int n = node; n >= 0; n = nodes[static_cast<size_t>(n)].parent) {
        out =
            out.empty() ? nodes[static_cast<size_t>(n)].name : nodes[static_cast<size_t>(n)].name + "/" + out;
    }
    return out;
}

bool ObjectFormat::LoadFile(const std::string& path, ObjectTree& out, std::string* error) {
    XmlDocument doc;
    if (SourceError xmlError; !doc.LoadFile(path, xmlError)) {
        // Clears whatever the caller had in out, so a failed load cannot be mistaken for the tree
        // of an earlier one.
        out = ObjectTree{};
        return FailWith(error, xmlError.ToString());
    }
    ObjectTree tree;
    // Must be set before Read, since reference errors start with this name.
    tree.source = path;
    Reader reader(doc, tree);
    if (std::string why; !reader.Read(why)) {
        out = ObjectTree{};
        return FailWith(error, std::move(why));
    }
    out = std::move(tree);
    return true;
}

// Follows the same steps as LoadFile for text already in memory; sourceName stands where the file
// path would in error messages.
bool ObjectFormat::LoadString(std::string text, const std::string& sourceName, ObjectTree& out,
                              std::string* error) {
    XmlDocument doc;
    if (SourceError xmlError; !doc.LoadString(std::move(text), sourceName, xmlError)) {
        out = ObjectTree{};
        return FailWith(error, xmlError.ToString());
    }
    ObjectTree tree;
    tree.source = sourceName;
    Reader reader(doc, tree);
    if (std::string why; !reader.Read(why)) {
        out = ObjectTree{};
        return FailWith(error, std::move(why));
    }
    out = std::move(tree);
    return true;
}

}  // namespace engine

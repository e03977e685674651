// Typed text tree: construction, path lookup, typed reads and writes, attaching and removing.
#include "framework/BasicJSon.h"

#include <algorithm>

#include "engine/core/NameTable.h"
#include "framework/BasicJSonUtf16.h"

// The name table of a node of many children. It is placed by a hash of the name's bytes rather
// than the format's 32-bit hash, which is easy to collide on purpose. A repeated name keeps only
// its first child in the table, so a look-up finds the first as a scan would.
struct BasicJSon::ChildIndex {
    // Maps a name to the child's position in m_ObjectList, so it goes stale as soon as positions
    // shift; Detach rebuilds it for that reason.
    engine::NameTable names;
};

namespace {
// Nodes with fewer children are scanned.
constexpr size_t kIndexFrom = 16;

// The non-empty segments of a dotted path, in order.
std::vector<std::string_view> Segments(std::string_view path) {
    // The views point into the caller's path and must not outlive it. Empty segments are skipped:
    // in "a..b" the dots at 1 and 2 give "a", then nothing, then "b".
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i <= path.size()) {
        size_t dot = path.find('.', i);
        if (dot == std::string_view::npos) dot = path.size();
        if (dot > i) out.push_back(path.substr(i, dot - i));
        i = dot + 1;
    }
    return out;
}
}  // namespace

// Case matters: "v" is Vector2 and "V" is Vector3. The same position in TypeStringsExtended names
// the same type, so the two tables must change together.
const char* const BasicJSon::TypeStrings[12] = {"N", "A", "B", "I", "L", "S", "F", "D", "v", "V", "Q", "X"};
const char* const BasicJSon::TypeStringsExtended[12] = {"Node",    "Array",   "Bool",       "Int",
                                                        "Long",    "String",  "Float",      "Double",
                                                        "Vector2", "Vector3", "Quaternion", "Invalid"};

// Takes the name and hash as given, without IsValidName or HashName, so the caller answers for
// both being right and matching.
BasicJSon::BasicJSon(std::string name, int32_t hash, Types type, Types arrayType)
    : m_Type(type), m_ArrayType(arrayType), m_Hashcode(hash), m_Name(std::move(name)) {}

// The typed constructors delegate here, so name checking and hashing happen in one place. A bad
// name does not throw; it leaves an INVALID object, which AddObject later refuses.
BasicJSon::BasicJSon(std::string name) : m_Type(JSon_Node), m_Name(std::move(name)) {
    if (!IsValidName(m_Name)) {
        MakeInvalid();
        return;
    }
    m_Hashcode = HashName(m_Name);
}

BasicJSon::BasicJSon(std::string name, Types eArrayType) : BasicJSon(std::move(name)) {
    // Without this return, an object whose name was refused would get a real type again and could
    // be attached without a name. The other typed constructors return early for the same reason.
    if (m_Type == INVALID) return;
    m_Type = JSon_Array;
    m_ArrayType = eArrayType;
}

BasicJSon::BasicJSon(std::string name, bool value) : BasicJSon(std::move(name)) {
    if (m_Type == INVALID) return;
    m_Type = JSon_Bool;
    // Bool, Int and Long share m_Long, and Float and Double share m_Double; m_Type alone tells
    // them apart.
    m_Long = value ? 1 : 0;
}

BasicJSon::BasicJSon(std::string name, int32_t value) : BasicJSon(std::move(name)) {
    if (m_Type == INVALID) return;
    m_Type = JSon_Int;
    m_Long = value;
}

BasicJSon::BasicJSon(std::string name, int64_t value) : BasicJSon(std::move(name)) {
    if (m_Type == INVALID) return;
    m_Type = JSon_Long;
    m_Long = value;
}

BasicJSon::BasicJSon(std::string name, std::string value) : BasicJSon(std::move(name)) {
    if (m_Type == INVALID) return;
    m_Type = JSon_String;
    m_String = std::move(value);
}

// Without this overload a string literal would pick the bool constructor, because C++ prefers the
// built-in pointer-to-bool conversion to building a std::string. The pointer must not be null.
BasicJSon::BasicJSon(std::string name, const char* value) : BasicJSon(std::move(name), std::string(value)) {}

BasicJSon::BasicJSon(std::string name, float value) : BasicJSon(std::move(name)) {
    if (m_Type == INVALID) return;
    m_Type = JSon_Float;
    // Widening a float to double is exact, so GetFloat's narrowing returns the same value.
    m_Double = value;
}

BasicJSon::BasicJSon(std::string name, double value) : BasicJSon(std::move(name)) {
    if (m_Type == INVALID) return;
    m_Type = JSon_Double;
    m_Double = value;
}

BasicJSon::BasicJSon(std::string name, engine::Vector2 value) : BasicJSon(std::move(name)) {
    if (m_Type == INVALID) return;
    m_Type = JSon_Vector2;
    m_X = value.x;
    m_Y = value.y;
}

BasicJSon::BasicJSon(std::string name, engine::Vector3 value) : BasicJSon(std::move(name)) {
    if (m_Type == INVALID) return;
    m_Type = JSon_Vector3;
    m_X = value.x;
    m_Y = value.y;
    m_Z = value.z;
}

BasicJSon::BasicJSon(std::string name, engine::Quaternion value) : BasicJSon(std::move(name)) {
    if (m_Type == INVALID) return;
    m_Type = JSon_Quaternion;
    m_X = value.x;
    m_Y = value.y;
    m_Z = value.z;
    m_W = value.w;
}

// Iterative, so a very deep tree read from a file cannot exhaust the stack.
BasicJSon::~BasicJSon() {
    if (m_ObjectList.empty()) return;
    ObjectList pending = std::move(m_ObjectList);
    while (!pending.empty()) {
        std::unique_ptr<BasicJSon> obj = std::move(pending.back());
        pending.pop_back();
        // The children move to the pending list before their parent dies. For a chain A, B, C: A's
        // destructor pops B, queues C and lets B go childless, so destructor calls nest only one
        // level deep.
        for (auto& child : obj->m_ObjectList) pending.push_back(std::move(child));
        // Moving the pointers out leaves null entries behind. Clearing them makes the nested
        // destructor return at its empty check instead of walking over nulls.
        obj->m_ObjectList.clear();
    }
}

void BasicJSon::MakeInvalid() {
    m_Type = INVALID;
    m_ArrayType = INVALID;
    m_Name.clear();
    m_Hashcode = -1;
}

bool BasicJSon::IsValidName(std::string_view name) {
    // Path look-ups split at dots, so a child named "a.b" could not be reached by its name. An
    // empty name is refused as well.
    return !name.empty() && name.find_first_of("{}:. /") == std::string_view::npos;
}

int32_t BasicJSon::HashName(std::string_view name) {
    return BasicJSonUtf16::Hash(name);
}

// ---- Lookup

int BasicJSon::GetKeyIndex(int32_t iHashcode) const {
    // Returns the first child with this hash. Different names can share a hash, so a match does
    // not prove the name; FindChild compares the names themselves.
    auto it = std::find(m_Key.begin(), m_Key.end(), iHashcode);
    return it == m_Key.end() ? -1 : static_cast<int>(it - m_Key.begin());
}

int BasicJSon::FindChild(std::string_view name) const {
    if (m_Index) {
        // The table holds positions, and the callback supplies the name behind a position so that
        // names can be compared.
        const size_t i =
            m_Index->names.Find(name, engine::NameTable::Hash(name),
                                [this](size_t c) -> const std::string& { return m_ObjectList[c]->m_Name; });
        return i == engine::NameTable::npos ? -1 : static_cast<int>(i);
    }
    for (size_t i = 0; i < m_ObjectList.size(); ++i) {
        if (m_ObjectList[i]->m_Name == name) return static_cast<int>(i);
    }
    return -1;
}

// Needs m_Index to exist and the child to be in m_ObjectList already, since the name is read from
// there.
void BasicJSon::IndexChild(size_t index) {
    const std::string& name = m_ObjectList[index]->m_Name;
    m_Index->names.Insert(name, engine::NameTable::Hash(name), index,
                          [this](size_t c) -> const std::string& { return m_ObjectList[c]->m_Name; });
}

void BasicJSon::RebuildIndex() {
    // Arrays are not indexed, and a node that shrinks from 16 children to 15 loses its table and
    // is scanned again.
    if (!IsNode() || m_ObjectList.size() < kIndexFrom) {
        m_Index.reset();
        return;
    }
    m_Index = std::make_unique<ChildIndex>();
    // Ascending order matters: the first child with a repeated name goes in first and is the one
    // that look-ups return.
    for (size_t i = 0; i < m_ObjectList.size(); ++i) IndexChild(i);
}

int BasicJSon::FindRepeatedName() const {
    if (m_Index) {
        // The table has one entry per distinct name, so equal sizes mean no repeats. With 17
        // children and 16 distinct names the sizes differ and the loop below finds the repeat.
        if (m_Index->names.Size() == m_ObjectList.size()) return -1;
        for (size_t i = 0; i < m_ObjectList.size(); ++i) {
            // A look-up returns the first child of that name, so a child that gets another
            // position back is a repeat.
            if (FindChild(m_ObjectList[i]->m_Name) != static_cast<int>(i)) return static_cast<int>(i);
        }
        return -1;
    }
    for (size_t i = 1; i < m_ObjectList.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            // The hash comparison is a cheap filter and the name decides. For a node of 15
            // children this is at most 105 pairs.
            if (m_Key[i] == m_Key[j] && m_ObjectList[i]->m_Name == m_ObjectList[j]->m_Name)
                return static_cast<int>(i);
        }
    }
    return -1;
}

const BasicJSon* BasicJSon::FindObject(std::string_view pathAndName) const {
    if (pathAndName.empty()) return this;
    // A single name also searches an array's elements, while a dotted path goes through nodes
    // only. "Item" asked of an array can succeed, but "list.Item" gives null when list is an
    // array.
    if (pathAndName.find('.') == std::string_view::npos) {
        if (!IsNode() && !IsArray()) return nullptr;
        int i = FindChild(pathAndName);
        return i < 0 ? nullptr : m_ObjectList[i].get();
    }
    const BasicJSon* cur = this;
    // A path made only of dots has no segments, so the loop is skipped and this object is
    // returned, as for an empty path.
    for (std::string_view seg : Segments(pathAndName)) {
        if (!cur->IsNode()) return nullptr;
        int i = cur->FindChild(seg);
        if (i < 0) return nullptr;
        cur = cur->m_ObjectList[i].get();
    }
    return cur;
}

BasicJSon* BasicJSon::GetObject(std::string_view pathAndName, BasicJSon* defaultResult) {
    const BasicJSon* o = FindObject(pathAndName);
    // The cast is sound because this method is non-const, so the tree is open to change. The tree
    // still owns the result.
    return o ? const_cast<BasicJSon*>(o) : defaultResult;
}

const BasicJSon* BasicJSon::GetObject(std::string_view pathAndName, const BasicJSon* defaultResult) const {
    const BasicJSon* o = FindObject(pathAndName);
    return o ? o : defaultResult;
}

const BasicJSon::ObjectList* BasicJSon::GetArrayElements(std::string_view pathAndName,
                                                         const ObjectList* defaultResult) const {
    const BasicJSon* o = FindObject(pathAndName);
    // The result points at the live list, not a copy, so adding or removing elements can
    // invalidate iterators the caller holds.
    return o && o->IsArray() ? &o->m_ObjectList : defaultResult;
}

const BasicJSon::ObjectList* BasicJSon::GetNodesChildren(std::string_view pathAndName,
                                                         const ObjectList* defaultResult) const {
    const BasicJSon* o = FindObject(pathAndName);
    return o && o->IsNode() ? &o->m_ObjectList : defaultResult;
}

BasicJSon* BasicJSon::GetObjectInArray(std::string_view pathAndName, int iIndex, BasicJSon* defaultResult) {
    const BasicJSon* o = FindObject(pathAndName);
    if (!o || !o->IsArray() || iIndex < 0 || iIndex >= static_cast<int>(o->m_ObjectList.size())) {
        return defaultResult;
    }
    return o->m_ObjectList[iIndex].get();
}

std::string BasicJSon::GetPathAndName() const {
    std::vector<const std::string*> names;
    // Climbs to the root, then joins the names in reverse. The root's own name is included: child
    // "A" of root "Save" gives "Save.A", whereas a look-up from that root expects just "A".
    for (const BasicJSon* o = this; o; o = o->m_Parent) names.push_back(&o->m_Name);
    std::string out;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (it != names.rbegin()) out += '.';
        out += **it;
    }
    return out;
}

bool BasicJSon::IsArrayOfType(Types eArrayType) const {
    // INVALID acts as a wildcard here and matches an array of any element type.
    return IsArray() && (eArrayType == INVALID || m_ArrayType == eArrayType);
}

// ---- Typed reads

bool BasicJSon::GetBool(std::string_view pathAndName, bool defaultValue) const {
    const BasicJSon* o = FindObject(pathAndName);
    // Reads want the exact type and do not convert: GetInt on a Long gives the default, just as a
    // missing path does.
    return o && o->IsBool() ? o->m_Long != 0 : defaultValue;
}

int32_t BasicJSon::GetInt(std::string_view pathAndName, int32_t defaultValue) const {
    const BasicJSon* o = FindObject(pathAndName);
    // Takes the low 32 bits, which restores what SetInt stored: -1 is held as a 64-bit -1, its low
    // half is 0xFFFFFFFF, and that reads back as -1.
    return o && o->IsInt() ? static_cast<int32_t>(static_cast<uint32_t>(o->m_Long)) : defaultValue;
}

int64_t BasicJSon::GetLong(std::string_view pathAndName, int64_t defaultValue) const {
    const BasicJSon* o = FindObject(pathAndName);
    return o && o->IsLong() ? o->m_Long : defaultValue;
}

float BasicJSon::GetFloat(std::string_view pathAndName, float defaultValue) const {
    const BasicJSon* o = FindObject(pathAndName);
    return o && o->IsFloat() ? static_cast<float>(o->m_Double) : defaultValue;
}

double BasicJSon::GetDouble(std::string_view pathAndName, double defaultValue) const {
    const BasicJSon* o = FindObject(pathAndName);
    return o && o->IsDouble() ? o->m_Double : defaultValue;
}

std::string BasicJSon::GetString(std::string_view pathAndName, const std::string& defaultValue) const {
    const BasicJSon* o = FindObject(pathAndName);
    return o && o->IsString() ? o->m_String : defaultValue;
}

engine::Vector2 BasicJSon::GetVector2(std::string_view pathAndName, engine::Vector2 defaultValue) const {
    const BasicJSon* o = FindObject(pathAndName);
    return o && o->IsVector2() ? engine::Vector2{o->m_X, o->m_Y} : defaultValue;
}

engine::Vector2 BasicJSon::GetVector2(std::string_view pathAndName) const {
    return GetVector2(pathAndName, engine::Vector2{});
}

engine::Vector3 BasicJSon::GetVector3(std::string_view pathAndName, engine::Vector3 defaultValue) const {
    const BasicJSon* o = FindObject(pathAndName);
    return o && o->IsVector3() ? engine::Vector3{o->m_X, o->m_Y, o->m_Z} : defaultValue;
}

engine::Vector3 BasicJSon::GetVector3(std::string_view pathAndName) const {
    return GetVector3(pathAndName, engine::Vector3{});
}

engine::Quaternion BasicJSon::GetQuaternion(std::string_view pathAndName,
                                            engine::Quaternion defaultValue) const {
    const BasicJSon* o = FindObject(pathAndName);
    return o && o->IsQuaternion() ? engine::Quaternion{o->m_X, o->m_Y, o->m_Z, o->m_W} : defaultValue;
}

engine::Quaternion BasicJSon::GetQuaternion(std::string_view pathAndName) const {
    // The fallback is the identity rotation, matching the value AddObjectOfType gives a new
    // quaternion.
    return GetQuaternion(pathAndName, engine::Quaternion::identity());
}

// ---- Typed writes

bool BasicJSon::SetBool(bool value, std::string_view pathAndName) {
    BasicJSon* o = CreatePath(pathAndName, JSon_Bool);
    // CreatePath returns an existing object whatever its type, so the type is checked before
    // writing. On a mismatch the old value stays and the result is false. The other setters work
    // the same way.
    if (!o || !o->IsBool()) return false;
    o->m_Long = value ? 1 : 0;
    return true;
}

bool BasicJSon::SetInt(int32_t value, std::string_view pathAndName) {
    BasicJSon* o = CreatePath(pathAndName, JSon_Int);
    if (!o || !o->IsInt()) return false;
    o->m_Long = value;
    return true;
}

bool BasicJSon::SetLong(int64_t value, std::string_view pathAndName) {
    BasicJSon* o = CreatePath(pathAndName, JSon_Long);
    if (!o || !o->IsLong()) return false;
    o->m_Long = value;
    return true;
}

bool BasicJSon::SetFloat(float value, std::string_view pathAndName) {
    BasicJSon* o = CreatePath(pathAndName, JSon_Float);
    if (!o || !o->IsFloat()) return false;
    o->m_Double = value;
    return true;
}

bool BasicJSon::SetDouble(double value, std::string_view pathAndName) {
    BasicJSon* o = CreatePath(pathAndName, JSon_Double);
    if (!o || !o->IsDouble()) return false;
    o->m_Double = value;
    return true;
}

bool BasicJSon::SetString(const std::string& value, std::string_view pathAndName) {
    BasicJSon* o = CreatePath(pathAndName, JSon_String);
    if (!o || !o->IsString()) return false;
    o->m_String = value;
    return true;
}

bool BasicJSon::SetVector2(engine::Vector2 value, std::string_view pathAndName) {
    BasicJSon* o = CreatePath(pathAndName, JSon_Vector2);
    if (!o || !o->IsVector2()) return false;
    o->m_X = value.x;
    o->m_Y = value.y;
    return true;
}

bool BasicJSon::SetVector3(engine::Vector3 value, std::string_view pathAndName) {
    BasicJSon* o = CreatePath(pathAndName, JSon_Vector3);
    if (!o || !o->IsVector3()) return false;
    o->m_X = value.x;
    o->m_Y = value.y;
    o->m_Z = value.z;
    return true;
}

bool BasicJSon::SetQuaternion(engine::Quaternion value, std::string_view pathAndName) {
    BasicJSon* o = CreatePath(pathAndName, JSon_Quaternion);
    if (!o || !o->IsQuaternion()) return false;
    o->m_X = value.x;
    o->m_Y = value.y;
    o->m_Z = value.z;
    o->m_W = value.w;
    return true;
}

// ---- Creation

BasicJSon* BasicJSon::CreatePath(std::string_view strPath, Types eType, Types eArrayType) {
    // Refused before anything is created, so a call with an unusable type leaves the tree as it
    // was.
    if (eType == INVALID || (eType == JSon_Array && eArrayType == INVALID)) return nullptr;
    // Lets a setter with an empty path write to the object itself; the type is left for the caller
    // to check.
    if (strPath.empty()) return this;
    if (!IsNode()) return nullptr;
    if (strPath.find('.') == std::string_view::npos) {
        int i = FindChild(strPath);
        // An existing child is returned as it is, even when its type differs from eType.
        if (i >= 0) return m_ObjectList[i].get();
        return AddObjectOfType(strPath, eType, eArrayType);
    }
    std::vector<std::string_view> segs = Segments(strPath);
    BasicJSon* cur = this;
    for (size_t s = 0; s < segs.size(); ++s) {
        if (!cur->IsNode()) return nullptr;
        int i = cur->FindChild(segs[s]);
        if (i >= 0) {
            cur = cur->m_ObjectList[i].get();
        } else if (s + 1 == segs.size()) {
            cur = cur->AddObjectOfType(segs[s], eType, eArrayType);
        } else {
            // Missing middle segments become nodes and only the last gets the requested type:
            // "a.b" as Int on an empty node makes node a holding Int b with value 0.
            cur = cur->AddObject(std::make_unique<BasicJSon>(std::string(segs[s])));
        }
        // Reached when a segment's name is refused. Nodes made for earlier segments stay: "a.b/c"
        // returns null but leaves node a behind.
        if (!cur) return nullptr;
    }
    return cur;
}

BasicJSon* BasicJSon::CreateNode(std::string_view pathAndName) {
    // CreatePath would answer an empty path with this object, which is not a new or named node.
    if (pathAndName.empty()) return nullptr;
    BasicJSon* o = CreatePath(pathAndName, JSon_Node);
    return o && o->IsNode() ? o : nullptr;
}

BasicJSon* BasicJSon::CreateArray(Types eValue, std::string_view pathAndName) {
    if (pathAndName.empty() || eValue == INVALID) return nullptr;
    BasicJSon* o = CreatePath(pathAndName, JSon_Array, eValue);
    // An existing array with another element type gives null; it is neither converted nor
    // replaced.
    return o && o->IsArray() && o->m_ArrayType == eValue ? o : nullptr;
}

BasicJSon* BasicJSon::AddObjectOfType(std::string_view strName, Types eType, Types eArrayType) {
    std::string name(strName);
    std::unique_ptr<BasicJSon> obj;
    switch (eType) {
        case JSon_Node:
            obj = std::make_unique<BasicJSon>(std::move(name));
            break;
        case JSon_Array:
            obj = std::make_unique<BasicJSon>(std::move(name), eArrayType);
            break;
        case JSon_Bool:
            obj = std::make_unique<BasicJSon>(std::move(name), false);
            break;
        case JSon_Int:
            // The argument's C++ type picks the constructor and so the stored type; the explicit
            // int32_t, and int64_t for Long, keep the two apart.
            obj = std::make_unique<BasicJSon>(std::move(name), int32_t{0});
            break;
        case JSon_Long:
            obj = std::make_unique<BasicJSon>(std::move(name), int64_t{0});
            break;
        case JSon_String:
            obj = std::make_unique<BasicJSon>(std::move(name), std::string());
            break;
        case JSon_Float:
            obj = std::make_unique<BasicJSon>(std::move(name), 0.0f);
            break;
        case JSon_Double:
            obj = std::make_unique<BasicJSon>(std::move(name), 0.0);
            break;
        case JSon_Vector2:
            obj = std::make_unique<BasicJSon>(std::move(name), engine::Vector2{});
            break;
        case JSon_Vector3:
            obj = std::make_unique<BasicJSon>(std::move(name), engine::Vector3{});
            break;
        case JSon_Quaternion:
            obj = std::make_unique<BasicJSon>(std::move(name), engine::Quaternion::identity());
            break;
        default:
            return nullptr;
    }
    return AddObject(std::move(obj));
}

// Does no checks, so callers must have tested the type and Attachable first. It takes ownership
// and returns a plain pointer that is valid while the tree keeps the child.
BasicJSon* BasicJSon::Attach(std::unique_ptr<BasicJSon>& child) {
    child->m_Parent = this;
    // m_Key runs parallel to m_ObjectList, so both must grow and shrink together. The hash is read
    // here because the next step moves the child away.
    m_Key.push_back(child->m_Hashcode);
    m_ObjectList.push_back(std::move(child));
    if (m_Index) {
        // With a table in place only the new child is added. At exactly 16 children the table is
        // built over all of them, the new one included.
        IndexChild(m_ObjectList.size() - 1);
    } else if (m_ObjectList.size() == kIndexFrom && IsNode()) {
        RebuildIndex();
    }
    return m_ObjectList.back().get();
}

namespace {
// Objects the writer could never write readably are kept out of trees.
bool Attachable(const BasicJSon& o) {
    return o.GetType() != BasicJSon::INVALID && !(o.IsArray() && o.GetArrayType() == BasicJSon::INVALID);
}
}  // namespace

BasicJSon* BasicJSon::AddObject(std::unique_ptr<BasicJSon>&& ObjectData) {
    if (!ObjectData || !Attachable(*ObjectData)) return nullptr;
    // A node takes any type, an array only its element type. Repeated names are accepted. The
    // caller's pointer is emptied only on success, so a refused object stays with the caller.
    if (IsNode() || (IsArray() && m_ArrayType == ObjectData->m_Type)) return Attach(ObjectData);
    return nullptr;
}

BasicJSon* BasicJSon::InsertObjectInArray(int /*iIndex*/, std::unique_ptr<BasicJSon>&& ObjectData) {
    if (!ObjectData || !Attachable(*ObjectData)) return nullptr;
    // Unlike AddObject this refuses nodes. The element goes to the end whatever position is
    // passed.
    if (!IsArray() || m_ArrayType != ObjectData->m_Type) return nullptr;
    return Attach(ObjectData);
}

// ---- Removal

std::unique_ptr<BasicJSon> BasicJSon::Detach(size_t index) {
    std::unique_ptr<BasicJSon> out = std::move(m_ObjectList[index]);
    m_ObjectList.erase(m_ObjectList.begin() + static_cast<std::ptrdiff_t>(index));
    m_Key.erase(m_Key.begin() + static_cast<std::ptrdiff_t>(index));
    // Erasing child 2 of 20 moves children 3 to 19 down by one, so the stored positions are wrong
    // until rebuilt. This makes each removal from a large node cost a pass over its children.
    if (m_Index) RebuildIndex();
    // Marks the object as a root, so a later Remove on it returns null and GetPathAndName starts
    // from its own name.
    out->m_Parent = nullptr;
    return out;
}

std::unique_ptr<BasicJSon> BasicJSon::RemoveObjectFromArray(int iIndex) {
    // Negative and too-large positions give null and change nothing. On success the caller owns
    // the element, and dropping the result destroys it with everything below it.
    if (!IsArray() || iIndex < 0 || iIndex >= static_cast<int>(m_ObjectList.size())) return nullptr;
    return Detach(static_cast<size_t>(iIndex));
}

std::unique_ptr<BasicJSon> BasicJSon::RemoveObject(int iIndex) {
    // Accepts nodes only; array elements go through RemoveObjectFromArray.
    if (!IsNode() || iIndex < 0 || iIndex >= static_cast<int>(m_ObjectList.size())) return nullptr;
    return Detach(static_cast<size_t>(iIndex));
}

std::unique_ptr<BasicJSon> BasicJSon::RemoveObject(std::string_view strPathName) {
    // An empty path would resolve to this object and take it out of its own parent.
    if (strPathName.empty()) return nullptr;
    BasicJSon* o = GetObject(strPathName, nullptr);
    return o ? o->Remove() : nullptr;
}

// Removes this very object, not the parent's first child with the same name hash: array elements
// often share a name ("Item").
std::unique_ptr<BasicJSon> BasicJSon::Remove() {
    // A root has no parent to be taken from, so it gives null.
    if (!m_Parent || (!m_Parent->IsNode() && !m_Parent->IsArray())) return nullptr;
    ObjectList& list = m_Parent->m_ObjectList;
    for (size_t i = 0; i < list.size(); ++i) {
        // The result owns this very object, so a caller that ignores it destroys the object it has
        // just called.
        if (list[i].get() == this) return m_Parent->Detach(i);
    }
    return nullptr;
}

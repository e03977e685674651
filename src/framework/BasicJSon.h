// Typed text tree of the game saves: named nodes, arrays and typed values, its one-line text form,
// the writer and the reader with positioned error reports.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SourceError.h"

// One object of a tree: a node (named children), an array (children of one element kind) or one value.
// Children are told apart by their name: two names with one hash (HashName: "Aa" and "BB") are two
// children side by side; the hash is kept with every object (GetHashcode, GetKeyIndex). A node of
// many children looks its names up in a hash table, so building, reading and writing a tree take
// time linear in its size. Paths are names joined by "."; empty segments are skipped (".a..b." is
// "a.b").
//
// Saving a record:   BasicJSon* rec = root.CreateNode(sid); rec->SetInt(5, "Money");
//                    std::string text = root.OutputText(true);  // empty: refused, see OutputText
// Loading a record:  auto root = BasicJSon::CreateFromText(text);
//                    if (!root || BasicJSon::WasThereAnError()) -> the load fails
//                    int money = root->GetInt(sid + ".Money", 0);
//
// The reader and writer keep their working state in statics: main thread only, one text at a time.
class BasicJSon {
public:
    enum Types : int32_t {
        JSon_Node = 0,
        JSon_Array = 1,
        JSon_Bool = 2,
        JSon_Int = 3,
        JSon_Long = 4,
        JSon_String = 5,
        JSon_Float = 6,
        JSon_Double = 7,
        JSon_Vector2 = 8,
        JSon_Vector3 = 9,
        JSon_Quaternion = 10,
        INVALID = 11,  // an object whose name was refused; as element kind: none
    };

    enum ErrorTypes : int32_t {
        NoError = 0,
        InvalidFileEndWhileGettingName = 1,
        InvalidCharactersInName = 2,
        InvalidFileEndWhileGettingType = 3,
        InvalidType = 4,
        InvalidArrayType = 5,
        InvalidFileEndWhileGettingArrayType = 6,
        InvalidArrayContents = 7,
        InvalidFileEndWhileFindingStart = 8,
        InvalidCouldNotFindStart = 9,
        InvalidFileEndWhileFindingEnd = 10,
        InvalidCouldNotFindEnd = 11,
        InvalidCharacterInData = 12,
        InvalidDataEmpty = 13,
        InvalidBoolData = 14,
        InvalidStringData = 15,
        InvalidFoundEndOfData = 16,
        Invalid = 17,
        InvalidNumericData = 18,
        InvalidNameAlreadyExists = 19,
        // The reader's limits (kMaxTextBytes, kMaxDepth, kMaxObjects).
        InvalidTextTooLarge = 20,
        InvalidNestedTooDeep = 21,
        InvalidTooManyObjects = 22,
    };

    // The limits of a text read, the same as an XML document's (engine::XmlDocument): a larger
    // text, objects nested deeper or more objects in all are refused with the error naming the
    // limit. The writer writes back any tree within them.
    static constexpr size_t kMaxTextBytes = size_t{64} << 20;
    static constexpr int kMaxDepth = 256;
    static constexpr size_t kMaxObjects = size_t{1} << 22;
    struct ReadLimits {
        size_t textBytes = kMaxTextBytes;
        int depth = kMaxDepth;
        size_t objects = kMaxObjects;
    };

    // Outcomes of the reader's steps.
    enum ReturnTypes : int32_t { DataFound = 0, EndOfDataFound = 1, EndOfFileFound = 2, Error = 3 };

    using ObjectList = std::vector<std::unique_ptr<BasicJSon>>;

    // Kind letters ("N", "A", "B", "I", "L", "S", "F", "D", "v", "V", "Q", "X") and long names, by kind.
    static const char* const TypeStrings[12];
    static const char* const TypeStringsExtended[12];

    // Every constructor checks the name (IsValidName); a refused name gives an INVALID object with
    // the empty name, hash -1, element kind INVALID and no value.
    explicit BasicJSon(std::string name);           // empty node
    BasicJSon(std::string name, Types eArrayType);  // empty array of that element kind
    BasicJSon(std::string name, bool value);
    BasicJSon(std::string name, int32_t value);
    BasicJSon(std::string name, int64_t value);
    BasicJSon(std::string name, std::string value);
    BasicJSon(std::string name, const char* value);
    BasicJSon(std::string name, float value);
    BasicJSon(std::string name, double value);
    BasicJSon(std::string name, engine::Vector2 value);
    BasicJSon(std::string name, engine::Vector3 value);
    BasicJSon(std::string name, engine::Quaternion value);
    ~BasicJSon();
    BasicJSon(const BasicJSon&) = delete;
    BasicJSon& operator=(const BasicJSon&) = delete;

    // Not empty and none of "{", "}", ":", ".", " ", "/".
    static bool IsValidName(std::string_view name);
    // The name hash over the UTF-16 units of the name: h = h * 31 + unit, wrapping int32.
    static int32_t HashName(std::string_view name);

    // ---- Lookup. An empty path is this object.
    // A single name is looked up among the children of a node or an array (an array gives its first
    // element of that name); a dotted path walks nodes only. defaultResult when nothing is found.
    BasicJSon* GetObject(std::string_view pathAndName, BasicJSon* defaultResult = nullptr);
    const BasicJSon* GetObject(std::string_view pathAndName, const BasicJSon* defaultResult = nullptr) const;
    // Index of the first child with that hash, or -1 (a linear scan; look-ups by name use FindChild).
    int GetKeyIndex(int32_t iHashcode) const;
    // Index of the first child of a node or an array with exactly that name, or -1.
    int FindChild(std::string_view name) const;
    // The array's (node's) own child list, or defaultResult when the path holds no array (node).
    const ObjectList* GetArrayElements(std::string_view pathAndName,
                                       const ObjectList* defaultResult = nullptr) const;
    const ObjectList* GetNodesChildren(std::string_view pathAndName,
                                       const ObjectList* defaultResult = nullptr) const;
    // Element iIndex (0 to count - 1) of the array at the path, else defaultResult.
    BasicJSon* GetObjectInArray(std::string_view pathAndName, int iIndex, BasicJSon* defaultResult = nullptr);
    BasicJSon* GetParent() const { return m_Parent; }
    const std::string& GetName() const { return m_Name; }
    // Names from the root down to this object joined by ".". A tree from CreateFromText starts at
    // its own top object (the reader's "TEMP" root is only seen in error reports).
    std::string GetPathAndName() const;

    Types GetType() const { return m_Type; }
    Types GetArrayType() const { return m_ArrayType; }
    int32_t GetHashcode() const { return m_Hashcode; }
    bool IsNode() const { return m_Type == JSon_Node; }
    bool IsArray() const { return m_Type == JSon_Array; }
    bool IsBool() const { return m_Type == JSon_Bool; }
    bool IsInt() const { return m_Type == JSon_Int; }
    bool IsLong() const { return m_Type == JSon_Long; }
    bool IsFloat() const { return m_Type == JSon_Float; }
    bool IsDouble() const { return m_Type == JSon_Double; }
    bool IsString() const { return m_Type == JSon_String; }
    bool IsVector2() const { return m_Type == JSon_Vector2; }
    bool IsVector3() const { return m_Type == JSon_Vector3; }
    bool IsQuaternion() const { return m_Type == JSon_Quaternion; }
    // An array whose element kind is eArrayType (INVALID: any element kind).
    bool IsArrayOfType(Types eArrayType) const;

    // ---- Typed reads: the value when the path holds exactly that kind, else the default (an Int is
    // not read by GetLong or GetFloat).
    bool GetBool(std::string_view pathAndName, bool defaultValue) const;
    int32_t GetInt(std::string_view pathAndName, int32_t defaultValue) const;
    int64_t GetLong(std::string_view pathAndName, int64_t defaultValue) const;
    float GetFloat(std::string_view pathAndName, float defaultValue) const;
    double GetDouble(std::string_view pathAndName, double defaultValue) const;
    std::string GetString(std::string_view pathAndName, const std::string& defaultValue) const;
    engine::Vector2 GetVector2(std::string_view pathAndName, engine::Vector2 defaultValue) const;
    engine::Vector2 GetVector2(std::string_view pathAndName) const;
    engine::Vector3 GetVector3(std::string_view pathAndName, engine::Vector3 defaultValue) const;
    engine::Vector3 GetVector3(std::string_view pathAndName) const;
    engine::Quaternion GetQuaternion(std::string_view pathAndName, engine::Quaternion defaultValue) const;
    engine::Quaternion GetQuaternion(std::string_view pathAndName) const;  // default identity

    // ---- Typed writes: CreatePath(path, kind); true when that gives an object of exactly that kind,
    // whose value is then replaced. False, and nothing changes, when the path holds another kind.
    bool SetBool(bool value, std::string_view pathAndName);
    bool SetInt(int32_t value, std::string_view pathAndName);
    bool SetLong(int64_t value, std::string_view pathAndName);
    bool SetFloat(float value, std::string_view pathAndName);
    bool SetDouble(double value, std::string_view pathAndName);
    bool SetString(const std::string& value, std::string_view pathAndName);
    bool SetVector2(engine::Vector2 value, std::string_view pathAndName);
    bool SetVector3(engine::Vector3 value, std::string_view pathAndName);
    bool SetQuaternion(engine::Quaternion value, std::string_view pathAndName);

    // ---- Creation.
    // The object at the path, made when missing (earlier segments as empty nodes, the last of the
    // given kind with its neutral value). An existing object is returned whatever its kind. Null for
    // kind INVALID, for an array without element kind, or when the walk meets a non-node.
    BasicJSon* CreatePath(std::string_view strPath, Types eType, Types eArrayType = INVALID);
    // Null for an empty path or when the path holds another kind.
    BasicJSon* CreateNode(std::string_view pathAndName);
    // Null for an empty path, element kind INVALID, or an existing object that is not such an array.
    BasicJSon* CreateArray(Types eValue, std::string_view pathAndName);
    // A new child of that kind with its neutral value (Quaternion identity), attached by AddObject.
    BasicJSon* AddObjectOfType(std::string_view strName, Types eType, Types eArrayType = INVALID);
    // Attaches a child: to a node any child, to an array a child of its element kind. Names are not
    // tested: a second child of a node with a name already there (the same name, not merely the same
    // hash) is never found by lookups, and the writer refuses that node. An INVALID object and an array
    // without element kind are refused; on refusal the result is null and the argument keeps its object.
    BasicJSon* AddObject(std::unique_ptr<BasicJSon>&& ObjectData);
    // Arrays only, same kind rules; the child is appended at the end whatever iIndex is.
    BasicJSon* InsertObjectInArray(int iIndex, std::unique_ptr<BasicJSon>&& ObjectData);

    // ---- Removal. Each gives the detached object (parent cleared), or null when nothing was removed.
    std::unique_ptr<BasicJSon> RemoveObjectFromArray(int iIndex);  // arrays only, 0 to count - 1
    std::unique_ptr<BasicJSon> RemoveObject(int iIndex);           // nodes only, 0 to count - 1
    std::unique_ptr<BasicJSon> RemoveObject(std::string_view strPathName);
    // Detaches this object itself from its parent (a caller that drops the result destroys it).
    std::unique_ptr<BasicJSon> Remove();

    // ---- Writer.
    // bAsBasicJSon: the one-line typed text of this object and everything below it. The writer
    // refuses a tree the reader could not read back: an INVALID object, an array without element
    // kind, a name holding "[", "]", tab, CR or LF, a String holding "{" or "}", or two children of
    // one node with one name. Then the result is empty, the refusal is logged and recorded
    // (WasThereAnError is true, GetErrorString names the object), so a save keeps its old file.
    // !bAsBasicJSon: the readable dump ("a - Node{b - Int = 5}"), diagnostics only, never refused.
    std::string OutputText(bool bAsBasicJSon) const;
    // The double's IEEE 754 bits in upper-case hexadecimal without leading zeros (1.0 is
    // 3FF0000000000000, -0.0 is 8000000000000000, 0.0 is 0); a float is widened first.
    static std::string GetDoubleAsString(double fDouble);
    static std::string GetFloatAsString(float fFloat);

    // ---- Reader.
    // Reads the whole text into a root node "TEMP" and gives its single child (detached), or null
    // when the text holds no object or several. A text that fails half-way still gives what was read
    // before the error: callers test WasThereAnError.
    static std::unique_ptr<BasicJSon> CreateFromText(std::string_view Text);
    static std::unique_ptr<BasicJSon> CreateFromText(std::string_view Text, const ReadLimits& limits);
    // Reads objects from the text into this node; true when the whole text was read without error.
    // Every error, a container left open at the end of the text included, is reported and recorded.
    // Depth counts from this node's children (1) down.
    bool AddFromText(std::string_view strText);
    bool AddFromText(std::string_view strText, const ReadLimits& limits);
    // Hexadecimal bits (1 to 16 digits, either case, optional 0x, no sign or blank), or "#" and a
    // decimal number in the C locale (sign, "," group separators, fraction, exponent, blanks around).
    // Anything else records InvalidNumericData and gives 0.
    static double GetDoubleFromString(std::string_view strValue);
    static float GetFloatFromString(std::string_view strValue);

    // ---- Error state, shared by reader and writer until reset.
    static bool WasThereAnError() { return BasicJSonLastErrorType != NoError; }
    static ErrorTypes GetLastError() { return BasicJSonLastErrorType; }
    static void SetErrorType(ErrorTypes eType) { BasicJSonLastErrorType = eType; }
    // "message\nCharacter P of N\n\n\nexcerpt\n\ncontainer.path", P and N in UTF-16 units.
    static const std::string& GetErrorString() { return BasicJSonErrorString; }
    static void ResetErrorString() { BasicJSonErrorString.clear(); }
    // The message of a code; "Error type UNKOWN - " and the code for one outside 0 to 22.
    static std::string GetErrorTypeString(int32_t errorType);
    // The last refusal of the reader as a source error: the line and column (in bytes, 1-based)
    // where it stopped and the code's message; the file is the caller's to fill in. Empty
    // message when the last read had no error.
    static const engine::SourceError& GetSourceError() { return BasicJSonSourceError; }

private:
    BasicJSon(std::string name, int32_t hash, Types type, Types arrayType);  // name already checked
    void MakeInvalid();

    // Walks a dotted path through nodes; nullptr when missing.
    const BasicJSon* FindObject(std::string_view pathAndName) const;
    BasicJSon* Attach(std::unique_ptr<BasicJSon>& child);
    std::unique_ptr<BasicJSon> Detach(size_t index);
    // The name table of a node of many children (ChildIndex, in BasicJSon.cpp).
    void IndexChild(size_t index);
    void RebuildIndex();
    // Index of a child that repeats the name of an earlier child of this node, or -1.
    int FindRepeatedName() const;

    // False, with the refused object and the reason, when the reader could not read the text back.
    bool OutputNodeText(std::string& out, const BasicJSon*& refused, ErrorTypes& code,
                        const char*& why) const;
    void OutputNodeInformation(std::string& out) const;

    // Reader steps, run on the container being read.
    ReturnTypes ParseFindName();
    ReturnTypes ParseType();
    void IsDataAnArray();
    ReturnTypes ParseToStartOfContents();
    ReturnTypes ParseData();
    ReturnTypes ParseValue(std::string_view name, int32_t hash, std::unique_ptr<BasicJSon>& out);
    ReturnTypes ParseComponent(float& out);
    static void ParseWhiteSpace();
    void OutputError(ErrorTypes errorType) const;

    Types m_Type = JSon_Node;
    Types m_ArrayType = INVALID;
    BasicJSon* m_Parent = nullptr;
    ObjectList m_ObjectList;     // nodes and arrays only
    std::vector<int32_t> m_Key;  // hash of each child, parallel to m_ObjectList
    struct ChildIndex;
    std::unique_ptr<ChildIndex> m_Index;  // nodes of many children only
    double m_Double = 0.0;                // Float (widened) and Double
    int64_t m_Long = 0;                   // Bool (1 or 0), Int (sign-extended) and Long
    std::string m_String;                 // String
    int32_t m_Hashcode = -1;
    std::string m_Name;
    float m_X = 0.0f;
    float m_Y = 0.0f;
    float m_Z = 0.0f;
    float m_W = 0.0f;

    // Reader state. Positions are byte indexes into the UTF-8 text; reports turn them into UTF-16 units.
    static inline std::string_view BasicJSonText;
    static inline size_t BasicJSonPositionInText = 0;
    static inline size_t BasicJSonPositionAtStartOfData = 0;
    static inline std::string_view BasicJSonNameParam;
    static inline std::string_view BasicJSonDataParam;
    static inline Types BasicJSonTypeParam = INVALID;
    static inline Types BasicJSonArrayTypeParam = INVALID;
    static inline std::string BasicJSonErrorString;
    static inline engine::SourceError BasicJSonSourceError;
    static inline ErrorTypes BasicJSonLastErrorType = NoError;
    static inline size_t BasicJSonLastTextSize = 0;  // size hint for the next write
};

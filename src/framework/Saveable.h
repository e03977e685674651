// Interface of every object that has a record in the game save.
#pragma once

#include <cstdint>
#include <string>

class BasicJSon;
class SaveArchive;
enum class SaveFormat : int32_t;
namespace engine {
class XmlReader;
class XmlWriter;
}  // namespace engine

// A saveable object describes its record once (DescribeRecord); the description writes and reads
// both save formats, and SaveGame calls the four adapters below in registry order. A record:
// - has a stable id computed from the object itself (a fixed word, or a prefix with a character
//   id, owner id, position or object name). Ids built from outside text (map names, object names,
//   ids from the map file) go through SaveGame::SanitiseSaveID, so the id is a valid XML element
//   name and typed-text name;
// - is one XML element or one typed-text node named by the id; it is absent from a save when the
//   object has nothing to write (HasRecord), and then the object keeps its state when loading;
// - reports a value it cannot accept while loading with SaveGame::RecordFailed (an unknown enum
//   name does this itself); the whole load then fails and every registered object is put back as
//   it was.
//
//   std::string GetSID() override { return SaveGame::SanitiseSaveID("Desk_" + ownerId); }
//   void DescribeRecord(SaveArchive& a) override {
//       a.Value("Blocked", m_Blocked, {.xmlAt = 0});          // XML readers take it first
//       a.Value("Uses", m_Uses, {.only = SaveFormat::TypedText});
//   }
class Saveable {
public:
    virtual ~Saveable() = default;
    // The stable id of the object's record, computed from the object itself; empty means
    // the object has no record.
    virtual std::string GetSID() = 0;
    // Joins the save registry under GetSID() (objects with an empty id stay out); by default
    // when a registry exists.
    virtual void Register();
    // The record: every value and list, written or read in either format (see SaveArchive).
    virtual void DescribeRecord(SaveArchive& record) = 0;
    // False while the object has nothing to save: it writes no record and reads none.
    virtual bool HasRecord() { return true; }
    // The same for one format, for records that one format leaves out more often; HasRecord
    // by default.
    virtual bool HasRecordIn(SaveFormat /*format*/) { return HasRecord(); }
    // After the record has been read, and after a load whose save holds no record for it.
    virtual void RecordLoaded() {}
    // A record that registers itself when it starts: the map loader's registration queue
    // leaves it out.
    virtual bool RegistersItself() const { return false; }

    // Writes the XML record: one element named sID (the id it was registered under).
    void Save(const std::string& sID, engine::XmlWriter& writer);
    // Adds the typed-text record under the save's root node: a child node named GetSID().
    void Save_BasicJSon(BasicJSon& node);
    // Reads the XML record; called with the reader standing on the start element named sID, and
    // leaves it on that element's end.
    void Load(const std::string& sID, engine::XmlReader& reader);
    // Finds the record under the save's root node and reads it; nothing when it is absent.
    void Load_BasicJSon(BasicJSon& node);
};

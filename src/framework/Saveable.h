// Interface of every object that has a record in the game save.
#pragma once

#include <string>

class BasicJSon;
namespace engine {
class XmlReader;
class XmlWriter;
}  // namespace engine

// A saveable object writes and reads one record in each save format; SaveGame calls it in
// registry order. A record:
// - has a stable id computed from the object itself (a fixed word, or a prefix with a character
//   id, owner id, position or object name). Ids built from outside text (map names, object names,
//   ids from the map file) go through SaveGame::SanitiseSaveID, so the id is a valid XML element
//   name and typed-text name;
// - is absent from a save when the object had nothing to write, and then the object keeps its
//   state when loading;
// - reports a value it cannot accept while loading with SaveGame::RecordFailed (ParseEnum does
//   this itself); the whole load then fails and every registered object is put back as it was.
//
//   std::string GetSID() override { return "Desk_" + ownerId; }   // via SanitiseSaveID
//   void Register() override {
//       if (std::string id = GetSID(); !id.empty()) SaveGame::Instance()->Register(this, id);
//   }
//   void Save(const std::string& sID, engine::XmlWriter& w) override {
//       w.WriteStartElement(sID); w.WriteAttribute("Blocked", SaveGame::BoolToString(b));
//       w.WriteEndElement();
//   }
//   void Save_BasicJSon(BasicJSon& root) override { root.CreateNode(GetSID())->SetBool(b, "Blocked"); }
//   void Load(const std::string& sID, engine::XmlReader& r) override {
//       if (SaveGame::IsStartingElement(r, sID)) b = SaveGame::StringToBool(r.GetAttribute(0), false);
//   }
//   void Load_BasicJSon(BasicJSon& root) override {
//       if (const BasicJSon* n = root.GetObject(GetSID())) b = n->GetBool("Blocked", false);
//   }
class Saveable {
public:
    virtual ~Saveable() = default;
    // The stable id of the object's record, computed from the object itself; empty means
    // the object has no record.
    virtual std::string GetSID() = 0;
    // Joins the save registry under GetSID() (objects with an empty id stay out).
    virtual void Register() = 0;
    // Writes the XML record: one element named sID (the id it was registered under) with its
    // content, or nothing.
    virtual void Save(const std::string& sID, engine::XmlWriter& writer) = 0;
    // Adds the typed-text record under the save's root node, as a rule a child node named by
    // the save id.
    virtual void Save_BasicJSon(BasicJSon& node) = 0;
    // Reads the XML record; called with the reader standing on the start element named sID.
    // Reads forward (under a SafeRead) and may leave the reader anywhere after that element.
    virtual void Load(const std::string& sID, engine::XmlReader& reader) = 0;
    // Finds the record under the save's root node and reads it; nothing when it is absent.
    virtual void Load_BasicJSon(BasicJSon& node) = 0;
};

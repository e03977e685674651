// The four save operations of every record, over its one description.
#include "framework/Saveable.h"

#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"
#include "framework/BasicJSon.h"
#include "framework/SaveArchive.h"
#include "framework/SaveGame.h"

// Each adapter wraps its format's reader or writer in a SaveArchive and hands it to
// DescribeRecord, so writing and reading follow one list of values. HasRecordIn is asked before
// any description runs. Register joins the registry only with a non-empty id and an existing
// SaveGame.
void Saveable::Register() {
    SaveGame* registry = SaveGame::Instance();
    if (std::string id = GetSID(); !id.empty() && registry) registry->Register(this, id);
}

void Saveable::Save(const std::string& sID, engine::XmlWriter& writer) {
    if (!HasRecordIn(SaveFormat::Xml)) return;
    writer.WriteStartElement(sID);
    SaveArchive record = SaveArchive::Writing(writer);
    DescribeRecord(record);
    writer.WriteEndElement();
}

void Saveable::Save_BasicJSon(BasicJSon& node) {
    if (!HasRecordIn(SaveFormat::TypedText)) return;
    BasicJSon* own = node.CreateNode(GetSID());
    if (!own) return;
    SaveArchive record = SaveArchive::Writing(*own);
    DescribeRecord(record);
}

void Saveable::Load(const std::string& sID, engine::XmlReader& reader) {
    if (!SaveGame::IsStartingElement(reader, sID)) return;
    // Taken in before the HasRecordIn test, so the reader has consumed the element even when the
    // object then ignores it.
    const SaveXmlElement element = SaveXmlElement::Read(reader);
    if (!HasRecordIn(SaveFormat::Xml)) return;
    SaveArchive record = SaveArchive::Reading(element);
    DescribeRecord(record);
    RecordLoaded();
}

void Saveable::Load_BasicJSon(BasicJSon& node) {
    if (!HasRecordIn(SaveFormat::TypedText)) return;
    if (const BasicJSon* own = node.GetObject(GetSID()); own && own->IsNode()) {
        SaveArchive record = SaveArchive::Reading(*own);
        DescribeRecord(record);
    }
    // Outside the lookup, so it also runs when the save has no node for this object.
    RecordLoaded();
}

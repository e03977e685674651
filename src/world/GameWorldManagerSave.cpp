// The world's save record: every floor's changed tiles, braces and holes, and in typed text the player's
// floor.
#include <string>

#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"
#include "framework/BasicJSon.h"
#include "framework/SaveGame.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"

void GameWorldManager::Save(const std::string& sID, engine::XmlWriter& writer) {
    writer.WriteStartElement(sID);
    for (const auto& floor : Floors) floor->SaveContents(writer);
    writer.WriteEndElement();
}

void GameWorldManager::Load(const std::string& sID, engine::XmlReader& reader) {
    if (!SaveGame::IsStartingElement(reader, sID) || reader.IsEmptyElement()) return;
    const int depth = reader.Depth();
    for (const auto& floor : Floors) {
        floor->LoadContents(reader);
        // The record's end: the floors left have nothing saved.
        if (reader.IsEof() || reader.Depth() <= depth) break;
    }
}

void GameWorldManager::Save_BasicJSon(BasicJSon& node) {
    BasicJSon* record = node.CreateNode(GetSID());
    if (!record) return;
    BasicJSon* floors = record->CreateArray(BasicJSon::JSon_Node, "Floors");
    record->SetInt(uCurrentFloorIndex, "CurrentFloor");
    for (size_t i = 0; i < Floors.size(); ++i) {
        auto element = std::make_unique<BasicJSon>("Floor_" + std::to_string(i));
        Floors[i]->SaveContents_BasicJSon(*element);
        floors->AddObject(std::move(element));
    }
}

void GameWorldManager::Load_BasicJSon(BasicJSon& node) {
    const BasicJSon* record = node.GetObject(GetSID());
    if (!record || !record->IsNode()) return;
    if (const BasicJSon::ObjectList* elements = record->GetArrayElements("Floors")) {
        for (size_t i = 0; i < elements->size() && i < Floors.size(); ++i)
            Floors[i]->LoadContents_BasicJSon(*(*elements)[i]);
    }
    const int floorID = record->GetInt("CurrentFloor", uStartFloorIndex);
    if (floorID != uCurrentFloorIndex && GetFloor(floorID)) SetPlayersFloor(floorID, true);
}

// A floor's part of the world save record: changed tiles, braces and transition points in both formats.
#include <algorithm>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"
#include "framework/BasicJSon.h"
#include "framework/SafeRead.h"
#include "framework/SaveGame.h"
#include "regime/TunnelBraceObject.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/Pellan/TileSet.h"

using Flags = GameFloor::TransitionFlagsEnum;

namespace {
constexpr const char* kLog = "GameFloor";

int IntAttribute(const engine::XmlReader& reader, int index) {
    return SaveGame::StringToInt(reader.GetAttribute(index), 0);
}

bool IsElementEnd(const engine::XmlReader& reader, int depth) {
    return reader.NodeType() == engine::XmlNodeType::EndElement && reader.Depth() == depth;
}

// The replacement index as saved: 0 for none.
int SavedReplacement(const Pellan::Tile& tile) {
    return std::max(tile.m_ReplacedIndex, 0);
}
}  // namespace

std::string GameFloor::GetSaveName() const {
    return SaveGame::SanitiseSaveID("TileLayer_" + GetLayerName());
}

// ---------------------------------------------------------------- XML

void GameFloor::SaveContents(engine::XmlWriter& writer) const {
    writer.WriteStartElement(GetSaveName());
    int tiles = 0;
    for (const auto& t : TilesToSave) tiles += GetTile({t.Item1(), t.Item2()}) ? 1 : 0;
    writer.WriteStartElement("Tiles");
    writer.WriteAttribute("Num_Tiles", SaveGame::IntToString(tiles));
    for (const auto& t : TilesToSave) {
        const Pellan::Tile* tile = GetTile({t.Item1(), t.Item2()});
        if (!tile) continue;
        Pellan::Tile::WriteTileElement(t.Item1(), t.Item2(), tile->GetTileIndex(), SavedReplacement(*tile),
                                       writer);
        tile->SaveContents(writer);
        Pellan::Tile::WriteTileEndElement(writer);
    }
    writer.WriteEndElement();

    const SavedPoints points = GetPointsToSave();
    writer.WriteStartElement("Points");
    writer.WriteAttribute("Num_PointsKeys", SaveGame::IntToString(points.Count()));
    for (const SavedPoint& p : points.braces) {
        writer.WriteStartElement("Brace");
        writer.WriteAttribute("X", SaveGame::IntToString(p.x));
        writer.WriteAttribute("Y", SaveGame::IntToString(p.y));
        writer.WriteEndElement();
    }
    auto transition = [&writer](const char* name, const SavedPoint& p) {
        writer.WriteStartElement(name);
        writer.WriteAttribute("X", SaveGame::IntToString(p.x));
        writer.WriteAttribute("Y", SaveGame::IntToString(p.y));
        writer.WriteAttribute("Flags", SaveGame::IntToString(static_cast<int>(p.flags)));
        writer.WriteEndElement();
    };
    for (const SavedPoint& p : points.ups) transition("Up", p);
    for (const SavedPoint& p : points.downs) transition("Down", p);
    writer.WriteEndElement();
    writer.WriteEndElement();
}

void GameFloor::SkipWhiteSpace(engine::XmlReader& reader) {
    while (reader.NodeType() == engine::XmlNodeType::Whitespace && reader.Read()) {
    }
}

void GameFloor::LoadContents(engine::XmlReader& reader) {
    const std::string e = GetSaveName();
    // Started on an element's start tag: its end tag is as far as this floor reads.
    const int startDepth = reader.Depth();
    const bool inElement = reader.NodeType() == engine::XmlNodeType::Element && !reader.IsEmptyElement();
    const SafeRead guard(reader);
    while (guard.Read(reader)) {
        if (inElement && IsElementEnd(reader, startDepth)) return;
        if (SaveGame::IsStartingElement(reader, e) && !reader.IsEmptyElement()) break;
        // The end of this floor's element, or any empty element: nothing for this floor.
        if (SaveGame::IsEndElement(reader, e)) return;
    }
    if (!SaveGame::IsStartingElement(reader, e)) return;
    const int depth = reader.Depth();
    const SafeRead inside(reader);
    while (inside.Read(reader)) {
        SkipWhiteSpace(reader);
        if (IsElementEnd(reader, depth)) return;
        if (reader.Depth() != depth + 1) continue;
        if (SaveGame::IsStartingElement(reader, "Tiles")) {
            LoadContents_Tiles(reader);
        } else if (SaveGame::IsStartingElement(reader, "Points")) {
            LoadContents_Points(reader);
        }
    }
}

void GameFloor::LoadContents_Tiles(engine::XmlReader& reader) {
    TilesToSave.clear();
    const int count = IntAttribute(reader, 0);
    if (reader.IsEmptyElement()) return;
    const int depth = reader.Depth();
    int read = 0;
    const SafeRead guard(reader);
    while (guard.Read(reader)) {
        if (IsElementEnd(reader, depth)) return;
        if (read >= count || reader.Depth() != depth + 1 || !SaveGame::IsStartingElement(reader, "Tile"))
            continue;
        ++read;
        LoadSavedTile(IntAttribute(reader, 0), IntAttribute(reader, 1), IntAttribute(reader, 2),
                      IntAttribute(reader, 3), &reader, nullptr);
    }
}

void GameFloor::LoadContents_Points(engine::XmlReader& reader) {
    ForgetPointsAndBraces();
    const int count = IntAttribute(reader, 0);
    if (reader.IsEmptyElement()) return;
    const int depth = reader.Depth();
    int read = 0;
    const SafeRead guard(reader);
    while (guard.Read(reader)) {
        if (IsElementEnd(reader, depth)) return;
        if (read >= count || reader.Depth() != depth + 1 || reader.NodeType() != engine::XmlNodeType::Element)
            continue;
        const std::string_view name = reader.Name();
        if (name == "Up" || name == "Down") {
            ++read;
            LoadSavedPoint(name == "Up", IntAttribute(reader, 0), IntAttribute(reader, 1),
                           IntAttribute(reader, 2));
        } else if (name == "Brace") {
            ++read;
            LoadSavedBrace(IntAttribute(reader, 0), IntAttribute(reader, 1));
        }
    }
}

// ---------------------------------------------------------------- typed text

void GameFloor::SaveContents_BasicJSon(BasicJSon& floorNode) const {
    BasicJSon* f = floorNode.CreateNode(GetSaveName());
    if (!f) {
        engine::Log::Error("no save node for the floor \"" + GetLayerName() + "\"", kLog);
        return;
    }
    BasicJSon* tiles = f->CreateArray(BasicJSon::JSon_Node, "Tiles");
    for (const auto& t : TilesToSave) {
        const Pellan::Tile* tile = GetTile({t.Item1(), t.Item2()});
        if (!tile) continue;
        BasicJSon* node = tiles->AddObjectOfType("Tile", BasicJSon::JSon_Node);
        Pellan::Tile::WriteTileElement_BasicJSon(t.Item1(), t.Item2(), tile->GetTileIndex(),
                                                 SavedReplacement(*tile), *node);
        tile->SaveContents_BasicJSon(*node);
    }
    const SavedPoints points = GetPointsToSave();
    BasicJSon* braces = f->CreateArray(BasicJSon::JSon_Node, "Braces");
    for (const SavedPoint& p : points.braces) {
        BasicJSon* node = braces->AddObjectOfType("Brace", BasicJSon::JSon_Node);
        node->SetInt(p.x, "X");
        node->SetInt(p.y, "Y");
    }
    auto transitions = [f](const char* array, const char* name, const std::vector<SavedPoint>& list) {
        BasicJSon* out = f->CreateArray(BasicJSon::JSon_Node, array);
        for (const SavedPoint& p : list) {
            BasicJSon* node = out->AddObjectOfType(name, BasicJSon::JSon_Node);
            node->SetInt(p.x, "X");
            node->SetInt(p.y, "Y");
            node->SetInt(static_cast<int>(p.flags), "Flags");
        }
    };
    transitions("Ups", "Up", points.ups);
    transitions("Downs", "Down", points.downs);
}

void GameFloor::LoadContents_BasicJSon(const BasicJSon& floorElement) {
    const BasicJSon* f = floorElement.GetObject(GetSaveName());
    if (!f || !f->IsNode()) return;
    TilesToSave.clear();
    if (const BasicJSon::ObjectList* tiles = f->GetArrayElements("Tiles")) {
        for (const auto& node : *tiles) {
            int x = -1, y = -1, sprite = -1, replaced = 0;
            Pellan::Tile::ReadTileElement_BasicJSon(x, y, sprite, replaced, *node);
            LoadSavedTile(x, y, sprite, replaced, nullptr, node.get());
        }
    }
    ForgetPointsAndBraces();
    if (const BasicJSon::ObjectList* braces = f->GetArrayElements("Braces")) {
        for (const auto& node : *braces) LoadSavedBrace(node->GetInt("X", -1), node->GetInt("Y", -1));
    }
    for (const bool up : {true, false}) {
        const BasicJSon::ObjectList* list = f->GetArrayElements(up ? "Ups" : "Downs");
        if (!list) continue;
        for (const auto& node : *list)
            LoadSavedPoint(up, node->GetInt("X", -1), node->GetInt("Y", -1), node->GetInt("Flags", 0));
    }
}

// ---------------------------------------------------------------- shared steps

void GameFloor::LoadSavedTile(int x, int y, int spriteIndex, int replacedIndex,
                              const engine::XmlReader* reader, const BasicJSon* node) {
    if (x == -1 || y == -1 || spriteIndex == -1 || !XTile || !XTile->Tiles.InBounds(x, y)) return;
    std::shared_ptr<Pellan::Tile> tile = XTile->Tiles.At(x, y);
    if (!tile) return;
    if (replacedIndex > 0) ReplaceTile(tile, x, y, replacedIndex);
    // The saved index is a GID; the tile's pictures are named by their place in its tileset.
    if (tile->GetTileIndex() != spriteIndex && tile->TileSet)
        tile->SetSpriteFromTileIndex(spriteIndex - tile->TileSet->FirstGID);
    if (reader) {
        tile->LoadContents(*reader);
    } else if (node) {
        tile->LoadContents_BasicJSon(*node);
    }
    AddToSaveList(x, y);
}

void GameFloor::LoadSavedPoint(bool up, int x, int y, int flags) {
    if (flags < static_cast<int>(Flags::Normal) || flags > static_cast<int>(Flags::Both)) return;
    if (up) {
        AddUpTransitionPoint({x, y}, static_cast<Flags>(flags));
    } else {
        AddDownTransitionPoint({x, y}, static_cast<Flags>(flags));
    }
}

void GameFloor::LoadSavedBrace(int x, int y) {
    if (x < 0 || y < 0) return;
    const auto* source = engine::Resources::Load<engine::Template>(TunnelBraceObject::kTemplatePath);
    engine::GameObject* go = source ? engine::Instantiate(source) : nullptr;
    TunnelBraceObject* brace = go ? go->GetComponent<TunnelBraceObject>() : nullptr;
    if (!brace) {
        engine::Log::Error(std::string("no brace object from \"") + TunnelBraceObject::kTemplatePath +
                               "\": the brace at " + std::to_string(x) + ", " + std::to_string(y) +
                               " is lost",
                           kLog);
        if (go) engine::Destroy(go);
        return;
    }
    const GameWorldManager* world = GameWorldManager::GetInstance();
    const engine::Vector2 point =
        world ? world->TiledPositionToWorldPoint(static_cast<float>(x), static_cast<float>(y))
              : engine::Vector2{};
    if (brace->PlaceBrace({point.x, point.y, 0.0f}, 0, false)) {
        m_LoadedBraces.emplace_back(go);
    } else {
        engine::Destroy(go);
    }
    AddBracePoint({x, y});
}

void GameFloor::ForgetPointsAndBraces() {
    RemoveAllUpTransitionPoints();
    RemoveAllDownTransitionPoints();
    BracePoints.clear();
    BracePointsX.clear();
    BracePointsY.clear();
    for (const auto& ref : m_LoadedBraces) {
        if (engine::GameObject* go = ref.Get()) engine::Destroy(go);
    }
    m_LoadedBraces.clear();
}

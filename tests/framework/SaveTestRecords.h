// Small saveable objects for the save registry's tests, benchmark and fuzz targets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "framework/BasicJSon.h"
#include "framework/SafeRead.h"
#include "framework/SaveGame.h"
#include "framework/Saveable.h"
#include "regime/RoutineManager.h"

namespace savetest {

enum class CrateKind : int32_t { Wooden = 0, Metal = 1, Cardboard = 2 };
ENGINE_ENUM_NAMES(CrateKind, Wooden, Metal, Cardboard)

// A crate with one value of every kind a record stores. Id "Crate_" + its object's name.
// XML: <Crate_x Coins=".." Weight=".." Locked=".." Kind=".." Label=".."/>; typed text: a node
// with Coins (Int), Weight (Float), Locked (Bool), Kind (String) and Label (String). An unknown
// Kind fails the load.
struct CrateData {
    int32_t coins = 0;
    float weight = 0.0f;
    bool locked = false;
    CrateKind kind = CrateKind::Wooden;
    std::string label;

    bool operator==(const CrateData&) const = default;
};

class TestCrate : public engine::Component, public Saveable {
public:
    CrateData data;

    std::string GetSID() override { return SaveGame::SanitiseSaveID("Crate_" + GetName()); }
    void Register() override {
        if (std::string id = GetSID(); !id.empty() && SaveGame::Instance())
            SaveGame::Instance()->Register(this, id);
    }
    void Save(const std::string& sID, engine::XmlWriter& w) override {
        w.WriteStartElement(sID);
        w.WriteAttribute("Coins", SaveGame::IntToString(data.coins));
        w.WriteAttribute("Weight", SaveGame::FloatToString(data.weight));
        w.WriteAttribute("Locked", SaveGame::BoolToString(data.locked));
        w.WriteAttribute("Kind", engine::FieldCodec<CrateKind>::Format(data.kind));
        w.WriteAttribute("Label", data.label);
        w.WriteEndElement();
    }
    void Save_BasicJSon(BasicJSon& root) override {
        BasicJSon* n = root.CreateNode(GetSID());
        if (!n) return;
        n->SetInt(data.coins, "Coins");
        n->SetFloat(data.weight, "Weight");
        n->SetBool(data.locked, "Locked");
        n->SetString(engine::FieldCodec<CrateKind>::Format(data.kind), "Kind");
        n->SetString(data.label, "Label");
    }
    void Load(const std::string& sID, engine::XmlReader& r) override {
        if (!SaveGame::IsStartingElement(r, sID)) return;
        const auto k = SaveGame::ParseEnum<CrateKind>(r.GetAttribute("Kind"));
        if (!k) return;
        data.coins = SaveGame::StringToInt(r.GetAttribute("Coins"), 0);
        data.weight = SaveGame::StringToFloat(r.GetAttribute("Weight"), 0.0f);
        data.locked = SaveGame::StringToBool(r.GetAttribute("Locked"), false);
        data.kind = *k;
        const char* l = r.GetAttribute("Label");
        data.label = l ? l : "";
    }
    void Load_BasicJSon(BasicJSon& root) override {
        const BasicJSon* n = root.GetObject(GetSID());
        if (!n) return;
        const auto k = SaveGame::ParseEnum<CrateKind>(n->GetString("Kind", ""));
        if (!k) return;
        data.coins = n->GetInt("Coins", 0);
        data.weight = n->GetFloat("Weight", 0.0f);
        data.locked = n->GetBool("Locked", false);
        data.kind = *k;
        data.label = n->GetString("Label", "");
    }
};

// A shelf of item names. Id "Shelf_" + its object's name. XML: the element holds one <Item Name=".."/>
// per item and is read forward under a SafeRead; typed text: a node with an array "Items" of
// Item nodes holding "Name".
class TestShelf : public engine::Component, public Saveable {
public:
    std::vector<std::string> items;

    std::string GetSID() override { return SaveGame::SanitiseSaveID("Shelf_" + GetName()); }
    void Register() override {
        if (std::string id = GetSID(); !id.empty() && SaveGame::Instance())
            SaveGame::Instance()->Register(this, id);
    }
    void Save(const std::string& sID, engine::XmlWriter& w) override {
        w.WriteStartElement(sID);
        for (const std::string& item : items) {
            w.WriteStartElement("Item");
            w.WriteAttribute("Name", item);
            w.WriteEndElement();
        }
        w.WriteEndElement();
    }
    void Save_BasicJSon(BasicJSon& root) override {
        BasicJSon* n = root.CreateNode(GetSID());
        if (!n) return;
        BasicJSon* list = n->CreateArray(BasicJSon::JSon_Node, "Items");
        for (const std::string& item : items) {
            BasicJSon* e = list->AddObjectOfType("Item", BasicJSon::JSon_Node);
            e->SetString(item, "Name");
        }
    }
    void Load(const std::string& sID, engine::XmlReader& r) override {
        if (!SaveGame::IsStartingElement(r, sID) || r.IsEmptyElement()) {
            if (SaveGame::IsStartingElement(r, sID)) items.clear();
            return;
        }
        const int depth = r.Depth();
        std::vector<std::string> read;
        SafeRead guard(r);
        while (guard.Read(r)) {
            if (r.NodeType() == engine::XmlNodeType::EndElement && r.Depth() == depth) break;
            if (SaveGame::IsStartingElement(r, "Item")) {
                const char* name = r.GetAttribute(0);
                read.push_back(name ? name : "");
            }
        }
        items = std::move(read);
    }
    void Load_BasicJSon(BasicJSon& root) override {
        const BasicJSon* n = root.GetObject(GetSID());
        if (!n) return;
        std::vector<std::string> read;
        if (const BasicJSon::ObjectList* list = n->GetArrayElements("Items")) {
            for (const auto& e : *list) read.push_back(e->GetString("Name", ""));
        }
        items = std::move(read);
    }
};

// Stands in for the world clock's record: id "WorldTime", node "WorldTime" with "Day" and
// "Routine"; it reports the day and period to the registry while writing and reading, as the
// real clock record does. XML: <WorldTime Day=".."/>.
class TestClock : public engine::Component, public Saveable {
public:
    int day = 1;
    RoutineManager::RoutineSubTypes routine = RoutineManager::RoutineSubTypes::NoRoutine;

    std::string GetSID() override { return "WorldTime"; }
    void Register() override {
        if (SaveGame::Instance()) SaveGame::Instance()->Register(this, GetSID());
    }
    void Save(const std::string& sID, engine::XmlWriter& w) override {
        w.WriteStartElement(sID);
        w.WriteAttribute("Day", SaveGame::IntToString(day));
        w.WriteEndElement();
    }
    void Save_BasicJSon(BasicJSon& root) override {
        BasicJSon* n = root.CreateNode(GetSID());
        if (!n) return;
        n->SetInt(day, "Day");
        n->SetInt(static_cast<int32_t>(routine), "Routine");
        if (SaveGame::Instance()) SaveGame::Instance()->SetWhenLastSaveWas(day, routine);
    }
    void Load(const std::string& sID, engine::XmlReader& r) override {
        if (SaveGame::IsStartingElement(r, sID)) day = SaveGame::StringToInt(r.GetAttribute(0), 0);
    }
    void Load_BasicJSon(BasicJSon& root) override {
        const BasicJSon* n = root.GetObject(GetSID());
        if (!n) return;
        day = n->GetInt("Day", -1);
        routine = static_cast<RoutineManager::RoutineSubTypes>(n->GetInt("Routine", 0));
        if (SaveGame::Instance()) SaveGame::Instance()->SetWhenLastSaveWas(day, routine);
    }
};

}  // namespace savetest

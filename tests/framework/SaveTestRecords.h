// Small saveable objects for the save registry's tests, benchmark and fuzz targets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "framework/BasicJSon.h"
#include "framework/SaveArchive.h"
#include "framework/SaveGame.h"
#include "framework/Saveable.h"
#include "regime/RoutineManager.h"

namespace savetest {

enum class CrateKind : int32_t { Wooden = 0, Metal = 1, Cardboard = 2 };
ENGINE_ENUM_NAMES(CrateKind, Wooden, Metal, Cardboard)

// A crate with one value of every kind a record stores. Id "Crate_" + its object's name.
// XML: <Crate_x Coins=".." Weight=".." Locked=".." Kind=".." Label=".."/>; typed text: a node
// with Coins (Int), Weight (Float), Locked (Bool), Kind (String) and Label (String). An unknown
// or missing Kind fails the load.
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
    void DescribeRecord(SaveArchive& a) override {
        a.Value("Coins", data.coins);
        a.Value("Weight", data.weight);
        a.Value("Locked", data.locked);
        a.Value("Kind", data.kind);
        a.Value("Label", data.label);
    }
};

// A shelf of item names. Id "Shelf_" + its object's name. XML: the element holds one <Item Name=".."/>
// per item; typed text: a node with an array "Items" of Item nodes holding "Name".
class TestShelf : public engine::Component, public Saveable {
public:
    std::vector<std::string> items;

    std::string GetSID() override { return SaveGame::SanitiseSaveID("Shelf_" + GetName()); }
    void DescribeRecord(SaveArchive& a) override {
        a.List("Items", "Item", items,
               [](SaveArchive& item, std::string& name) { item.Value("Name", name, {.xmlAt = 0}); });
    }
};

// Stands in for the world clock's record: id "WorldTime", node "WorldTime" with "Day" and
// "Routine"; in typed text it reports the day and period to the registry while writing and
// reading, as the real clock record does. XML: <WorldTime Day=".."/>, no period.
class TestClock : public engine::Component, public Saveable {
public:
    int day = 1;
    RoutineManager::RoutineSubTypes routine = RoutineManager::RoutineSubTypes::NoRoutine;

    std::string GetSID() override { return "WorldTime"; }
    void DescribeRecord(SaveArchive& a) override {
        a.Value("Day", day, {.fallback = 0, .textFallback = -1, .xmlAt = 0});
        auto period = static_cast<int32_t>(routine);
        a.Value("Routine", period, {.only = SaveFormat::TypedText});
        if (!a.Is(SaveFormat::TypedText)) return;
        routine = static_cast<RoutineManager::RoutineSubTypes>(period);
        if (SaveGame::Instance()) SaveGame::Instance()->SetWhenLastSaveWas(day, routine);
    }
};

}  // namespace savetest

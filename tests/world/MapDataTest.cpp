// Map settings: defaults, the warden's name, item customisations and the sorting data check.
#include <gtest/gtest.h>

#include "TestApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectFormat.h"
#include "engine/core/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "items/ItemObject.h"
#include "world/MapData.h"

namespace {

// An item template whose root carries an ItemObject with the id and name.
std::unique_ptr<engine::Template> ItemTemplate(int id, const std::string& name) {
    // The name is pasted into the XML without escaping, so callers must pass names free of quotes,
    // ampersands and angle brackets.
    engine::ObjectTree tree;
    std::string error;
    const std::string text = "<Template><Object name=\"" + name + "\"><ItemObject itemId=\"" +
                             std::to_string(id) + "\" sName=\"" + name + "\"/></Object></Template>";
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(engine::ObjectFormat::LoadString(text, name, tree, &error)) << error;
    return std::make_unique<engine::Template>(std::move(tree));
}

// Pins what a freshly constructed MapData holds, so a changed initialiser shows up here. The
// floats can be compared exactly because no arithmetic is done on them.
TEST(MapData, Defaults) {
    const MapData m;
    EXPECT_TRUE(m.IsCustomisable);
    EXPECT_FALSE(m.IsUnlocked);
    EXPECT_EQ(m.SkippedRoutineHeat, 20);
    EXPECT_EQ(m.m_PriceModifier, 1.0f);
    EXPECT_EQ(m.NumVendors, 2);
    EXPECT_EQ(m.VendorRestockTime, 360);
    EXPECT_EQ(m.eGuardOpinion, Opinion::Lowest);
    EXPECT_EQ(m.m_ChanceOfRocks, 0.2f);
    EXPECT_EQ(m.cleanablesRespawnDist, 30.0f);
    EXPECT_EQ(m.eRoutineConfig, RoutineConfig::MinSecVulmo);
    EXPECT_EQ(m.eAIFightFreq, FightFrequency::Low);
    EXPECT_EQ(m.NumWeaponizedInmates, 4);
    EXPECT_EQ(m.MapPath, "GameMapResources/");
    EXPECT_EQ(m.TutorialMapID, -1);
    EXPECT_FALSE(m.isDLC());
    // The entries of (-1, -1) stand for "not set"; when the path-finding graphs are built, entry 0
    // is used in their place.
    EXPECT_EQ(m.AStarNodeCentre, (std::vector<engine::Vector2>{{47, -47}, {-1, -1}, {-1, -1}}));
    EXPECT_EQ(m.AStarNodeSize, (std::vector<engine::Vector2>{{94, 94}, {-1, -1}, {-1, -1}}));
    EXPECT_EQ(m.m_MapColour, engine::Color::white());
    EXPECT_TRUE(m.m_bInmatesAsQuestSubjects);
    EXPECT_TRUE(m.m_fTakeoverEnabled);
    // An empty optional means that the lookup has not been built yet, which is different from a
    // lookup without entries.
    EXPECT_FALSE(m.m_itemCustomisationsHashSet.has_value());
    const MapData::ColliderLayersInfo c;
    EXPECT_EQ(c.CollidersWidth, 1.0f);
    EXPECT_FALSE(c.LayerIsTrigger);
}

TEST(MapData, AWardenNameDrawnForThisGameIsKept) {
    test::TestApp app;
    MapData m;
    const std::string first = m.GetWardenName();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(m.WardenName, first) << "stored";
    // The second call must return the stored name and not draw a new one.
    EXPECT_EQ(m.GetWardenName(), first);
    m.WardenName = "Direktor Hale";  // a name loaded with the game, in a language without "Warden"
    EXPECT_EQ(m.GetWardenName(), "Direktor Hale");
    m.WardenName.clear();  // what NewGame does
    const std::string again = m.GetWardenName();
    // rfind with start position 0 can match only at the very beginning, so this is a "starts with"
    // test. Which name is drawn is not fixed, so just the prefix is compared.
    EXPECT_EQ(again.rfind("Warden ", 0), 0u) << "drawn again from the shipped names: " << again;
    EXPECT_EQ(m.WardenName, again);
}

TEST(MapData, ItemCustomisations) {
    // Locals are destroyed in reverse order, so the app outlives the templates, the settings and
    // the log sink declared after it.
    test::TestApp app;
    auto knife = ItemTemplate(7, "Knife");
    auto otherKnife = ItemTemplate(7, "Other Knife");
    auto comb = ItemTemplate(3, "Comb");
    MapData m;
    m.MapName = "Island";
    // The entries hold raw template pointers, followed by sprite, animator and display name. The
    // templates are declared before the settings and therefore outlive them.
    m.m_itemCustomisations = {
        {knife.get(), "Atlases/MapTiles/FloorWood", "Animators/Shiv", "Island Shiv"},
        {otherKnife.get(), "", "", "Never"},
        {comb.get(), "", "", ""},
    };
    engine::GameObject* go = engine::GameObject::Create("Knife");
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    auto* item = go->AddComponent<ItemObject>();
    item->itemId = 7;
    item->sName = "Knife";
    // Has to exist before the first SetItemSpecialism call, because that call builds the lookup
    // and reports the duplicate id.
    engine::MemoryLogSink log;
    m.SetItemSpecialism(item);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "itemHashSet already contains key: 7 itemname: Other Knife"));
    EXPECT_EQ(item->sLocaliseName, "IslandShiv") << "blanks removed; the first entry wins";
    EXPECT_EQ(item->m_AnimatorController, "Animators/Shiv");
    ASSERT_NE(renderer->GetSprite(), nullptr);
    EXPECT_EQ(renderer->GetSprite()->GetName(), "FloorWood");
    // Three entries with the ids 7, 7 and 3 leave two keys.
    EXPECT_EQ(m.m_itemCustomisationsHashSet->size(), 2u);

    // This item has no sprite renderer, and its entry has no sprite to set.
    auto* plain = engine::GameObject::Create("Comb")->AddComponent<ItemObject>();
    plain->itemId = 3;
    plain->sLocaliseName = "Comb";
    m.SetItemSpecialism(plain);
    EXPECT_EQ(plain->sLocaliseName, "Comb") << "empty replacements keep the item's own";
    // Id 99 is in no entry, so the item must come back unchanged.
    auto* unknown = engine::GameObject::Create("Spoon")->AddComponent<ItemObject>();
    unknown->itemId = 99;
    m.SetItemSpecialism(unknown);
    EXPECT_EQ(unknown->sLocaliseName, "");

    MapData none;
    none.SetItemSpecialism(item);
    EXPECT_FALSE(none.m_itemCustomisationsHashSet.has_value())
        << "no customisations: the lookup stays unbuilt";
}

TEST(MapData, SortingDataCheck) {
    SortingLayerInfo good{
        "Ground", "Materials/Tiles", "Shaders/Tile", "Materials/Shadows", "Materials/Lights", ""};
    EXPECT_TRUE(good.IsDataValid()) << "the flood material is optional";
    MapData m;
    // An empty list does not pass just because it contains no bad entry.
    EXPECT_FALSE(m.IsSortingDataValid()) << "none at all";
    m.m_SortingLayerMaterials = {good, good};
    EXPECT_TRUE(m.IsSortingDataValid());
    // Walks over pointers to members and blanks one required field at a time in a fresh copy, so
    // each failure can come from that field alone.
    for (std::string SortingLayerInfo::*field :
         {&SortingLayerInfo::SortingLayerName, &SortingLayerInfo::DefaultMaterial,
          &SortingLayerInfo::DefaultMaterialTileShader, &SortingLayerInfo::ShadowsMaterial,
          &SortingLayerInfo::LightsMaterial}) {
        SortingLayerInfo bad = good;
        bad.*field = "";
        EXPECT_FALSE(bad.IsDataValid());
        // The bad entry comes second, so a check that stopped after the first entry would be
        // caught.
        m.m_SortingLayerMaterials = {good, bad};
        EXPECT_FALSE(m.IsSortingDataValid());
    }
}

}  // namespace

// The weapon and outfit slots' save sub-record in both formats: round trips, a typed-text load over
// a worn outfit, and saved names that make no fitting item.
#include <gtest/gtest.h>

#include <string>

#include "CharacterTestUtil.h"
#include "QuietLog.h"
#include "characters/CharacterAccessories.h"
#include "engine/core/Find.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"
#include "framework/BasicJSon.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"

namespace {

// Each test runs once per format: the parameter is true for the typed text and false for XML. What
// differs between the formats is tested inside the tests by TypedText.
class Accessories : public chartest::CharacterLevel, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        CharacterLevel::SetUp();
        // The registry and its prefabs must be there before a test gives or loads anything,
        // because items are made from them by name.
        registry = engine::GameObject::Create("Managers")->AddComponent<ItemManager>();
        registry->LoadItemPrefabs();
    }
    bool TypedText() const { return GetParam(); }

    // Writes the source's sub-record and reads it into the target in the format of the test.
    void Copy(Character* source, Character* target, std::string* xmlOut = nullptr) {
        // The typed-text branch reads back the very node it has written, with no step through a
        // string. It leaves xmlOut untouched, so callers may look at that text only in the XML
        // runs.
        if (TypedText()) {
            BasicJSon node("Character");
            source->characterAccessories->SaveContents_BasicJSon(node);
            target->characterAccessories->LoadContents_BasicJSon(node);
            return;
        }
        engine::XmlWriter w(false);
        // The accessories write only a sub-record, so the enclosing element of the character is
        // supplied here.
        w.WriteStartElement("Character");
        source->characterAccessories->SaveContents(w);
        w.WriteEndElement();
        std::string xml;
        ASSERT_TRUE(w.ToString(xml));
        if (xmlOut) *xmlOut = xml;
        engine::XmlReader r;
        ASSERT_TRUE(r.OpenString(xml));
        // The loader takes over a reader that has been moved on by one Read, not a freshly opened
        // one.
        ASSERT_TRUE(r.Read());
        target->characterAccessories->LoadContents(r);
    }
    // Makes an item directly, past the checks of GiveWeapon and GiveOutfit, so that slots can be
    // filled with unfitting things.
    engine::GameObject* Item(const std::string& name) { return registry->InstantiateItemByName(name, false); }

    test::QuietLog m_Quiet;
    ItemManager* registry = nullptr;
};

// The target starts with both slots filled and the source has only a weapon. Loading must
// therefore replace the one and clear the other; an empty slot in the record is not skipped.
TEST_P(Accessories, AWeaponWithoutOutfitComesBackFreshAndEmptiesTheOutfitSlot) {
    Character* source = Make("Source", "Player");
    Character* target = Make("Target", "Player");
    Frames(1);
    ASSERT_TRUE(source->GiveWeapon("Baton"));
    source->weapon()->trackedItemContainerSID = "Desk_3";
    ASSERT_TRUE(target->GiveWeapon("Comb Shiv"));
    ASSERT_TRUE(target->GiveOutfit(Character::eOutfit::Inmate));
    // A Ref turns false once its object is destroyed, which a raw pointer could not show.
    engine::Ref<engine::GameObject> oldOutfit = target->outfit()->GetGameObject();

    std::string xml;
    Copy(source, target, &xml);
    if (!TypedText()) {
        EXPECT_NE(
            xml.find("<CharacterAccessories HasWeapon=\"True\" HasOutfit=\"False\"><Item Name=\"Baton\""),
            std::string::npos)
            << xml;
        // The inner find gives the first record and the outer one searches from the character
        // after it, so npos means there is no second. With no record at all this would hold too,
        // which is why the check above comes first.
        EXPECT_EQ(xml.find("<Item", xml.find("<Item") + 1), std::string::npos) << "one item record";
    }
    ASSERT_NE(target->weapon(), nullptr);
    EXPECT_NE(target->weapon(), source->weapon()) << "a fresh item";
    EXPECT_EQ(target->weapon()->GetGameObject()->GetName(), "Baton");
    EXPECT_EQ(target->weapon()->trackedItemContainerSID, "Desk_3");
    EXPECT_EQ(target->weapon()->GetTransform()->GetParent(), target->GetTransform());
    EXPECT_EQ(target->outfit(), nullptr);
    // The old items are destroyed by the end of a frame, not necessarily within the load, so the
    // Ref is tested only after one.
    Frames(1);
    EXPECT_FALSE(oldOutfit) << "the objects held before are destroyed";
}

TEST_P(Accessories, ASavedOutfitReplacesTheWornOne) {
    Character* source = Make("Source", "Player");
    Character* target = Make("Target", "Player");
    Frames(1);
    ASSERT_TRUE(source->GiveOutfit(Character::eOutfit::Guard));
    ASSERT_TRUE(target->GiveOutfit(Character::eOutfit::Inmate));
    engine::Ref<engine::GameObject> worn = target->outfit()->GetGameObject();

    Copy(source, target);
    ASSERT_NE(target->outfit(), nullptr);
    EXPECT_EQ(target->outfit()->GetGameObject()->GetName(), "Guards Outfit");
    EXPECT_EQ(target->weapon(), nullptr);
    // The formats differ here on purpose: both fill the slot, but only the typed text also changes
    // currentOutfit. After an XML load the slot holds the Guard outfit while currentOutfit keeps
    // the Inmate value given above.
    if (TypedText()) {
        EXPECT_EQ(target->currentOutfit, Character::eOutfit::Guard) << "typed text wears it";
        EXPECT_TRUE(target->IsDisguised());
    } else {
        EXPECT_EQ(target->currentOutfit, Character::eOutfit::Inmate)
            << "XML leaves wearing to the character record";
    }
    Frames(1);
    EXPECT_FALSE(worn) << "the outfit taken off is not left lying about";
}

TEST_P(Accessories, SavedNamesThatMakeNoFittingItemLeaveTheirSlotEmpty) {
    Character* source = Make("Source", "Player");
    Character* target = Make("Target", "Player");
    Frames(1);
    // Slots filled by hand with what the give operations refuse.
    source->characterAccessories->SetWeapon(Item("Sock"));
    // The slot setters do not check the kind of item. Sock and Baton both exist as items, so
    // loading can make them and must then turn them down for the slot they were saved in.
    source->characterAccessories->SetOutfit(Item("Baton"));
    Copy(source, target);
    EXPECT_EQ(target->weapon(), nullptr);
    EXPECT_EQ(target->outfit(), nullptr);
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, "the saved weapon \"Sock\" is no weapon"));
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, "the saved outfit \"Baton\" is no outfit"));

    // Index 0 is the weapon slot. The record stores the object's name, so renaming it yields a
    // saved name that no prefab has, and loading fails a step earlier, with a different message.
    source->characterAccessories->Accessories[0]->SetName("Rocket");
    Copy(source, target);
    EXPECT_EQ(target->weapon(), nullptr);
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, "the saved weapon \"Rocket\" names no item"));
    // Goes over the errors of both loads, so each of the three messages has to carry the loading
    // character as its context and not the source.
    for (const auto& e : m_Log.Entries()) {
        if (e.level == engine::LogLevel::Error) {
            EXPECT_EQ(e.context, "Target") << "the character is named";
        }
    }
}

// Giving by name or kind makes the item first: one the character refuses is destroyed, leaving
// no stray item behind (the format does not matter here).
TEST_P(Accessories, AnItemMadeAndThenRefusedIsDestroyed) {
    Character* player = Make("Player", "Player");
    Character* inmate = Make("Inmate", "Inmate");
    inmate->appropriateOutfit = Character::eOutfit::Inmate;
    Frames(1);
    // Counts the items of a name, leaving out those already marked for destruction.
    auto live = [](const char* name) {
        int n = 0;
        for (const ItemObject* item : engine::FindObjectsOfType<ItemObject>(true))
            n += item->GetGameObject()->GetName() == name && !item->GetGameObject()->IsDestroyRequested();
        return n;
    };
    // Counts taken beforehand serve as the base, so items that exist for other reasons do not
    // matter and only the change is tested.
    const int socks = live("Sock"), guardOutfits = live("Guards Outfit"),
              inmateOutfits = live("Inmates outfit");
    EXPECT_FALSE(player->GiveWeapon("Sock")) << "a sock is no weapon";
    EXPECT_EQ(player->weapon(), nullptr);
    EXPECT_FALSE(inmate->GiveOutfit(Character::eOutfit::Guard)) << "an inmate wears only his own";
    EXPECT_EQ(inmate->outfit(), nullptr);
    Frames(1);
    EXPECT_EQ(live("Sock"), socks);
    EXPECT_EQ(live("Guards Outfit"), guardOutfits);
    EXPECT_TRUE(inmate->GiveOutfit(Character::eOutfit::Inmate));
    Frames(1);
    // The accepted item raises the count by one, which also shows that the counter sees items made
    // by giving and that the unchanged counts above mean something.
    EXPECT_EQ(live("Inmates outfit"), inmateOutfits + 1) << "the accepted one stays";
}

// The value false runs as Xml and true as TypedText, the same meaning that TypedText and Copy give
// the parameter.
INSTANTIATE_TEST_SUITE_P(Formats, Accessories, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "TypedText" : "Xml"); });

}  // namespace

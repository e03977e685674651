// Weapon and outfit slots and their save sub-record.
#include "characters/CharacterAccessories.h"

#include <string>

#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "framework/ItemObject_XML_Helper.h"
#include "framework/SaveArchive.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"

using ItemInfo = ItemObject_XML_Helper::ItemInfo;

// A null skips the transform work and is stored as it is, which empties the slot. The position is
// copied once here; later movement relies on the parent link.
void CharacterAccessories::Set(AccessoryEnum slot, engine::GameObject* goIN) {
    if (goIN) {
        engine::Transform* t = goIN->GetTransform();
        t->SetParent(GetTransform());
        t->SetPosition(GetTransform()->GetPosition());
    }
    Accessories[static_cast<size_t>(slot)] = goIN;
}

void CharacterAccessories::RemoveContents() {
    for (auto& slot : Accessories) {
        if (engine::GameObject* go = slot.Get()) engine::Destroy(go);
        slot.Reset();
    }
}

void CharacterAccessories::Start() {
    ourCharacter = GetComponent<Character>();
}

// Looks the character up on first use as well as in Start, so loading can ask for it even when
// Start has not run yet.
Character* CharacterAccessories::OurCharacter() {
    if (!ourCharacter) ourCharacter = GetComponent<Character>();
    return ourCharacter.Get();
}

// ---------------------------------------------------------------- save sub-record

namespace {

// A held slot as read: whether the record says it is held, and its item record when one was read.
struct SavedSlot {
    bool held = false;
    // Set only once an item record has been gone through, so a record that claims a held item but
    // carries none leaves this false and the slot stays empty.
    bool read = false;
    ItemInfo info;
};

// An object without an ItemObject counts as not held and is saved as an empty slot.
void Fill(SavedSlot& slot, engine::GameObject* go) {
    auto* item = go ? go->GetComponent<ItemObject>() : nullptr;
    slot.held = item != nullptr;
    if (item) slot.info = ItemObject_XML_Helper::InfoOf(*item);
}

}  // namespace

// Serves both directions. When writing, the locals are filled from the slots first; when reading,
// they start empty and the same calls fill them. The live slots are changed only after the whole
// record has been read.
void CharacterAccessories::DescribeContents(SaveArchive& scope) {
    SavedSlot weapon, outfit;
    if (scope.IsWriting()) {
        Fill(weapon, GetWeapon());
        Fill(outfit, GetOutfit());
    }
    const bool found = scope.Child(sCharacterAcessoriesElement, [&](SaveArchive& record) {
        record.Value("HasWeapon", weapon.held, {.xmlAt = 0});
        record.Value("HasOutfit", outfit.held, {.xmlAt = 1});
        auto describe = [](SaveArchive& item, SavedSlot& slot) {
            ItemObject_XML_Helper::DescribeItemInfo(item, slot.info, false);
            slot.read = true;
        };
        if (record.Is(SaveFormat::Xml)) {
            // Both XML items share one element name, so only the flags and the order tell them
            // apart. With both held, index 0 is the weapon and 1 the outfit; with only an outfit,
            // count is 1 and index 0 goes to the outfit. The flags must therefore be handled
            // before the entries.
            const size_t count = (weapon.held ? 1 : 0) + (outfit.held ? 1 : 0);
            record.Entries(ItemObject_XML_Helper::itemElementName, ItemObject_XML_Helper::itemElementName,
                           count, [&](SaveArchive& item, size_t i) {
                               describe(item, i == 0 && weapon.held ? weapon : outfit);
                           });
            return;
        }
        if (weapon.held)
            record.Child(sCharacterAcessoriesElementWeapon,
                         [&](SaveArchive& item) { describe(item, weapon); });
        if (outfit.held)
            record.Child(sCharacterAcessoriesElementOutfit,
                         [&](SaveArchive& item) { describe(item, outfit); });
    });
    ItemManager* registry = ItemManager::GetInstance();
    // Up to here only locals were filled, so leaving now keeps the current items.
    if (scope.IsWriting() || !found || !registry) return;

    Character* character = OurCharacter();
    const bool typedText = scope.Is(SaveFormat::TypedText);
    if (typedText && character) {
        // Taken off through the character before RemoveContents, so that it is not still worn when
        // its object is destroyed.
        if (ItemObject* worn = character->TakeOutfit()) engine::Destroy(worn->GetGameObject());
    }
    RemoveContents();

    // A fresh inactive item of the saved name that passes the test; null (logged) otherwise.
    auto make = [&](const SavedSlot& slot, const char* what,
                    bool (ItemObject::*fits)() const) -> engine::GameObject* {
        // No record or no name means an empty slot, not an error, so nothing is logged.
        if (!slot.read || slot.info.name.empty()) return nullptr;
        engine::GameObject* go = registry->InstantiateItemByName(slot.info.name, false);
        auto* item = go ? go->GetComponent<ItemObject>() : nullptr;
        // The null test comes first because the check is called through the item.
        if (!item || !(item->*fits)()) {
            engine::Log::Error(std::string("the saved ") + what + " \"" + slot.info.name + "\" " +
                                   (item ? std::string("is no ") + what : std::string("names no item")) +
                                   "; the slot is left empty",
                               GetGameObject()->GetName());
            // An object of the wrong kind was still created and belongs to no slot, so it is
            // destroyed here.
            if (go) engine::Destroy(go);
            return nullptr;
        }
        // Besides the name, this is the only saved field carried over to the new item.
        item->trackedItemContainerSID = slot.info.containerSID;
        return go;
    };
    if (engine::GameObject* go = make(weapon, "weapon", &ItemObject::IsWeapon)) SetWeapon(go);
    engine::GameObject* go = make(outfit, "outfit", &ItemObject::IsOutFit);
    if (!go) return;
    if (!typedText || !character) {
        SetOutfit(go);
    } else if (!character->GiveOutfit(go)) {
        // Logged before the destroy because the message reads the object's name.
        engine::Log::Error("the saved outfit \"" + go->GetName() + "\" does not fit; the slot is left empty",
                           GetGameObject()->GetName());
        engine::Destroy(go);
    }
}

void CharacterAccessories::SaveContents(engine::XmlWriter& writerIN) {
    SaveArchive scope = SaveArchive::Writing(writerIN);
    DescribeContents(scope);
}

void CharacterAccessories::LoadContents(engine::XmlReader& readerIN) {
    // The archive is opened on the element read here, not on the reader itself.
    const SaveXmlElement element = SaveXmlElement::Read(readerIN);
    SaveArchive scope = SaveArchive::Reading(element);
    DescribeContents(scope);
}

void CharacterAccessories::SaveContents_BasicJSon(BasicJSon& node) {
    SaveArchive scope = SaveArchive::Writing(node);
    DescribeContents(scope);
}

void CharacterAccessories::LoadContents_BasicJSon(BasicJSon& node) {
    SaveArchive scope = SaveArchive::Reading(node);
    DescribeContents(scope);
}

ENGINE_REGISTER_COMPONENT(CharacterAccessories)

// The character's part of its person's save record.
#include <cstdint>
#include <string>

#include "characters/Character.h"
#include "characters/CharacterAccessories.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/core/Transform.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"
#include "framework/BasicJSon.h"
#include "framework/SaveArchive.h"
#include "framework/SaveGame.h"
#include "hud/UIPlayersInventoryPanel.h"
#include "items/ItemContainer.h"
#include "items/ItemObject.h"

namespace {
constexpr const char* kPartName = "Character";

// The stats as the record holds them.
struct StatValues {
    float hp = 0.0f, fat = 0.0f, str = 0.0f, spd = 0.0f, intellect = 0.0f, distance = 0.0f;
    int32_t counters[8] = {};
};

StatValues Read(const CharacterStats& s) {
    return {s.health(),
            s.fatigue(),
            s.strength(),
            s.speed(),
            s.intellect(),
            s.distanceWalked,
            {s.GetNumberOfFavoursCompleted(), s.GetNumberOfFavoursFailed(), s.GetNumberOfJobQuotasMet(),
             s.GetNumberOfTimesAttendedRoutine(), s.GetNumberOfTimesThrownInSolitary(),
             s.GetNumberOfTimesBeatenUp(), s.GetNumberOfItemsCrafted(), s.GetNumberOfUsedItems()}};
}

void Apply(CharacterStats& s, const StatValues& v) {
    s.health(v.hp);
    s.fatigue(v.fat);
    s.strength(v.str);
    s.speed(v.spd);
    s.intellect(v.intellect);
    s.distanceWalked = v.distance;
    s.SetNumberOfFavoursCompleted(v.counters[0]);
    s.SetNumberOfFavoursFailed(v.counters[1]);
    s.SetNumberOfJobQuotasMet(v.counters[2]);
    s.SetNumberOfTimesAttendedRoutine(v.counters[3]);
    s.SetNumberOfTimesThrownInSolitary(v.counters[4]);
    s.SetNumberOfTimesBeatenUp(v.counters[5]);
    s.SetNumberOfItemsCrafted(v.counters[6]);
    s.SetNumberOfUsedItems(v.counters[7]);
}

constexpr const char* kCounterNames[8] = {"FavoursCompleted", "FavoursFailed",    "JobQuotasMet",
                                          "AttendedRoutines", "SolitarySessions", "BeatenUp",
                                          "ItemCrafted",      "UsedItems"};

// A save made at lights-out resumes with everyone where the level start put them.
bool ResumesAtLightsOut() {
    const SaveGame* save = SaveGame::Instance();
    return save && save->GetRoutineToLoadIn() == RoutineManager::RoutineSubTypes::LightsOut;
}
}  // namespace

void Character::DescribeContents(SaveArchive& record) {
    record.Child(kPartName, [this](SaveArchive& a) {
        const bool text = a.Is(SaveFormat::TypedText);
        engine::Vector3 position = GetTransform()->GetPosition();
        if (text) a.Vector3("POS", "X", "Y", "Z", position);
        std::string name = characterName;
        std::string avatar = animationPath;
        a.Value("NAME", name);
        a.Value("AVATAR", avatar);
        StatValues v = stats ? Read(*stats) : StatValues{};
        const SaveField<float> stat{.fallback = 0.0f, .textFallback = -1.0f};
        a.Value("HP", v.hp, stat);
        a.Value("FAT", v.fat, stat);
        a.Value("STR", v.str, stat);
        a.Value("SPD", v.spd, stat);
        a.Value("INT", v.intellect, stat);
        a.Value("DistanceWalked", v.distance, stat);
        for (int i = 0; i < 8; ++i)
            a.Value(kCounterNames[i], v.counters[i], {.fallback = 0, .textFallback = -1});
        if (a.IsReading()) {
            characterName = name;
            if (!avatar.empty()) SetAnimation(avatar);
            if (stats) Apply(*stats, v);
        }
        if (CharacterAccessories* held = characterAccessories.Get()) {
            held->DescribeContents(a);
            // XML leaves wearing to this record: the outfit read is put on again.
            if (a.IsReading() && !text) {
                if (ItemObject* worn = outfit()) GiveOutfit(worn->GetGameObject());
            }
        }
        if (inventory) inventory->DescribeContents(a, false);
        if (a.IsReading()) RefreshPlayersWornSlots();
        auto facing = static_cast<int32_t>(facingDirection);
        if (text) a.Value("Facing", facing);
        if (!a.IsReading() || !text) return;
        facingDirection = facing >= 0 && facing <= 3 ? static_cast<eDirection>(facing) : eDirection::Down;
        if (!ResumesAtLightsOut()) GetTransform()->SetPosition(position);
    });
}

void Character::RefreshPlayersWornSlots() {
    const Player* player = Player::GetInstance();
    if (!GetGameObject()->CompareTag("Player") || !player) return;
    if (auto* panel = dynamic_cast<UIPlayersInventoryPanel*>(player->InventoryPanel())) {
        panel->RefreshWeaponSlot();
        panel->RefreshOutfitSlot();
    }
}

void Character::SaveContents(engine::XmlWriter& writer) {
    SaveArchive record = SaveArchive::Writing(writer);
    DescribeContents(record);
}

void Character::SaveContents_BasicJSon(BasicJSon& node) {
    SaveArchive record = SaveArchive::Writing(node);
    DescribeContents(record);
}

void Character::LoadContents(engine::XmlReader& reader) {
    const SaveXmlElement element = SaveXmlElement::Read(reader);
    SaveArchive record = SaveArchive::Reading(element);
    DescribeContents(record);
}

void Character::LoadContents_BasicJSon(BasicJSon& node) {
    SaveArchive record = SaveArchive::Reading(node);
    DescribeContents(record);
}

// The player's own part of his save record.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "ai/AICharacter_Guards.h"
#include "ai/AIMinion.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"
#include "framework/BasicJSon.h"
#include "framework/SaveArchive.h"
#include "framework/SaveGame.h"
#include "frontend/GameCustomisationData.h"
#include "hud/UIPlayersInventoryPanel.h"
#include "items/ItemInventory.h"
#include "world/GameWorldManager.h"

namespace {
// Read back for a value that is missing or unreadable; such a value keeps the current one.
constexpr float kNoFloat = std::numeric_limits<float>::quiet_NaN();
// Taken as missing on load, so a record holding exactly this amount of money reads as unreadable.
// The float marker is NaN, which compares unequal even to itself, so the floats are tested with
// std::isfinite instead of ==.
constexpr int32_t kNoInt = std::numeric_limits<int32_t>::min();
// The intellect a character has before it was ever played.
constexpr float kUnplayedIntellect = 101.0f;

// Entries whose object is gone, or that lack an AIMinion or its character, are skipped, so the
// result can be shorter than the input. A character without an ID still adds an empty string.
std::vector<std::string> FollowerIDs(const std::vector<engine::Ref<engine::GameObject>>& minions) {
    std::vector<std::string> ids;
    for (const auto& m : minions) {
        const engine::GameObject* go = m.Get();
        const AIMinion* minion = go ? go->GetComponent<AIMinion>() : nullptr;
        const Character* c = minion ? minion->GetCharacter() : nullptr;
        if (c) ids.push_back(c->characterID.value_or(""));
    }
    return ids;
}
}  // namespace

// Serves saving and loading alike: the archive either writes the locals out or overwrites them,
// and the game is changed from them only after the reading check. A value added here therefore
// needs its archive call above that check and its use below it.
void Player::DescribeContents(SaveArchive& record) {
    record.Child("Player", [this](SaveArchive& a) {
        const bool reading = a.IsReading();
        CharacterStats* stats = character ? character->stats.Get() : nullptr;
        const int32_t moneyNow = stats ? stats->money : 0;
        const float heatNow = AICharacter_Guards::GetHeat();
        int32_t money = moneyNow;
        float heat = heatNow;
        a.Value("Money", money, {.fallback = kNoInt});
        a.Value("Heat", heat, {.fallback = kNoFloat});
        // Comes before the running total is copied, so whatever it changes there goes into the
        // record. Loading and snapshots leave it out.
        if (!reading && !SaveGame::IsTakingSnapshot()) AICharacter_Guards::DailyHeatTotalling();
        float total = AICharacter_Guards::totalHeatOverTheGame;
        const float totalNow = total;
        a.Value("TotalHeatOverGame", total, {.fallback = kNoFloat});
        // The item bar's selected cell (-1 the fist) and each pocket slot's item, as an index
        // among the pocket's items (-1 empty): the pockets come back as they were arranged.
        ItemInventory* pockets = character ? character->item_inventory.Get() : nullptr;
        UIPlayersInventoryPanel* bar = UIPlayersInventoryPanel::OfPlayer();
        int32_t hand = bar ? bar->GetSelectionToKeep() : -1;
        // When loading, the list starts empty and is filled from the record.
        std::vector<int32_t> places = pockets && !reading ? pockets->SlotPlaces() : std::vector<int32_t>();
        a.Value("Hand", hand, {.fallback = -1});
        const bool hasPlaces = a.List("PocketSlots", "Slot", places, [](SaveArchive& slot, int32_t& item) {
            slot.Value("Item", item, {.fallback = -1});
        });
        std::vector<std::string> followers = reading ? std::vector<std::string>() : FollowerIDs(NPCMinions);
        // The typed text format holds the followers as a plain array of strings, the other formats
        // as child elements with an ID each. Both forms fill the same list.
        const bool hasFollowers =
            a.Is(SaveFormat::TypedText)
                ? a.StringArray("Minions", "Minion", followers)
                : a.List("Minions", "Minion", followers,
                         [](SaveArchive& minion, std::string& id) { minion.Value("ID", id); });
        // Saving ends here; what follows applies a loaded record.
        if (!reading) return;

        std::string bad;
        // Joins the names with commas, so bad money and heat give "Money, Heat" in a single error
        // entry.
        auto note = [&bad](const char* name) { bad += bad.empty() ? name : std::string(", ") + name; };
        if (money == kNoInt) {
            money = moneyNow;
            note("Money");
        }
        // Infinity is refused here along with the NaN marker.
        if (!std::isfinite(heat)) {
            heat = heatNow;
            note("Heat");
        }
        if (!std::isfinite(total)) {
            total = totalNow;
            note("TotalHeatOverGame");
        }
        if (!bad.empty())
            SaveGame::RecordError("player: missing or unreadable " + bad + "; kept the current values");
        if (stats) stats->money = money;
        // Heat is set by clearing it and adding the loaded amount. The total is assigned
        // afterwards, so the recorded figure stands whatever the two calls do to it.
        AICharacter_Guards::ResetHeat();
        AICharacter_Guards::TurnUpTheHeat(heat, 1.0f);
        AICharacter_Guards::totalHeatOverTheGame = total;
        StoreAnimationIndex();
        // An exact comparison with the marker value. Setting intellect to 30 also removes the
        // marker, so a later load does not hand out a starting job and these stats again.
        if (stats && stats->intellect() == kUnplayedIntellect) {
            GetStartingJob();
            stats->intellect(30.0f);
            stats->strength(30.0f);
            stats->speed(30.0f);
            stats->fatigue(0.0f);
            stats->health(15.0f);
        }
        // Without the slot list, both the pocket arrangement and the bar's selection stay as they
        // are, since the saved hand is used only together with the places.
        if (pockets && hasPlaces) pockets->PlaceItems(places);
        if (bar && hasPlaces) bar->SelectOnceLoaded(hand);
        if (const SaveGame* save = SaveGame::Instance()) bStartSleeping = save->IsFromBegining();
        // An empty list that was read still dismisses the present followers, while a list that was
        // not read leaves them alone. IDs that find no character are passed over.
        if (hasFollowers) {
            RemoveAllMinions();
            for (const std::string& id : followers) {
                Character* follower = Character::GetCharacterFromID(id);
                if (follower) AddMinion(follower->GetGameObject(), false);
            }
        }
        if (character) GameCustomisationData::SetPlayerName(character->characterName);
    });
    // The outfit and weapon the record brought back are drawn and collide on the player's floor.
    if (record.IsReading() && GameWorldManager::GetInstance()) UpdatePlayersLayer();
}

// Derives the customisation index from the digits in the last part of the controller's resource
// path. All digits are joined, so "bodies/Man12" gives 12 and is stored as 11, and "A1B2" would
// give the same. Without a controller or a usable number the stored index stays unchanged.
void Player::StoreAnimationIndex() {
    const engine::Animator* body = character ? character->characterAnimator.Get() : nullptr;
    const engine::AnimatorController* controller = body ? body->GetController() : nullptr;
    if (!controller) return;
    const std::string& path = controller->GetResourcePath();
    // With no slash in the path, find_last_of returns npos, and adding 1 wraps it to 0, so the
    // whole path is taken as the name.
    const std::string name = path.substr(path.find_last_of('/') + 1);
    std::string digits;
    for (const char c : name) {
        if (c >= '0' && c <= '9') digits += c;
    }
    int n = -1;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // A number too large for an int is reported through ec and leaves the index alone.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || n < 0) return;
    // Resource numbers count from 1 and the index from 0; a resource numbered 0 is held at 0
    // rather than becoming -1.
    GameCustomisationData::AnimationIndex = std::max(n - 1, 0);
}

void Player::SaveContents(engine::XmlWriter& writer) {
    SaveArchive record = SaveArchive::Writing(writer);
    DescribeContents(record);
}

void Player::SaveContents_BasicJSon(BasicJSon& node) {
    SaveArchive record = SaveArchive::Writing(node);
    DescribeContents(record);
}

void Player::LoadContents(engine::XmlReader& reader) {
    // XML is first read into an element, which the archive then works from; the JSON version hands
    // its node over directly.
    const SaveXmlElement element = SaveXmlElement::Read(reader);
    SaveArchive record = SaveArchive::Reading(element);
    DescribeContents(record);
}

void Player::LoadContents_BasicJSon(BasicJSon& node) {
    SaveArchive record = SaveArchive::Reading(node);
    DescribeContents(record);
}

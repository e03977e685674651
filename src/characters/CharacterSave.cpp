// The character's part of its person's save record.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "ai/AIMovement.h"
#include "ai/NamesManager.h"
#include "characters/Character.h"
#include "characters/CharacterAccessories.h"
#include "characters/CharacterStats.h"
#include "characters/Combat.h"
#include "characters/Player.h"
#include "characters/StatModifierEnum.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"
#include "framework/BasicJSon.h"
#include "framework/SaveArchive.h"
#include "framework/SaveGame.h"
#include "frontend/GameCustomisationData.h"
#include "hud/UIPlayersInventoryPanel.h"
#include "items/ItemContainer.h"
#include "items/ItemObject.h"
#include "jobs/JobCommon.h"
#include "jobs/JobManager.h"
#include "regime/BedManager.h"

namespace {
// Reads and writes a character's save record through a single description, DescribeContents, with
// the archive deciding the direction and the format. Plain values go through local copies first;
// when reading, these are checked and only then applied to the character. Bad values are replaced
// and reported without giving up the rest of the record. Combat, accessories and inventory
// describe their own parts within the same record. The order of applying matters, because putting
// on an outfit, placing in a bed and binding all change state of their own.
constexpr const char* kPartName = "Character";

// Read back for a value that is missing or unreadable; such a value keeps the level start's.
constexpr float kNoFloat = std::numeric_limits<float>::quiet_NaN();
// Serves as the mark for a missing counter, so a counter that really held the smallest 32-bit
// number could not be told from a missing one.
constexpr int32_t kNoInt = std::numeric_limits<int32_t>::min();

constexpr int kStatCount = 6;
// The position in this table is the index into StatValues::stats, so Read and Apply must follow
// the same order: entry 3 is SPD and is the speed in both. A stat added in one place needs the
// same place in the others.
constexpr const char* kStatNames[kStatCount] = {"HP", "FAT", "STR", "SPD", "INT", "DistanceWalked"};
constexpr int kCounterCount = 8;
constexpr const char* kCounterNames[kCounterCount] = {"FavoursCompleted", "FavoursFailed",    "JobQuotasMet",
                                                      "AttendedRoutines", "SolitarySessions", "BeatenUp",
                                                      "ItemCrafted",      "UsedItems"};

// The stats as the record holds them.
struct StatValues {
    float stats[kStatCount] = {};
    int32_t counters[kCounterCount] = {};
};

// Filled by position, not by name; swapping two entries would compile and save one value under the
// other's name.
StatValues Read(const CharacterStats& s) {
    return {{s.health(), s.fatigue(), s.strength(), s.speed(), s.intellect(), s.distanceWalked},
            {s.GetNumberOfFavoursCompleted(), s.GetNumberOfFavoursFailed(), s.GetNumberOfJobQuotasMet(),
             s.GetNumberOfTimesAttendedRoutine(), s.GetNumberOfTimesThrownInSolitary(),
             s.GetNumberOfTimesBeatenUp(), s.GetNumberOfItemsCrafted(), s.GetNumberOfUsedItems()}};
}

// The counterpart of Read, index by index.
void Apply(CharacterStats& s, const StatValues& v) {
    s.health(v.stats[0]);
    s.fatigue(v.stats[1]);
    s.strength(v.stats[2]);
    s.speed(v.stats[3]);
    s.intellect(v.stats[4]);
    s.distanceWalked = v.stats[5];
    s.SetNumberOfFavoursCompleted(v.counters[0]);
    s.SetNumberOfFavoursFailed(v.counters[1]);
    s.SetNumberOfJobQuotasMet(v.counters[2]);
    s.SetNumberOfTimesAttendedRoutine(v.counters[3]);
    s.SetNumberOfTimesThrownInSolitary(v.counters[4]);
    s.SetNumberOfTimesBeatenUp(v.counters[5]);
    s.SetNumberOfItemsCrafted(v.counters[6]);
    s.SetNumberOfUsedItems(v.counters[7]);
}

// Values read that cannot be used take the current ones; the names of those are listed.
void KeepUnreadable(StatValues& read, const StatValues& current, std::string& bad) {
    // Joins the names with commas, so bad HP and SPD values give "HP, SPD". An empty string
    // afterwards means that nothing was wrong.
    auto note = [&bad](const char* name) { bad += bad.empty() ? name : std::string(", ") + name; };
    for (int i = 0; i < kStatCount; ++i) {
        // Catches the NaN given for a missing value and also an infinity found in the record.
        if (std::isfinite(read.stats[i])) continue;
        read.stats[i] = current.stats[i];
        note(kStatNames[i]);
    }
    for (int i = 0; i < kCounterCount; ++i) {
        if (read.counters[i] != kNoInt) continue;
        read.counters[i] = current.counters[i];
        note(kCounterNames[i]);
    }
}

// A body animator controller in the characters' animation folder: a plain name, no folders.
bool IsAnimatorControllerPath(std::string_view path) {
    const std::string folder = GameCustomisationData::AnimationsPath();
    // The folder alone names no controller and is refused along with paths outside it.
    if (!path.starts_with(folder) || path.size() == folder.size()) return false;
    for (const char c : path.substr(folder.size())) {
        // Neither a slash nor a dot is allowed, so the rest cannot lead into another folder:
        // "guard_01" passes, "a/b" and "../a" do not.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-';
        if (!plain) return false;
    }
    // A well-formed name is not enough; the controller must really load.
    return engine::Resources::Load<engine::AnimatorController>(std::string(path)) != nullptr;
}

// A save made at lights-out resumes with everyone where the level start put them.
bool ResumesAtLightsOut() {
    const SaveGame* save = SaveGame::Instance();
    // Without a save the answer is no, and positions from the record are used.
    return save && save->GetRoutineToLoadIn() == RoutineManager::RoutineSubTypes::LightsOut;
}

// The record's state and timers, as read before they are applied.
struct TypedState {
    // The order of these fields is fixed by the list in DescribeContents that fills them by
    // position. The initial values are what a field holds until something is written or read into
    // it.
    int32_t restingModifier = 0;
    int32_t vendorHandle = -1;
    float talkWaitTimer = 0.0f;
    bool teamMate = false;
    bool startGiftOpinionTimer = false;
    int32_t giftAmount = 0;
    bool giftTimeout = false;
    float giftTimeoutProgress = 0.0f;
    int32_t lastJob = static_cast<int32_t>(eJobEnum::None);
    int32_t baseSortingOrder = 4;
    float koTimer = 0.0f;
    float boundTimer = 0.0f;
    bool following = false;
    bool walking = false;
    int32_t facing = 0;
    bool leftJobArea = false;
    float attackTimer = 0.0f;
    bool disguised = false;
    int32_t usingDoor = 0;
    bool haveFood = false;
    bool inInfirmary = false;
};

// Names "Facing", "RestingModifier" or "LastJob" when the value read is out of its range, which
// then takes the table's default.
void CheckRanges(TypedState& t, std::string& bad) {
    auto note = [&bad](const char* name) { bad += bad.empty() ? name : std::string(", ") + name; };
    // The value is later cast to eDirection and passed to the animators, so it must be 0 to 3: a 4
    // becomes 0 and is noted.
    if (t.facing < 0 || t.facing > 3) {
        t.facing = 0;
        note("Facing");
    }
    if (t.restingModifier < 0 ||
        t.restingModifier > static_cast<int32_t>(StatModifierEnum::MedicalSleeping)) {
        t.restingModifier = 0;
        note("RestingModifier");
    }
    // None is the upper limit and itself valid, standing for no last job.
    if (t.lastJob < 0 || t.lastJob > static_cast<int32_t>(eJobEnum::None)) {
        t.lastJob = static_cast<int32_t>(eJobEnum::None);
        note("LastJob");
    }
}
}  // namespace

void Character::DescribeContents(SaveArchive& record) {
    record.Child(kPartName, [this](SaveArchive& a) {
        const bool text = a.Is(SaveFormat::TypedText);
        const bool reading = a.IsReading();
        // Starts as the current position, which is what gets written; when reading, the record's
        // values replace it and it is applied further down.
        engine::Vector3 position = GetTransform()->GetPosition();
        a.Vector3("POS", "X", "Y", "Z", position);
        std::string name = characterName;
        std::string avatar = animationPath;
        a.Value("NAME", name);
        a.Value("AVATAR", avatar);
        // A copy from before reading, which later fills in for values that could not be read.
        // Without stats it is all zeros.
        const StatValues current = stats ? Read(*stats) : StatValues{};
        StatValues v = current;
        // The fallbacks are values no sound record holds, which lets KeepUnreadable tell "missing"
        // from a true zero.
        for (int i = 0; i < kStatCount; ++i) a.Value(kStatNames[i], v.stats[i], {.fallback = kNoFloat});
        for (int i = 0; i < kCounterCount; ++i)
            a.Value(kCounterNames[i], v.counters[i], {.fallback = kNoInt});

        TypedState t;
        if (!reading) {
            // Positional, in the order of TypedState's fields. The two timers also carry the
            // conditions: a timer is written as 0 unless the character is knocked out or bound, so
            // no separate flags are saved.
            t = {static_cast<int32_t>(stats ? stats->restingModifier : StatModifierEnum::None),
                 m_VendorHandle,
                 talkWaitTimer,
                 isTeamMate,
                 m_bStartGiftOpinionTimer,
                 m_CurrentOpinionGiftAmount,
                 m_bGiftOpinionTimeout,
                 m_GiftOpinionTimeoutprogress,
                 static_cast<int32_t>(lastJob ? lastJob->jobId : eJobEnum::None),
                 m_BaseSortingOrder,
                 isKnockedOut ? koTimer : 0.0f,
                 isBound ? boundTimer : 0.0f,
                 isFollowingPlayer,
                 isWalking,
                 static_cast<int32_t>(facingDirection),
                 checkForLeftJobArea,
                 attackAnimOffTimer,
                 isDisguised,
                 isUsingDoor,
                 shouldHaveFood,
                 sentToInfirmary};
        }
        a.Value("RestingModifier", t.restingModifier);
        // Here -1 means not a vendor, so a record without the value does not make one.
        a.Value("VendorHandle", t.vendorHandle, {.fallback = -1});
        a.Value("TalkWaitTimer", t.talkWaitTimer);
        a.Value("TeamMate", t.teamMate);
        a.Value("SGOT", t.startGiftOpinionTimer);
        a.Value("COGA", t.giftAmount);
        a.Value("GOT", t.giftTimeout);
        a.Value("COTP", t.giftTimeoutProgress);

        a.Value("LastJob", t.lastJob, {.fallback = static_cast<int32_t>(eJobEnum::None)});
        a.Value("BaseSortingOrder", t.baseSortingOrder, {.fallback = 4});
        a.Value("KoTimer", t.koTimer);
        a.Value("BoundTimer", t.boundTimer);
        a.Value("Following", t.following);
        a.Value("Walking", t.walking);
        a.Value("Facing", t.facing);
        a.Value("LeftJobArea", t.leftJobArea);
        a.Value("AttackTimer", t.attackTimer);
        a.Value("Disguised", t.disguised);
        a.Value("UsingDoor", t.usingDoor);
        a.Value("HaveFood", t.haveFood);
        // Moved to a medical bed by a knock-out, not yet up: a continued game lies there again
        // instead of being moved (and counted, and searched) a second time.
        a.Value("SentToInfirmary", t.inInfirmary);
        if (reading) {
            // Set before any error is reported, so the messages further down carry the name from
            // the record.
            characterName = name;
            if (NamesManager* names = NamesManager::GetInstance(); names && characterID)
                names->UpdateName(*characterID, characterName, GetGameObject()->GetTag());
            // An empty or unchanged look is skipped without an error, and the current animation
            // keeps running.
            if (!avatar.empty() && avatar != animationPath) {
                if (IsAnimatorControllerPath(avatar)) {
                    SetAnimation(avatar);
                } else {
                    SaveGame::RecordError("\"AVATAR\" \"" + avatar +
                                          "\" is no animator controller of the characters; the look stays");
                }
            }
            std::string bad;
            // Must come before Apply, or the NaN and smallest-number marks would end up in the
            // stats.
            KeepUnreadable(v, current, bad);
            if (!bad.empty())
                SaveGame::RecordError("character \"" + characterName + "\": missing or unreadable " + bad +
                                      "; kept the level start's values");
            if (stats) Apply(*stats, v);
            m_VendorHandle = t.vendorHandle;
            // The indicator depends on the handle just read, so it is brought into line with it
            // here.
            SetItemAvailableIndicatorVisibility(m_VendorHandle != -1);
        }

        // These parts run for reading and writing alike, in the same order, each only if the
        // character has it.
        if (Combat* fight = combat.Get()) fight->DescribeContents(a);
        if (CharacterAccessories* held = characterAccessories.Get()) {
            held->DescribeContents(a);
            // XML leaves wearing to this record: the outfit read is put on again.
            if (reading && !text) {
                // Passing the worn item through GiveOutfit sets the current outfit kind as well as
                // the slot. The disguise flag from the record is applied later and so has the last
                // word.
                if (ItemObject* worn = outfit()) GiveOutfit(worn->GetGameObject());
            }
        }
        if (inventory) inventory->DescribeContents(a, false);

        int32_t day = nakedTimestamp.day, seconds = nakedTimestamp.seconds;
        // The result tells whether the record had a time stamp; when it had none, the character's
        // own stamp is kept.
        const bool hasTimeStamp = a.Child("TimeStamp", [&](SaveArchive& stamp) {
            stamp.Value("Day", day);
            stamp.Value("Seconds", seconds);
        });
        // Writing ends here; everything below changes the character.
        if (!reading) return;

        if (!ResumesAtLightsOut()) {
            // The path belongs to the old position and would lead the character away from the
            // restored one.
            if (AIMovement* movement = GetComponent<AIMovement>()) movement->CancelCurrentPath();
            GetTransform()->SetPosition(position);
        }
        // Runs after the accessories have been read, so the player's slots show the restored
        // weapon and outfit.
        RefreshPlayersWornSlots();
        if (hasTimeStamp) nakedTimestamp = TimeStamp(day, seconds);
        std::string bad;
        CheckRanges(t, bad);
        // An infinite timer would pass the tests below and never run down; zero means not knocked
        // out or not bound.
        if (!std::isfinite(t.koTimer)) t.koTimer = 0.0f;
        if (!std::isfinite(t.boundTimer)) t.boundTimer = 0.0f;
        if (!bad.empty())
            SaveGame::RecordError("character \"" + characterName + "\": " + bad +
                                  " out of range; took the defaults");
        // Cleared first, so a record with None, or a level without a JobManager, does not leave
        // the level start's job in place.
        lastJob = nullptr;
        if (t.lastJob != static_cast<int32_t>(eJobEnum::None))
            if (const JobManager* jobs = JobManager::GetInstance())
                lastJob = jobs->GetJobFromJobID(static_cast<eJobEnum>(t.lastJob));
        if (t.koTimer > 0.0f) {
            isKnockedOut = true;
            koTimer = t.koTimer;
            OneFrameDelayTriggerAnimation("StartKO");
        } else {
            isKnockedOut = false;
            koTimer = 0.0f;
        }
        // Skipped when the character is already marked as sent, which keeps it from being placed
        // twice. It comes after SetPosition, so the bed has the last word on where the character
        // lies.
        if (t.inInfirmary && !sentToInfirmary && !ResumesAtLightsOut()) {
            sentToInfirmary = true;
            if (BedManager* beds = BedManager::GetInstance()) PlaceInBed(beds->MedicalBeds, &position);
            if (Player* player = GetComponent<Player>()) player->location = Player::eLocation::Infirmary;
        } else if (!t.inInfirmary) {
            sentToInfirmary = false;
        }
        if (t.boundTimer > engine::Mathf::Epsilon) {
            // BindCharacter refuses anyone not knocked out, so the flag is set just for it and
            // BindCharacter clears it again. A timer of 12 thus ends with the character bound for
            // 12 and no longer knocked out.
            isKnockedOut = true;
            BindCharacter(t.boundTimer);
        } else {
            isBound = false;
            boundTimer = 0.0f;
        }
        // Applied after the range check, so the cast receives a number from 0 to MedicalSleeping.
        if (stats) stats->restingModifier = static_cast<StatModifierEnum>(t.restingModifier);
        talkWaitTimer = t.talkWaitTimer;
        isTeamMate = t.teamMate;
        m_bStartGiftOpinionTimer = t.startGiftOpinionTimer;
        m_CurrentOpinionGiftAmount = t.giftAmount;
        m_bGiftOpinionTimeout = t.giftTimeout;
        m_GiftOpinionTimeoutprogress = t.giftTimeoutProgress;
        m_BaseSortingOrder = t.baseSortingOrder;
        isFollowingPlayer = t.following;
        isWalking = t.walking;
        checkForLeftJobArea = t.leftJobArea;
        attackAnimOffTimer = t.attackTimer;
        isDisguised = t.disguised;
        isUsingDoor = t.usingDoor;
        shouldHaveFood = t.haveFood;
        // The animators are not told the facing by FaceDirection (it sees no change): set it here.
        facingDirection = static_cast<eDirection>(t.facing);
        SetIntegerOnAllLayers("Direction", t.facing);
    });
}

void Character::RefreshPlayersWornSlots() {
    const Player* player = Player::GetInstance();
    // Other characters have no panel to refresh, so for them this does nothing.
    if (!GetGameObject()->CompareTag("Player") || !player) return;
    // The cast gives null for another kind of panel or for none, and the refresh is then skipped.
    if (auto* panel = dynamic_cast<UIPlayersInventoryPanel*>(player->InventoryPanel())) {
        panel->RefreshWeaponSlot();
        panel->RefreshOutfitSlot();
    }
}

// The four entry points differ only in the archive they build. A field added to DescribeContents
// is therefore saved and loaded without a change here.
void Character::SaveContents(engine::XmlWriter& writer) {
    SaveArchive record = SaveArchive::Writing(writer);
    DescribeContents(record);
}

void Character::SaveContents_BasicJSon(BasicJSon& node) {
    SaveArchive record = SaveArchive::Writing(node);
    DescribeContents(record);
}

void Character::LoadContents(engine::XmlReader& reader) {
    // The element is read from the reader before the description runs, so DescribeContents works
    // on that element and not on the reader itself.
    const SaveXmlElement element = SaveXmlElement::Read(reader);
    SaveArchive record = SaveArchive::Reading(element);
    DescribeContents(record);
}

void Character::LoadContents_BasicJSon(BasicJSon& node) {
    SaveArchive record = SaveArchive::Reading(node);
    DescribeContents(record);
}

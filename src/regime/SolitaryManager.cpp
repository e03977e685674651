// The solitary manager's instance, its fields, the warden's messages and the register's save record.
#include "regime/SolitaryManager.h"

#include <cmath>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/Localization.h"
#include "framework/SaveArchive.h"
#include "framework/SaveGame.h"
#include "input_ui/MessageBox.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "regime/SolitaryPanel.h"
#include "world/DynamicMapObject.h"

// Turns the cause of a stay into the warden's text and keeps the register of damage in the save.
// Both messages build on CauseHeader, which falls back to a general text when CauseKey finds none.
// DescribeRecord serves reading and writing: it passes the fillers and the position lists through
// the archive and, when reading, makes the filler objects anew. RecordLoaded follows a load,
// resumes a stay the record asked for, and empties the fillers and positions when no record was
// read.
ENGINE_REGISTER_COMPONENT(SolitaryManager)

SolitaryManager* SolitaryManager::s_Instance = nullptr;

void SolitaryManager::DescribeFields(engine::FieldTable<SolitaryManager>& f) {
    ENGINE_FIELD(f, CauseTextKeys);
    ENGINE_FIELD(f, SolitaryFadeTime);
}

// Null for INVALID (-1), for a cause past the end of the list and for an unset key. The list is
// authored and may be shorter than the enum, so its own size is the bound.
const std::string* SolitaryManager::CauseKey() const {
    const int index = static_cast<int>(cause);
    if (index < 0 || index >= static_cast<int>(CauseTextKeys.size())) return nullptr;
    const std::string& key = CauseTextKeys[static_cast<size_t>(index)];
    return key.empty() ? nullptr : &key;
}

std::string SolitaryManager::CauseHeader() const {
    if (const std::string* key = CauseKey()) return Localization::Get(*key);
    engine::Log::Error(
        "no text key for the solitary cause " + engine::FieldCodec<SolitaryCause>::Format(cause), kSaveID);
    return Localization::Get(kGeneralCauseKey);
}

void SolitaryManager::ShowSolitaryMessageFromWarden() {
    if (SolitaryPanel* panel = m_SolitaryPanel.Get()) panel->Show(CauseHeader());
}

void SolitaryManager::ShowSolitaryMessage() {
    std::string message = CauseHeader();
    const char* fake = nullptr;
    switch (cause) {
        case SolitaryCause::Hole:
            // A dug hole names no fake item; it gets one of two hints, picked by a random value.
            message += "\n\n[00FF00]" +
                       Localization::Get(engine::Random::Value() > 0.5f ? "Text.Dig.Busted.Dirt"
                                                                        : "Text.Hole.Desk.Hide") +
                       "[-]";
            break;
        case SolitaryCause::Wall:
            fake = "FakeWallBlock";
            break;
        case SolitaryCause::Fence:
            fake = kFakeFenceItem;
            break;
        case SolitaryCause::MissingKey:
            fake = "GreenKeyPlastic";
            break;
        case SolitaryCause::Vent:
            fake = "FakeVentCover";
            break;
        // The other causes name no fake, so the box shows the header alone.
        default:
            break;
    }
    std::shared_ptr<engine::Sprite> image;
    if (fake) {
        message += "\n\n[00FF00]" + Localization::GetRandomValueFromKey("Text.Busted.Help.Tip") + "[-]\n\n" +
                   Localization::GetItem(fake, true);
        if (const ItemManager* items = ItemManager::GetInstance()) image = items->GetItemImage(fake);
    }
    // The flag follows the image, so a fake without a picture, or a level without an item manager,
    // still gives a box with its text.
    MessageBox::Show(MessageBoxButtons::Okay_Button, message, {}, image, image != nullptr, false);
}

void SolitaryManager::Awake() {
    s_Instance = this;
}

void SolitaryManager::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
}

// ---------------------------------------------------------------- the record

void SolitaryManager::DescribeRecord(SaveArchive& record) {
    std::vector<SavedFiller> fillers;
    int oldCount = -1;
    // A save made in solitary resumes the stay (first read, so that XML keeps it an attribute).
    bool inSolitary = bPlayerInSolitary;
    record.Value("InSolitary", inSolitary);
    if (record.IsReading()) {
        m_RecordRead = true;
        // Only noted here; RecordLoaded resumes the stay. A read made while a snapshot is being
        // taken does not ask for one.
        m_ResumeStay = inSolitary && !SaveGame::IsTakingSnapshot();
        // The present fillers go before the record's are made, or both would stand in the map.
        DestroyFillerObjects();
        // The older layout carries the filler count on the record itself.
        if (record.Is(SaveFormat::Xml)) record.Value("Num", oldCount, {.fallback = -1, .xmlAt = 0});
    } else {
        // A filler whose object is gone or has no ItemObject is left out of the save.
        for (const auto& ref : fillerObjects) {
            engine::GameObject* go = ref.Get();
            const ItemObject* item = go ? go->GetComponent<ItemObject>() : nullptr;
            if (!item) continue;
            const engine::Vector3 p = go->GetTransform()->GetPosition();
            fillers.push_back({go->GetName(), item->GetItemHealth(), {p.x, p.y}});
        }
    }
    DescribeFillers(record, fillers, oldCount);
    // oldCount stays at -1 when writing and for the newer layout. Any count from 0 up means the
    // older one, from which no positions are read, so those held before the load are emptied.
    if (oldCount < 0) {
        DescribePositions(record, "Holes", "Hole", "NumHoles", holes);
        DescribePositions(record, "WallHoles", "WallHole", "NumWallHoles", wallHoles);
        DescribePositions(record, "FenceHoles", "FenceHole", "NumFenceHoles", fenceHoles);
        DescribePositions(record, "RoofFenceHoles", "RoofFenceHole", "NumRoofFenceHoles", RoofFenceHoles);
    } else {
        holes.clear();
        wallHoles.clear();
        fenceHoles.clear();
        RoofFenceHoles.clear();
    }
    // Filler objects are made last, when the position lists already hold the loaded damage.
    if (record.IsReading()) {
        for (const SavedFiller& saved : fillers) RestoreFiller(saved);
    }
}

// Three layouts share one description of an entry: the older one with its fillers straight in the
// record, typed text as a plain list, and XML as a group with a stated count.
void SolitaryManager::DescribeFillers(SaveArchive& record, std::vector<SavedFiller>& fillers, int oldCount) {
    auto describe = [](SaveArchive& e, SavedFiller& f) {
        e.Value("Name", f.name, {.xmlAt = 0});
        e.Value("HP", f.hp, {.fallback = -1, .xmlAt = 1});
        e.Value("X", f.pos.x, {.only = SaveFormat::Xml, .xmlAt = 2});
        e.Value("Y", f.pos.y, {.only = SaveFormat::Xml, .xmlAt = 3});
        e.Vector2("vPos", f.pos);
    };
    if (oldCount >= 0) {
        record.Entries("Fillers", "FillerObject", static_cast<size_t>(oldCount), [&](SaveArchive& e, size_t) {
            SavedFiller f;
            describe(e, f);
            fillers.push_back(std::move(f));
        });
        // A short list is logged and kept: a count of 3 with 2 elements restores those 2.
        if (fillers.size() < static_cast<size_t>(oldCount)) {
            engine::Log::Error("the record counts " + std::to_string(oldCount) + " fillers but holds " +
                                   std::to_string(fillers.size()),
                               kSaveID);
        }
        return;
    }
    if (record.Is(SaveFormat::TypedText)) {
        record.List("Fillers", "FillerObject", fillers, describe);
        return;
    }
    // The stated count serves only the check below and is not passed to List.
    int stated = 0;
    record.Group("Fillers", {.xmlCount = "Num"}, [&](SaveArchive& group) {
        if (group.IsReading()) group.Value("Num", stated, {.xmlAt = 0});
        group.List("Fillers", "FillerObject", fillers, describe);
    });
    if (record.IsReading() && stated > static_cast<int>(fillers.size())) {
        engine::Log::Error(
            "\"Fillers\" counts " + std::to_string(stated) + " but holds " + std::to_string(fillers.size()),
            kSaveID);
    }
}

void SolitaryManager::DescribePositions(SaveArchive& record, const char* list, const char* entry,
                                        const char* count, std::vector<engine::Vector2>& positions) {
    if (record.Is(SaveFormat::TypedText)) {
        // A missing array means no positions when reading; when writing, the same result must not
        // empty the live list.
        if (!record.Vector2Array(list, "Pos", positions) && record.IsReading()) positions.clear();
        return;
    }
    int stated = 0;
    const bool found = record.Group(list, {.xmlCount = count}, [&](SaveArchive& group) {
        if (group.IsReading()) group.Value(count, stated, {.xmlAt = 0});
        group.List(list, entry, positions, [](SaveArchive& e, engine::Vector2& p) {
            e.Value("X", p.x, {.xmlAt = 0});
            e.Value("Y", p.y, {.xmlAt = 1});
        });
    });
    if (!record.IsReading()) return;
    // Without the group nothing was read into the list, so positions held before the load would
    // otherwise stay.
    if (!found) positions.clear();
    // A count above the entries is logged and the entries kept: 5 stated and 3 held leaves 3. A
    // count below them passes without a message.
    if (stated > static_cast<int>(positions.size())) {
        engine::Log::Error("\"" + std::string(list) + "\" counts " + std::to_string(stated) + " but holds " +
                               std::to_string(positions.size()),
                           kSaveID);
    }
}

void SolitaryManager::RecordLoaded() {
    // The flag is cleared before the stay goes on, so a second call does not resume it again.
    if (std::exchange(m_ResumeStay, false)) ResumeStay();
    // A load without this record must not leave the damage from before it in the register.
    if (!m_RecordRead) {
        DestroyFillerObjects();
        holes.clear();
        wallHoles.clear();
        fenceHoles.clear();
        RoofFenceHoles.clear();
    }
    // Cleared for the next load, which has to show again that it had a record.
    m_RecordRead = false;
}

void SolitaryManager::RestoreFiller(const SavedFiller& saved) {
    // An entry without a name is skipped without a message.
    if (saved.name.empty()) return;
    ItemManager* items = ItemManager::GetInstance();
    engine::GameObject* go = items ? items->InstantiateItemByName(saved.name, true) : nullptr;
    if (!go) {
        engine::Log::Error("no item \"" + saved.name + "\" to make the saved filler from", kSaveID);
        return;
    }
    DynamicMapObject* placeable = go->GetComponent<DynamicMapObject>();
    ItemObject* item = go->GetComponent<ItemObject>();
    // The save holds only X and Y, so the height comes from the newly made object.
    const float z = go->GetTransform()->GetPosition().z;
    // Both components must be there before placing is tried. The health is set once placing has
    // succeeded; an entry that gave no HP passes on -1.
    if (placeable && item &&
        placeable->PutDownItemAsMapObject({saved.pos.x, saved.pos.y, z}, nullptr, false, true)) {
        item->SetItemHealth(saved.hp);
        return;
    }
    engine::Log::Error("the saved filler \"" + saved.name + "\" cannot be placed again", kSaveID);
    // Taken off the register before it is destroyed, so that no entry for the failed filler is
    // left.
    RemoveFillerObject(go);
    engine::Destroy(go);
}

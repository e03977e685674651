// The save registry's requests, frame steps, both file formats, the autosave and the record helpers.
#include "framework/SaveGame.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <future>
#include <system_error>

#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/Application.h"
#include "engine/core/AsciiCase.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/CultureCompare.h"
#include "engine/core/Files.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Utf8.h"
#include "engine/ui/UILabel.h"
#include "engine/xml/XmlConvert.h"
#include "framework/AIWorldEventMan.h"
#include "framework/Encryption.h"
#include "framework/ExtendedSave.h"
#include "framework/Localization.h"
#include "framework/PlatformDataPath.h"
#include "framework/SaveArchive.h"
#include "framework/SaveGuard.h"
#include "framework/SaveInmate.h"
#include "framework/SavePlayer.h"
#include "framework/SaveVersion.h"
#include "framework/TypeName.h"
#include "regime/IllegalActivityMonitor.h"
#include "regime/SolitaryManager.h"
#include "regime/WorldTime.h"
#include "tutorial/TutorialLevelMan.h"
#include "world/MapData.h"
#include "world/MapsConfiguration.h"

// Keeps the registry of saveable objects and turns requests into frame steps. SAVE, LOAD and the
// autosave only set a state; Update retries a waiting autosave or runs a load, and LateUpdate
// makes a save. A save sorts the registry, writes the header and the records as text and leaves
// the file to a worker thread, whose outcome FinishWrite handles. A load checks the header, takes
// a snapshot and applies the records; a failing record puts the objects back from the snapshot.
// Static fields tie the records' error reports to the pass under way.
ENGINE_REGISTER_COMPONENT(SaveGame)

SaveGame* SaveGame::s_Instance = nullptr;
bool SaveGame::c_AutoLoaded = false;
// True while the records of one save or load run. RecordFailed then makes the whole save or load
// fail; outside a pass, as during a snapshot, it only logs a warning.
bool SaveGame::s_InRecordPass = false;
// The first failure of the pass under way. Each pass clears it at its start and takes it out with
// exchange, so none carries over to the next pass.
std::optional<std::string> SaveGame::s_RecordFailure;
std::string SaveGame::s_CurrentRecord;
std::string SaveGame::s_CurrentSource;
bool SaveGame::s_TakingSnapshot = false;
// A format chosen for this run. When it is set, it wins over the profile's stored format in Awake
// and in ReadProfileSaveType.
std::optional<SaveGame::SaveType> SaveGame::s_RunSaveType;
// Raised by FinishWrite once the file is written, with the period the save was made in; a failed
// save does not raise it.
engine::Event<RoutineManager::RoutineSubTypes> SaveGame::m_SaveGameEvent;
// Raised at the end of RunLoad whether or not the load worked; only the callback given to LOAD is
// told the result.
engine::Event<> SaveGame::m_LoadGameEvent;

using SubTypes = RoutineManager::RoutineSubTypes;

namespace {

// These strings are part of the saved data. With another root name existing saves are refused, and
// with another key their header values fall back to the defaults in DescribeHeader.
constexpr const char* kRootName = "Prison";
constexpr const char* kXmlRootName = "Save";
constexpr const char* kVersionKey = "SaveGameVersionNumber";
constexpr const char* kSavingWhenKey = "SavingWhen";

std::string CurrentMapName() {
    const MapData* map = MapsConfiguration::CurrentMapData();
    return map ? map->MapName : std::string();
}

// The profile's stored format (default 1), or none while the profile has not loaded.
std::optional<int32_t> ProfileSaveType() {
    const ExtendedSave* store = ExtendedSave::Instance();
    if (!store || store->result() != ExtSaveResult::kSuccess) return std::nullopt;
    return store->GetInt("SaveType", 1);
}

void WriteProfileAfterSave(const std::string& mapName, SaveGame::SaveType type) {
    ExtendedSave* store = ExtendedSave::Instance();
    if (!store) return;
    store->SetInt("WasInGame", 1);
    // ReadProfileSaveType compares this number with the SaveType values on a later run, so the
    // numbers of that enum must not change.
    store->SetInt("SaveType", static_cast<int32_t>(type));
    store->SetString("LastMapSaved", mapName);
    store->Save();
}

// The reason a save file cannot be used now, or "".
std::string WhyNoSaveFile(const std::string& mapName) {
    // The map name and the data folder together make up the path, so saving and loading both ask
    // here before they build one.
    if (mapName.empty()) return "no map is selected";
    if (PlatformDataPath::Path().empty()) return "there is no data folder";
    return {};
}

// ---- Small text pieces.

std::string FirstLine(const std::string& text) {
    const size_t end = text.find('\n');
    return end == std::string::npos ? text : text.substr(0, end);
}

// The search goes on behind the inserted text, so a replacement that itself contains the searched
// text is not replaced again. The searched text must not be empty, or the loop would find a match
// at every step.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A comment may not hold "--".
std::string CommentSafe(std::string text) {
    // The search resumes at the same place, so the second dash of a pair is still tested against
    // the one after it: "---" becomes "- --" and then "- - -".
    for (size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at))
        text.replace(at, 2, "- -");
    return text;
}

// Narrower than XML's own rule: '.' and ':' may stand in an XML name but are not accepted here, so
// SanitiseName turns them into '_'.
bool IsAsciiNameChar(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Relies on LightsOut being the last period of the enum. A period added after it would be taken
// for an invalid number, and ReadHeader would replace it by LightsOut.
bool ValidSubType(int32_t v) {
    return v >= 0 && v <= static_cast<int32_t>(SubTypes::LightsOut);
}

// The save's own values on its root: the format version and the period the save was made in (an
// XML save of the first version has none and counts as a start-of-day save).
void DescribeHeader(SaveArchive& root, int32_t& version, int32_t& savingWhen) {
    root.Value(kVersionKey, version, {.fallback = static_cast<int32_t>(SaveVersion::First)});
    root.Value(kSavingWhenKey, savingWhen, {.fallback = static_cast<int32_t>(SubTypes::LightsOut)});
}

// Reads the root's values; false with the reason when this game cannot read the save.
bool ReadHeader(SaveArchive root, SubTypes& savedIn, std::string& error) {
    int32_t version = static_cast<int32_t>(SaveVersion::First);
    int32_t when = static_cast<int32_t>(SubTypes::LightsOut);
    DescribeHeader(root, version, when);
    if (!IsReadableSaveVersion(version, error)) return false;
    // A period number outside the enum does not fail the load; it is read as LightsOut, the same
    // value a save without the key gets.
    savedIn = ValidSubType(when) ? static_cast<SubTypes>(when) : SubTypes::LightsOut;
    return true;
}

}  // namespace

// Only a newer save is refused. Were the current version 3, saves of version 1 to 3 would pass and
// version 4 would fail, so records must go on reading what older versions wrote.
bool IsReadableSaveVersion(int32_t version, std::string& error) {
    const auto current = static_cast<int32_t>(kCurrentSaveVersion);
    if (version <= current) return true;
    error = "it was saved by a newer version of the game (save version " + SaveGame::IntToString(version) +
            "; this game reads save versions up to " + SaveGame::IntToString(current) + ")";
    return false;
}

// ---------------------------------------------------------------- snapshot for a failed load

// The records of every registered object, taken just before a load applies the first record,
// with the registry's own fields that records change while they are written or read.
struct SaveGame::Snapshot {
    // Typed text whatever the format of the save being loaded, so an XML load is also undone
    // through Load_BasicJSon.
    std::unique_ptr<BasicJSon> tree;
    SubTypes savedInRoutine;
    int lastSaveDay;
    SubTypes lastSavePeriod;
};

// Writes every live object's record into a tree in memory, as a typed-text save would, for
// RestoreSnapshot to read back. It must run before the first record is applied and before
// m_SavedInRoutine takes the loaded value, or the old state is lost.
std::unique_ptr<SaveGame::Snapshot> SaveGame::TakeSnapshot() {
    auto snapshot = std::make_unique<Snapshot>();
    snapshot->savedInRoutine = m_SavedInRoutine;
    snapshot->lastSaveDay = m_LastSaveDay;
    snapshot->lastSavePeriod = m_LastSavePeriod;
    snapshot->tree = std::make_unique<BasicJSon>(kRootName);
    // An XML load takes its snapshot in the middle of a pass. With the flag off, a record that
    // fails here only logs a warning instead of failing the load, and the emptied record name
    // keeps that warning from naming the wrong record.
    const bool wasInPass = std::exchange(s_InRecordPass, false);
    const std::string current = std::exchange(s_CurrentRecord, std::string());
    s_TakingSnapshot = true;
    for (const SaveableObject& entry : Saveables) {
        if (entry.Alive()) entry.saveInterface->Save_BasicJSon(*snapshot->tree);
    }
    s_TakingSnapshot = false;
    s_InRecordPass = wasInPass;
    s_CurrentRecord = current;
    // An incomplete snapshot does not stop the load; it only means that a failing load may not put
    // back everything.
    if (BasicJSon::WasThereAnError()) {
        engine::Log::Warning("The state kept in case the load fails is incomplete: " +
                             FirstLine(BasicJSon::GetErrorString()));
    }
    // The tree's error state is static and shared, so an error met while taking the snapshot must
    // not be left for the next code that asks for it.
    BasicJSon::ResetErrorString();
    BasicJSon::SetErrorType(BasicJSon::NoError);
    // Writing the records reports this moment as a save; the registry keeps its own values.
    m_LastSaveDay = snapshot->lastSaveDay;
    m_LastSavePeriod = snapshot->lastSavePeriod;
    return snapshot;
}

// Reads the snapshot back into the objects that are still alive. As in TakeSnapshot the pass flag
// is off, so a failure on the way back is logged and the remaining objects are still restored.
void SaveGame::RestoreSnapshot(Snapshot& snapshot) {
    const bool wasInPass = std::exchange(s_InRecordPass, false);
    const std::string current = std::exchange(s_CurrentRecord, std::string());
    for (const SaveableObject& entry : Saveables) {
        if (entry.Alive()) entry.saveInterface->Load_BasicJSon(*snapshot.tree);
    }
    s_InRecordPass = wasInPass;
    s_CurrentRecord = current;
    // These come after the records, because reading a record can change the same fields.
    m_SavedInRoutine = snapshot.savedInRoutine;
    m_LastSaveDay = snapshot.lastSaveDay;
    m_LastSavePeriod = snapshot.lastSavePeriod;
}

// ---------------------------------------------------------------- lifecycle

void SaveGame::DescribeFields(engine::FieldTable<SaveGame>& f) {
    // The autosave slots come from scene data; the FieldCodec at the end of this file reads and
    // writes each one as text.
    ENGINE_FIELD(f, m_SaveRoutines);
}

SaveGame::SaveGame() = default;
SaveGame::~SaveGame() = default;

// The first instance becomes the registry and survives level changes. A later one returns at once,
// and the frame methods compare s_Instance with this, so it stays idle.
void SaveGame::Awake() {
    if (s_Instance) return;
    s_Instance = this;
    m_WriteEndsInItsFrame = engine::Application::Current().GetOptions().headless;
    if (s_RunSaveType) m_SaveType = *s_RunSaveType;
    engine::Application::Current().DontDestroyOnLoad(GetGameObject());
}

void SaveGame::Start() {
    if (s_Instance != this) return;
    ExtendedSave* store = ExtendedSave::Instance();
    if (!store) return;
    if (store->result() == ExtSaveResult::kSuccess) {
        ReadProfileSaveType();
        return;
    }
    // The profile has not loaded yet, so the format is read when the store reports its load. The
    // handle and the key are kept for OnDestroy to remove the handler, which captures this.
    m_ProfileStore = store;
    m_ProfileLoadedKey = store->m_LoadFile.Add([this] { ReadProfileSaveType(); }, this);
}

void SaveGame::OnDestroy() {
    // Quitting (or leaving the registry's scene) waits for a save still being written.
    if (s_Instance == this) FinishWrite(true);
    // Set only when Start had to wait for the profile. Without the removal the store could call a
    // handler whose registry is gone.
    if (auto* store = static_cast<ExtendedSave*>(m_ProfileStore.Get()))
        store->m_LoadFile.Remove(m_ProfileLoadedKey);
    m_ProfileStore.Reset();
    if (s_Instance != this) return;
    s_Instance = nullptr;
}

// Settles the format for later saves and loads: the run's own choice first, then the profile's.
// While the profile has not loaded, the present format stays; an unknown number gives typed text
// with a warning.
void SaveGame::ReadProfileSaveType() {
    if (s_RunSaveType) {
        m_SaveType = *s_RunSaveType;
        return;
    }
    const std::optional<int32_t> stored = ProfileSaveType();
    if (!stored) return;
    if (*stored == static_cast<int32_t>(SaveType::Original)) {
        m_SaveType = SaveType::Original;
    } else if (*stored == static_cast<int32_t>(SaveType::BasicJSon)) {
        m_SaveType = SaveType::BasicJSon;
    } else {
        engine::Log::Warning("The profile's SaveType " + IntToString(*stored) +
                             " is no save format; the typed-text format is used");
        m_SaveType = SaveType::BasicJSon;
    }
}

// The finished write is collected first, so its listeners hear of it before this frame starts
// anything new. A waiting autosave is tried again each frame until it is granted or its time is
// over.
void SaveGame::Update() {
    if (s_Instance != this) return;
    FinishWrite(false);
    LinkToWorldEvents();
    if (m_SaveState == SaveState::PendingSave) {
        AttemptSave();
    } else if (m_SaveState == SaveState::Load) {
        RunLoad();
    }
}

// Requests only set the state, so a save that AttemptSave grants in Update is made here, in one
// place, whoever asked for it.
void SaveGame::LateUpdate() {
    if (s_Instance != this) return;
    if (m_SaveState == SaveState::Save) SaveFile();
}

// A new bus starts with empty lists, so the handlers are added once per bus. The bus object is
// remembered as well as the flag: a level change can replace the bus between two frames.
void SaveGame::LinkToWorldEvents() {
    const bool exists = AIWorldEventMan::m_Exists;
    // The link is dropped when no bus exists, or when the remembered bus was set but its object is
    // gone, which means another one has taken its place. The code below then subscribes to the new
    // bus.
    if (m_LinkedToAIWorldEvents && (!exists || (m_LinkedBus.Raw() && !m_LinkedBus))) {
        m_LinkedToAIWorldEvents = false;
        m_LinkedBus.Reset();
    }
    if (m_LinkedToAIWorldEvents || !exists) return;
    m_LinkedToAIWorldEvents = true;
    m_LinkedBus = engine::FindObjectOfType<AIWorldEventMan>(true);
    AIWorldEventMan::RollCall.Subscribe(this, &SaveGame::SaveAtRoutine);
    AIWorldEventMan::MealTime.Subscribe(this, &SaveGame::SaveAtRoutine);
    AIWorldEventMan::JobTime.Subscribe(this, &SaveGame::SaveAtRoutine);
    AIWorldEventMan::FreeTime.Subscribe(this, &SaveGame::SaveAtRoutine);
    AIWorldEventMan::Excercise.Subscribe(this, &SaveGame::SaveAtRoutine);
    AIWorldEventMan::ShowerTime.Subscribe(this, &SaveGame::SaveAtRoutine);
    AIWorldEventMan::LightsOut.Subscribe(this, &SaveGame::SaveAtRoutine);
}

// ---------------------------------------------------------------- registry

std::string SaveGame::SaveableObject::ToString() const {
    // Two hex digits for each byte of a pointer and one place for the terminator: 17 characters
    // for an 8-byte pointer.
    char hex[2 * sizeof(void*) + 1];
    std::snprintf(hex, sizeof hex, "%llX",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(saveInterface)));
    return "ID : " + sID + " SaveInterface : " + hex;
}

// Names a saveable for log messages: a component by its type and object name, anything else by its
// dynamic type alone.
std::string SaveGame::Describe(const Saveable* saveable) {
    if (!saveable) return "nothing";
    if (const auto* c = dynamic_cast<const engine::Component*>(saveable))
        return TypeNameOf(c) + " on '" + c->GetName() + "'";
    return ShortTypeName(TypeName(typeid(*saveable)));
}

namespace {
// The tutorial level keeps only the people's records.
bool KeptOnTutorialLevel(const Saveable* saveable) {
    return dynamic_cast<const SavePlayer*>(saveable) || dynamic_cast<const SaveGuard*>(saveable) ||
           dynamic_cast<const SaveInmate*>(saveable);
}
}  // namespace

// Adds an object under its sanitised id. An empty id or one held by a live object is refused with
// an error, so each id has one live owner and the first to register keeps it. Callers get no
// result back; a refused object is simply not saved.
void SaveGame::Register(Saveable* saveInterfaceIN, const std::string& sObjectIDIN) {
    if (!saveInterfaceIN) return;
    const std::string sID = SanitiseSaveID(sObjectIDIN);
    if (sID.empty()) {
        engine::Log::Error("Save registry: " + Describe(saveInterfaceIN) +
                           " asked to register without a save id");
        return;
    }
    if (TutorialLevelMan::IsTutorialLevel() && !KeptOnTutorialLevel(saveInterfaceIN)) return;
    if (sID != sObjectIDIN) {
        engine::Log::Warning("Save registry: the save id \"" + sObjectIDIN + "\" of " +
                             Describe(saveInterfaceIN) +
                             " is not a valid record name; it is registered as \"" + sID + "\"");
    }
    if (auto held = SaveablesByID.find(sID); held != SaveablesByID.end()) {
        const SaveableObject& entry = Saveables[held->second];
        if (entry.Alive()) {
            const bool same = entry.saveInterface == saveInterfaceIN;
            engine::Log::Error(
                "Save registry: the save id \"" + sID + "\" is already registered by " +
                Describe(entry.saveInterface) +
                (same ? " (the same object asked again)" : "; " + Describe(saveInterfaceIN) + " is refused"));
            return;
        }
        // The sweep removes entries and rebuilds SaveablesByID, so neither held nor entry may be
        // used after this call.
        DropDeadEntries();  // the id's holder is gone: the id is free again
    } else if (Saveables.size() >= 2 * m_LiveAfterDrop + 16) {
        // With 100 entries left after the last sweep the next one comes at 216, so the cost of
        // sweeping stays small for each registration, however many objects come and go.
        DropDeadEntries();  // now and then, so destroyed objects do not pile up between saves
    }
    SaveableObject entry;
    entry.sID = sID;
    entry.saveInterface = saveInterfaceIN;
    // An interface that is also an engine object brings its life handle, which lets the registry
    // notice that the object was destroyed without touching the pointer.
    if (auto* object = dynamic_cast<engine::Object*>(saveInterfaceIN)) entry.life = object->LifeHandle();
    // The present size is the index the entry gets from the push_back below, so the id has to be
    // added before it.
    SaveablesByID.emplace(sID, Saveables.size());
    Saveables.push_back(std::move(entry));
}

// Setting the count to 0 also brings the sweep threshold in Register back to 16 entries.
void SaveGame::Purge() {
    Saveables.clear();
    SaveablesByID.clear();
    m_LiveAfterDrop = 0;
}

// Keeps the order of the remaining entries, but removal shifts their positions, so the index has
// to be rebuilt at once.
void SaveGame::DropDeadEntries() {
    std::erase_if(Saveables, [](const SaveableObject& e) { return !e.Alive(); });
    IndexRegistry();
}

// Restores the rule that SaveablesByID maps each id to its entry's position in Saveables. Any code
// that removes or reorders entries must call this before the next lookup.
void SaveGame::IndexRegistry() {
    SaveablesByID.clear();
    for (size_t i = 0; i < Saveables.size(); ++i) SaveablesByID.emplace(Saveables[i].sID, i);
    m_LiveAfterDrop = Saveables.size();
}

// Runs at the start of each save and load. XML loading accepts records only in ascending registry
// order, so writing and reading must sort in the same way; another comparison here would make the
// XML reader pass over records of existing saves.
void SaveGame::SortRegistry() {
    std::erase_if(Saveables, [](const SaveableObject& e) { return !e.Alive(); });
    std::sort(Saveables.begin(), Saveables.end(), [](const SaveableObject& a, const SaveableObject& b) {
        return engine::CultureCompare(a.sID, b.sID) < 0;
    });
    IndexRegistry();
}

// Called by a record that cannot be written or read. Inside a pass the first message is kept and
// the save or load fails with it, while later ones are dropped because they often follow from the
// first.
void SaveGame::RecordFailed(std::string_view reason) {
    std::string message(reason);
    if (!s_CurrentRecord.empty()) message = "record \"" + s_CurrentRecord + "\": " + message;
    if (!s_InRecordPass) {
        engine::Log::Warning("Save record: " + message);
        return;
    }
    if (!s_RecordFailure) s_RecordFailure = std::move(message);
}

// Unlike RecordFailed this only logs: the record reports a problem and the save or load goes on.
void SaveGame::RecordError(std::string_view reason) {
    std::string message = "Save";
    if (!s_CurrentSource.empty()) message += " \"" + s_CurrentSource + "\"";
    if (!s_CurrentRecord.empty()) message += " record \"" + s_CurrentRecord + "\"";
    engine::Log::Error(message + ": " + std::string(reason));
}

// ---------------------------------------------------------------- requests

bool SaveGame::SAVE(RoutineManager::RoutineSubTypes eWhen) {
    // A waiting autosave does not block an explicit request, which replaces it. True means that
    // the request was accepted; whether the file was written is known only later, in FinishWrite.
    if (!m_saveEnabled || m_SaveState == SaveState::Save || m_SaveState == SaveState::Load) return false;
    m_SaveState = SaveState::Save;
    m_SavedInRoutine = eWhen;
    return true;
}

// Gives NoRoutine only for a player in solitary. During a lockdown the scheduled period counts
// instead of the current one, and a period that is still NoRoutine becomes LightsOut, so callers
// can tell solitary from having no routine.
RoutineManager::RoutineSubTypes SaveGame::PeriodToSaveIn() {
    if (const SolitaryManager* solitary = SolitaryManager::GetInstance();
        solitary && solitary->IsPlayerInSolitary())
        return SubTypes::NoRoutine;
    SubTypes period = RoutineManager::GetCurrentRoutinePeriod();
    if (RoutineManager::IsLockdownUnderWay()) period = RoutineManager::GetScheduledRoutinePeriod();
    return period == SubTypes::NoRoutine ? SubTypes::LightsOut : period;
}

// The load itself runs in Update. When the request is refused, the callback is neither kept nor
// called, so the caller must look at the result.
bool SaveGame::LOAD(FinishedCallback callback) {
    if (!m_saveEnabled || m_SaveState == SaveState::Save || m_SaveState == SaveState::Load) return false;
    m_FinishedCallback = std::move(callback);
    m_SaveState = SaveState::Load;
    return true;
}

// SaveAtRoutine compares these two values with the present day and period to avoid a second
// autosave in the same period.
void SaveGame::SetWhenLastSaveWas(int iDay, RoutineManager::RoutineSubTypes period) {
    m_LastSaveDay = iDay;
    m_LastSavePeriod = period;
}

std::string SaveGame::GetSaveDataAsString() const {
    return m_LevelData ? m_LevelData->OutputText(true) : "Empty:{}";
}

// Builds the text from the day and routine in the typed-text tree. Both must be present, since -1
// stands for missing; otherwise it is the morning text for day 1. A save from day 4 made in
// LightsOut gives the morning text with "4", one from another period the routine text.
std::string SaveGame::GetLoadingMessage() {
    int day = 1;
    std::string message;
    if (s_Instance && s_Instance->m_LevelData) {
        const int savedDay = s_Instance->m_LevelData->GetInt("WorldTime.Day", -1);
        const int routine = s_Instance->m_LevelData->GetInt("WorldTime.Routine", -1);
        if (savedDay != -1 && routine != -1) {
            day = savedDay;
            if (routine != static_cast<int>(SubTypes::LightsOut)) {
                message = ReplaceAll(
                    Localization::Get("Text.Load.Routine"), "$ROUTINE$",
                    Localization::Get(RoutineManager::GetSubRoutineString(static_cast<SubTypes>(routine))));
            }
        }
    }
    if (message.empty()) message = Localization::Get("Text.Load.Morning");
    return ReplaceAll(message, "$DAY$", IntToString(day));
}

// Without a label nothing happens, not even the switch. The new choice is stored in the profile,
// so later runs start with it.
void SaveGame::ToggleSaveSystem(engine::UILabel* label) {
    if (!label) return;
    m_SaveType = m_SaveType == SaveType::BasicJSon ? SaveType::Original : SaveType::BasicJSon;
    label->SetText(m_SaveType == SaveType::BasicJSon ? "Save System: New" : "Save System: Original");
    if (ExtendedSave* store = ExtendedSave::Instance()) {
        store->SetInt("SaveType", static_cast<int32_t>(m_SaveType));
        store->Save();
    }
}

void SaveGame::PlayerPrefsDeleteAll() {
    engine::PreferenceStore::DeleteAll();
}

void SaveGame::PrintPersistentDataPath() {
    engine::Log::Info("Persistent data path: " + PlatformDataPath::Path());
}

// ---------------------------------------------------------------- autosave

void SaveGame::SaveAtRoutine() {
    // Only the typed-text format autosaves; with the XML format the routine events have no effect.
    if (m_SaveType != SaveType::BasicJSon) return;
    const SubTypes period = RoutineManager::GetCurrentRoutinePeriod();
    // One save per period and day is enough, so an explicit save made earlier in this period also
    // counts. The same period on the next day passes this test.
    if (period == m_LastSavePeriod && m_LastSaveDay == WorldTime::day) return;
    for (size_t i = 0; i < m_SaveRoutines.size(); ++i) {
        if (m_SaveRoutines[i].m_When != period) continue;
        m_PendingSavePeriodIndex = static_cast<int>(i);
        AttemptSave();
        return;
    }
}

// An explicit request (Save or Load) is never replaced by an autosave attempt.
void SaveGame::AttemptSave() {
    const bool explicitRequest = m_SaveState == SaveState::Save || m_SaveState == SaveState::Load;
    // An index outside the slots means that no autosave is waiting. The state is cleared only when
    // it does not belong to an explicit request.
    if (m_PendingSavePeriodIndex < 0 || m_PendingSavePeriodIndex >= static_cast<int>(m_SaveRoutines.size())) {
        if (!explicitRequest) m_SaveState = SaveState::Inactive;
        m_PendingSavePeriodIndex = -1;
        return;
    }
    const SaveRoutine& slot = m_SaveRoutines[static_cast<size_t>(m_PendingSavePeriodIndex)];
    // The window excludes its end: with 30 minutes allowed, minute 29 still saves and minute 30
    // does not.
    if (RoutineManager::GetCurrentRoutinePeriod() == slot.m_When &&
        RoutineManager::HowManyMinutesAreWeIntoTheRoutine() < slot.m_WithinMinutes) {
        if (IsSafeToSave()) {
            if (m_saveEnabled && !explicitRequest) {
                // The slot index stays set, because SaveFile hands it to the pending write and
                // FinishWrite needs it to mark the autosave as done.
                m_SaveState = SaveState::Save;
                m_SavedInRoutine = slot.m_When;
            }
        } else if (!explicitRequest) {
            // The moment is unsuitable, so Update tries again each frame while the period and its
            // window last.
            m_SaveState = SaveState::PendingSave;
        }
        return;
    }
    // The period has changed or the window is over, so this autosave is given up until a routine
    // event names a slot again.
    if (!explicitRequest) m_SaveState = SaveState::Inactive;
    m_PendingSavePeriodIndex = -1;
}

// Used for autosaves only; SAVE does not ask it. It keeps them away from moments such as carrying,
// sleeping, being bound, using a door or missing roll call, which a loaded game would otherwise
// start in.
bool SaveGame::IsSafeToSave() const {
    if (const IllegalActivityMonitor* monitor = IllegalActivityMonitor::Find();
        monitor && monitor->HasPerformedIllegalActivity()) {
        return false;
    }
    const Player* player = Player::GetInstance();
    const Character* character = player ? player->character.Get() : nullptr;
    // Without a player character the personal tests are skipped, and only the illegal-activity and
    // lockdown tests decide.
    if (character) {
        if (character->isAsleep || character->isCarryingObject || character->isBound ||
            character->isKnockedOut || character->isStandingOnSomethingCount > 0) {
            return false;
        }
        if (character->isInteracting() || character->GetIsUsingDoor()) return false;
        if (RoutineManager::ActiveRoutineType() == RoutineManager::Routines::RollCall &&
            !player->WentToRollCall())
            return false;
        if (!player->AreWeInAppropriateRoutineLocation()) return false;
    }
    return RoutineManager::ActiveRoutineType() != RoutineManager::Routines::Lockdown;
}

// ---------------------------------------------------------------- frame steps

void SaveGame::RunLoad() {
    // A save still being written must reach the disk first, or the load could read the file from
    // before it.
    FinishWrite(true);
    std::string error;
    const bool ok = LoadFile(error);
    if (!ok) engine::Log::Error("The saved game could not be loaded: " + error);
    m_LoadedSave = m_LoadedSave || ok;
    // The callback is moved out before it is called, so it runs once. The state is still Load
    // until the end, so a SAVE or LOAD made from the callback or a listener is refused.
    FinishedCallback callback = std::move(m_FinishedCallback);
    m_FinishedCallback = nullptr;
    if (callback) callback(ok);
    m_LoadGameEvent.Raise();
    m_SaveState = SaveState::Inactive;
}

// The save being written: the file's bytes go to the device on a worker thread, while what the
// frame must do afterwards (the profile, the listeners) waits here for the outcome.
struct SaveGame::PendingWrite {
    std::future<std::string> error;  // empty on success
    SaveType type = SaveType::BasicJSon;
    std::string mapName;
    SubTypes period = SubTypes::LightsOut;
    int periodIndex = -1;  // the autosave slot it was made for, or -1
};

namespace {
// Writes the file durably (temporary file, flush, rename); the reason when it failed.
std::string WriteSaveFile(const std::string& path, const std::string& bytes) {
    std::string error;
    // The folder comes first, as the file cannot be written without it. A step that fails without
    // giving a reason still yields a message, because an empty result means success.
    if (engine::Files::CreateFolders(engine::Files::FolderOf(path), &error) &&
        engine::Files::WriteText(path, bytes, &error))
        return {};
    return error.empty() ? "\"" + path + "\" was not written" : error;
}
}  // namespace

// Makes the text on the calling thread and starts the file write. True means that the write was
// started; FinishWrite reports a write that fails. On an earlier failure nothing is written and
// the file on disk stays as it was.
bool SaveGame::SaveFile() {
    // Cleared before the work, so a save that fails is not tried again each frame.
    m_SaveState = SaveState::Inactive;
    // One write at a time, in the order the saves were made.
    FinishWrite(true);
    const bool typed = m_SaveType == SaveType::BasicJSon;
    const std::string mapName = CurrentMapName();
    // The tree of the last typed-text save is replaced; it is freed off the frame too.
    std::unique_ptr<BasicJSon> retired = typed ? std::move(m_LevelData) : nullptr;
    std::string text;
    std::string error;
    // The records touch game objects, so they run here. The worker gets only the finished bytes
    // and the old tree, which nothing else holds any more.
    bool ok = WriteSaveText(m_SaveType, text, error);
    if (ok && !WhyNoSaveFile(mapName).empty()) {
        ok = false;
        error = WhyNoSaveFile(mapName);
    }
    if (!ok) {
        engine::Log::Error("The game was not saved (the previous save is kept): " + error);
        return false;
    }
    const std::string path = typed ? FormatSaveName_BasicJSon(mapName) : FormatSaveName(mapName);
    std::string bytes;
    if (typed) {
        const std::vector<uint8_t> scrambled = ScrambleSaveText(text);
        bytes.assign(scrambled.begin(), scrambled.end());
    } else {
        bytes = std::move(text);
    }
    auto write = std::make_unique<PendingWrite>();
    write->type = m_SaveType;
    write->mapName = mapName;
    // Copied now, because the registry's own period may change before FinishWrite passes it to the
    // listeners.
    write->period = m_SavedInRoutine;
    write->periodIndex = m_PendingSavePeriodIndex;
    // Shared instead of moved into the task, so the catch below still has the bytes when no thread
    // could be started.
    auto data = std::make_shared<const std::string>(std::move(bytes));
    try {
        write->error = std::async(std::launch::async, [path, data, tree = std::move(retired)]() mutable {
            tree.reset();
            return WriteSaveFile(path, *data);
        });
    } catch (const std::system_error&) {
        // No thread to be had: the write is made here.
        std::promise<std::string> now;
        now.set_value(WriteSaveFile(path, *data));
        write->error = now.get_future();
    }
    m_PendingWrite = std::move(write);
    // In a headless run the outcome is collected at the end of the same frame, so it does not
    // depend on how fast the worker is.
    if (m_WriteEndsInItsFrame) StartCoroutine(FinishWriteAtFrameEnd());
    return true;
}

engine::Routine SaveGame::FinishWriteAtFrameEnd() {
    co_await engine::WaitForEndOfFrame{};
    FinishWrite(true);
}

void SaveGame::WaitForPendingWrite() {
    FinishWrite(true);
}

// Collects the outcome of the write, if there is one. With wait false it looks without blocking
// and returns when the worker is still busy; with wait true it blocks until the file is done. The
// profile, the counters and the event change only after a successful write.
void SaveGame::FinishWrite(bool wait) {
    if (!m_PendingWrite) return;
    if (!wait && m_PendingWrite->error.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    // Taken out of the member first: a future gives its result once, and a listener that calls
    // WaitForPendingWrite must find nothing pending.
    const std::unique_ptr<PendingWrite> write = std::move(m_PendingWrite);
    if (const std::string error = write->error.get(); !error.empty()) {
        engine::Log::Error("The game was not saved (the previous save is kept): " + error);
        return;
    }
    // Only a typed-text save is one the title screen continues.
    if (write->type == SaveType::BasicJSon) WriteProfileAfterSave(write->mapName, write->type);
    if (write->periodIndex != -1) m_HasAutoSaved = true;
    // Cleared only when it still names this write's slot, so an autosave that came due in the
    // meantime is kept.
    if (m_PendingSavePeriodIndex == write->periodIndex) m_PendingSavePeriodIndex = -1;
    ++m_SavesWritten;
    m_SaveGameEvent.Raise(write->period);
}

bool SaveGame::LoadFile(std::string& error) {
    const std::string mapName = CurrentMapName();
    if (error = WhyNoSaveFile(mapName); !error.empty()) return false;
    if (m_SaveType == SaveType::Original) {
        const std::string path = FormatSaveName(mapName);
        std::string text;
        return engine::Files::ReadText(path, text, kMaxSaveFileBytes, &error) &&
               LoadXmlText(std::move(text), path, error);
    }
    const std::string path = FormatSaveName_BasicJSon(mapName);
    std::vector<uint8_t> bytes;
    if (!engine::Files::ReadBytes(path, bytes, kMaxSaveFileBytes, &error)) return false;
    // Set here for the messages of RecordError, since the typed-text loader is not given the path;
    // LoadXmlText sets its own.
    s_CurrentSource = path;
    const bool loaded = LoadBasicJSonText(UnscrambleSaveBytes(std::move(bytes)), error);
    s_CurrentSource.clear();
    if (!loaded) {
        error = "\"" + path + "\": " + error;
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- formats in memory

bool SaveGame::WriteSaveText(SaveType type, std::string& out, std::string& error) {
    // The records are written in sorted order, which LoadXmlText relies on when it reads them
    // back.
    SortRegistry();
    out.clear();
    const bool typed = type == SaveType::BasicJSon;
    std::unique_ptr<BasicJSon> root;
    std::unique_ptr<engine::XmlWriter> writer;
    if (typed) {
        m_LevelData.reset();
        BasicJSon::ResetErrorString();
        BasicJSon::SetErrorType(BasicJSon::NoError);
        root = std::make_unique<BasicJSon>(kRootName);
    } else {
        writer = std::make_unique<engine::XmlWriter>(true);
        writer->WriteDeclaration();
        writer->WriteComment(CommentSafe(CurrentMapName() + " save game in XML format"));
        writer->WriteStartElement(kXmlRootName);
    }
    int32_t version = static_cast<int32_t>(kCurrentSaveVersion);
    int32_t when = static_cast<int32_t>(m_SavedInRoutine);
    // In XML the header values are attributes of the root, so they have to be written before the
    // first record opens a child element.
    SaveArchive header = typed ? SaveArchive::Writing(*root) : SaveArchive::Writing(*writer);
    DescribeHeader(header, version, when);

    s_RecordFailure.reset();
    s_InRecordPass = true;
    for (const SaveableObject& entry : Saveables) {
        s_CurrentRecord = entry.sID;
        if (typed) {
            entry.saveInterface->Save_BasicJSon(*root);
            continue;
        }
        entry.saveInterface->Save(entry.sID, *writer);
        // Once the writer has refused something, more records would not help; ToString below fails
        // and its error is reported.
        if (!writer->IsOk()) break;
    }
    s_CurrentRecord.clear();
    s_InRecordPass = false;
    if (typed) m_LevelData = std::move(root);
    // In typed text the other records are still written after a failure, but the text is then
    // never made, so a save with one bad record does not replace the file.
    if (s_RecordFailure) {
        error = *std::exchange(s_RecordFailure, std::nullopt);
        return false;
    }
    if (typed) {
        // An error gathered in the tree leaves the text empty, and it is the empty text that makes
        // the save fail at the end of this branch.
        if (!BasicJSon::WasThereAnError()) out = m_LevelData->OutputText(true);
        if (out.empty()) error = "the save tree was refused: " + FirstLine(BasicJSon::GetErrorString());
        // A save the reader would refuse is not written: the previous one stays.
        if (out.size() > BasicJSon::kMaxTextBytes) {
            // The shift turns bytes into MiB: 1048576 >> 20 is 1.
            error = "the save would be larger than the " + std::to_string(BasicJSon::kMaxTextBytes >> 20) +
                    " MiB a typed text may hold";
            out.clear();
        }
        return !out.empty();
    }
    writer->WriteEndElement();
    writer->WriteEndDocument();
    if (!writer->ToString(out)) {
        error = "the XML document was refused: " + writer->GetError();
        out.clear();
        return false;
    }
    return true;
}

// Entry i of found belongs to entry i of Saveables, so the registry must not be sorted or swept
// between filling the vector and this call.
void SaveGame::ReportMissingRecords(const std::vector<bool>& found, const std::string& source) const {
    std::string missing;
    size_t count = 0;
    for (size_t i = 0; i < Saveables.size(); ++i) {
        if (found[i]) continue;
        ++count;
        // Only the first 20 names are listed while all are counted: with 23 missing records the
        // message says 23, names 20 and ends in "...".
        if (count <= 20) missing += (missing.empty() ? "" : ", ") + Saveables[i].sID;
    }
    if (count == 0) return;
    if (count > 20) missing += ", ...";
    engine::Log::Warning("The save " + source + " has no record for " + std::to_string(count) +
                         " registered object(s), which keep their state: " + missing);
}

bool SaveGame::LoadBasicJSonText(std::string_view text, std::string& error) {
    SortRegistry();
    // The old tree goes before the new text is parsed, so a refused save leaves no tree behind for
    // GetLoadingMessage.
    m_LevelData.reset();
    std::unique_ptr<BasicJSon> tree = BasicJSon::CreateFromText(text);
    if (BasicJSon::WasThereAnError()) {
        error = "the typed text does not read: " + BasicJSon::GetSourceError().ToString();
        return false;
    }
    if (!tree) {
        error = "it holds no save tree";
        return false;
    }
    if (!tree->IsNode() || tree->GetName() != kRootName) {
        error = "its root is \"" + tree->GetName() + "\", not a \"" + kRootName + "\" node";
        return false;
    }
    SubTypes savedIn = SubTypes::LightsOut;
    // The root and the version are tested before any object is touched, so a save refused up to
    // here needs no restoring.
    if (!ReadHeader(SaveArchive::Reading(*tree), savedIn, error)) return false;
    std::unique_ptr<Snapshot> snapshot = TakeSnapshot();
    // The snapshot comes before these two assignments, so it still holds the period from before
    // the load.
    m_LevelData = std::move(tree);
    m_SavedInRoutine = savedIn;

    std::vector<bool> found(Saveables.size(), false);
    s_RecordFailure.reset();
    s_InRecordPass = true;
    for (size_t i = 0; i < Saveables.size() && !s_RecordFailure; ++i) {
        s_CurrentRecord = Saveables[i].sID;
        // Noted only for the report at the end. Load_BasicJSon is called either way, so an object
        // without a record also takes part in the load.
        found[i] = m_LevelData->GetObject(Saveables[i].sID) != nullptr;
        Saveables[i].saveInterface->Load_BasicJSon(*m_LevelData);
    }
    s_CurrentRecord.clear();
    s_InRecordPass = false;
    if (s_RecordFailure) {
        error = *std::exchange(s_RecordFailure, std::nullopt) + "; every object was put back as it was";
        // The tree belongs to the save that failed, so it is dropped before the objects go back to
        // their old state.
        m_LevelData.reset();
        RestoreSnapshot(*snapshot);
        return false;
    }
    ReportMissingRecords(found, "\"" + CurrentMapName() + "\"");
    return true;
}

bool SaveGame::LoadXmlText(std::string text, const std::string& sourceName, std::string& error) {
    SortRegistry();
    engine::XmlReader reader;
    if (!reader.OpenString(std::move(text), sourceName)) {
        error = reader.GetError().ToString();
        return false;
    }
    std::unique_ptr<Snapshot> snapshot;
    std::vector<bool> found(Saveables.size(), false);
    size_t searchStart = 0;
    bool sawRoot = false;
    SubTypes xmlSavedIn = SubTypes::LightsOut;
    std::optional<std::string> failure;
    s_RecordFailure.reset();
    s_InRecordPass = true;
    s_CurrentSource = sourceName;
    while (!failure && reader.Read()) {
        // Each record's Load moves the same reader through its element, so this loop acts only on
        // the root at depth 0 and its direct children at depth 1.
        if (reader.NodeType() != engine::XmlNodeType::Element) continue;
        if (reader.Depth() == 0) {
            // The reader is lenient about several top-level elements; a save has exactly one.
            if (sawRoot) {
                failure = "a second top-level element <" + std::string(reader.Name()) + "> follows <" +
                          kXmlRootName + ">";
            } else if (reader.Name() != kXmlRootName) {
                failure =
                    "its root element is <" + std::string(reader.Name()) + ">, not <" + kXmlRootName + ">";
            }
            sawRoot = true;
            std::string why;
            // The archive refers to the temporary element, which lives until the whole expression
            // ends and so outlasts ReadHeader.
            if (!failure &&
                !ReadHeader(SaveArchive::Reading(SaveXmlElement::Attributes(reader)), xmlSavedIn, why))
                failure = why;
            continue;
        }
        if (reader.Depth() != 1) continue;
        // Records are taken in registry order: one before the last record read is passed over.
        const auto held = SaveablesByID.find(reader.Name());
        // With registry A, B, C, reading C sets searchStart to 3; a B found after it has index 1
        // and is skipped, as is a second C. Elements with unknown names are skipped too.
        if (held == SaveablesByID.end() || held->second < searchStart) continue;
        const size_t i = held->second;
        // Taken only when the first known record is about to be applied, so a save refused for its
        // root or version costs no snapshot. The period is set after it, for the snapshot must
        // hold the old one.
        if (!snapshot) {
            snapshot = TakeSnapshot();
            m_SavedInRoutine = xmlSavedIn;
        }
        s_CurrentRecord = Saveables[i].sID;
        found[i] = true;
        Saveables[i].saveInterface->Load(Saveables[i].sID, reader);
        searchStart = i + 1;
        // Checked after each record, so the loop ends with the first failure and no later record
        // is applied.
        if (s_RecordFailure) failure = *std::exchange(s_RecordFailure, std::nullopt);
    }
    s_CurrentRecord.clear();
    s_CurrentSource.clear();
    s_InRecordPass = false;
    if (!failure && !sawRoot) failure = "it holds no <" + std::string(kXmlRootName) + "> element";
    if (failure) {
        error = "\"" + sourceName + "\": " + *failure;
        // Without a snapshot no record was applied, so there is nothing to put back.
        if (snapshot) {
            RestoreSnapshot(*snapshot);
            error += "; every object was put back as it was";
        }
        return false;
    }
    // Covers a save with no known record, where the loop never set the period.
    m_SavedInRoutine = xmlSavedIn;
    // As in typed text, an object without a record hears that the load is over.
    for (size_t i = 0; i < Saveables.size(); ++i) {
        if (!found[i] && Saveables[i].Alive()) Saveables[i].saveInterface->RecordLoaded();
    }
    ReportMissingRecords(found, "\"" + sourceName + "\"");
    return true;
}

// Only typed-text saves take this step and its reverse below; the XML format is stored as plain
// text.
std::vector<uint8_t> SaveGame::ScrambleSaveText(std::string_view text) {
    return Encryption::EncryptData(text);
}

std::string SaveGame::UnscrambleSaveBytes(std::vector<uint8_t> bytes) {
    return Encryption::DecryptData(bytes);
}

// ---------------------------------------------------------------- files and names

std::string SaveGame::FormatSaveName(const std::string& sMapName) {
    // The map "Block A" gives "Block_ASave.xml" in the data folder.
    return PlatformDataPath::Path() + "/" + SanitiseName(sMapName) + "Save.xml";
}

std::string SaveGame::FormatSaveName_BasicJSon(const std::string& sMapName) {
    return PlatformDataPath::Path() + "/" + SanitiseName(sMapName) + "Save.bjsn";
}

std::string SaveGame::GetCurrentMapSaveFileName() {
    const std::string mapName = CurrentMapName();
    if (mapName.empty()) return {};
    // Without a registry the format is not known, and the XML name is returned.
    if (s_Instance && s_Instance->m_SaveType == SaveType::BasicJSon) return FormatSaveName_BasicJSon(mapName);
    return FormatSaveName(mapName);
}

bool SaveGame::SaveFileExists(const std::string& name) {
    return engine::Files::IsFile(name);
}

bool SaveGame::IsSaveFileValid(const std::string& /*name*/, const FinishedCallback& /*callback*/) {
    return true;
}

// Makes a text usable inside file names and XML names, one character at a time: "Cell 12/b"
// becomes "Cell_12_b". Each refused character gives one '_', and an empty text stays empty.
std::string SaveGame::SanitiseName(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            out += IsAsciiNameChar(b) ? static_cast<char>(b) : '_';
            ++i;
            continue;
        }
        const size_t start = i;
        const long cp = engine::DecodeUtf8(text, i);
        // A non-ASCII character stays when XML takes it inside a name.
        const std::string one(text.substr(start, i - start));
        // The leading "a" lets the character be tested as a later one of a name, since XML allows
        // some characters there that may not come first. Bytes that do not decode become '_'.
        if (cp >= 0 && engine::XmlWriter::IsValidName("a" + one)) {
            out += one;
        } else {
            out += '_';
        }
    }
    return out;
}

// A name that may not start as it does gets a '_' in front: "12cell" becomes "_12cell". An empty
// text stays empty, and Register refuses it.
std::string SaveGame::SanitiseSaveID(std::string_view text) {
    std::string out = SanitiseName(text);
    if (!out.empty() && !engine::XmlWriter::IsValidName(out)) out.insert(out.begin(), '_');
    return out;
}

// The floor keeps tiles apart around zero: -0.5 gives -1 and 0.5 gives 0, where a plain cast to
// int would give 0 for both.
std::string SaveGame::PlaceSaveID(std::string_view prefix, float x, float y) {
    return std::string(prefix) + "_" + std::to_string(static_cast<int>(std::floor(x))) + "_" +
           std::to_string(static_cast<int>(std::floor(y)));
}

// ---------------------------------------------------------------- text helpers

std::string SaveGame::IntToString(int32_t value) {
    return engine::XmlConvert::ToString(value);
}

// Text that is not a whole number gives the default, so a damaged value never stops the reader by
// itself.
int32_t SaveGame::StringToInt(std::string_view text, int32_t iDefault) {
    int32_t v = 0;
    return engine::XmlConvert::TryParse(text, v) ? v : iDefault;
}

// Takes a null pointer, so the result of an attribute lookup can be passed on directly when the
// attribute is missing.
int32_t SaveGame::StringToInt(const char* text, int32_t iDefault) {
    return text ? StringToInt(std::string_view(text), iDefault) : iDefault;
}

// Writes at most 7 significant digits, whatever the locale: 0.1 gives "0.1" and 16777216 gives
// "1.677722e+07". Large or finely divided values may therefore come back slightly changed.
std::string SaveGame::FloatToString(float value) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
    return std::string(buf, r.ptr);
}

float SaveGame::StringToFloat(std::string_view text, float fDefault) {
    float v = 0;
    return engine::XmlConvert::TryParse(text, v) ? v : fDefault;
}

float SaveGame::StringToFloat(const char* text, float fDefault) {
    return text ? StringToFloat(std::string_view(text), fDefault) : fDefault;
}

std::string SaveGame::BoolToString(bool value) {
    return value ? "True" : "False";
}

// Blanks around the word and letter case do not matter, but only the two words count: "1" or "yes"
// gives the default.
bool SaveGame::StringToBool(std::string_view text, bool bDefault) {
    text = engine::XmlConvert::Trim(text);
    if (engine::AsciiEqualsIgnoringCase(text, "true")) return true;
    if (engine::AsciiEqualsIgnoringCase(text, "false")) return false;
    return bDefault;
}

bool SaveGame::StringToBool(const char* text, bool bDefault) {
    return text ? StringToBool(std::string_view(text), bDefault) : bDefault;
}

bool SaveGame::IsStartingElement(const engine::XmlReader& reader, std::string_view sElementName) {
    return reader.NodeType() == engine::XmlNodeType::Element && reader.Name() == sElementName;
}

// An empty element has no end tag of its own, so it counts as an end here whatever its name is.
bool SaveGame::IsEndElement(const engine::XmlReader& reader, std::string_view sElementName) {
    return (reader.NodeType() == engine::XmlNodeType::EndElement && reader.Name() == sElementName) ||
           reader.IsEmptyElement();
}

// ---------------------------------------------------------------- scene data

namespace engine {

// Reads a slot from text such as "LightsOut 30": the period's name, a blank, then the minutes. The
// minutes may be left out, and the slot then keeps its default window.
bool FieldCodec<SaveGame::SaveRoutine>::Parse(std::string_view text, SaveGame::SaveRoutine& out,
                                              std::string* error) {
    text = XmlConvert::Trim(text);
    const size_t blank = text.find_first_of(" \t");
    const std::string_view name = text.substr(0, blank);
    const std::string_view minutes =
        blank == std::string_view::npos ? std::string_view() : XmlConvert::Trim(text.substr(blank));
    SaveGame::SaveRoutine value;
    if (!FieldCodec<RoutineManager::RoutineSubTypes>::Parse(name, value.m_When, error)) return false;
    if (!minutes.empty() && !XmlConvert::TryParse(minutes, value.m_WithinMinutes)) {
        return FailWith(error, detail::Quote(minutes) + " is not a whole number of minutes");
    }
    // Assigned only after both parts were read, so a bad text leaves the caller's value unchanged.
    out = value;
    return true;
}

// Writes the form that Parse reads, always with the minutes, so a slot that relied on the default
// window gets it written out.
std::string FieldCodec<SaveGame::SaveRoutine>::Format(const SaveGame::SaveRoutine& v) {
    return FieldCodec<RoutineManager::RoutineSubTypes>::Format(v.m_When) + " " +
           XmlConvert::ToString(v.m_WithinMinutes);
}

}  // namespace engine

// The save registry: every saveable object of the level, both save formats, the autosave at routine
// periods, and the text and XML helpers every save record uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"
#include "framework/BasicJSon.h"
#include "framework/Saveable.h"
#include "regime/RoutineManager.h"

namespace engine {
class UILabel;
}

// Told when a requested load has ended: true on success, false on failure.
using FinishedCallback = std::function<void(bool bLoadedSuccess)>;

// One per program: the first SaveGame created becomes the registry and survives scene loads; a
// later one (its scene entered again) stays inert with its scene.
//
// Each prison has one save file in the data folder, named after the map:
//   typed text (the default): <map>Save.bjsn, the tree "Prison" {SaveGameVersionNumber, SavingWhen,
//     records...} as one-line typed text, scrambled;
//   XML: <map>Save.xml, declaration, a comment, the root "Save" with SaveGameVersionNumber="1"
//     and one element per record, indented, not scrambled.
// Each record describes itself once for both formats (Saveable, SaveArchive). The version is the
// SaveVersion the save was written at; a load refuses a newer one (SaveVersion.h).
// Records are written and read in registry order (save ids sorted with engine::CultureCompare).
//
// Timing: SAVE (and a safe autosave) builds the save in this frame's LateUpdate and hands its
// bytes to a worker thread, which writes them atomically (a failed write keeps the previous file);
// the outcome is taken in the frame: the failure logged, or on success the profile updated and
// the listeners told. With m_WriteEndsInItsFrame (headless runs) that is at the end of the
// save's own frame, waiting for the write if need be, so runs stay repeatable; otherwise at the
// first Update that finds the write done. A later save, a load and destroying the registry
// (quitting) wait for a write still running. LOAD reads in the next Update of the registry. A load reads and
// parses the whole file before any record is applied; a file that cannot be read, unscrambled or parsed, or
// whose root is not the save's, changes nothing. A record that reports a failure while being applied
// (RecordFailed, an unknown ParseEnum name) stops the load and every registered object is put back as it was
// before the load, from a snapshot of their records taken just before the first record was applied. Either
// way the load is logged and reported failed through its FinishedCallback. A registered object without a
// record in the file keeps its state (one warning lists them); that is not a failure.
class SaveGame : public engine::Component {
public:
    enum class SaveType : int32_t {
        Original = 0,   // XML
        BasicJSon = 1,  // typed text
    };

    enum class SaveState : int32_t {
        Inactive = 0,
        Save = 1,         // write in this frame's late-frame phase
        Load = 2,         // read in the next frame phase
        PendingSave = 3,  // an autosave waits for a safe moment
    };

    // One autosave slot: a save for period m_When may be made up to m_WithinMinutes game minutes
    // after the period began. In scene data: "MorningRollCall 30".
    struct SaveRoutine {
        RoutineManager::RoutineSubTypes m_When = RoutineManager::RoutineSubTypes::MorningRollCall;
        int m_WithinMinutes = 30;
    };

    // One registry entry. Entries whose object has been destroyed are skipped and dropped.
    struct SaveableObject {
        std::string sID;
        Saveable* saveInterface = nullptr;
        std::shared_ptr<engine::detail::Liveness> life;  // null for objects that are no engine object

        bool Alive() const { return saveInterface && (!life || life->alive); }
        // "ID : <id> SaveInterface : <the object's address in upper-case hexadecimal>", for logs.
        std::string ToString() const;
    };

    // The registry; null before the first SaveGame is created and after it is destroyed.
    static SaveGame* Instance() { return s_Instance; }

    // Active format: BasicJSon at creation, then the profile's "SaveType" (or the run's format).
    SaveType m_SaveType = SaveType::BasicJSon;
    // Autosave slots (scene data); empty at creation.
    std::vector<SaveRoutine> m_SaveRoutines;
    SaveState m_SaveState = SaveState::Inactive;
    // The period the save being written was made in, or the last loaded save was made in;
    // LightsOut means a start-of-day save.
    RoutineManager::RoutineSubTypes m_SavedInRoutine = RoutineManager::RoutineSubTypes::LightsOut;
    // Saving and loading allowed.
    bool m_saveEnabled = true;
    // The outcome of a save's file write is taken at the end of its frame (waiting for it): the
    // application's headless setting at creation.
    bool m_WriteEndsInItsFrame = true;

    // Told the period of each save after it has been written (the HUD's save indicator).
    static engine::Event<RoutineManager::RoutineSubTypes> m_SaveGameEvent;
    // Told after each load, failed ones included.
    static engine::Event<> m_LoadGameEvent;

    // ---- Registry.
    // Adds an object under its id. The id is passed through SanitiseSaveID (a changed id is
    // logged); an empty id, or one that another live object already holds, is refused with a
    // logged error naming both objects. On the tutorial level only the player, guard and inmate
    // records are taken; others are ignored without a message.
    void Register(Saveable* saveInterfaceIN, const std::string& sObjectIDIN);
    // Empties the registry (at every level start).
    void Purge();
    // The registry in its current order (sorted before every save and load).
    const std::vector<SaveableObject>& GetSaveables() const { return Saveables; }

    // ---- Requests.
    // False when saving is disabled or a save or load is already requested; otherwise the save
    // is written in this frame's late-frame phase (an autosave waiting for a safe moment is
    // taken over).
    bool SAVE(RoutineManager::RoutineSubTypes eWhen);
    // The period a save made now belongs to: the active one; in a lockdown the period it
    // interrupted; during a stay in solitary none (NoRoutine: the game resumes as it stands, not
    // at the start of a day); LightsOut (a start-of-day save) before the first period.
    static RoutineManager::RoutineSubTypes PeriodToSaveIn();
    // False likewise; otherwise the load runs at the registry's next frame phase and callback is
    // told its outcome.
    bool LOAD(FinishedCallback callback);
    void SetSaveEnabled(bool bEnabled) { m_saveEnabled = bEnabled; }
    // Handler of the routine-period events: tries the autosave of the current period (typed text
    // only, at most one per period and day, only within its slot's window, only when safe).
    void SaveAtRoutine();
    // The autosave safety test: no offence on record, the player neither asleep, carrying, bound,
    // knocked out, standing on something, interacting nor using a door, at roll call during roll
    // call, in the place of the active routine, and no lockdown.
    bool IsSafeToSave() const;
    // The world clock's record reports the day and period of the save being written or read.
    void SetWhenLastSaveWas(int iDay, RoutineManager::RoutineSubTypes period);

    bool IsSaving() const { return m_SaveState == SaveState::Save; }
    // A save's file is still being written.
    bool IsWritePending() const { return m_PendingWrite != nullptr; }
    // Waits for that write and takes its outcome (as described above).
    void WaitForPendingWrite();
    bool IsLoading() const { return m_SaveState == SaveState::Load; }
    bool IsNewSaveSystem() const { return m_SaveType == SaveType::BasicJSon; }
    bool IsFromBegining() const { return m_SavedInRoutine == RoutineManager::RoutineSubTypes::LightsOut; }
    bool IsFromRoutine() const { return !IsFromBegining(); }
    RoutineManager::RoutineSubTypes GetRoutineToLoadIn() const { return m_SavedInRoutine; }
    // An autosave has been written since the registry was created.
    bool HasAutoSaved() const { return m_HasAutoSaved; }
    int GetLastSaveDay() const { return m_LastSaveDay; }
    RoutineManager::RoutineSubTypes GetLastSavePeriod() const { return m_LastSavePeriod; }

    // Saves whose file was written, and whether a load has succeeded, since the registry was created.
    int GetSavesWritten() const { return m_SavesWritten; }
    bool HasLoadedSave() const { return m_LoadedSave; }

    // A format for this run only (the runner's --save-format): it replaces the profile's at every
    // registry and is never stored; none gives the profile's back.
    static void SetRunSaveType(std::optional<SaveType> type) { s_RunSaveType = type; }

    // The level was entered by continuing the last game from the title screen.
    static void SetAutoLoaded(bool autoLoaded) { c_AutoLoaded = autoLoaded; }
    static bool GetAutoLoaded() { return c_AutoLoaded; }

    // The typed text of the tree last written or read, or "Empty:{}" (debug).
    std::string GetSaveDataAsString() const;
    // The message shown before a saved game is reloaded: "Text.Load.Routine" (with $ROUTINE$ the
    // period's clock text) for a save made in a routine period, else "Text.Load.Morning"; $DAY$
    // is the saved day, 1 when no typed-text save was written or read in this run.
    static std::string GetLoadingMessage();

    // ---- Debug controls.
    // Switches between the two formats, shows "Save System: New" or "Save System: Original" on the
    // label, stores the format under the profile key "SaveType" and writes the profile. Nothing
    // without a label.
    void ToggleSaveSystem(engine::UILabel* label);
    void TestSAVE_Begining() { SAVE(RoutineManager::RoutineSubTypes::LightsOut); }
    void TestSAVE_Routine() { SAVE(RoutineManager::RoutineSubTypes::MorningRollCall); }
    static void PlayerPrefsDeleteAll();
    static void PrintPersistentDataPath();

    // ---- Files. Map names become file names through SanitiseName.
    // A save file larger than this (either format) is refused before it is read.
    static constexpr size_t kMaxSaveFileBytes = size_t{64} << 20;
    static std::string FormatSaveName(const std::string& sMapName);
    static std::string FormatSaveName_BasicJSon(const std::string& sMapName);
    // The current map's save path in the active format (typed text when the registry exists and
    // uses it, else XML); "" when no map is selected.
    static std::string GetCurrentMapSaveFileName();
    static bool SaveFileExists(const std::string& name);
    // Always true; the callback is not called.
    static bool IsSaveFileValid(const std::string& name, const FinishedCallback& callback);

    // ---- Names from outside text (map names, object names, ids from map files).
    // Every blank, and every character that cannot stand in an XML name or a typed-text name
    // (anything but letters, digits, "_", "-" and the non-ASCII name characters), becomes "_":
    // "Center Perks" -> "Center_Perks", "a.b/c" -> "a_b_c". Used for save file names.
    static std::string SanitiseName(std::string_view text);
    // SanitiseName, then "_" in front when the result would not start an XML name (a digit or
    // "-" first). Empty stays empty. Every save id goes through it.
    static std::string SanitiseSaveID(std::string_view text);
    // "PREFIX_X_Y" with the whole tile coordinates of the position (rounded down): the id of the
    // record of something that stays where the map put it.
    static std::string PlaceSaveID(std::string_view prefix, float x, float y);

    // ---- Text helpers of the records, in the invariant C locale whatever the process locale.
    static std::string IntToString(int32_t value);
    // iDefault when the text is missing (null) or is not a whole decimal int (blanks around and a
    // sign allowed).
    static int32_t StringToInt(std::string_view text, int32_t iDefault);
    static int32_t StringToInt(const char* text, int32_t iDefault);
    // General decimal text with at most 7 significant digits ("0.1", "1234567", "1.234568e+07").
    static std::string FloatToString(float value);
    // fDefault when the text is missing or not a number.
    static float StringToFloat(std::string_view text, float fDefault);
    static float StringToFloat(const char* text, float fDefault);
    // "True" or "False".
    static std::string BoolToString(bool value);
    // "true" and "false" in any letter case, blanks around allowed; bDefault otherwise.
    static bool StringToBool(std::string_view text, bool bDefault);
    static bool StringToBool(const char* text, bool bDefault);
    // The value of T whose name (from ENGINE_ENUM_NAMES) equals the text ignoring ASCII letter
    // case. An unknown name (or null) gives none and fails the record being loaded (RecordFailed).
    template <class T>
    requires std::is_enum_v<T>
    static std::optional<T> ParseEnum(std::string_view value);
    template <class T>
    requires std::is_enum_v<T>
    static std::optional<T> ParseEnum(const char* value) {
        if (value) return ParseEnum<T>(std::string_view(value));
        RecordFailed("a missing value is not a value of " + EnumNamesOf<T>().TypeName());
        return std::nullopt;
    }
    // The reader stands on a start element with that name.
    static bool IsStartingElement(const engine::XmlReader& reader, std::string_view sElementName);
    // The reader stands on an end element with that name, or on any empty element of any name.
    static bool IsEndElement(const engine::XmlReader& reader, std::string_view sElementName);

    // A record reports a value it cannot accept while it is saved or loaded; the save or load in
    // progress then fails (the first reason is kept). Outside a save or load it is only logged.
    static void RecordFailed(std::string_view reason);
    // A record met a value it cannot use and kept a safe one instead: logged as an error naming
    // the file and the record being loaded; the load goes on.
    static void RecordError(std::string_view reason);
    // The records are being written only to keep the state in case a load fails: a record's
    // writer changes nothing then.
    static bool IsTakingSnapshot() { return s_TakingSnapshot; }

    // ---- The save and load steps over data in memory; the frame-phase steps run these on the
    // current map's file. Each sorts the registry first. False with the reason.
    // Builds the save's text in that format: the XML document, or the one-line typed text of the
    // tree (kept as the tree of the last save).
    bool WriteSaveText(SaveType type, std::string& out, std::string& error);
    // Parses the text and applies it to the registered objects, as described above; a save of a
    // newer version is refused before anything changes.
    bool LoadBasicJSonText(std::string_view text, std::string& error);
    bool LoadXmlText(std::string text, const std::string& sourceName, std::string& error);
    // Typed-text save bytes: scrambled UTF-8 of the typed text, and back.
    static std::vector<uint8_t> ScrambleSaveText(std::string_view text);
    static std::string UnscrambleSaveBytes(std::vector<uint8_t> bytes);

    // Scene data: "m_SaveRoutines".
    static void DescribeFields(engine::FieldTable<SaveGame>& f);

    SaveGame();
    ~SaveGame() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Snapshot;
    struct PendingWrite;

    void LinkToWorldEvents();
    void AttemptSave();
    // The frame-phase load and the late-frame save of the active format.
    void RunLoad();
    // Builds the save and starts its write; false (logged) when there is nothing to write.
    bool SaveFile();
    // Takes the outcome of the running write; without wait only when it has ended.
    void FinishWrite(bool wait);
    engine::Routine FinishWriteAtFrameEnd();
    bool LoadFile(std::string& error);
    // Drops dead entries and sorts the rest by id.
    void SortRegistry();
    void DropDeadEntries();
    // Rebuilds SaveablesByID after the registry changed order.
    void IndexRegistry();
    std::unique_ptr<Snapshot> TakeSnapshot();
    void RestoreSnapshot(Snapshot& snapshot);
    void ReportMissingRecords(const std::vector<bool>& found, const std::string& source) const;
    void ReadProfileSaveType();
    static std::string Describe(const Saveable* saveable);
    template <class T>
    static const engine::EnumNames& EnumNamesOf();

    static SaveGame* s_Instance;
    static bool c_AutoLoaded;
    // Failure reported by a record during the current save or load.
    static bool s_InRecordPass;
    static std::optional<std::string> s_RecordFailure;
    static std::string s_CurrentRecord;
    static std::string s_CurrentSource;
    static bool s_TakingSnapshot;
    static std::optional<SaveType> s_RunSaveType;

    bool m_LinkedToAIWorldEvents = false;
    engine::Ref<engine::Component> m_LinkedBus;
    std::vector<SaveableObject> Saveables;
    // Position of each id in Saveables, dead entries included.
    struct IdHash {
        using is_transparent = void;
        size_t operator()(std::string_view id) const { return std::hash<std::string_view>{}(id); }
    };
    std::unordered_map<std::string, size_t, IdHash, std::equal_to<>> SaveablesByID;
    size_t m_LiveAfterDrop = 0;  // entries left by the last drop of dead ones
    std::unique_ptr<BasicJSon> m_LevelData;
    std::unique_ptr<PendingWrite> m_PendingWrite;
    int m_LastSaveDay = 0;
    RoutineManager::RoutineSubTypes m_LastSavePeriod = RoutineManager::RoutineSubTypes::NoRoutine;
    int m_PendingSavePeriodIndex = -1;
    FinishedCallback m_FinishedCallback;
    bool m_HasAutoSaved = false;
    int m_SavesWritten = 0;
    bool m_LoadedSave = false;
    // The profile store waited on for the stored format, and the handler added to it.
    engine::Ref<engine::Component> m_ProfileStore;
    uint64_t m_ProfileLoadedKey = 0;
};

template <class T>
const engine::EnumNames& SaveGame::EnumNamesOf() {
    static_assert(
        requires { EngineEnumNames(static_cast<T*>(nullptr)); },
        "ParseEnum needs the enum's names (ENGINE_ENUM_NAMES)");
    return EngineEnumNames(static_cast<T*>(nullptr));
}

template <class T>
requires std::is_enum_v<T> std::optional<T> SaveGame::ParseEnum(std::string_view value) {
    const engine::EnumNames& names = EnumNamesOf<T>();
    long long v = 0;
    if (names.ValueOfIgnoringCase(value, v)) return static_cast<T>(v);
    RecordFailed("\"" + std::string(value) + "\" is not a value of " + names.TypeName());
    return std::nullopt;
}

namespace engine {
// Autosave slots in scene data: the period's name and the window in game minutes,
// "MorningRollCall 30"; the minutes may be left out (30).
template <>
struct FieldCodec<SaveGame::SaveRoutine> {
    static constexpr FieldKind kKind = FieldKind::Value;
    static std::string TypeName() { return "SaveRoutine"; }
    static bool Parse(std::string_view text, SaveGame::SaveRoutine& out, std::string* error = nullptr);
    static std::string Format(const SaveGame::SaveRoutine& v);
};
}  // namespace engine

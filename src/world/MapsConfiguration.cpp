// Map list: instance, selection, unlock progress, extra maps and map-level properties.
#include "world/MapsConfiguration.h"

#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/xml/XmlDocument.h"
#include "framework/Encryption.h"
#include "framework/ExtendedSave.h"
#include "platform/DLCManager.h"
#include "world/Pellan/PropertyCollection.h"

// Keeps one map list for the run and answers questions about the map that LevelIndex selects.
// GetInstance finds or makes the list, SetLevelToLoad picks a map and decides whether its assets
// come from a content bundle, and the getters then read that selection. The profile holds
// completion bits, not unlock flags: SetLevelComplete writes a bit, and RefreshUnlockedStatus
// works the flags out from the bits again. A built-in map's index is also the position of its bit,
// so reordering those maps would reassign saved progress.
MapsConfiguration* MapsConfiguration::m_Instance = nullptr;
bool MapsConfiguration::bLoadMapBundle = false;

// ---------------------------------------------------------------- instance

void MapsConfiguration::Awake() {
    // The first list to wake stays the instance; a later one refreshes its own maps but does not
    // take over.
    if (!m_Instance) m_Instance = this;
    RefreshUnlockedStatus();
}

void MapsConfiguration::OnDestroy() {
    if (m_Instance == this) m_Instance = nullptr;
}

MapsConfiguration* MapsConfiguration::GetInstance() {
    if (m_Instance) return m_Instance;
    if (!engine::Application::CurrentOrNull()) {
        engine::Log::Error("MapsConfiguration: no application is running");
        return nullptr;
    }
    if (MapsConfiguration* found = engine::FindObjectOfType<MapsConfiguration>(true)) {
        m_Instance = found;
        return m_Instance;
    }
    const engine::Template* t = engine::Resources::Load<engine::Template>(kTemplatePath);
    engine::GameObject* go = t ? engine::Instantiate(t) : nullptr;
    MapsConfiguration* made = go ? go->GetComponent<MapsConfiguration>() : nullptr;
    if (!made) {
        engine::Log::Error(std::string("MapsConfiguration: the template \"") + kTemplatePath +
                           "\" holds no map list");
        // An object made from a template without this component is removed again, or each further
        // call would leave another one behind.
        if (go) engine::DestroyImmediate(go);
        return nullptr;
    }
    engine::Application::Current().DontDestroyOnLoad(go);
    m_Instance = made;
    // Runs only for a list made here, and after m_Instance is set, so a GetInstance call during
    // discovery would return this list instead of making a second one.
    if (DLCManager* dlc = DLCManager::GetInstance()) dlc->DiscoverDLC(nullptr);
    return m_Instance;
}

// ---------------------------------------------------------------- selection

bool MapsConfiguration::CurrentMapHasTutorial() {
    MapsConfiguration* maps = m_Instance;
    MapData* map = maps ? maps->GetCurrentMapInfo() : nullptr;
    return map && map->TutorialMapID >= 0;
}

// Reads m_Instance directly, so asking for a bundle never creates the map list.
ContentBundle* MapsConfiguration::GetCurrentAssetBundle() {
    if (!bLoadMapBundle || !m_Instance) return nullptr;
    MapData* map = m_Instance->GetCurrentMapInfo();
    DLCManager* dlc = DLCManager::GetInstance();
    return map && dlc ? dlc->GetDLCAssetBundle(map->dlcId) : nullptr;
}

std::string_view MapsConfiguration::StripLeadingSlashes(std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    return path;
}

MapData* MapsConfiguration::GetCurrentMapInfo() {
    if (LevelIndex < 0 || LevelIndex >= static_cast<int>(MapsInfo.size())) return nullptr;
    return &MapsInfo[static_cast<size_t>(LevelIndex)];
}

MapData* MapsConfiguration::CurrentMapData() {
    MapsConfiguration* maps = GetInstance();
    return maps ? maps->GetCurrentMapInfo() : nullptr;
}

MapData* MapsConfiguration::GetMapInfo(int mapID) {
    for (MapData& m : MapsInfo) {
        if (m.MapID == mapID) return &m;
    }
    return nullptr;
}

int MapsConfiguration::GetCurrentMapID() {
    MapData* map = GetCurrentMapInfo();
    return map ? map->MapID : -1;
}

std::string MapsConfiguration::GetCurrentMapIDString() {
    MapData* map = GetCurrentMapInfo();
    return map ? map->sMapIDString : std::string();
}

bool MapsConfiguration::GetCurrentMapParticalsEnabled() {
    MapData* map = GetCurrentMapInfo();
    return map && map->m_enableParticals;
}

void MapsConfiguration::SetCurrentMapIsCustomisable(bool value) {
    if (MapData* map = GetCurrentMapInfo()) map->IsCustomisable = value;
}

bool MapsConfiguration::SetLevelToLoad(int index) {
    if (index < 0 || index >= static_cast<int>(MapsInfo.size())) return false;
    const MapData& map = MapsInfo[static_cast<size_t>(index)];
    if (!map.IsUnlocked && !map.IsTutorial) return false;
    if (!map.HasMapFile()) {
        engine::Log::Warning("map \"" + map.MapName + "\" has no map file yet; it cannot be started");
        return false;
    }
    // Nothing is changed before this point, so a refused index keeps both the old selection and
    // its bundle flag.
    LevelIndex = index;
    DLCManager* dlc = DLCManager::GetInstance();
    // A map with dlcId 0 has no bundle. When a bundle is named but not available the flag becomes
    // false, and Load then looks in the game's resources.
    bLoadMapBundle = map.dlcId != 0 && dlc && dlc->GetDLCAssetBundle(map.dlcId);
    return true;
}

void MapsConfiguration::NewGame() {
    if (MapData* map = GetCurrentMapInfo()) map->WardenName.clear();
}

// ---------------------------------------------------------------- progress

std::vector<bool> MapsConfiguration::GetProgressBitArray() {
    const std::vector<bool> none(kBuiltInMaps, false);
    ExtendedSave* store = ExtendedSave::Instance();
    return store ? store->GetBitArray(kLevelsCompletedKey, none) : none;
}

std::vector<bool> MapsConfiguration::GetMapUnlockedStates() {
    std::vector<bool> out;
    out.reserve(MapsInfo.size());
    for (const MapData& m : MapsInfo) out.push_back(m.IsUnlocked);
    return out;
}

void MapsConfiguration::RefreshUnlockedStatus() {
    // Without a store the flags keep their present values.
    if (!ExtendedSave::Instance()) return;
    const std::vector<bool> bits = GetProgressBitArray();
    // A saved array shorter than the list reads as clear bits past its end.
    auto bit = [&](size_t i) { return i < bits.size() && bits[i]; };
    const size_t builtIn = std::min<size_t>(kBuiltInMaps, MapsInfo.size());
    // With only bit 2 set, maps 2 and 3 open here, map 0 opens by the next line, and the other
    // built-in maps stay locked unless they are tutorials. The i > 0 test keeps i - 1 from
    // wrapping round for map 0.
    for (size_t i = 0; i < builtIn; ++i) MapsInfo[i].IsUnlocked = bit(i) || (i > 0 && bit(i - 1));
    if (!MapsInfo.empty()) MapsInfo[0].IsUnlocked = true;
    for (size_t i = 0; i < builtIn; ++i) {
        if (MapsInfo[i].IsTutorial) MapsInfo[i].IsUnlocked = true;
    }
}

void MapsConfiguration::SetLevelComplete(int mapID) {
    size_t index = 0;
    while (index < MapsInfo.size() && MapsInfo[index].MapID != mapID) ++index;
    if (index == MapsInfo.size()) return;
    // Progress of a map with a dlcId goes to the DLC manager, so no bit is written for it here.
    if (const int dlcId = MapsInfo[index].dlcId; dlcId != 0) {
        if (DLCManager* dlc = DLCManager::GetInstance()) dlc->CompleteDLCMap(dlcId);
        return;
    }
    // The flags are brought in line with the profile before the snapshot, so the comparison below
    // sees only what this completion opens. With bits 0 and 1 set, maps 0 to 2 are open;
    // completing index 2 sets bit 2, map 3 opens if it was still locked, and 3 is stored as the
    // newly unlocked map.
    RefreshUnlockedStatus();
    const std::vector<bool> before = GetMapUnlockedStates();
    std::vector<bool> bits = GetProgressBitArray();
    // A shorter saved array is grown so that the bit has a place; the added bits start clear.
    if (bits.size() <= index) bits.resize(index + 1, false);
    if (bits[index]) return;  // completed before: nothing changes
    bits[index] = true;
    if (ExtendedSave* store = ExtendedSave::Instance()) store->SetBitArray(kLevelsCompletedKey, bits);
    RefreshUnlockedStatus();
    const std::vector<bool> after = GetMapUnlockedStates();
    // Only the lowest newly opened index is stored. Completing the last built-in map when it is
    // already open unlocks nothing, and the stored index stays as it was.
    for (size_t i = 0; i < std::min(before.size(), after.size()); ++i) {
        if (after[i] && !before[i]) {
            SetNewlyUnlockedMap(static_cast<int>(i));
            return;
        }
    }
}

void MapsConfiguration::SetNewlyUnlockedMap(int index) {
    if (ExtendedSave* store = ExtendedSave::Instance()) store->SetInt(kNewlyUnlockedMapKey, index);
}

int MapsConfiguration::GetNewlyUnlockedMap() {
    ExtendedSave* store = ExtendedSave::Instance();
    return store ? store->GetInt(kNewlyUnlockedMapKey, -1) : -1;
}

void MapsConfiguration::ClearNewlyUnlockedMap() {
    SetNewlyUnlockedMap(-1);
}

// ---------------------------------------------------------------- extra maps

bool MapsConfiguration::AddMapData(const MapData& data) {
    // Replacing in place keeps the map's index, so LevelIndex still selects the same entry.
    if (MapData* existing = GetMapInfo(data.MapID)) {
        *existing = data;
        return false;
    }
    MapsInfo.push_back(data);
    return true;
}

bool MapsConfiguration::RemoveMapData(int mapId) {
    for (auto it = MapsInfo.begin(); it != MapsInfo.end(); ++it) {
        if (it->MapID == mapId) {
            MapsInfo.erase(it);
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- map properties

bool MapsConfiguration::TryGetProperty(std::string_view name, Pellan::Property& property) {
    // Cleared first, so each false return below leaves an empty property and not the caller's old
    // value.
    property = Pellan::Property{};
    MapData* map = GetCurrentMapInfo();
    if (!map || !map->MapTMXFile) return false;
    std::string text = map->MapTMXFile->GetText();
    // Scrambled text has to be restored before the XML parser sees it; plain text skips this step.
    if (Encryption::IsDataEncrypted(text)) text = Encryption::XOR(text);
    engine::XmlDocument doc;
    if (engine::SourceError xmlError;
        !doc.LoadString(std::move(text), map->MapTMXFile->GetResourcePath(), xmlError))
        return false;
    std::string error;
    pugi::xml_node properties = doc.DocumentElement().child("properties");
    if (!properties) return false;
    Pellan::PropertyCollection collection;
    if (!collection.Read(properties, error)) {
        engine::Log::Error("map \"" + map->MapName + "\": " + error);
        return false;
    }
    // Both sides lower-cased, so a name written with capitals in the map is found too.
    if (const Pellan::Property* found = collection.FindIgnoringCase(name)) {
        // Copied out because found points into collection, which is destroyed when this call
        // returns.
        property = *found;
        return true;
    }
    return false;
}

void MapsConfiguration::DescribeFields(engine::FieldTable<MapsConfiguration>& f) {
    ENGINE_FIELD(f, MapsInfo);
    ENGINE_FIELD(f, LevelIndex);
}

ENGINE_REGISTER_COMPONENT(MapsConfiguration)

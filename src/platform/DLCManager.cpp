// Extra-prison registry: discovery, delivered sets, flags, announcements, pictures.
#include "platform/DLCManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Application.h"
#include "engine/core/AsciiCase.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIRoot.h"
#include "framework/BasicJSonUtf16.h"
#include "framework/ExtendedSave.h"
#include "framework/Localization.h"
#include "frontend/TitleScreen.h"
#include "input_ui/UIPanelManager.h"
#include "platform/DLCConfig.h"
#include "platform/DLCImageFetch.h"
#include "platform/DLCUpSellPanel.h"
#include "world/MapsConfiguration.h"

// Keeps content sets under a hashed id and feeds their maps into the shared MapsConfiguration.
// DiscoverDLC registers the built-in list first; a platform discovery, when set, adds its items a
// frame later through OnDiscoverDLCComplete and ParseDLC. CheckForNewDLC comes after both, since
// it pairs panels with sets by the mapID that registration fills in. Pictures come separately,
// through a routine started by GetImage that ends in OnImage. Records live by value in one vector,
// so a pointer to one does not outlast the next registration.
DLCManager* DLCManager::m_theInstance = nullptr;
DLCManager::PlatformDiscovery DLCManager::ms_platformDiscovery;
std::shared_ptr<DLCImageFetch> DLCManager::ms_imageFetch;

namespace {
constexpr const char* kLog = "DLCManager";

// The component of that type on the template's root object, as the file sets it; null for none.
template <class T>
T* TemplateComponent(const engine::Template* t) {
    // Nothing is instantiated: the result is the template's own prototype, borrowed from it. Only
    // the first root is searched, and the first component that casts to T wins.
    if (!t || t->GetTree().roots.empty()) return nullptr;
    const auto& root = t->GetTree().nodes[static_cast<size_t>(t->GetTree().roots.front())];
    for (const auto& spec : root.components) {
        if (auto* c = dynamic_cast<T*>(spec.prototype.get())) return c;
    }
    return nullptr;
}

std::string FirstLine(const std::string& text) {
    // Cutting at either character leaves no stray "\r" from Windows line ends: "One\r\nTwo" gives
    // "One".
    const size_t end = text.find_first_of("\r\n");
    return end == std::string::npos ? text : text.substr(0, end);
}

void LogMissingConfig(const std::string& name) {
    engine::Log::Error(
        "Unable to get DLC Config script from the DLCConfig game object for the " + name + " dlc.", kLog);
}
}  // namespace

void DLCItem::Save() const {
    if (ExtendedSave* store = ExtendedSave::Instance()) store->SaveDLCItem(*this);
}

void DLCManager::DLCNames::DescribeFields(engine::FieldTable<DLCNames>& f) {
    ENGINE_FIELD(f, DLC_DirectoryName);
    ENGINE_FIELD(f, ConfigPrefab);
    ENGINE_FIELD(f, includedNoDownload);
}

void DLCManager::DLCUpsell::DescribeFields(engine::FieldTable<DLCUpsell>& f) {
    ENGINE_FIELD(f, mapId);
    ENGINE_FIELD(f, map_upsell_panel);
}

void DLCManager::DescribeFields(engine::FieldTable<DLCManager>& f) {
    ENGINE_FIELD(f, m_Mobile_DLCNames);
    ENGINE_FIELD(f, DLCUpSellPanels);
    ENGINE_FIELD(f, m_uninstalled_dlc_texture);
}

int32_t DLCManager::KeyOf(std::string_view productId) {
    // Case is folded before hashing, so "DLCID-0" and "dlcid-0" share one key. A key hashed
    // without the fold would miss the set.
    return BasicJSonUtf16::Hash(engine::AsciiLower(productId));
}

bool DLCManager::IsValidProductId(std::string_view id, std::string* why) {
    const bool shape =
        !id.empty() && id.size() <= kMaxProductIdLength && std::all_of(id.begin(), id.end(), [](char c) {
            // Upper-case letters fail here, which is why ParseDLC lower-cases the id before it
            // asks.
            return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
        });
    if (!shape && why) *why = "a product id is 1 to 64 lower-case letters, digits, \".\", \"-\" or \"_\"";
    return shape;
}

bool DLCManager::IsValidName(std::string_view name, std::string* why) {
    const bool shape = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        // std::isalnum is undefined for negative values, which a plain char outside ASCII can
        // have, so the cast must come first. No dot or slash passes, so the name stays a single
        // part of the config path.
        const auto u = static_cast<unsigned char>(c);
        return std::isalnum(u) || c == '_' || c == '-';
    });
    if (!shape && why) *why = "a name is letters, digits, \"_\" or \"-\"";
    return shape;
}

void DLCManager::SetPlatformDiscovery(PlatformDiscovery discovery) {
    ms_platformDiscovery = std::move(discovery);
}

void DLCManager::SetImageFetch(std::shared_ptr<DLCImageFetch> fetch) {
    ms_imageFetch = std::move(fetch);
}

void DLCManager::Awake() {
    if (m_theInstance) {
        // The idle mark makes DiscoverDLC return at once, without calling its callback, so a later
        // copy registers no sets of its own.
        m_bIdle = true;
        return;
    }
    m_theInstance = this;
    if (engine::Application* app = engine::Application::CurrentOrNull())
        app->DontDestroyOnLoad(GetGameObject());
}

void DLCManager::OnDestroy() {
    if (m_theInstance != this) return;
    m_theInstance = nullptr;
    DLCConfig* current = DLCConfig::Instance();
    for (const auto& [key, config] : m_Configs) {
        // Cleared only when the current config is one this registry kept; one made current by
        // other code stays.
        if (config == current) DLCConfig::ClearInstance();
    }
}

// ---------------------------------------------------------------- discovery

void DLCManager::DiscoverDLC(const DiscoveryCompleteCallback& callback) {
    if (m_bIdle) return;
    m_discoveryCallback = callback;
    for (size_t i = 0; i < m_Mobile_DLCNames.size(); ++i) {
        const DLCNames& entry = m_Mobile_DLCNames[i];
        if (!entry.ConfigPrefab) continue;
        DLCItem item;
        // The id comes from the position in the list. Reordering entries, or removing one from the
        // middle, gives later sets other keys and parts them from the flags stored under their old
        // ids.
        item.productId = "dlcid-" + std::to_string(i);
        item.name = entry.DLC_DirectoryName;
        const int32_t key = KeyOf(item.productId);
        if (const auto* maps = TemplateComponent<MapsConfiguration>(entry.ConfigPrefab)) {
            for (const MapData& map : maps->MapsInfo) {
                // Set before registering, so the record starts with its first map's MapID. With
                // MapIDs 40, 41 and 42, the first pass registers the set and adds map 40; the
                // other two just move mapID, which ends at 42.
                item.mapID = map.MapID;
                if (Find(key)) {
                    // Later maps of the set only move its mapID on.
                    Find(key)->mapID = map.MapID;
                    continue;
                }
                AddMapData(map, key);
                Register(key, item);
                GetImage(key, map.MapID);
                if (!map.LanguageFilePath.empty()) Localization::AddLanguageFile(map.LanguageFilePath);
            }
        }
        // Outside the maps check, so a template without maps still has its config kept. KeepConfig
        // also makes it current, so after the loop the last entry that has a config is the current
        // one.
        KeepConfig(key, entry.ConfigPrefab, entry.DLC_DirectoryName);
    }
    if (ms_platformDiscovery.discover) {
        // Set before the routine starts, so IsBusy is already true when DiscoverDLC returns.
        m_isBusy = true;
        StartCoroutine(RunPlatformDiscovery());
        return;
    }
    if (callback) callback(true);
    CheckForNewDLC(true);
}

engine::Routine DLCManager::RunPlatformDiscovery() {
    co_await engine::NextFrame{};
    std::vector<DLCItem> items;
    // Copied, because a callback could call SetPlatformDiscovery and so destroy the very function
    // that is running.
    const PlatformDiscovery discovery = ms_platformDiscovery;
    const bool success = discovery.discover && discovery.discover(items);
    OnDiscoverDLCComplete(success, &items);
    // Runs after a failed discovery too. A panel it adds to DLCUpSellPanels is seen by the check
    // on the next line.
    if (discovery.delivered) discovery.delivered(*this);
    CheckForNewDLC(true);
}

void DLCManager::OnDiscoverDLCComplete(bool bSuccess, std::vector<DLCItem>* items) {
    if (bSuccess && items) {
        // The items are moved from, so the caller's vector keeps its size but not usable records.
        for (DLCItem& item : *items) ParseDLC(std::move(item));
    }
    // Cleared before the callback, so code called from there already sees the discovery as
    // finished.
    m_isBusy = false;
    engine::Log::Info("**  OnDiscoverDLCComplete   ", kLog);
    if (m_discoveryCallback) m_discoveryCallback(bSuccess);
}

int32_t DLCManager::ParseDLC(DLCItem item) {
    item.productId = engine::AsciiLower(item.productId);
    std::string why;
    // The test stops at the first refusal, so the reason logged is the id's when both are bad.
    if (!IsValidProductId(item.productId, &why) || !IsValidName(item.name, &why)) {
        engine::Log::Error("DLCManager: the delivered set \"" + item.productId + "\" (\"" + item.name +
                               "\") is refused: " + why,
                           kLog);
        return 0;
    }
    const int32_t key = KeyOf(item.productId);
    if (DLCItem* known = Find(key)) {
        // A known set that has a bundle, or for which none is delivered now, stays as it is. Only
        // a set without a bundle whose new one opens is replaced.
        if (known->bundle) {
            engine::Log::Info("DLCManager : DLC " + item.name + " already installed locally. Skipping.",
                              kLog);
            return key;
        }
        if (item.bundlePath.empty()) {
            engine::Log::Info("DLCManager : Non-local DLC " + item.name +
                                  " already known about and still hasn't been downloaded. Skipping.",
                              kLog);
            return key;
        }
        item.bundle = std::make_shared<ContentBundle>(item.bundlePath);
        engine::Log::Info(item.bundle->IsOpen() ? "** Success" : "** Failed", kLog);
        // A bundle that does not open leaves the placeholder as it is.
        if (!item.bundle->IsOpen()) return key;
        // The placeholder has to leave the map list before the real maps are added below. The
        // whole record is then overwritten, flags included; CheckForNewDLC reads those back from
        // the profile.
        if (MapsConfiguration* maps = MapsConfiguration::GetInstance()) maps->RemoveMapData(key);
        *known = item;
    } else {
        if (!item.bundlePath.empty()) {
            item.bundle = std::make_shared<ContentBundle>(item.bundlePath);
            engine::Log::Info(item.bundle->IsOpen() ? "** Success" : "** Failed", kLog);
            // Dropping a bundle that did not open lets the set carry on as a placeholder below.
            if (!item.bundle->IsOpen()) item.bundle.reset();
        }
        Register(key, item);
    }
    // Not null here: the key was either found or has just been registered. The reference points
    // into m_DLC, so nothing below may register another set while it is in use.
    DLCItem& registered = *Find(key);
    if (!registered.bundle) {
        MapData placeholder;
        placeholder.LocalisePrisonName = registered.name;
        placeholder.LocalisePrisonDesc = FirstLine(registered.description);
        // Without real maps the key doubles as the MapID, so record, map and picture meet under
        // one number.
        placeholder.MapID = key;
        registered.mapID = key;
        // The map is not in the list yet, which is fine: the fetch waits a frame, and OnImage
        // looks the map up afterwards.
        GetImage(key, key);
        AddMapData(placeholder, key);
        return key;
    }
    // A set named "Fort" gives "Prefabs/FortConfig". It is looked up in the shared data roots, so
    // the bundle must have opened and joined them first.
    const std::string configPath = std::string(PCDLCLocation) + "/" + registered.name + "Config";
    const engine::Template* config = engine::Resources::Load<engine::Template>(configPath);
    if (!config) {
        engine::Log::Error("  +++++++       DLCManager: Unable to load DlcConfig out of DLC asset bundle. ",
                           kLog);
        return key;
    }
    if (const auto* maps = TemplateComponent<MapsConfiguration>(config)) {
        for (const MapData& map : maps->MapsInfo) {
            engine::Log::Info("DLCManager: DLC found: " + map.MapName, kLog);
            registered.mapID = map.MapID;
            AddMapData(map, key);
            Localization::AddLanguageFile(LanguageFileName, registered.bundle);
        }
    }
    KeepConfig(key, config, registered.name);
    return key;
}

void DLCManager::Register(int32_t key, DLCItem item) {
    m_DLC.emplace_back(key, std::move(item));
}

void DLCManager::KeepConfig(int32_t key, const engine::Template* config, const std::string& name) {
    DLCConfig* dlcConfig = TemplateComponent<DLCConfig>(config);
    if (!dlcConfig) {
        LogMissingConfig(name);
        return;
    }
    // One entry per key: GetDLCConfig returns the first match, so a second entry for a set would
    // not be reached.
    auto it =
        std::find_if(m_Configs.begin(), m_Configs.end(), [key](const auto& c) { return c.first == key; });
    if (it == m_Configs.end())
        m_Configs.emplace_back(key, dlcConfig);
    else
        it->second = dlcConfig;
    dlcConfig->MakeInstance();
}

bool DLCManager::SelectDLCConfig(int32_t key) {
    DLCConfig* config = GetDLCConfig(key);
    if (config) config->MakeInstance();
    return config != nullptr;
}

DLCConfig* DLCManager::GetDLCConfig(int32_t key) const {
    for (const auto& [k, config] : m_Configs) {
        if (k == key) return config;
    }
    return nullptr;
}

void DLCManager::AddMapData(const MapData& data, int32_t key) {
    MapsConfiguration* maps = MapsConfiguration::GetInstance();
    // When the add is refused, the return matters: GetMapInfo would find the map that already owns
    // this MapID, and its dlcId and unlock state would be overwritten.
    if (!maps || !maps->AddMapData(data)) return;
    if (MapData* added = maps->GetMapInfo(data.MapID)) {
        added->dlcId = key;
        added->IsUnlocked = true;
    }
}

// ---------------------------------------------------------------- flags and announcements

bool DLCManager::CheckForNewDLC(bool show) {
    m_hasUninstalledDLC = false;
    bool pushed = false;
    ExtendedSave* store = ExtendedSave::Instance();
    // Copied: a panel's set-up may reach the registry.
    std::vector<int32_t> keys;
    for (const auto& entry : m_DLC) keys.push_back(entry.first);
    for (const int32_t key : keys) {
        DLCItem* item = Find(key);
        if (!item) continue;
        DLCItem stored;
        // Stored flags win over those in the record. A set with nothing stored, or a run without a
        // store, counts as new.
        if (store && store->LoadDLCItem(stored, item->productId)) {
            item->bCompleted = stored.bCompleted;
            item->bNew = stored.bNew;
        } else {
            item->bNew = true;
        }
        if (item->bNew && show) {
            engine::Log::Info("New DLC found: " + item->name, kLog);
            const DLCUpsell* upsell = nullptr;
            for (const DLCUpsell& u : DLCUpSellPanels) {
                // There is no break, so the last entry for a map wins: a panel appended by a
                // delivery goes before the editor's.
                if (u.mapId == item->mapID) upsell = &u;
            }
            const auto& roots = engine::UIRoot::GetAll();
            // Without a panel or a UI root the set simply stays new and is tried again at the next
            // check. Showing a panel does not clear bNew here; SetDLCToOld does.
            engine::GameObject* go =
                upsell && upsell->map_upsell_panel && !roots.empty()
                    ? engine::Instantiate(upsell->map_upsell_panel,
                                          {.parent = roots.front()->GetGameObject()->GetTransform()})
                    : nullptr;
            if (go) {
                go->GetTransform()->SetLocalPosition({0, 0, 0});
                go->GetTransform()->SetLocalScale({1, 1, 1});
                if (auto* panel = go->GetComponent<DLCUpSellPanel>()) {
                    panel->SetDLCID(key);
                    if (auto* title = engine::FindObjectOfType<TitleScreen>()) title->HideMenuButtons();
                    if (UIPanelManager* stack = UIPanelManager::Instance()) {
                        stack->PushPanel(panel);
                        pushed = true;
                    }
                }
            }
        }
        // Looked up again because the panel's set-up may have changed the registry and left item
        // dangling.
        if (Find(key) && Find(key)->path.empty()) m_hasUninstalledDLC = true;
    }
    return pushed;
}

ContentBundle* DLCManager::GetDLCAssetBundle(int32_t key) {
    engine::Log::Info("GetDLCAssetBundle() called with id " + std::to_string(key), kLog);
    DLCItem* item = Find(key);
    if (!item) {
        engine::Log::Warning("GetDLCAssetBundle() key not found", kLog);
        return nullptr;
    }
    // The record keeps its share of the bundle; callers get a borrowed pointer and must not delete
    // it.
    return item->bundle.get();
}

void DLCManager::CompleteDLCMap(int32_t key) {
    DLCItem* item = Find(key);
    if (!item) return;
    item->bCompleted = true;
    // Saved at once, since the next CheckForNewDLC takes the flags from the profile and would undo
    // an unsaved change.
    item->Save();
}

void DLCManager::SetDLCToOld(int32_t key) {
    DLCItem* item = Find(key);
    if (!item) return;
    item->bNew = false;
    item->Save();
}

const char* DLCManager::GetDLCProductId(int32_t key) const {
    const DLCItem* item = GetDLCItem(key);
    // Points into the record's own string, so copy it if it must outlast a change to the registry.
    return item ? item->productId.c_str() : nullptr;
}

std::string DLCManager::GetDLCName(int32_t key) const {
    const DLCItem* item = GetDLCItem(key);
    return item ? item->name : std::string();
}

std::string DLCManager::GetCurrentDLCName() const {
    MapsConfiguration* maps = MapsConfiguration::GetInstance();
    const MapData* map = maps ? maps->GetCurrentMapInfo() : nullptr;
    return map ? GetDLCName(map->dlcId) : std::string();
}

void DLCManager::TriggerNewDLCInstalledEvent() {
    if (NewDLCInstalledEvent.Count() > 0) NewDLCInstalledEvent.Raise();
}

const DLCItem* DLCManager::GetDLCItem(int32_t key) const {
    for (const auto& [k, item] : m_DLC) {
        if (k == key) return &item;
    }
    return nullptr;
}

DLCItem* DLCManager::Find(int32_t key) {
    return const_cast<DLCItem*>(GetDLCItem(key));
}

// ---------------------------------------------------------------- pictures

DLCManager::CropRect DLCManager::CropToAspect(int W, int H, float aspect) {
    CropRect r{0, 0, W, H};
    // The negated comparison also catches a NaN aspect, which "aspect <= 0" would let through.
    if (W <= 0 || H <= 0 || !(aspect > 0.0f)) return r;
    // This is the height the full width would need. A 200 x 100 picture at 1.5 needs 133.3, more
    // than it has, so the width shrinks to 150 and x is 25. A 100 x 200 one needs 66.7, so the
    // height shrinks to 66 and y is 67.
    const float wide = static_cast<float>(W) / aspect;
    if (wide > static_cast<float>(H)) {
        r.width = static_cast<int>(aspect * static_cast<float>(H));
    } else if (wide < static_cast<float>(H)) {
        r.height = static_cast<int>(static_cast<float>(W) / aspect);
    }
    r.x = (W - r.width) >> 1;
    r.y = (H - r.height) >> 1;
    return r;
}

engine::Image DLCManager::CropImage(const engine::Image& picture, float aspect) {
    const CropRect r = CropToAspect(picture.Width(), picture.Height(), aspect);
    engine::Image out(r.width, r.height);
    // CropRect counts y from the bottom, while rows here count from the top. With a height of 201,
    // y 67 and a cut 66 high, the first row is 201 - 67 - 66 = 68.
    const int top = picture.Height() - r.y - r.height;
    for (int row = 0; row < r.height; ++row) {
        for (int col = 0; col < r.width; ++col)
            out.SetPixel(col, row, picture.GetPixel(r.x + col, top + row));
    }
    return out;
}

void DLCManager::GetImage(int32_t key, int mapID) {
    const DLCItem* item = GetDLCItem(key);
    if (!item || item->image_url.empty()) return;
    const std::string url = item->image_url;
    // The lambda captures nothing and takes its data by value: a coroutine frame keeps copies of
    // the parameters but not the lambda object, which is gone once GetImage returns.
    auto fetch = [](DLCManager* self, std::string address, int32_t k, int map) -> engine::Routine {
        co_await engine::NextFrame{};
        // Chosen after the wait, so a source set in the meantime counts. The local shared_ptr
        // keeps it alive during the fetch.
        std::shared_ptr<DLCImageFetch> source =
            ms_imageFetch ? ms_imageFetch : std::make_shared<NoDLCImageFetch>();
        engine::Image picture;
        std::string error;
        if (!source->Fetch(address, picture, error)) {
            engine::Log::Warning("DLCManager: no picture from " + address + ": " + error, kLog);
            co_return;
        }
        self->OnImage(k, map, picture);
    };
    StartCoroutine(fetch(this, url, key, mapID));
}

void DLCManager::OnImage(int32_t key, int mapID, const engine::Image& picture) {
    // Found again by key, because the record may have moved since the request.
    DLCItem* item = Find(key);
    if (!item) return;
    const engine::UIWidget* shape = TemplateComponent<engine::UIWidget>(m_uninstalled_dlc_texture);
    if (!shape) {
        engine::Log::Error("DLCManager::Uninstalled DLC image not set.", kLog);
        return;
    }
    // An aspect of 0 makes CropToAspect return the whole picture, so after the warning it is still
    // used, just uncut.
    float aspect = 0.0f;
    if (shape->GetWidth() <= 0 || shape->GetHeight() <= 0 || picture.Empty()) {
        engine::Log::Warning("DLCManager: a picture or placeholder without width or height is not cut", kLog);
    } else {
        aspect = static_cast<float>(shape->GetWidth()) / static_cast<float>(shape->GetHeight());
    }
    item->image_tex = engine::Texture::FromImage(CropImage(picture, aspect), item->productId);
    if (MapsConfiguration* maps = MapsConfiguration::GetInstance()) {
        // The record keeps the picture even when no map with that MapID is in the list.
        if (MapData* map = maps->GetMapInfo(mapID)) map->ImageName = item->image_tex;
    }
}

ENGINE_REGISTER_COMPONENT(DLCManager)

// The extra-prison registry: content sets by key, their maps, bundles, flags and announcements.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/render/Image.h"
#include "engine/ui/UIWidget.h"
#include "platform/ContentBundle.h"
#include "platform/DLCItem.h"

class DLCConfig;
class DLCImageFetch;
class MapData;

// One for the whole run: the first made is the instance and its object survives scene loads; a
// later copy stays idle. A set's key is the string hash of its lower-cased product id ("dlcid-0"
// -> 1742657369); it is the dlcId of the set's maps and the MapID of a placeholder map.
//
// Sets come from the editor list m_Mobile_DLCNames (product id "dlcid-" + index), registered when
// the map list is first built, and from a platform discovery (OnDiscoverDLCComplete). A delivered
// id must be 1 to 64 of lower-case letters, digits, ".", "-", "_" once lower-cased, and a name
// letters, digits, "_" and "-" (it names the resource "Prefabs/" + name + "Config"): others are
// logged and skipped. Each set keeps its own DLCConfig; SelectDLCConfig makes a set's current.
class DLCManager : public engine::Component {
public:
    using DiscoveryCompleteCallback = std::function<void(bool)>;
    using DiscoverDLCPlatformCallback = std::function<void(bool, std::vector<DLCItem>*)>;
    // A platform's discovery, asked once per DiscoverDLC, one frame after it: `discover` fills
    // the delivered items (true on success), which go to OnDiscoverDLCComplete; `delivered`
    // (may be null) runs once they are registered, before the announcements.
    struct PlatformDiscovery {
        std::function<bool(std::vector<DLCItem>&)> discover;
        std::function<void(DLCManager&)> delivered;
    };
    using NewDLCInstalledCallback = std::function<void()>;

    static constexpr const char* DlcConfigName = "DlcConfig";
    static constexpr const char* LanguageFileName = "Localization";
    static constexpr const char* PCDLCLocation = "Prefabs";
    static constexpr size_t kMaxProductIdLength = 64;

    struct DLCNames {
        static constexpr const char* kRecordName = "DLCNames";
        std::string DLC_DirectoryName;
        // An object with a MapsConfiguration (the set's maps) and a DLCConfig.
        engine::Template* ConfigPrefab = nullptr;
        bool includedNoDownload = false;
        static void DescribeFields(engine::FieldTable<DLCNames>& f);
    };
    struct DLCUpsell {
        static constexpr const char* kRecordName = "DLCUpsell";
        int mapId = 0;
        // A panel object with a DLCUpSellPanel.
        engine::Template* map_upsell_panel = nullptr;
        static void DescribeFields(engine::FieldTable<DLCUpsell>& f);
    };

    // Editor data.
    std::vector<DLCNames> m_Mobile_DLCNames;
    std::vector<DLCUpsell> DLCUpSellPanels;
    // A picture widget template (never made): its width / height is the shape delivered preview
    // pictures are cut to.
    engine::Template* m_uninstalled_dlc_texture = nullptr;

    engine::Event<> NewDLCInstalledEvent;

    static DLCManager* GetInstance() { return m_theInstance; }
    static int32_t KeyOf(std::string_view productId);
    // The rules above; why in `why` when refused.
    static bool IsValidProductId(std::string_view lowerCasedId, std::string* why = nullptr);
    static bool IsValidName(std::string_view name, std::string* why = nullptr);

    // The platform discovery of this run (the runner's developer delivery); none by default.
    static void SetPlatformDiscovery(PlatformDiscovery discovery);
    // Where delivered preview pictures come from; null: the desktop's, which fetches nothing.
    static void SetImageFetch(std::shared_ptr<DLCImageFetch> fetch);

    // Registers the sets that come with the game. Without a platform discovery, then calls the
    // callback (may be null) with true and CheckForNewDLC(true); with one, both wait for its
    // answer (IsBusy until then), the callback getting its success.
    void DiscoverDLC(const DiscoveryCompleteCallback& callback);
    // Registers each delivered item when successful (items may be null), ends the busy state,
    // then calls the discovery's callback when one is set.
    void OnDiscoverDLCComplete(bool bSuccess, std::vector<DLCItem>* items);
    // Registers one delivered set; returns its key (0 when refused).
    int32_t ParseDLC(DLCItem item);
    // Adds a map of a set to the map list; a map that was added (no map with its MapID yet) gets
    // dlcId = key and is unlocked.
    void AddMapData(const MapData& data, int32_t key);
    // Refreshes the sets' flags from the profile; with show, pushes the announcement panel of each
    // new set that has one. True when a panel was pushed.
    bool CheckForNewDLC(bool show);
    // The bundle of a registered set; null (logged) for an unknown key or a set without bundle.
    ContentBundle* GetDLCAssetBundle(int32_t key);
    // Marks the set's map completed / seen and stores its record; unknown keys are ignored.
    void CompleteDLCMap(int32_t key);
    void SetDLCToOld(int32_t key);
    // Makes the set's configuration DLCConfig::Instance; false (instance unchanged) for a set
    // without one.
    bool SelectDLCConfig(int32_t key);

    int GetDLCCount() const { return static_cast<int>(m_DLC.size()); }
    bool IsDLCInstalled(int32_t key) const { return GetDLCItem(key) != nullptr; }
    // Null when not registered.
    const char* GetDLCProductId(int32_t key) const;
    // Empty when not registered.
    std::string GetDLCName(int32_t key) const;
    std::string GetCurrentDLCName() const;
    bool IsBusy() const { return m_isBusy; }
    bool HasUninstalledDLC() const { return m_hasUninstalledDLC; }
    void TriggerNewDLCInstalledEvent();
    // The record of a registered set; null for an unknown key.
    const DLCItem* GetDLCItem(int32_t key) const;
    // The set's configuration; null when it has none.
    DLCConfig* GetDLCConfig(int32_t key) const;

    // The centred part of a W x H picture with the placeholder's aspect (width / height), as x
    // from the left and y from the bottom; the whole picture when a side or the aspect is 0.
    struct CropRect {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const CropRect&) const = default;
    };
    static CropRect CropToAspect(int W, int H, float aspect);
    // The picture cut as above (rows counted from the top in the result); an empty picture for
    // an empty one.
    static engine::Image CropImage(const engine::Image& picture, float aspect);

    void Awake() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<DLCManager>& f);

private:
    DLCItem* Find(int32_t key);
    void Register(int32_t key, DLCItem item);
    void KeepConfig(int32_t key, const engine::Template* config, const std::string& name);
    // Starts fetching the set's picture for the map with that MapID.
    void GetImage(int32_t key, int mapID);
    void OnImage(int32_t key, int mapID, const engine::Image& picture);
    engine::Routine RunPlatformDiscovery();

    static DLCManager* m_theInstance;
    static PlatformDiscovery ms_platformDiscovery;
    static std::shared_ptr<DLCImageFetch> ms_imageFetch;
    bool m_bIdle = false;
    // The registry, in registration order.
    std::vector<std::pair<int32_t, DLCItem>> m_DLC;
    std::vector<std::pair<int32_t, DLCConfig*>> m_Configs;
    bool m_isBusy = false;
    bool m_hasUninstalledDLC = false;
    DiscoveryCompleteCallback m_discoveryCallback;
};

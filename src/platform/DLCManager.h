// The extra-prison registry: content sets by key, their bundles and completion records.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "platform/ContentBundle.h"
#include "platform/DLCItem.h"

class MapData;

// One for the whole run: the first created is the instance. A set's key is the string hash of its
// lower-cased product id ("dlcid-0" -> 1742657369); it is the dlcId of the set's maps.
class DLCManager : public engine::Component {
public:
    using DiscoveryCompleteCallback = std::function<void(bool)>;

    static DLCManager* GetInstance() { return m_theInstance; }
    static int32_t KeyOf(std::string_view productId);

    // Registers the sets that come with the game, then calls the callback (may be null) with true.
    // No set comes with the game so far.
    void DiscoverDLC(const DiscoveryCompleteCallback& callback);
    // Registers one delivered set under its key (its product id lower-cased first) and opens its
    // content bundle from bundlePath (a folder) when given; a key already registered is skipped.
    // Returns the key.
    int32_t ParseDLC(DLCItem item);
    // Adds a map of a set to the map list; a map that was added (no map with its MapID yet) gets
    // dlcId = key and is unlocked.
    void AddMapData(const MapData& data, int32_t key);
    // The bundle of a registered set; null (logged) for an unknown key or a set without bundle.
    ContentBundle* GetDLCAssetBundle(int32_t key);
    // Marks the set's map completed and stores its record in the profile; unknown keys are ignored.
    void CompleteDLCMap(int32_t key);
    // The record of a registered set; null for an unknown key.
    const DLCItem* GetDLCItem(int32_t key) const;

    void Awake() override;
    void OnDestroy() override;

private:
    DLCItem* Find(int32_t key);

    static DLCManager* m_theInstance;
    // The registry, in registration order.
    std::vector<std::pair<int32_t, DLCItem>> m_DLC;
};

// Extra-prison registry: keys, bundles, completion.
#include "platform/DLCManager.h"

#include "engine/core/AsciiCase.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "framework/BasicJSonUtf16.h"
#include "framework/ExtendedSave.h"
#include "world/MapsConfiguration.h"

DLCManager* DLCManager::m_theInstance = nullptr;

int32_t DLCManager::KeyOf(std::string_view productId) {
    return BasicJSonUtf16::Hash(engine::AsciiLower(productId));
}

void DLCManager::Awake() {
    if (!m_theInstance) m_theInstance = this;
}

void DLCManager::OnDestroy() {
    if (m_theInstance == this) m_theInstance = nullptr;
}

void DLCManager::DiscoverDLC(const DiscoveryCompleteCallback& callback) {
    if (callback) callback(true);
}

int32_t DLCManager::ParseDLC(DLCItem item) {
    item.productId = engine::AsciiLower(item.productId);
    const int32_t key = KeyOf(item.productId);
    if (Find(key)) return key;
    if (!item.bundlePath.empty()) item.bundle = std::make_shared<ContentBundle>(item.bundlePath);
    m_DLC.emplace_back(key, std::move(item));
    return key;
}

void DLCManager::AddMapData(const MapData& data, int32_t key) {
    MapsConfiguration* maps = MapsConfiguration::GetInstance();
    if (!maps || !maps->AddMapData(data)) return;
    if (MapData* added = maps->GetMapInfo(data.MapID)) {
        added->dlcId = key;
        added->IsUnlocked = true;
    }
}

ContentBundle* DLCManager::GetDLCAssetBundle(int32_t key) {
    engine::Log::Info("GetDLCAssetBundle() called with id " + std::to_string(key));
    DLCItem* item = Find(key);
    if (!item) {
        engine::Log::Warning("GetDLCAssetBundle() key not found");
        return nullptr;
    }
    return item->bundle.get();
}

void DLCManager::CompleteDLCMap(int32_t key) {
    DLCItem* item = Find(key);
    if (!item) return;
    item->bCompleted = true;
    if (ExtendedSave* store = ExtendedSave::Instance()) store->SaveDLCItem(*item);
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

ENGINE_REGISTER_COMPONENT(DLCManager)

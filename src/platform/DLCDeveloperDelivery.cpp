// The runner's developer delivery of an extra prison set.
#include "platform/DLCDeveloperDelivery.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/xml/XmlDocument.h"
#include "platform/DLCManager.h"

namespace fs = std::filesystem;

// Turns a developer's folder into the run's platform discovery. Read parses the item file into a
// record and a panel path. Install wraps Read in two callbacks that DLCManager runs in order:
// discover hands over the item to be registered, then delivered finds the registered set by key
// and lists its panel. Each callback reads the folder again, as they share just the captured path.
bool DLCDeveloperDelivery::Read(const std::string& folder, DLCItem& item, std::string& panel,
                                std::string& error) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        error = "\"" + folder + "\" is no folder";
        return false;
    }
    const fs::path root = fs::absolute(folder, ec).lexically_normal();
    engine::XmlDocument doc;
    engine::SourceError xmlError;
    if (!doc.LoadFile((root / kItemFile).string(), xmlError)) {
        error = xmlError.ToString();
        return false;
    }
    pugi::xml_node node = doc.DocumentElement();
    if (std::string(node.name()) != "DLCItem") {
        error = (root / kItemFile).string() + ": the root element is not DLCItem";
        return false;
    }
    // Reset first, so nothing the caller left in the record survives. Absent attributes become
    // empty strings, which ParseDLC refuses for the id and the name.
    item = DLCItem{};
    item.productId = node.attribute("id").as_string();
    item.name = node.attribute("name").as_string();
    item.description = node.child("description").text().as_string();
    item.releaseDate = node.attribute("releaseDate").as_string();
    item.bundlePath = root.string();
    panel = node.attribute("panel").as_string();
    return true;
}

void DLCDeveloperDelivery::Install(const std::string& folder) {
    DLCManager::PlatformDiscovery discovery;
    discovery.discover = [folder](std::vector<DLCItem>& items) {
        DLCItem item;
        std::string panel, error;
        if (!Read(folder, item, panel, error)) {
            engine::Log::Error("the delivered set could not be read: " + error, "DLCManager");
            return false;
        }
        items.push_back(std::move(item));
        return true;
    };
    discovery.delivered = [folder](DLCManager& dlc) {
        DLCItem item;
        std::string panel, error;
        if (!Read(folder, item, panel, error) || panel.empty()) return;
        const int32_t key = DLCManager::KeyOf(item.productId);
        const DLCItem* registered = dlc.GetDLCItem(key);
        // A refused item has no record, and a folder that did not open has no bundle; both end in
        // the error below.
        auto* t =
            registered && registered->bundle ? registered->bundle->Load<engine::Template>(panel) : nullptr;
        if (!t) {
            engine::Log::Error("the delivered set's panel \"" + panel + "\" is not in its bundle",
                               "DLCManager");
            return;
        }
        // mapID is known only after registration, and CheckForNewDLC matches the panel to its set
        // by this number.
        dlc.DLCUpSellPanels.push_back({.mapId = registered->mapID, .map_upsell_panel = t});
    };
    DLCManager::SetPlatformDiscovery(std::move(discovery));
}

void DLCDeveloperDelivery::Uninstall() {
    DLCManager::SetPlatformDiscovery({});
}

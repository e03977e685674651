// Character names by id.
#include "ai/NamesManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

NamesManager* NamesManager::s_Instance = nullptr;

namespace {
const std::string* Find(const std::vector<NamesManager::IdAndName>& table, const std::string& id) {
    for (const auto& [key, name] : table) {
        if (key == id) return &name;
    }
    return nullptr;
}
}  // namespace

void NamesManager::AddName(const std::string& id, const std::string& name, const std::string& tag) {
    std::vector<IdAndName>* table = tag == "Inmate" ? &InmateNames : tag == "Guard" ? &GuardNames : nullptr;
    if (tag == "Player") {
        PlayerName = IdAndName{id, name};
        return;
    }
    if (!table) return;
    if (Find(*table, id)) {
        engine::Log::Error("the character id \"" + id + "\" is registered twice", "NamesManager");
        return;
    }
    table->emplace_back(id, name);
}

std::optional<std::string> NamesManager::GetNameByID(const std::string& id) const {
    if (id.empty()) return std::nullopt;
    if (const std::string* n = Find(InmateNames, id)) return *n;
    if (const std::string* n = Find(GuardNames, id)) return *n;
    if (PlayerName && PlayerName->first == id) return PlayerName->second;
    return std::nullopt;
}

void NamesManager::Awake() {
    s_Instance = this;
}

void NamesManager::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
}

ENGINE_REGISTER_COMPONENT(NamesManager)

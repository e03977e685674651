// Character names by id.
#include "ai/NamesManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

// Keeps inmates and guards in two tables and the player in a single optional pair, with the tag
// choosing between them. Lookups by id scan the tables in order, while random draws pick an index.
// Callers reach the current registry through this shared pointer, which Awake sets and OnDestroy
// clears.
NamesManager* NamesManager::s_Instance = nullptr;

namespace {
// The result points into the table, so it holds only until the table next changes size.
const std::string* Find(const std::vector<NamesManager::IdAndName>& table, const std::string& id) {
    for (const auto& [key, name] : table) {
        if (key == id) return &name;
    }
    return nullptr;
}
}  // namespace

void NamesManager::AddName(const std::string& id, const std::string& name, const std::string& tag) {
    std::vector<IdAndName>* table = tag == "Inmate" ? &InmateNames : tag == "Guard" ? &GuardNames : nullptr;
    // The player has no table: a second registration replaces the pair without a duplicate check.
    if (tag == "Player") {
        PlayerName = IdAndName{id, name};
        return;
    }
    if (!table) return;
    // Only the chosen table is searched. An id used by both an inmate and a guard is accepted, and
    // GetNameByID then answers with the inmate.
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

const std::vector<NamesManager::IdAndName>* NamesManager::TableOf(const std::string& tag) const {
    if (tag == "Inmate") return &InmateNames;
    if (tag == "Guard") return &GuardNames;
    return nullptr;
}

bool NamesManager::UpdateName(const std::string& id, const std::string& name, const std::string& tag) {
    if (tag == "Player") {
        PlayerName = IdAndName{id, name};
        return true;
    }
    std::vector<IdAndName>* table = tag == "Inmate" ? &InmateNames : tag == "Guard" ? &GuardNames : nullptr;
    if (!table) return false;
    for (auto& [key, value] : *table) {
        if (key == id) {
            value = name;
            return true;
        }
    }
    return false;
}

std::optional<std::string> NamesManager::GetName(const std::string& tag) const {
    if (tag == "Player") return PlayerName ? std::optional<std::string>(PlayerName->second) : std::nullopt;
    IdAndName pair = GetRandomIDAndNamePair(tag);
    // The empty pair stands for no result. An entry with an id but an empty name still counts and
    // returns an empty string.
    if (pair.first.empty() && pair.second.empty()) return std::nullopt;
    return pair.second;
}

NamesManager::IdAndName NamesManager::GetRandomIDAndNamePair(const std::string& tag) const {
    if (tag == "Player") return PlayerName.value_or(IdAndName{});
    const std::vector<IdAndName>* table = TableOf(tag);
    if (!table || table->empty()) return {};
    // Range has to leave out its upper bound here, as the table's size is not a valid index.
    return (*table)[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(table->size())))];
}

// With 3 inmates and 2 guards, r = 0 to 2 are inmates; r = 4 becomes 1, the second guard; r = 5
// becomes 2, which equals the guard count and gives null.
const NamesManager::IdAndName* NamesManager::AnySlot(int r) const {
    const int inmates = static_cast<int>(InmateNames.size());
    if (r < inmates) return &InmateNames[static_cast<size_t>(r)];
    r -= inmates;
    if (r < static_cast<int>(GuardNames.size())) return &GuardNames[static_cast<size_t>(r)];
    return nullptr;
}

NamesManager::IdAndName NamesManager::GetRandomIDAndNamePair() const {
    // The added slot keeps the range from being empty: with no names at all there is one slot, r
    // is 0, and the empty pair comes back.
    const int slots = static_cast<int>(InmateNames.size() + GuardNames.size()) + 1;
    const IdAndName* pair = AnySlot(engine::Random::Range(0, slots));
    return pair ? *pair : IdAndName{};
}

std::string NamesManager::GetRandomName() const {
    const int slots = static_cast<int>(InmateNames.size() + GuardNames.size()) + 1;
    if (const IdAndName* pair = AnySlot(engine::Random::Range(0, slots))) return pair->second;
    return PlayerName ? PlayerName->second : std::string();
}

void NamesManager::Awake() {
    s_Instance = this;
}

void NamesManager::OnDestroy() {
    // A newer manager may already have taken the pointer; destroying the older one must not clear
    // it.
    if (s_Instance == this) s_Instance = nullptr;
}

ENGINE_REGISTER_COMPONENT(NamesManager)

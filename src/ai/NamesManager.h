// The level's registry of character names by id: inmates, guards and the player.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/BaseManagerNoUpdate.h"

// One per level, reachable through GetInstance (set when created, replaced by the next level's).
// Characters register at start by the tag of their object: "Inmate", "Guard" or "Player"; any
// other tag (visitors, staff) is not registered. Tables keep registration order.
class NamesManager : public BaseManagerNoUpdate {
public:
    using IdAndName = std::pair<std::string, std::string>;

    std::vector<IdAndName> InmateNames;
    std::vector<IdAndName> GuardNames;
    // The player's id and name; unset until the player registers.
    std::optional<IdAndName> PlayerName;

    static NamesManager* GetInstance() { return s_Instance; }

    // Ids are unique per level: registering an id twice in one table is the caller's error
    // (logged, the first entry kept).
    void AddName(const std::string& id, const std::string& name, const std::string& tag);
    // The inmate's, else the guard's, else the player's name of the id; none for an empty or
    // unknown id.
    std::optional<std::string> GetNameByID(const std::string& id) const;

    void StartManager() override {}
    void Awake() override;
    void OnDestroy() override;

private:
    static NamesManager* s_Instance;
};

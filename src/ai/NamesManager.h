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
    // "Player" sets the player's pair (true); "Inmate"/"Guard" rename a registered id (true) and
    // add nothing for an unknown one (false); any other tag answers false.
    bool UpdateName(const std::string& id, const std::string& name, const std::string& tag);
    // A uniformly random inmate or guard name by tag, the player's name for "Player"; none for
    // an empty table or any other tag.
    std::optional<std::string> GetName(const std::string& tag) const;
    // The same draw as GetName as an (id, name) pair; the empty pair when there is none.
    IdAndName GetRandomIDAndNamePair(const std::string& tag) const;
    // One of I + G + 1 slots: every inmate, every guard, and a last slot giving the empty pair.
    IdAndName GetRandomIDAndNamePair() const;
    // The same draw; the last slot gives the player's name ("" before the player registers).
    std::string GetRandomName() const;

    void StartManager() override {}
    void Awake() override;
    void OnDestroy() override;

private:
    const std::vector<IdAndName>* TableOf(const std::string& tag) const;
    // Slot r of inmates then guards; null for the extra slot.
    const IdAndName* AnySlot(int r) const;

    static NamesManager* s_Instance;
};

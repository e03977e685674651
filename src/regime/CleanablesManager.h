// The level's mess: which dirty floors and weed patches show, their return and their record.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/BaseManager.h"
#include "framework/Saveable.h"
#include "regime/eCleanable.h"

class Character;
class CleanableItem;

// One per level, on the "Managers" object. At most maxActive[kind] spots of a kind show at once
// (the first to register fill the limit); a cleaned spot may bring back another at once while its
// kind is below the limit, and every restockCheckInterval seconds one hidden spot per kind below
// its limit returns where the camera cannot see it (farther than the map's respawn distance).
class CleanablesManager : public BaseManager, public Saveable {
public:
    using ItemCleanedCallback = engine::Event<CleanableItem*, Character*>;

    // Search radius of GetClosestCleanable.
    static constexpr float kMaxDistance = 200.0f;

    int m_iMaxDirtyFloors = 4;
    int m_iMaxWeeds = 8;
    float restockCheckInterval = 30.0f;
    // Seconds to the next check.
    float restockTimer = 30.0f;
    // Every registered spot once, in registration order.
    std::vector<engine::Ref<CleanableItem>> cleanablesList;
    std::map<eCleanable, int> maxActive;
    int m_TotalCleanableTypes = 2;

    // Raised with the spot and the cleaner before the spot hides; emptied when the manager starts.
    static ItemCleanedCallback itemCleanedEvent;

    static CleanablesManager* GetInstance() { return m_theInstance; }

    // Null or a listed spot: ignored. Otherwise appended, shown only while its kind is below the
    // limit.
    void RegisterCleanable(CleanableItem* cleanable);
    // Called while the cleaned spot still shows: the event, then another spot of its kind when the
    // kind is below its limit.
    void ItemCleaned(CleanableItem* cleanable, Character* cleaner);
    int CountActiveCleanablesOfType(eCleanable type) const;
    // From a random start through the list once: the first hidden spot of the kind, not notMe and
    // out of the camera's reach, is shown; false when none qualifies.
    bool ActivateRandomCleanable(eCleanable type, const CleanableItem* notMe);
    // From a random start through the list once: the first spot of the kind, not notMe, whose shown
    // state is bActive; null for none.
    CleanableItem* GetRandomCleanable(eCleanable type, const CleanableItem* notMe, bool bActive);
    // The nearest such spot closer than kMaxDistance (ties keep the earlier one); null for none.
    CleanableItem* GetClosestCleanable(engine::Vector2 pos, eCleanable type, const CleanableItem* notMe,
                                       bool bActive);
    // One attempt per kind below its limit.
    void Restock();
    int MaxActive(eCleanable type) const;

    void Awake() override;
    void OnDestroy() override;
    void StartManager() override;
    void UpdateManager() override;

    // "CleanablesManager": "Restock", then per kind a list named after it of "Cleanable" entries
    // ("Enabled", "Position") in registration order. Loading pairs the spots of a kind with the
    // entries in the order they were written.
    std::string GetSID() override { return "CleanablesManager"; }
    void DescribeRecord(SaveArchive& record) override;

    static void DescribeFields(engine::FieldTable<CleanablesManager>& f);

private:
    float RespawnDistance() const;
    static CleanablesManager* m_theInstance;
};

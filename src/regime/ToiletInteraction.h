// A cell's toilet: its item container and whether it is blocked.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

class ItemContainer;

// Beside the toilet's item container, whose owner is the toilet's owner.
class ToiletInteraction : public engine::Component {
public:
    // The owner id of the container; none without a container.
    std::optional<std::string> GetOwnerID() const;
    ItemContainer* GetItemContainer() const;
    bool IsBlocked() const { return m_bBlocked; }
    // Changes the state only when it differs.
    void SetBlocked(bool bBlocked);
    // A blocked toilet is unblocked and emptied (its items destroyed); nothing when not blocked.
    void FixBlockedToilet();
    // Every item in the container destroyed.
    void EmptyToilet();

    // Registers with the solitary manager, which restores toilets after a solitary stay.
    void Start() override;

    static void DescribeFields(engine::FieldTable<ToiletInteraction>& f);

private:
    bool m_bBlocked = false;
};

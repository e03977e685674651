// A bed's contents: its pillow, its bed sheet and the player's dummy sleeper, in its item container.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/Saveable.h"

class ActivityInfo;
class Character;
class ItemContainer;
class ItemManager;
namespace engine {
class Sprite;
}

// The bed's picture and context buttons follow its contents (redrawn in the frame after a
// change); its alternative interaction takes the dummy, then the sheet, then the pillow into the
// player's pocket (never from a medical or solitary bed). The record "Bed_x_y" (the position
// rounded down) holds the contents without positions in both save forms.
class BedAltInteraction : public engine::Component, public Saveable {
public:
    static constexpr const char* kPillow = "Pillow";
    static constexpr const char* kBedSheet = "Bed Sheet";
    static constexpr const char* kBedDummy = "BedDummy";

    engine::Ref<ItemContainer> BedsItems;
    engine::Ref<ItemManager> ItemMan;
    // Looks for: sheet and pillow, pillow only, empty, with a dummy, sheet only. Given by the bed
    // manager; a missing one is the bed's current picture.
    std::shared_ptr<engine::Sprite> HasSheet;
    std::shared_ptr<engine::Sprite> NoSheet;
    std::shared_ptr<engine::Sprite> NoPillow;
    std::shared_ptr<engine::Sprite> HasBedDummy;
    std::shared_ptr<engine::Sprite> BedSheetNoPillow;
    engine::Ref<ActivityInfo> m_ActivityInfo;
    bool m_bRefreshSprites = false;

    // Takes the bed's own container (watching every change) and the registry on "Managers" when
    // it has none yet. A bed without a container is logged and holds nothing.
    void InitBed();
    void ContentsChanged(engine::GameObject* item, bool added, ItemContainer* container);

    // The bed's container holds an item whose name contains "Bed Sheet" ("Pillow", "BedDummy").
    bool HasBedSheet() const { return Holds(kBedSheet); }
    bool HasPillow() const { return Holds(kPillow); }
    bool HasDummy() const { return Holds(kBedDummy); }
    ItemContainer* GetItemContainer() const;
    // Each takes the item into the bed's container (hidden) and says whether it did: a sheet with
    // the BedSheet function on a bed without one, a pillow likewise, and a dummy only when it is
    // a game item named exactly "BedDummy" and the bed has its sheet and pillow.
    bool AddBedSheet(engine::GameObject* bedSheetIn);
    bool AddPillow(engine::GameObject* pillowIn);
    bool AddDummy(engine::GameObject* bedDummyIn);
    // A new pillow and sheet where they are missing; a dummy stays.
    void Restock();
    void AltInteraction(Character* character);

    void SetHasBedSheetSprite(std::shared_ptr<engine::Sprite> sprite);
    void SetNoBedSheetSprite(std::shared_ptr<engine::Sprite> sprite);
    void SetNoPillowBedSprite(std::shared_ptr<engine::Sprite> sprite);
    void SetHasBedDummySprite(std::shared_ptr<engine::Sprite> sprite);
    void SetBedSheetNoPillowSprite(std::shared_ptr<engine::Sprite> sprite);
    void RefreshBedSprite();
    // The picture of the bed's item named exactly so; null without one.
    const engine::Sprite* GetContextIcon(const std::string& itemName) const;
    // A medical or solitary bed: it never gives anything away.
    bool IsStaffBed() const;

    std::string GetSID() override;
    void DescribeRecord(SaveArchive& record) override;
    void RecordLoaded() override { m_bRefreshSprites = true; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<BedAltInteraction>& f);

private:
    bool Holds(std::string_view namePart) const;
    bool Take(engine::GameObject* item);
    std::shared_ptr<engine::Sprite> CurrentSprite() const;
    void ShowSprite(const std::shared_ptr<engine::Sprite>& sprite);

    int m_ObserverKey = 0;
    bool m_Observing = false;
    bool m_LoggedNoContainer = false;
};

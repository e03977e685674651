// A cell window's bars, which can hold a hung bed sheet in their item container.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/Saveable.h"

class ActivityInfo;
class Character;
class ItemContainer;
namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

// While a sheet hangs the bars show BarsWithBedSheet on their own renderer (InitialSprite
// otherwise), or switch between the two authored renderers m_PlainSprite and m_SheetSprite (either
// may be missing), and are listed for the guards' sheet removal. The alternative interaction takes
// the sheet into the player's pocket. The record "Bars_x_y" (the position rounded down) holds the
// contents without positions in both save forms.
class BarsInteraction : public engine::Component, public Saveable {
public:
    // Picture ("Atlas/Sprite") with a sheet hung; "" keeps the renderer's picture.
    std::string BarsWithBedSheet;
    engine::Ref<ItemContainer> BarsItems;
    std::shared_ptr<engine::Sprite> InitialSprite;
    engine::Ref<ActivityInfo> m_ActivityInfo;
    engine::Ref<engine::SpriteRenderer> m_PlainSprite;
    engine::Ref<engine::SpriteRenderer> m_SheetSprite;
    // Cached: a sheet hangs on the bars.
    bool m_CachedHasBedSheet = false;

    // The bars' item container is full; bars without one hold nothing more.
    bool IsFull() const;
    ItemContainer* GetItemContainer() const;
    // An item whose name contains "Bed Sheet" hangs here.
    bool HasBedSheet() const;
    // Takes an item with the BedSheet function when there is room: moved into the container and
    // hidden, the sheet picture shown, the bars listed. Whether it was taken.
    bool AddBedSheet(engine::GameObject* bedSheetIn);
    // Takes the first sheet down: kept (returned; null without one), or destroyed.
    engine::GameObject* RemoveBedSheet();
    void DestroyBedSheet();
    void AltInteractionToTakeBedSheet(Character* owner);

    std::string GetSID() override;
    void DescribeRecord(SaveArchive& record) override;
    void RecordLoaded() override;

    void Start() override;
    void Update() override;

    static void DescribeFields(engine::FieldTable<BarsInteraction>& f);

private:
    engine::GameObject* TakeDown(bool destroy);
    void ShowSheet(bool sheet);
    void RefreshCache() { m_CachedHasBedSheet = HasBedSheet(); }
    std::shared_ptr<engine::Sprite> m_SheetPicture;
};

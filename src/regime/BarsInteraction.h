// A cell window's bars, which can hold a hung bed sheet in their item container.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class ItemContainer;
namespace engine {
class SpriteRenderer;
}

// The bars show their plain picture, or the sheet picture while a sheet hangs on them (both
// authored renderers; either may be missing).
class BarsInteraction : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> m_PlainSprite;
    engine::Ref<engine::SpriteRenderer> m_SheetSprite;
    // Cached: a sheet hangs on the bars.
    bool m_HasBedSheet = false;

    // The bars' item container is full; bars without one hold nothing more.
    bool IsFull() const;
    ItemContainer* GetItemContainer() const;
    bool HasBedSheet() const { return m_HasBedSheet; }
    // Takes a bed-sheet item when there is room: moved into the container, hidden, and the sheet
    // picture shown. Whether it was taken.
    bool AddBedSheet(engine::GameObject* bedSheetIn);
    // The hung sheet is destroyed and the plain picture comes back.
    void DestroyBedSheet();

    void Start() override;

    static void DescribeFields(engine::FieldTable<BarsInteraction>& f);

private:
    engine::GameObject* FindSheet() const;
    void ShowSheet(bool sheet);
};

// Dragging an item out of a cell onto another cell or the floor, by touch or mouse.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UIEventReceiver.h"

namespace engine {
class Sprite;
class UI2DSprite;
}  // namespace engine
class DragAndDropItem;
class UIInventoryItem;

// A component that answers the drag permission queries "CanBeDragged" and "CanBeDroppedHere" by
// calling Yes or No on the asking cell; components without it are not asked.
class DragPermissionCheck {
public:
    virtual ~DragPermissionCheck() = default;
    virtual void CanBeDragged(DragAndDropItem* /*asking*/) {}
    virtual void CanBeDroppedHere(DragAndDropItem* /*asking*/) {}
};

// Sits on the cell's button (the object the toolkit's presses reach), below the cell. A press on a
// draggable item waits for the pointer to move more than the screen height / 52 pixels; then a
// pool image of the picture follows the pointer. The release over another cell moves the item
// there (ItemInventory::MoveItem, a swap when the displaced item fits this cell), over no cell
// more than c_DragOntoFloorDistance UI units from home drops it at the player's feet, and anything
// else flies the image home in 0.25 s. Only one drag runs at a time (c_CurrentDragItem). Presses
// are ignored under the controller scheme and while the player is knocked out or asleep.
class DragAndDropItem : public engine::Component, public engine::UIEventReceiver {
public:
    enum class ItemType { Nothing = 0, Anything = 1, Weapon = 2, Uniform = 3 };
    enum class Permission { NoOneCares = 0, Yes = 1, No = 2 };
    enum class Interaction { NothingChanged = 0, Pressed = 1, Released = 2, FirstPressed = 3 };
    enum class Dragging { NothingChanged = 0, DraggingOver = 1, DraggingOff = 2 };
    enum class ItemImageState { Nothing = 0, TrackingFinger = 1, ReturningToHome = 2, PendingReturning = 3 };
    enum class State { Idle = 0, WaitingForMove = 1, Dragging = 2 };

    static engine::Ref<DragAndDropItem> c_CurrentDragItem;
    static constexpr float c_DragOntoFloorDistance = 0.3f;

    engine::Ref<engine::Transform> m_ContentsObject;
    engine::Ref<engine::UI2DSprite> m_ContentsTexture;
    int m_ImageHandle = -1;
    engine::Vector2 m_InitialPressPosition;
    engine::Ref<engine::GameObject> m_CantDropHereHighlight;
    engine::Ref<engine::GameObject> m_CanDropHereHighlight;
    engine::Ref<engine::GameObject> m_BeingDraggedHighlight;
    engine::Ref<engine::GameObject> m_SelectedHighlight;
    engine::Ref<UIInventoryItem> m_InventoryItem;
    engine::Ref<DragAndDropItem> m_CurrentlyOver;
    bool m_CurrentOverCanBeDroppedOn = false;
    bool m_CanDragFrom = true;
    bool m_CanDropOnFloor = false;
    ItemType m_Accepts = ItemType::Anything;
    // Listeners run after a move out of / into the cell.
    engine::Event<> m_TakenFrom;
    engine::Event<> m_DroppedInto;
    // One per DraggedItemImage::AudioTypes; an empty entry plays the pool's default.
    std::vector<engine::AudioClip*> m_OverrideAudio = std::vector<engine::AudioClip*>(6, nullptr);
    bool m_doSwap = false;
    State m_State = State::Idle;
    ItemImageState m_ImageState = ItemImageState::Nothing;
    float m_ImageReturnSpeed = 3.0f;
    int m_PermissionsYes = 0;
    int m_PermissionsNo = 0;
    Interaction m_Interaction = Interaction::NothingChanged;
    Dragging m_DraggingState = Dragging::NothingChanged;

    // Aborts the drag in progress: the picture shows in its cell again.
    static void CancelAllDragging();

    void YouAreDragginOver(DragAndDropItem* obj, bool bOver);
    void SetSelected(bool selected);
    void ResetPermission() { m_PermissionsYes = m_PermissionsNo = 0; }
    void Yes() { ++m_PermissionsYes; }
    void No() { ++m_PermissionsNo; }
    bool IsThereAtLeastOneYes() const { return m_PermissionsYes > 0; }
    bool IsThereAtLeastOneNo() const { return m_PermissionsNo > 0; }
    Permission GetDominantPermission() const;
    // Clears the counters and asks every check on the object; no checks is no answer.
    void SendAMessage(engine::GameObject* object, const std::string& name);
    void HighlightDroppedOn(bool canDrop);
    void HighlightDraggedFrom(bool on);
    void ClearHighlights();
    void SnapImageBack();
    void ItemHasBeenDroppedOnYou(engine::Vector3 vImagePos, std::shared_ptr<engine::Sprite> tex);
    // The floor drop is allowed for this cell's item at the player's feet.
    bool CanWeDropOnFloor() const;

    // Toolkit reports.
    void OnPress(bool pressed) override;
    void OnDragOver(engine::GameObject* dragged) override;
    void OnDragOut(engine::GameObject* dragged) override;

    static void DescribeFields(engine::FieldTable<DragAndDropItem>& f);

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void EvaluateHover();
    void WaitForMove();
    void HandleRelease();
    void DropOnFloor();
    void UpdateImagePosition();
    void ReleaseHandle();
    void PlayAudio(int type) const;
    engine::Vector3 HomePosition() const;
    engine::GameObject* CellPictureObject() const;
    std::shared_ptr<engine::Sprite> CellPicture() const;
};
ENGINE_ENUM_NAMES(DragAndDropItem::ItemType, Nothing, Anything, Weapon, Uniform)

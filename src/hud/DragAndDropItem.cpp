// Dragging items between cells: presses, the move threshold, hovering, the drop and the image's flight.
#include "hud/DragAndDropItem.h"

#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UI2DSprite.h"
#include "engine/ui/UICamera.h"
#include "hud/DraggedItemImage.h"
#include "hud/UIInventoryItem.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"
#include "items/PreventDropOnGround.h"

// Turns toolkit press and drag reports into item moves between cells. OnPress and the drag
// callbacks only record what happened; Update acts on it, going from a press to waiting for
// movement, to dragging, to HandleRelease. One static, c_CurrentDragItem, names the cell being
// dragged from, and hover reports arriving at other cells are forwarded to it. The item stays in
// its cell throughout the drag: only an image borrowed from DraggedItemImage moves, and
// ItemInventory::MoveItem or the character's DiscardItem is called on release. Whoever holds an
// image handle must return it through ReleaseHandle, which also shows the cell's own picture
// again.
ENGINE_REGISTER_COMPONENT(DragAndDropItem)

engine::Ref<DragAndDropItem> DragAndDropItem::c_CurrentDragItem;

namespace {

using Audio = DraggedItemImage::AudioTypes;

Character* PlayersCharacter() {
    const Player* player = Player::GetInstance();
    return player ? player->character.Get() : nullptr;
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (engine::GameObject* o = go.Get()) o->SetActive(active);
}

// Falls back to 720 without a render module, so the drag threshold in WaitForMove stays above
// zero.
float ScreenHeight() {
    const engine::RenderModule* render = engine::RenderModule::Get();
    return render ? static_cast<float>(render->GetScreenHeight()) : 720.0f;
}

// A null item passes only for Anything; the weapon and uniform cells need an item with the
// matching flag, and Nothing refuses all.
bool Accepts(DragAndDropItem::ItemType accepts, const ItemObject* item) {
    switch (accepts) {
        case DragAndDropItem::ItemType::Anything:
            return true;
        case DragAndDropItem::ItemType::Weapon:
            return item && item->bWeapon;
        case DragAndDropItem::ItemType::Uniform:
            return item && item->bOutfit;
        case DragAndDropItem::ItemType::Nothing:
            break;
    }
    return false;
}

}  // namespace

void DragAndDropItem::DescribeFields(engine::FieldTable<DragAndDropItem>& f) {
    ENGINE_FIELD(f, m_ContentsObject);
    ENGINE_FIELD(f, m_ContentsTexture);
    ENGINE_FIELD(f, m_CantDropHereHighlight);
    ENGINE_FIELD(f, m_CanDropHereHighlight);
    ENGINE_FIELD(f, m_BeingDraggedHighlight);
    ENGINE_FIELD(f, m_SelectedHighlight);
    ENGINE_FIELD(f, m_InventoryItem);
    ENGINE_FIELD(f, m_CanDragFrom);
    ENGINE_FIELD(f, m_CanDropOnFloor);
    ENGINE_FIELD(f, m_Accepts);
    ENGINE_FIELD(f, m_OverrideAudio);
    ENGINE_FIELD(f, m_ImageReturnSpeed);
}

// Fills in references that were not authored. The order matters: the cell is found first, the
// contents object comes from the cell's image, and the sprite is searched for under the contents
// object.
void DragAndDropItem::Start() {
    ClearHighlights();
    if (!m_InventoryItem) m_InventoryItem = GetGameObject()->GetComponentInParent<UIInventoryItem>();
    UIInventoryItem* cell = m_InventoryItem.Get();
    if (cell && !cell->m_DragAndDropComponent) cell->m_DragAndDropComponent = this;
    if (!m_ContentsObject && cell && cell->GetImage()) m_ContentsObject = cell->GetImage()->GetTransform();
    if (!m_ContentsTexture && m_ContentsObject)
        m_ContentsTexture =
            m_ContentsObject->GetGameObject()->GetComponentInChildren<engine::UI2DSprite>(true);
    SetActive(m_CantDropHereHighlight, false);
    SetActive(m_CanDropHereHighlight, false);
    SetActive(m_BeingDraggedHighlight, false);
    // Taken from the cell because it may have been selected before this component started.
    SetActive(m_SelectedHighlight, cell && cell->m_bIsSelected);
}

void DragAndDropItem::OnDisable() {
    // A cell that goes away mid-drag (its panel closed) must not keep the drag slot taken.
    if (c_CurrentDragItem.Get() == this) CancelAllDragging();
    // Needed even when no drag is active, because an image still flying home after a release also
    // holds a handle.
    ReleaseHandle();
    m_ImageState = ItemImageState::Nothing;
}

// ---------------------------------------------------------------- highlights and permissions

void DragAndDropItem::SetSelected(bool selected) {
    SetActive(m_SelectedHighlight, selected);
}

void DragAndDropItem::HighlightDroppedOn(bool canDrop) {
    SetActive(m_CanDropHereHighlight, canDrop);
    SetActive(m_CantDropHereHighlight, !canDrop);
}

void DragAndDropItem::HighlightDraggedFrom(bool on) {
    SetActive(m_BeingDraggedHighlight, on);
}

// Leaves the selection highlight alone; that one follows SetSelected and must survive a drag.
void DragAndDropItem::ClearHighlights() {
    SetActive(m_CanDropHereHighlight, false);
    SetActive(m_CantDropHereHighlight, false);
    SetActive(m_BeingDraggedHighlight, false);
}

// Compares the vote counts: two yes against one no is Yes, while a tie, including no votes at all,
// is NoOneCares. The drag and drop checks in this code ask IsThereAtLeastOneNo instead, where a
// majority does not matter.
DragAndDropItem::Permission DragAndDropItem::GetDominantPermission() const {
    if (m_PermissionsYes > m_PermissionsNo) return Permission::Yes;
    if (m_PermissionsNo > m_PermissionsYes) return Permission::No;
    return Permission::NoOneCares;
}

// Polls the enabled DragPermissionCheck components on the object, passing this item to each.
// Earlier votes are reset even when the object is null, so an answer never mixes with the previous
// question. Names other than the two handled here reach nobody.
void DragAndDropItem::SendAMessage(engine::GameObject* object, const std::string& name) {
    ResetPermission();
    if (!object) return;
    std::vector<engine::Component*> components;
    object->GetComponents(components);
    for (engine::Component* component : components) {
        auto* check = dynamic_cast<DragPermissionCheck*>(component);
        if (!check || !component->IsEnabled()) continue;
        if (name == "CanBeDragged") {
            check->CanBeDragged(this);
        } else if (name == "CanBeDroppedHere") {
            check->CanBeDroppedHere(this);
        }
    }
}

// ---------------------------------------------------------------- toolkit reports

void DragAndDropItem::OnPress(bool pressed) {
    // Controller input does not start or end drags here.
    if (engine::UICamera::GetCurrentScheme() == engine::UICamera::ControlScheme::Controller) return;
    if (const Character* character = PlayersCharacter();
        character && (character->isKnockedOut || character->isAsleep))
        return;
    // While this cell is the drag source only its release counts, and while another cell is the
    // source its presses are ignored, which keeps a single drag going at a time.
    DragAndDropItem* dragged = c_CurrentDragItem.Get();
    if (dragged == this) {
        if (!pressed) m_Interaction = Interaction::Released;
        return;
    }
    if (dragged) return;
    if (!pressed) {
        m_State = State::Idle;
        return;
    }
    const UIInventoryItem* cell = m_InventoryItem.Get();
    const ItemObject* item = cell ? cell->GetItemObject() : nullptr;
    // An empty cell, one that forbids dragging, or an item in use never gets as far as waiting for
    // movement.
    if (!m_CanDragFrom || !item || item->IsItemInUse()) return;
    m_Interaction = Interaction::Pressed;
    // WaitForMove measures the distance from this point.
    m_InitialPressPosition = engine::UICamera::GetLastTouchPosition();
}

void DragAndDropItem::OnDragOver(engine::GameObject* /*dragged*/) {
    if (DragAndDropItem* current = c_CurrentDragItem.Get()) current->YouAreDragginOver(this, true);
}

void DragAndDropItem::OnDragOut(engine::GameObject* /*dragged*/) {
    if (DragAndDropItem* current = c_CurrentDragItem.Get()) current->YouAreDragginOver(this, false);
}

// Runs on the dragged cell, with obj the cell being entered or left. A leave report counts only
// for the cell currently hovered, so if entering B is reported before leaving A, the late report
// does not cancel B.
void DragAndDropItem::YouAreDragginOver(DragAndDropItem* obj, bool bOver) {
    if (!bOver) {
        if (obj && obj == m_CurrentlyOver.Get()) m_DraggingState = Dragging::DraggingOff;
        return;
    }
    if (obj == m_CurrentlyOver.Get()) return;
    if (DragAndDropItem* previous = m_CurrentlyOver.Get(); previous && previous != this)
        previous->ClearHighlights();
    // Entering a cell withdraws the previous verdict; EvaluateHover gives a new one on the next
    // Update.
    m_CurrentOverCanBeDroppedOn = false;
    m_DraggingState = Dragging::DraggingOver;
    m_CurrentlyOver = obj;
}

// ---------------------------------------------------------------- every frame

void DragAndDropItem::Update() {
    if (c_CurrentDragItem.Get() == this && m_DraggingState == Dragging::DraggingOver && m_CurrentlyOver)
        EvaluateHover();
    if (m_State == State::WaitingForMove) WaitForMove();
    if (m_Interaction == Interaction::Pressed) {
        if (m_State == State::Idle) m_State = State::WaitingForMove;
    } else if (m_Interaction == Interaction::Released) {
        HandleRelease();
    }
    m_Interaction = Interaction::NothingChanged;
    if (m_DraggingState == Dragging::DraggingOff) {
        if (DragAndDropItem* over = m_CurrentlyOver.Get(); over && over != c_CurrentDragItem.Get())
            over->ClearHighlights();
        m_CurrentlyOver.Reset();
    }
    m_DraggingState = Dragging::NothingChanged;
    UpdateImagePosition();
}

// Decides whether the hovered cell would take the item; the caller guarantees m_CurrentlyOver is
// set. The target must have an inventory cell, accept the item's type and draw no refusal from its
// permission components. The source cell itself counts as valid but gets no highlight or sound.
void DragAndDropItem::EvaluateHover() {
    DragAndDropItem* target = m_CurrentlyOver.Get();
    bool canDrop = target == this;
    if (!canDrop && target->m_InventoryItem) {
        const UIInventoryItem* cell = m_InventoryItem.Get();
        const ItemObject* dragged = cell ? cell->GetItemObject() : nullptr;
        if (Accepts(target->m_Accepts, dragged)) {
            SendAMessage(target->GetGameObject(), "CanBeDroppedHere");
            if (!IsThereAtLeastOneNo()) {
                canDrop = true;
                // An occupied target means a swap, so this cell must be able to hold the occupant.
                // Dragging a gun out of a weapon cell onto a pocket with bread is refused, because
                // the bread is no weapon; from a cell that accepts anything the same swap is
                // allowed.
                if (const ItemObject* occupant = target->m_InventoryItem->GetItemObject()) {
                    // The displaced item comes back into this cell.
                    canDrop = m_Accepts == ItemType::Weapon    ? occupant->bWeapon
                              : m_Accepts == ItemType::Uniform ? occupant->bOutfit
                                                               : true;
                    m_doSwap = canDrop;
                }
            }
        }
    }
    m_CurrentOverCanBeDroppedOn = canDrop;
    if (target == this) return;
    target->HighlightDroppedOn(canDrop);
    // The sounds come from the target's override, so a cell can have its own hover sounds; the
    // other drag sounds use the source cell's.
    DraggedItemImage::PlayDraggingAudio(target->m_OverrideAudio,
                                        canDrop ? Audio::DraggedOverValid : Audio::DraggedOverInvalid);
}

void DragAndDropItem::WaitForMove() {
    if (DragAndDropItem* other = c_CurrentDragItem.Get(); other && other != this) {
        ClearHighlights();
        CancelAllDragging();
        m_State = State::Idle;
    }
    const engine::Vector2 moved = engine::UICamera::GetLastTouchPosition() - m_InitialPressPosition;
    // The finger or pointer has to travel more than 1/52 of the screen height, about 20.8 pixels
    // at 1080, before a press becomes a drag. Shorter movement leaves it an ordinary press.
    if (moved.Magnitude() <= ScreenHeight() / 52.0f) return;
    // The votes are reset in here, so this cell's own Yes or No has to be added afterwards. The
    // item is looked up again because it may have left the cell since the press.
    SendAMessage(GetGameObject(), "CanBeDragged");
    const UIInventoryItem* cell = m_InventoryItem.Get();
    if (cell && cell->GetItemObject()) {
        Yes();
    } else {
        No();
    }
    m_State = State::Idle;
    engine::UI2DSprite* picture = m_ContentsTexture.Get();
    // A refusal, a missing picture and a failed image request all end as a negative handle.
    // Nothing has been hidden or claimed by then, so the cell only plays the refusal sound.
    const int handle =
        !IsThereAtLeastOneNo() && picture ? DraggedItemImage::GetImageHandle(picture->GetSprite2D()) : -1;
    if (handle < 0) {
        PlayAudio(static_cast<int>(Audio::CantDrag));
        return;
    }
    m_ImageHandle = handle;
    // The cell's picture is hidden while its copy follows the finger; ReleaseHandle turns it back
    // on.
    if (engine::GameObject* home = CellPictureObject()) home->SetActive(false);
    c_CurrentDragItem = this;
    ClearHighlights();
    HighlightDraggedFrom(true);
    m_ImageState = ItemImageState::TrackingFinger;
    m_State = State::Dragging;
    PlayAudio(static_cast<int>(Audio::Dragged));
}

// Four outcomes: dropped on itself, moved to a valid cell, dropped on the floor, or refused.
// Whichever applies, the hover and the static drag slot are cleared at the end, while an image may
// go on flying home under Update.
void DragAndDropItem::HandleRelease() {
    m_State = State::Idle;
    engine::Vector3 imagePos;
    const bool hasImage = DraggedItemImage::GetImagesPosition(m_ImageHandle, imagePos);
    DragAndDropItem* target = m_CurrentlyOver.Get();
    const float home = engine::Vector3::Distance(imagePos, HomePosition());
    if (target == this) {
        // Speed is four times the distance, so the flight home lasts a quarter of a second from
        // anywhere: 300 units away gives 1200 units per second.
        if (hasImage) m_ImageReturnSpeed = 4.0f * home;
        PlayAudio(static_cast<int>(Audio::DroppedInvalid));
        m_ImageState = ItemImageState::ReturningToHome;
    } else if (target && m_CurrentOverCanBeDroppedOn) {
        m_ImageState = ItemImageState::ReturningToHome;
        // Both pictures are taken before MoveItem, which may change what the cells show.
        const std::shared_ptr<engine::Sprite> mine = hasImage ? CellPicture() : nullptr;
        const std::shared_ptr<engine::Sprite> theirs = target->CellPicture();
        if (ItemInventory::MoveItem(m_InventoryItem.Get(), target->m_InventoryItem.Get(), m_doSwap)) {
            m_doSwap = false;
            // The target starts its own image where the finger let go, before this cell frees its
            // copy, so the item appears to fly on into the new cell.
            if (mine) target->ItemHasBeenDroppedOnYou(imagePos, mine);
            ReleaseHandle();
            m_ImageState = ItemImageState::Nothing;
            // After a swap this cell shows the displaced item's picture at once.
            if (engine::UI2DSprite* picture = m_ContentsTexture.Get()) picture->SetSprite2D(theirs);
            m_CurrentOverCanBeDroppedOn = false;
            m_TakenFrom.Raise();
            target->m_DroppedInto.Raise();
        } else if (hasImage) {
            m_ImageReturnSpeed = 4.0f * home;
        }
    } else if (!target && home > c_DragOntoFloorDistance && CanWeDropOnFloor()) {
        DropOnFloor();
    } else {
        if (hasImage) m_ImageReturnSpeed = 4.0f * home;
        PlayAudio(static_cast<int>(Audio::DroppedInvalid));
        m_ImageState = ItemImageState::ReturningToHome;
    }
    if (target) target->ClearHighlights();
    HighlightDraggedFrom(false);
    c_CurrentDragItem.Reset();
    m_CurrentlyOver.Reset();
}

// ---------------------------------------------------------------- the floor

bool DragAndDropItem::CanWeDropOnFloor() const {
    const Player* player = Player::GetInstance();
    Character* character = PlayersCharacter();
    const UIInventoryItem* cell = m_InventoryItem.Get();
    engine::GameObject* item = cell ? cell->GetItem() : nullptr;
    if (!m_CanDropOnFloor || !PreventDropOnGround::CanWeDropOnGround() || !player || !character || !item)
        return false;
    return character->CanDiscardItem(item, player->GetTransform()->GetPosition());
}

void DragAndDropItem::DropOnFloor() {
    UIInventoryItem* cell = m_InventoryItem.Get();
    ItemObject* item = cell ? cell->GetItemObject() : nullptr;
    // The picture and image position are read first because ReleaseHandle gives the image up. If
    // the discard then fails, the item is still in the cell and its picture is already visible
    // again.
    std::shared_ptr<engine::Sprite> picture = CellPicture();
    engine::Vector3 from;
    const bool flies = picture && DraggedItemImage::GetImagesPosition(m_ImageHandle, from);
    ReleaseHandle();
    m_ImageState = ItemImageState::Nothing;
    m_CurrentOverCanBeDroppedOn = false;
    Character* character = PlayersCharacter();
    if (!item || !character || !character->DiscardItem(item->GetGameObject())) return;
    // The taken-from listeners hear only of a drop that happened.
    m_TakenFrom.Raise();
    if (flies) item->ItemDroppedFromPlayer(from, picture);
}

// ---------------------------------------------------------------- the image

engine::GameObject* DragAndDropItem::CellPictureObject() const {
    const engine::Transform* home = m_ContentsObject.Get();
    return home ? home->GetGameObject() : nullptr;
}

std::shared_ptr<engine::Sprite> DragAndDropItem::CellPicture() const {
    const engine::UI2DSprite* picture = m_ContentsTexture.Get();
    return picture ? picture->GetSprite2D() : nullptr;
}

engine::Vector3 DragAndDropItem::HomePosition() const {
    const engine::Transform* home = m_ContentsObject.Get();
    return home ? home->GetPosition() : engine::Vector3{};
}

// Also works with no image held: a handle of -1 frees nothing, and the cell's picture is turned on
// either way.
void DragAndDropItem::ReleaseHandle() {
    if (m_ImageHandle >= 0) DraggedItemImage::FreeImage(m_ImageHandle);
    m_ImageHandle = -1;
    if (engine::GameObject* home = CellPictureObject()) home->SetActive(true);
}

void DragAndDropItem::SnapImageBack() {
    ReleaseHandle();
    m_ImageState = ItemImageState::Nothing;
}

// Called on the receiving cell after a successful move. If it already holds an image, or none can
// be had, the flight is skipped and the cell simply shows its contents.
void DragAndDropItem::ItemHasBeenDroppedOnYou(engine::Vector3 vImagePos,
                                              std::shared_ptr<engine::Sprite> tex) {
    if (m_ImageHandle >= 0) return;
    const int handle = DraggedItemImage::GetImageHandle(std::move(tex));
    if (handle < 0) return;
    m_ImageHandle = handle;
    if (engine::GameObject* home = CellPictureObject()) home->SetActive(false);
    DraggedItemImage::SetImagesPosition(handle, vImagePos);
    m_ImageState = ItemImageState::PendingReturning;
    // Dividing by 0.1 makes the flight last a tenth of a second: 50 units away gives 500 units per
    // second.
    m_ImageReturnSpeed = engine::Vector3::Distance(vImagePos, HomePosition()) / 0.1f;
}

void DragAndDropItem::UpdateImagePosition() {
    if (m_ImageState == ItemImageState::Nothing || !m_ContentsObject) return;
    engine::Vector3 at;
    const bool hasImage = DraggedItemImage::GetImagesPosition(m_ImageHandle, at);
    switch (m_ImageState) {
        case ItemImageState::TrackingFinger:
            DraggedItemImage::PositionAtFinger(m_ImageHandle);
            return;
        case ItemImageState::PendingReturning:
            // The image waits at the drop point until the cell has a picture of its own, so it
            // does not land on a blank cell. If the image is gone, the wait ends.
            if (!hasImage) {
                m_ImageState = ItemImageState::Nothing;
            } else if (CellPicture()) {
                m_ImageState = ItemImageState::ReturningToHome;
            }
            return;
        case ItemImageState::ReturningToHome: {
            if (hasImage) {
                const engine::Vector3 home = HomePosition();
                const engine::Vector3 delta = home - at;
                const float distance = delta.Magnitude();
                const float step = m_ImageReturnSpeed * engine::Time::UnscaledDeltaTime();
                // A step that would reach or pass home lands exactly on it, so the image cannot
                // overshoot and the division never sees a distance of zero. The equality test
                // below relies on that exact landing.
                const engine::Vector3 next = distance <= step ? home : at + delta * (step / distance);
                DraggedItemImage::SetImagesPosition(m_ImageHandle, next);
                if (!(next == home)) return;
            }
            ReleaseHandle();
            PlayAudio(static_cast<int>(Audio::DroppedValid));
            m_ImageState = ItemImageState::Nothing;
            return;
        }
        case ItemImageState::Nothing:
            return;
    }
}

void DragAndDropItem::PlayAudio(int type) const {
    DraggedItemImage::PlayDraggingAudio(m_OverrideAudio, static_cast<DraggedItemImage::AudioTypes>(type));
}

// Acts on whichever cell is being dragged from, not on the caller. Only highlights, pending
// reports and the image need undoing, since the item has not left its cell. The static slot is
// emptied before the image is released.
void DragAndDropItem::CancelAllDragging() {
    DragAndDropItem* dragged = c_CurrentDragItem.Get();
    if (!dragged) return;
    if (DragAndDropItem* over = dragged->m_CurrentlyOver.Get()) over->ClearHighlights();
    dragged->m_CurrentlyOver.Reset();
    dragged->ClearHighlights();
    dragged->m_DraggingState = Dragging::NothingChanged;
    dragged->m_Interaction = Interaction::NothingChanged;
    c_CurrentDragItem.Reset();
    dragged->ReleaseHandle();
    dragged->m_ImageState = ItemImageState::Nothing;
}

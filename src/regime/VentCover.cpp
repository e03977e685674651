// Vent grille states, their pictures and transition points, and the grille's record.
#include "regime/VentCover.h"

#include <climits>

#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/SaveArchive.h"
#include "framework/SaveGame.h"
#include "items/ItemContainer.h"
#include "regime/DamageableItem.h"
#include "regime/SolitaryManager.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"

// Drives a vent cover between its normal, destroyed and fake states and keeps the world in line
// with them. SetVentState stores the state and UpdateVentState derives the rest from it: the
// picture, whether the cover takes damage, and the transition points that join its floor to the
// one below. Start must find the floor index first, because without a floor no transition point is
// touched. The record stores just the state.
ENGINE_REGISTER_COMPONENT(VentCover)
ENGINE_REGISTER_MESSAGE(VentCover, "OnZeroHealth", &VentCover::OnZeroHealth);
ENGINE_REGISTER_MESSAGE(VentCover, "OnDamage", &VentCover::OnDamage);

namespace {
using Flags = GameFloor::TransitionFlagsEnum;
}

// The same state is skipped unless forced; Reset forces it so that picture and transition points
// are applied again even when the cover is already normal.
void VentCover::SetVentState(VentStateEnum state, bool force) {
    if (state == m_currentVentState && !force) return;
    m_currentVentState = state;
    UpdateVentState();
}

// Reaching zero health turns the cover into an open hole, unless IsRemoved already holds.
void VentCover::OnZeroHealth() {
    if (!IsRemoved()) SetVentState(VentStateEnum::Destroyed, false);
}

void VentCover::DamageFakeVent(int amount) {
    DamageableItem* damageable = m_DamageableComponent.Get();
    if (!IsFake() || !damageable) return;
    damageable->DamageBeingDone(static_cast<ItemFunctionEnum>(kVentBreakingSource), amount, true);
}

// Uses up the item and covers the opening. The item leaves the inventory before it is destroyed,
// so the container is not left holding it. On a cover that is already fake this just restores full
// health, and the item is still spent.
void VentCover::AttachFakeVent(engine::GameObject* fakeVentItem, Character* owner) {
    if (!fakeVentItem || !owner) return;
    if (ItemContainer* container = owner->inventory.Get()) container->RemoveItem(fakeVentItem, false, false);
    fakeVentItem->SetActive(false);
    engine::Destroy(fakeVentItem);
    if (DamageableItem* damageable = m_DamageableComponent.Get())
        damageable->SetHealth(damageable->m_MaxHealth);
    if (!IsFake()) SetVentState(VentStateEnum::Fake, false);
}

void VentCover::Reset() {
    if (DamageableItem* damageable = m_DamageableComponent.Get())
        damageable->SetHealth(damageable->m_MaxHealth);
    SetVentState(VentStateEnum::Normal, true);
}

std::shared_ptr<engine::Sprite> VentCover::SpriteFor(VentStateEnum state) const {
    const std::string* path = nullptr;
    switch (state) {
        case VentStateEnum::Normal:
            path = &m_NormalVent;
            break;
        case VentStateEnum::Destroyed:
            path = &m_DestroyedVent;
            break;
        case VentStateEnum::Fake:
            path = &m_FakeVent;
            break;
    }
    if (!path) return nullptr;
    const size_t slash = path->rfind('/');
    if (slash == std::string::npos) return nullptr;
    return engine::ArtLibrary::GetSprite(path->substr(0, slash), path->substr(slash + 1));
}

// Applies the current state from scratch, so it can be called again at any time, as Start and
// Reset do.
void VentCover::UpdateVentState() {
    auto* renderer = GetGameObject()->GetComponent<engine::SpriteRenderer>();
    if (!renderer) return;
    const int s = static_cast<int>(m_currentVentState);
    // A value outside the enum hides the cover and leaves damage and transition points untouched.
    if (s < 0 || s > static_cast<int>(VentStateEnum::Fake)) {
        renderer->SetSprite(nullptr);
        renderer->SetEnabled(false);
        return;
    }
    // A fake cover counts as open: it looks closed, but the way down stays in place and ordinary
    // damage is switched off as for a destroyed one.
    const bool open = m_currentVentState != VentStateEnum::Normal;
    if (DamageableItem* damageable = m_DamageableComponent.Get()) damageable->SetDamageable(!open);
    auto sprite = SpriteFor(m_currentVentState);
    // The null test has to come before the move on the next line, which empties the pointer.
    renderer->SetEnabled(sprite != nullptr);
    renderer->SetSprite(std::move(sprite));

    GameWorldManager* world = GameWorldManager::GetInstance();
    GameFloor* floor = world && m_FloorLayerindex >= 0 ? world->GetFloor(m_FloorLayerindex) : nullptr;
    if (!floor) return;
    GameFloor* below = world->GetFloor(m_FloorLayerindex - 1);
    const engine::Vector2 t = world->WorldPointToTileIndex(GetTransform()->GetPosition());
    // The matching tile below lies one row higher in y. A cover at (12, 5) on floor 3 gives a down
    // point at (12, 5) there and an up point at (12, 6) on floor 2.
    const GameFloor::TileIndex under{t.x, t.y + 1.0f};
    if (open) {
        floor->AddDownTransitionPoint(t, Flags::Normal);
        if (below) below->AddUpTransitionPoint(under, Flags::OnSomething);
    } else {
        // Removal uses the same tiles and flags as the adding branch; the two must be changed
        // together.
        floor->RemoveDownTransitionPoint(t, Flags::Normal);
        if (below) below->RemoveUpTransitionPoint(under, Flags::OnSomething);
    }
}

// The id is built from the position, so a cover must stand at the same place on saving and loading
// to find its record.
std::string VentCover::GetSID() {
    const engine::Vector3 p = GetTransform()->GetPosition();
    return SaveGame::PlaceSaveID("VentCoverItem", p.x, p.y);
}

void VentCover::DescribeRecord(SaveArchive& record) {
    int state = static_cast<int>(m_currentVentState);
    // INT_MIN stands for "no state in the record", which keeps a missing value apart from a wrong
    // one such as 7 in the error below.
    auto take = [&](SaveArchive& scope) { scope.Value("State", state, {.fallback = INT_MIN, .xmlAt = 0}); };
    if (record.Is(SaveFormat::Xml)) {
        // XML nests the value in a child element. When that is absent on reading, take never runs
        // and state would still hold the live value, so it is set to the missing mark by hand.
        if (!record.Child("TheState", take) && record.IsReading()) state = INT_MIN;
    } else {
        take(record);
    }
    if (!record.IsReading()) return;
    if (state >= static_cast<int>(VentStateEnum::Normal) && state <= static_cast<int>(VentStateEnum::Fake)) {
        // Only the field changes here; picture and transition points follow at the next
        // UpdateVentState.
        m_currentVentState = static_cast<VentStateEnum>(state);
        return;
    }
    engine::Log::Error(state == INT_MIN
                           ? "the saved vent cover has no state; it keeps its own"
                           : "unknown vent cover state " + std::to_string(state) + "; it keeps its own",
                       GetSID());
}

void VentCover::Start() {
    engine::GameObject* go = GetGameObject();
    if (!m_DamageableComponent) m_DamageableComponent = go->GetComponent<DamageableItem>();
    if (GameWorldManager* world = GameWorldManager::GetInstance()) {
        GameFloor* floor = world->GetFloor(engine::LayerMask::LayerToName(go->GetLayer()));
        // Map covers sit on their floor's trigger layer; their sorting layer names the floor.
        if (const auto* renderer = go->GetComponent<engine::SpriteRenderer>(); !floor && renderer)
            floor = world->GetFloor(renderer->GetSortingLayerName());
        if (floor) m_FloorLayerindex = floor->m_GeneralLayerIndex;
    }
    UpdateVentState();
    if (SolitaryManager* solitary = SolitaryManager::GetInstance()) solitary->AddVentCover(this);
}

void VentCover::DescribeFields(engine::FieldTable<VentCover>& f) {
    ENGINE_FIELD(f, m_NormalVent);
    ENGINE_FIELD(f, m_DestroyedVent);
    ENGINE_FIELD(f, m_FakeVent);
    ENGINE_FIELD(f, m_currentVentState);
}

// A vent grille: closed, removed (the vent open, and evidence) or replaced by a fake cover that
// looks closed but lets the player through.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/Saveable.h"

class Character;
class DamageableItem;
namespace engine {
class Sprite;
}

// On a grille of a vent floor, with a DamageableItem whose zero-health message is "OnZeroHealth".
// Covers register with the solitary manager when they start. An open or fake grille is a way
// down from its tile of the vent floor and up from the tile below it (one row lower) standing on
// furniture; a closed one is not.
class VentCover : public engine::Component, public Saveable {
public:
    enum class VentStateEnum : int {
        Normal = 0,
        Destroyed = 1,
        Fake = 2,
    };

    // The forced hit a climb through a fake cover gives.
    static constexpr int kVentBreakingSource = 19;

    engine::Ref<DamageableItem> m_DamageableComponent;
    // The floor the grille lies on: the one whose layer name equals the object's physics layer
    // name, else its renderer's sorting layer name; -1 when none.
    int m_FloorLayerindex = -1;
    // The three pictures, "Atlases/Name/Sprite" (authored).
    std::string m_NormalVent;
    std::string m_DestroyedVent;
    std::string m_FakeVent;
    VentStateEnum m_currentVentState = VentStateEnum::Normal;

    // Changes the state and the grille when it differs, or with force.
    void SetVentState(VentStateEnum state, bool force);
    VentStateEnum GetVentState() const { return m_currentVentState; }
    bool IsRemoved() const { return m_currentVentState == VentStateEnum::Destroyed; }
    bool IsFake() const { return m_currentVentState == VentStateEnum::Fake; }
    bool CanWePlaceFakeVent() const { return IsRemoved(); }
    // Bound to the damageable's zero health: removed, unless it already is.
    void OnZeroHealth();
    void OnDamage() {}
    // Only a fake cover with a damageable: a forced vent-breaking hit of that amount.
    void DamageFakeVent(int amount);
    // The fake cover item leaves the owner's inventory and is destroyed; the cover is back at
    // full health and fake. Nothing when either is missing.
    void AttachFakeVent(engine::GameObject* fakeVentItem, Character* owner);
    // Full health, closed.
    void Reset();
    // The grille's picture, damageability and transition points for the state; nothing without
    // a sprite renderer. An unknown state shows nothing and keeps the points.
    void UpdateVentState();

    // "VentCoverItem_" + floor(x) + "_" + floor(y). XML "TheState" with "State" (first
    // attribute); typed text "State". A missing or unknown state keeps the cover's (logged when
    // unknown); the grille is updated after loading.
    std::string GetSID() override;
    void DescribeRecord(SaveArchive& record) override;
    void RecordLoaded() override { UpdateVentState(); }

    void Start() override;

    static void DescribeFields(engine::FieldTable<VentCover>& f);

private:
    std::shared_ptr<engine::Sprite> SpriteFor(VentStateEnum state) const;
};

ENGINE_ENUM_NAMES(VentCover::VentStateEnum, Normal, Destroyed, Fake)

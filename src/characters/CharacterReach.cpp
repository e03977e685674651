// What a character does to what is in front of it or at its feet: the facing tile, dropping an
// item on its tile, and lying bound.
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Combat.h"
#include "characters/Player.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "input_ui/MessageBox.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"
#include "regime/WorldDayNight.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/MapMaterials.h"
#include "world/VedudevedaPhysics2D.h"

engine::Vector2 Character::GetFacingTileCords() const {
    GameWorldManager* world = GameWorldManager::GetInstance();
    engine::Vector3 centre;
    if (world) world->GetTileCentreAtWorldPos(GetTilePositionInfrontOfCharacter(), centre);
    return {centre.x, centre.y};
}

void Character::BindCharacter(float duration) {
    if (!isKnockedOut || duration < engine::Mathf::Epsilon) return;
    koTimer = 0.0f;
    isKnockedOut = false;
    if (CharacterStats* s = stats.Get()) s->health(combat ? combat->recoveryHealth : s->health());
    SetTriggerOnAllLayers("StartBound");
    isBound = true;
    boundTimer = duration;
    if (engine::GameObject* torch = torchLight.Get()) {
        if (auto* animator = torch->GetComponent<engine::Animator>()) animator->SetEnabled(false);
    }
}

void Character::ReleaseFromBondage() {
    if (!isBound) return;
    SetTriggerOnAllLayers("StopBound");
    boundTimer = 0.0f;
    isBound = false;
    const WorldDayNight* dayNight = FindDayNight();
    if (dayNight && dayNight->IsNight()) SetTorchShown(true);
    if (engine::GameObject* torch = torchLight.Get()) {
        if (auto* animator = torch->GetComponent<engine::Animator>()) animator->SetEnabled(true);
    }
}

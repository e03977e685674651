// Food trays: portions, pictures and the take-food interaction.
#include "regime/FoodTrayInteraction.h"

#include <algorithm>

#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "regime/ActivityInfo.h"
#include "regime/ObjectInteraction.h"

// Keeps a tray's number of portions and shows it as a picture, using the number itself as the
// index into TraySprites. The pictures therefore also set the limit: the last index is the fullest
// tray. Start fills the tray and hooks onInteractWithTray to the object's alternative interaction,
// which moves one portion to a character; Update keeps the matching hint in step.
ENGINE_REGISTER_COMPONENT(FoodTrayInteraction)

namespace {
constexpr const char* kLog = "Canteen";
}

void FoodTrayInteraction::DescribeFields(engine::FieldTable<FoodTrayInteraction>& f) {
    ENGINE_FIELD(f, food);
    ENGINE_FIELD(f, TraySpriteNames);
    ENGINE_FIELD(f, iStartingFoodQuantity);
}

void FoodTrayInteraction::LoadSprites() {
    if (m_SpritesLoaded) return;
    m_SpritesLoaded = true;
    // Pictures already present are kept and the names are then ignored.
    if (!TraySprites.empty()) return;
    for (const std::string& path : TraySpriteNames) {
        const size_t slash = path.rfind('/');
        std::shared_ptr<engine::Sprite> sprite;
        if (slash != std::string::npos && slash > 0 && slash + 1 < path.size())
            sprite = engine::ArtLibrary::GetSprite(path.substr(0, slash), path.substr(slash + 1));
        if (!sprite)
            engine::Log::Error("the tray picture \"" + path + "\" is missing", GetGameObject()->GetName());
        // A missing picture still takes its place as a null entry; leaving it out would shift the
        // later pictures to the wrong quantities.
        TraySprites.push_back(std::move(sprite));
    }
}

void FoodTrayInteraction::Awake() {
    LoadSprites();
}

void FoodTrayInteraction::Start() {
    LoadSprites();
    ResetFood();
    if (auto* interaction = GetComponent<ObjectInteraction>()) {
        // The callback holds a reference instead of a bare this, so a call after the tray is gone
        // does nothing.
        engine::Ref<FoodTrayInteraction> self(this);
        interaction->altInteractCallback = [self](Character* c) {
            if (FoodTrayInteraction* tray = self.Get()) tray->onInteractWithTray(c);
        };
    }
    m_AcInfo = GetComponent<ActivityInfo>();
}

void FoodTrayInteraction::Update() {
    ActivityInfo* info = m_AcInfo.Get();
    if (!info) return;
    const Player* player = Player::GetInstance();
    const Character* c = player ? player->character.Get() : nullptr;
    // Mirrors the conditions in onInteractWithTray for the player: a portion is left and he
    // carries no food yet. Without a player character only the tray counts.
    info->AltInteractionInfoIsValid = HasFood() && !(c && c->HasFood());
}

bool FoodTrayInteraction::TakeFood() {
    if (!HasFood()) return false;
    --iFoodQuantity;
    if (auto* source = GetComponent<engine::AudioSource>(); source && food) source->PlayOneShot(food, 1.0f);
    ShowQuantity();
    return true;
}

void FoodTrayInteraction::AddFood() {
    // With four pictures the quantity stops at 3; with none, nothing can be added.
    if (iFoodQuantity + 1 >= static_cast<int>(TraySprites.size())) return;
    ++iFoodQuantity;
    ShowQuantity();
}

void FoodTrayInteraction::ResetFood() {
    // Loads here too, because the limit below depends on the number of pictures and a reset may
    // come before Awake.
    LoadSprites();
    if (TraySprites.empty()) {
        // The flag keeps repeated resets from logging the same error again.
        if (!m_ReportedNoPictures)
            engine::Log::Error("the food tray has no pictures and serves no food",
                               GetGameObject()->GetName());
        m_ReportedNoPictures = true;
        iFoodQuantity = 0;
        return;
    }
    // With four pictures a starting quantity of 6 becomes 3, and a negative one becomes 0.
    iFoodQuantity = std::clamp(iStartingFoodQuantity, 0, static_cast<int>(TraySprites.size()) - 1);
    ShowQuantity();
}

void FoodTrayInteraction::ClearFood() {
    iFoodQuantity = 0;
    ShowQuantity();
}

void FoodTrayInteraction::onInteractWithTray(Character* charInteracting) {
    // Checked before TakeFood, so a character who already has food does not use up a portion.
    if (!charInteracting || charInteracting->HasFood()) return;
    if (TakeFood()) charInteracting->SetHasFood(true);
}

void FoodTrayInteraction::ShowQuantity() {
    // Also covers a tray without pictures, where even quantity 0 is out of range. A null entry
    // leaves the previous picture showing.
    if (iFoodQuantity < 0 || iFoodQuantity >= static_cast<int>(TraySprites.size())) return;
    if (auto* r = GetComponent<engine::SpriteRenderer>();
        r && TraySprites[static_cast<size_t>(iFoodQuantity)])
        r->SetSprite(TraySprites[static_cast<size_t>(iFoodQuantity)]);
}

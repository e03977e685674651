// The TV box's sprite.
#include "platform/ChangeSpriteIfAmazonTV.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UISprite.h"
#include "platform/AmazonPlatform.h"

// Swaps the sprite name once, in Awake, for the one set in the registered field.
void ChangeSpriteIfAmazonTV::DescribeFields(engine::FieldTable<ChangeSpriteIfAmazonTV>& f) {
    ENGINE_FIELD(f, newSpriteName);
}

void ChangeSpriteIfAmazonTV::Awake() {
    // Anywhere but on the TV box the sprite keeps the name it was set up with.
    if (newSpriteName.empty() || !IsRunningOnAmazonPlatform()) return;
    if (auto* sprite = GetGameObject()->GetComponent<engine::UISprite>())
        sprite->SetSpriteName(newSpriteName);
}

ENGINE_REGISTER_COMPONENT(ChangeSpriteIfAmazonTV)

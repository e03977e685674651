// The character state of looking at the festive tree of a seasonal prison's escape.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "characters/BaseCharacterState.h"
#include "items/ItemCrafting.h"

namespace engine {
class Sprite;
}
class Character;
class Hint;

// One step: the object named "ChristmasTree" shows, while its mission is not complete, a message
// box with the stage's progress text and the recipe of the item the stage needs; then the state
// ends. The character neither moves nor can end it early.
class ChristmasTreeState : public BaseCharacterState {
public:
    static constexpr const char* kTreeName = "ChristmasTree";
    static constexpr const char* kTitleKey = "Yoven.HUD.TankCrafting";

    // What the box shows. missingRecipe names a product whose recipe was not found (only when
    // asked to report it).
    struct TreeMessage {
        std::string text;
        std::shared_ptr<engine::Sprite> picture;
        bool shadow = false;
        std::string missingRecipe;
    };
    // A hint's product without a recipe: the tree shows the product's picture; the tank and the
    // panels say it could not be found and show none.
    enum class MissingRecipe { ProductPicture, Report };

    void EnterMainState(Character* theOwner) override;
    engine::Vector2 Walk(engine::Vector2 movement) override;
    void RequestEndInteraction() override {}

    void ShowMessageBox(const std::optional<Hint>& hint, const std::string& progressString,
                        const std::optional<ItemCrafting::ItemCombo>& partialItemOverride);
    void CloseTreeInfo();
    // The box's text and picture: the progress text, then the recipe of the hint's product (the
    // registered recipe copied, the override's non-empty parts put in; the recipe list itself is
    // left alone) from the crafting component given.
    static TreeMessage BuildMessage(const std::optional<Hint>& hint, const std::string& progressString,
                                    const std::optional<ItemCrafting::ItemCombo>& partialItemOverride,
                                    const ItemCrafting* crafting,
                                    MissingRecipe missing = MissingRecipe::ProductPicture);
    // Shows a mission stage's Okay box titled by the key, from the player's crafting knowledge (or
    // the owner's); a reported missing recipe gets its own Okay message first.
    static void ShowStageBox(const std::optional<Hint>& hint, const std::string& progressString,
                             const std::optional<ItemCrafting::ItemCombo>& partialItemOverride,
                             const std::string& titleKey, MissingRecipe missing, const Character* owner);

private:
    void OpenMessage();
};

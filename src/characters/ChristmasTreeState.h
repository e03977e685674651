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
class Hint;

// One step: the object named "ChristmasTree" shows, while its mission is not complete, a message
// box with the stage's progress text and the recipe of the item the stage needs; then the state
// ends. The character neither moves nor can end it early.
class ChristmasTreeState : public BaseCharacterState {
public:
    static constexpr const char* kTreeName = "ChristmasTree";
    static constexpr const char* kTitleKey = "Yoven.HUD.TankCrafting";

    // What the box shows.
    struct TreeMessage {
        std::string text;
        std::shared_ptr<engine::Sprite> picture;
        bool shadow = false;
    };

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
                                    const ItemCrafting* crafting);

private:
    void OpenMessage();
};

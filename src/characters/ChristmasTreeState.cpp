// The festive tree's message: the stage's progress and the recipe it asks for.
#include "characters/ChristmasTreeState.h"

#include "characters/Character.h"
#include "characters/CharacterStateRegistry.h"
#include "characters/Player.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Localization.h"
#include "input_ui/MessageBox.h"
#include "items/Hint.h"
#include "items/ItemManager.h"
#include "regime/MissionObject.h"

namespace {
// Runs a character state that shows one message box and ends. EnterMainState only installs the
// handler; its first run looks up the tree and its mission, shows the box if the mission is still
// open, and reports the state finished. ShowMessageBox passes the mission's hint, text and partial
// recipe to ShowStageBox, which picks a crafting component, has BuildMessage compose the text and
// picture, and opens the box. BuildMessage and ShowStageBox are static and take what they need as
// arguments, so they also work without an instance of the state.
std::shared_ptr<engine::Sprite> TemplateSprite(const std::optional<std::string>& name) {
    const ItemManager* items = ItemManager::GetInstance();
    const engine::GameObject* prefab = items && name ? items->GetItemByName(*name) : nullptr;
    const auto* renderer = prefab ? prefab->GetComponent<engine::SpriteRenderer>() : nullptr;
    return renderer ? renderer->GetSprite() : nullptr;
}

// The search resumes after the inserted text, so a replacement that itself contains the searched
// text is not expanded again. The searched text must not be empty: it would match at every
// position and the loop would not end.
std::string Replace(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}
}  // namespace

void ChristmasTreeState::EnterMainState(Character* theOwner) {
    BaseCharacterState::EnterMainState(theOwner);
    if (!theOwner) return;
    theOwner->autoClearInteractionHandler = true;
    // The box is left to the update handler because OpenMessage ends the state, which would
    // otherwise happen while the state is still being entered.
    updateFunc = [this] { OpenMessage(); };
}

// Drops the movement and leaves the state running.
engine::Vector2 ChristmasTreeState::Walk(engine::Vector2 /*movement*/) {
    return engine::Vector2::zero();
}

void ChristmasTreeState::OpenMessage() {
    const engine::GameObject* tree = engine::GameObject::Find(kTreeName);
    const MissionObject* mission = tree ? tree->GetComponent<MissionObject>() : nullptr;
    if (mission && !mission->CheckMissionOjectWinState())
        ShowMessageBox(mission->GetProgressHint(), mission->GetProgressText(),
                       mission->GetProgressCraftItem());
    // Outside the condition, so a missing tree, a missing mission or a completed one still ends
    // the state instead of leaving the character in it.
    CloseTreeInfo();
}

void ChristmasTreeState::CloseTreeInfo() {
    // Cleared before the owner is told, so a handler set during that call would not be wiped here.
    updateFunc = nullptr;
    if (Character* c = owner.Get()) c->StateHandlerFinished();
}

ChristmasTreeState::TreeMessage ChristmasTreeState::BuildMessage(
    const std::optional<Hint>& hint, const std::string& progressString,
    const std::optional<ItemCrafting::ItemCombo>& partialItemOverride, const ItemCrafting* crafting,
    MissingRecipe missing) {
    TreeMessage message;
    // The opening colour tag is matched by the closing one at the end, which is appended whether
    // or not a recipe was found.
    message.text = "[FFFFFF]" + Localization::Get(progressString);
    if (hint && !hint->m_recipe_given.empty()) {
        // A null crafting component counts as an unknown recipe and takes the same fallback
        // branches below.
        std::optional<ItemCrafting::ItemCombo> recipe =
            crafting ? crafting->GetItemComboFromProductName(hint->m_recipe_given) : std::nullopt;
        if (recipe) {
            if (partialItemOverride) {
                // An absent or empty override part keeps the registered one. With ingredients A
                // and B registered and only itemIn1 overridden by C, the box lists C and B; an
                // override can replace an ingredient but not remove it.
                auto put = [](std::optional<std::string>& field, const std::optional<std::string>& with) {
                    if (with && !with->empty()) field = with;
                };
                put(recipe->finalItem, partialItemOverride->finalItem);
                put(recipe->itemIn1, partialItemOverride->itemIn1);
                put(recipe->itemIn2, partialItemOverride->itemIn2);
                put(recipe->itemIn3, partialItemOverride->itemIn3);
            }
            if (!hint->m_hide_in_journal) message.text += "\n\n";
            message.text += Replace(Localization::Get("Text.Hint.Recipe"), "%name%",
                                    Localization::GetItem(recipe->finalItem.value_or(""), true));
            message.text += "\n";
            // The first ingredient gets its line even when it is absent, while the other two are
            // skipped if absent or empty.
            message.text += "\n\t" + Localization::GetItem(recipe->itemIn1.value_or(""), true);
            for (const auto* more : {&recipe->itemIn2, &recipe->itemIn3}) {
                if (*more && !(*more)->empty()) message.text += "\n\t" + Localization::GetItem(**more, true);
            }
            // Read after the override, so the picture matches the product named in the text.
            message.picture = TemplateSprite(recipe->finalItem);
            message.shadow = true;
        } else if (missing == MissingRecipe::Report) {
            message.missingRecipe = hint->m_recipe_given;
        } else {
            message.picture = TemplateSprite(hint->m_recipe_given);
        }
    }
    message.text += "[-]";
    return message;
}

void ChristmasTreeState::ShowMessageBox(const std::optional<Hint>& hint, const std::string& progressString,
                                        const std::optional<ItemCrafting::ItemCombo>& partialItemOverride) {
    ShowStageBox(hint, progressString, partialItemOverride, kTitleKey, MissingRecipe::ProductPicture,
                 owner.Get());
}

void ChristmasTreeState::ShowStageBox(const std::optional<Hint>& hint, const std::string& progressString,
                                      const std::optional<ItemCrafting::ItemCombo>& partialItemOverride,
                                      const std::string& titleKey, MissingRecipe missing,
                                      const Character* owner) {
    const ItemCrafting* crafting = nullptr;
    if (const Player* player = Player::GetInstance())
        crafting = player->GetGameObject()->GetComponent<ItemCrafting>();
    // The owner's component is the fallback both when there is no player and when the player has
    // no ItemCrafting.
    if (!crafting && owner) crafting = owner->GetComponent<ItemCrafting>();
    TreeMessage message = BuildMessage(hint, progressString, partialItemOverride, crafting, missing);
    // Filled only under MissingRecipe::Report, so the tree's own call, which asks for
    // ProductPicture, does not open this extra box.
    if (!message.missingRecipe.empty())
        MessageBox::ShowSmall(MessageBoxButtons::Okay_Button,
                              "The item '" + message.missingRecipe + "' could not be found.", {}, nullptr,
                              false, false);
    MessageBox::Show(MessageBoxButtons::Okay_Button, message.text, titleKey, {}, message.picture,
                     message.shadow, true);
}

CELLBREAK_REGISTER_STATE(ChristmasTreeState)

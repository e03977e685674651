// The clipboard and the warden's letter.
#include "tutorial/TutorialBlockingPanel.h"

#include <string>

#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/UILabel.h"
#include "framework/Localization.h"
#include "hud/UIPlayersInventoryPanel.h"
#include "input_ui/UIPanelManager.h"
#include "tutorial/BaseTutorial.h"
#include "world/MapData.h"
#include "world/MapsConfiguration.h"

// Runs a modal panel that shows either the clipboard page matching a hint or a warden's letter
// filled in for the current map. Both entry points hand their target object to Show, and that
// target is the thread through the rest: its BaseTutorial picks the page, answers ShownHint and is
// marked complete in OnClose. OnShow stamps the opening time and hides the item bar, TryClose
// compares against that stamp before popping the panel, and OnClose brings the bar back.
ENGINE_REGISTER_COMPONENT(TutorialBlockingPanel)

void TutorialBlockingPanel::DescribeFields(engine::FieldTable<TutorialBlockingPanel>& f) {
    f.Inherit<SimplePanel>();
    ENGINE_FIELD(f, m_clipboard);
    ENGINE_FIELD(f, m_letters);
}

void TutorialBlockingPanel::Awake() {
    std::vector<TutorialIdentifier*> pages;
    GetGameObject()->GetComponentsInChildren(pages, true);
    m_tutorials.assign(pages.begin(), pages.end());
}

// Refuses while the panel already shows, so a second hint cannot replace the target of the one
// being read; the caller gets false and has to ask again.
bool TutorialBlockingPanel::ShowClipboard(engine::GameObject* target) {
    if (IsShowing() || !target) return false;
    Show(target);
    // An earlier ShowWardenLetter may have left a letter active, so the letters go off before the
    // clipboard comes on.
    for (const auto& letter : m_letters) {
        if (engine::GameObject* l = letter.Get()) l->SetActive(false);
    }
    if (engine::GameObject* clipboard = m_clipboard.Get()) clipboard->SetActive(true);
    // A target without a BaseTutorial leaves the pages as they were last set.
    if (const BaseTutorial* hint = target->GetComponent<BaseTutorial>()) {
        for (const auto& p : m_tutorials) {
            if (TutorialIdentifier* page = p.Get())
                page->GetGameObject()->SetActive(page->Tutorial == hint->GetTutorialEnum());
        }
    }
    return true;
}

bool TutorialBlockingPanel::ShowClipboard(TutorialManager::Tutorials id) {
    const TutorialManager* manager = TutorialManager::Instance();
    BaseTutorial* hint = manager ? manager->GetTutorial(id) : nullptr;
    return hint && ShowClipboard(hint->GetGameObject());
}

void TutorialBlockingPanel::ShowWardenLetter(engine::GameObject* target) {
    Show(target);
    MapsConfiguration* maps = MapsConfiguration::GetInstance();
    MapData* map = maps ? maps->GetCurrentMapInfo() : nullptr;
    int i = map ? map->m_iWardensLetter : 0;
    // Covers a negative index, one past the end and an empty reference. With three designs, 3 is
    // logged and design 0 is used; with no designs at all, letter stays null below and no letter
    // is shown.
    if (i < 0 || i >= static_cast<int>(m_letters.size()) || !m_letters[static_cast<size_t>(i)]) {
        engine::Log::Error("[TutorialBlockingPanel::ShowWardenLetter] no letter design " + std::to_string(i) +
                               ", showing design 0",
                           GetName());
        i = 0;
    }
    m_shownLetter = i;
    engine::GameObject* letter = m_letters.empty() ? nullptr : m_letters[static_cast<size_t>(i)].Get();
    if (letter) {
        const Player* player = Player::GetInstance();
        const Character* c = player ? player->character.Get() : nullptr;
        std::vector<engine::UILabel*> labels;
        letter->GetComponentsInChildren(labels, true);
        for (engine::UILabel* label : labels) {
            const std::string& name = label->GetGameObject()->GetName();
            if (name == "Body") {
                std::string text =
                    Localization::Get("Text.Tutorial.Welcome." + (map ? map->MapName : std::string()));
                const std::string who = c ? c->characterName : std::string();
                // The search resumes behind the inserted name, so a name that itself holds the
                // token cannot loop for ever. In "Hi $NAME$!" the token of 6 characters sits at 3;
                // with "Bob" put in, the next search starts at 6.
                for (size_t at = text.find("$NAME$"); at != std::string::npos;
                     at = text.find("$NAME$", at + who.size()))
                    text.replace(at, 6, who);
                label->SetText(text);
            } else if (name == "WardenName" && map) {
                label->SetText(map->GetWardenName());
            }
        }
    }
    for (const auto& l : m_letters) {
        if (engine::GameObject* go = l.Get()) go->SetActive(false);
    }
    if (letter) letter->SetActive(true);
    if (engine::GameObject* clipboard = m_clipboard.Get()) clipboard->SetActive(false);
}

void TutorialBlockingPanel::OnShow() {
    SimplePanel::OnShow();
    // Real time, because game time stands still while this panel is up.
    m_fOpenedTime = engine::Time::RealtimeSinceStartup();
    if (const Player* player = Player::GetInstance()) {
        if (BasePanel* bar = player->InventoryPanel()) bar->GetGameObject()->SetActive(false);
    }
}

void TutorialBlockingPanel::TryClose() {
    // Opened at 10.0, a press at 11.0 is still ignored and one at 11.1 closes.
    if (engine::Time::RealtimeSinceStartup() <= m_fOpenedTime + kOpenWaitTime) return;
    if (UIPanelManager* stack = UIPanelManager::GetInstanceIfAny()) stack->PopPanel(this);
}

void TutorialBlockingPanel::OnSelect() {
    TryClose();
}

void TutorialBlockingPanel::OnCancel() {
    TryClose();
}

void TutorialBlockingPanel::OnClose() {
    if (const Player* player = Player::GetInstance()) {
        if (BasePanel* bar = player->InventoryPanel()) {
            bar->GetGameObject()->SetActive(true);
            // The bar was inactive while the panel showed, so it is refreshed once it is back.
            if (auto* items = dynamic_cast<UIPlayersInventoryPanel*>(bar)) items->ContainerCallback();
        }
    }
    if (engine::GameObject* t = GetTarget()) {
        if (const BaseTutorial* hint = t->GetComponent<BaseTutorial>()) {
            if (TutorialManager* manager = TutorialManager::Instance())
                manager->SetTutorialComplete(hint->GetTutorialEnum());
        }
    }
    SimplePanel::OnClose();
}

std::optional<TutorialManager::Tutorials> TutorialBlockingPanel::ShownHint() const {
    if (!IsShowing()) return std::nullopt;
    const engine::GameObject* t = GetTarget();
    const BaseTutorial* hint = t ? t->GetComponent<BaseTutorial>() : nullptr;
    if (!hint) return std::nullopt;
    return hint->GetTutorialEnum();
}

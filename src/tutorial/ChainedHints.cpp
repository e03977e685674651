// The hints shown on request, and the clipboard retry.
#include "tutorial/ChainedHints.h"

#include <string>

#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Messages.h"
#include "engine/ui/UILabel.h"
#include "framework/Localization.h"
#include "items/ItemContainer.h"
#include "tutorial/HintQueries.h"
#include "tutorial/TutorialBlockingPanel.h"
#include "tutorial/TutorialPassivePanel.h"
#include "world/MapData.h"
#include "world/MapsConfiguration.h"

// Shows clipboards and bubbles when other code asks for them, or when the player's pockets change.
// Hints derived from RetryingClipboard go through Ask, which remembers a refusal so that Update
// can repeat the request. Completing the escape hint leads on to the controls clipboard through
// the manager. Some hints are shown through static methods, so they keep their state in statics,
// which Initialise sets again for the current hint.
ENGINE_REGISTER_COMPONENT(ControlsTutorial)
ENGINE_REGISTER_COMPONENT(EscapeTutorial)
ENGINE_REGISTER_COMPONENT(RoutineHint)
ENGINE_REGISTER_COMPONENT(PickedUpBedSheet)
ENGINE_REGISTER_COMPONENT(EscapingHint)
ENGINE_REGISTER_COMPONENT(InmateFollowTutorial)
ENGINE_REGISTER_COMPONENT(DetectorHint)
ENGINE_REGISTER_COMPONENT(KnockedOutInmateHint)
ENGINE_REGISTER_MESSAGE(ControlsTutorial, "OnLocalize", &ControlsTutorial::OnLocalize)

engine::Ref<engine::GameObject> EscapingHint::ms_game_object;
bool EscapingHint::m_bShown = false;
bool InmateFollowTutorial::m_bShown = false;
engine::Ref<DetectorHint> DetectorHint::instance;
engine::Ref<KnockedOutInmateHint> KnockedOutInmateHint::m_instance;

void RetryingClipboard::Ask() {
    // A missing panel counts as a refusal too. The first successful ask clears the flag and so
    // ends the retries in Update.
    m_bPollShow = !AskClipboard();
}

void RetryingClipboard::Update() {
    if (m_bPollShow) Ask();
}

void ControlsTutorial::DescribeFields(engine::FieldTable<ControlsTutorial>& f) {
    ENGINE_FIELD(f, m_help_label1);
    ENGINE_FIELD(f, m_help_label2);
}

void ControlsTutorial::Show() {
    OnLocalize();
    Ask();
}

// Runs from Show and also on the OnLocalize message. Each run starts from freshly fetched text, so
// the '@' marks are there to be filled in again.
void ControlsTutorial::OnLocalize() {
    if (engine::UILabel* label = m_help_label1.Get())
        label->SetText(Localization::Get("Text.Help.Tutorial.Menus"));
    if (engine::UILabel* label = m_help_label2.Get()) {
        std::string text = Localization::Get("Text.Help.Tutorial.Controls.Title");
        const MapData* map = MapsConfiguration::CurrentMapData();
        const std::string prison = map ? Localization::Get(map->LocalisePrisonName) : std::string();
        // Puts the prison's name in place of each '@' and resumes after it, so an '@' inside the
        // name cannot loop forever. With "In @ or @" and the name "Rock", the first mark is at 3,
        // the search resumes at 7 and finds the next at 11. Without a map the marks are simply
        // removed.
        for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + prison.size()))
            text.replace(at, 1, prison);
        label->SetText(text);
    }
}

void EscapeTutorial::OnComplete() {
    const TutorialManager* manager = TutorialManager::Instance();
    // A null pointer or a hint of another type makes the cast null, and then nothing is shown.
    if (auto* controls = dynamic_cast<ControlsTutorial*>(
            manager ? manager->GetTutorial(TutorialManager::Tutorials::Controls) : nullptr))
        controls->Show();
}

void PickedUpBedSheet::Initialise() {
    const Character* c = hints::PlayerCharacter();
    ItemContainer* pockets = c ? c->inventory.Get() : nullptr;
    const MapData* map = MapsConfiguration::CurrentMapData();
    if (!pockets || !map || map->isDLC()) return;
    // m_key holds a single registration, so an earlier one has to go before its key is
    // overwritten; otherwise it could no longer be removed.
    Unregister();
    m_player_item_container = pockets;
    // The callback keeps a Ref and tests it on each call, rather than relying on a bare this
    // pointer.
    m_key =
        pockets->RegisterObservingALL([self = engine::Ref<PickedUpBedSheet>(this)](
                                          engine::GameObject* item, bool added, ItemContainer* container) {
            if (PickedUpBedSheet* hint = self.Get()) hint->OnContents(item, added, container);
        });
}

void PickedUpBedSheet::OnContents(engine::GameObject* item, bool, ItemContainer* container) {
    // Matches "Bed" anywhere in the name, with that capital letter.
    if (!item || item->GetName().find("Bed") == std::string::npos) return;
    m_player_item_container = container;
    Ask();
}

void PickedUpBedSheet::Unregister() {
    if (ItemContainer* c = m_player_item_container.Get(); c && m_key >= 0) c->UnRegisterObservingALL(m_key);
    // With the key back at -1, a destroy that follows completion does not unregister a second
    // time.
    m_key = -1;
}

void PickedUpBedSheet::OnComplete() {
    Unregister();
}

void PickedUpBedSheet::OnDestroy() {
    Unregister();
}

void EscapingHint::Initialise() {
    ms_game_object = GetGameObject();
    m_bShown = false;
}

void EscapingHint::Show() {
    engine::GameObject* go = ms_game_object.Get();
    // The flag is used up only when there is a hint object to show, so a call before Initialise
    // costs nothing.
    if (m_bShown || !go) return;
    m_bShown = true;
    const TutorialManager* manager = TutorialManager::Instance();
    if (TutorialBlockingPanel* modal = manager ? manager->BlockingPanel() : nullptr) modal->ShowClipboard(go);
}

void InmateFollowTutorial::Show() {
    const TutorialManager* manager = TutorialManager::Instance();
    if (m_bShown || !manager) return;
    m_bShown = true;
    if (TutorialBlockingPanel* modal = manager->BlockingPanel())
        modal->ShowClipboard(TutorialManager::Tutorials::InmateFollow);
}

void DetectorHint::Show() {
    DetectorHint* hint = instance.Get();
    const TutorialManager* manager = TutorialManager::Instance();
    // There is no shown flag here: each call asks for the bubble again until the hint stops being
    // pending.
    if (!hint || !manager || !manager->GetTutorialPending(TutorialManager::Tutorials::DetectorsHint)) return;
    if (TutorialPassivePanel* bubble = manager->PassivePanel())
        bubble->ShowHint(hint->GetGameObject(), kHintKey);
}

void KnockedOutInmateHint::Show() {
    if (m_bShown) return;
    m_bShown = true;
    AskBubble("Text.Help.Loot");
}

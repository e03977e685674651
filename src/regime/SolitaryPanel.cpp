// The warden's letter: its text, its two questions and the reload of the last save.
#include "regime/SolitaryPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "framework/GameStateManager.h"
#include "framework/Localization.h"
#include "framework/SaveGame.h"
#include "frontend/GameCustomisationData.h"
#include "input_ui/InputSchemeListener.h"
#include "input_ui/MessageBox.h"
#include "input_ui/UIPanelManager.h"
#include "tutorial/TutorialLevelMan.h"

ENGINE_REGISTER_COMPONENT(SolitaryPanel)

namespace {
constexpr const char* kLog = "SolitaryPanel";
// The message box hands its answer over as a plain integer, so the expected value is converted
// once here.
constexpr int32_t kYes = static_cast<int32_t>(MessageBox::Response::Yes);

// Resumes after the inserted text, so a replacement that contains the placeholder cannot loop
// forever. With "Hi $NAME$!" and "Bo", the match at 3 gives "Hi Bo!" and the search goes on from
// 5. The placeholder must not be empty, as an empty one is found at every position.
void ReplaceAll(std::string& text, std::string_view what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}
}  // namespace

void SolitaryPanel::DescribeFields(engine::FieldTable<SolitaryPanel>& f) {
    f.Inherit<SimplePanel>();
    ENGINE_FIELD(f, m_MessageLabel);
    ENGINE_FIELD(f, m_MessageText);
    ENGINE_FIELD(f, m_GoToSolitaryButton);
    ENGINE_FIELD(f, m_LoadButton);
}

void SolitaryPanel::Awake() {
    // A button object that is missing, or has no button component, is skipped and the other one is
    // still bound.
    auto bind = [this](engine::GameObject* go, void (SolitaryPanel::*method)()) {
        if (auto* button = go ? go->GetComponent<engine::UIButton>() : nullptr)
            button->Clicked().Add(this, method);
    };
    bind(m_GoToSolitaryButton.Get(), &SolitaryPanel::GoToSolitary);
    bind(m_LoadButton.Get(), &SolitaryPanel::LoadPreviousSave);
}

void SolitaryPanel::Show(const std::string& header) {
    if (engine::UILabel* label = m_MessageLabel.Get()) {
        std::string text = header;
        if (!m_MessageText.empty()) text += Localization::GetRandomValueFromKey(m_MessageText);
        // Replaced after the two parts are joined, so the placeholder works in the header as well
        // as in the random text.
        ReplaceAll(text, "$NAME$", GameCustomisationData::GetPlayerName());
        label->SetText(text);
    }
    BasePanel::Show(nullptr);
}

// Closes through the panel manager, which keeps the stack in step; without a manager the panel
// stays open.
void SolitaryPanel::Close() {
    if (UIPanelManager* stack = UIPanelManager::Instance()) stack->PopPanel(this);
}

// After a "no" the letter is still open, so the selection is put back on its focus button.
void SolitaryPanel::ReselectOnTVBox() {
    if (!InputSchemeListener::TVBox()) return;
    if (engine::GameObject* focus = m_focus_button.Get()) engine::UICamera::SetSelectedObject(focus);
}

void SolitaryPanel::GoToSolitary() {
    // The callback holds a reference instead of this, because the panel may be gone by the time
    // the player answers. Get then yields null and the answer is dropped.
    engine::Ref<SolitaryPanel> self(this);
    MessageBox::Show(
        MessageBoxButtons::YesNo_Buttons, "Text.GoToSolitaryDesc", "Text.GoToSolitaryTitle",
        [self](int32_t answer) {
            SolitaryPanel* panel = self.Get();
            if (!panel) return;
            // "Yes" only closes the letter; the stay itself is not started here.
            if (answer == kYes)
                panel->Close();
            else
                panel->ReselectOnTVBox();
        },
        nullptr, true);
}

void SolitaryPanel::LoadPreviousSave() {
    engine::Ref<SolitaryPanel> self(this);
    MessageBox::ShowSmall(
        MessageBoxButtons::YesNo_Buttons, SaveGame::GetLoadingMessage(),
        [self](int32_t answer) {
            SolitaryPanel* panel = self.Get();
            if (!panel || answer != kYes) return;
            // Closed before the save is checked, so the letter goes away even when there is
            // nothing to load.
            panel->Close();
            const std::string save = SaveGame::GetCurrentMapSaveFileName();
            // The order matters: an empty name is sorted out before the file is looked for.
            if (TutorialLevelMan::IsTutorialLevel() || save.empty() || !SaveGame::SaveFileExists(save)) {
                engine::Log::Info("no save of this map to go back to: the stay goes ahead", kLog);
                return;
            }
            // Both flags are set before the scene changes, so the loading scene finds a load
            // requested and not a new game.
            GameCustomisationData::bNewGame = false;
            GameCustomisationData::bLoadGame = true;
            if (GameStateManager* state = GameStateManager::GetInstanceIfAny()) state->ResumeGame();
            engine::SceneManager::LoadScene("Loading");
        },
        nullptr, true, false, true);
}

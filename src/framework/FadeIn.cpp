// The level intro's clock hold, first save, intro lines and reveal.
#include "framework/FadeIn.h"

#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/LoadingManager.h"
#include "framework/SaveGame.h"
#include "frontend/GameCustomisationData.h"
#include "regime/WorldTime.h"
#include "world/MapsConfiguration.h"

// Runs the level intro as a small state machine driven by Update and by tween callbacks. Start
// collects the reveal tweens, and BeginIntro then chooses between going straight to the reveal and
// showing lines first. For each line ShowSpeech starts a fade-in, and the callbacks SpeechShown
// and SpeechFaded only raise flags that the next Update acts on. After the last line FadeBegin
// releases the clock and plays the reveal, whose last counted tween leads to FadeEnd.
ENGINE_REGISTER_COMPONENT(FadeIn)

FadeIn* FadeIn::theInstance = nullptr;

void FadeIn::DescribeFields(engine::FieldTable<FadeIn>& f) {
    ENGINE_FIELD(f, m_AlwaysShowVoices);
    ENGINE_FIELD(f, m_ShownTime);
    ENGINE_FIELD(f, m_dreamSpeechKeys);
}

void FadeIn::Awake() {
    theInstance = this;
}

void FadeIn::OnDestroy() {
    // When another intro has already taken over the pointer in its Awake, destroying this one must
    // not clear it.
    if (theInstance == this) theInstance = nullptr;
}

void FadeIn::Start() {
    // The reveal waits for the intro, whatever the scene data enabled.
    std::vector<engine::UITweener*> tweens;
    GetGameObject()->GetComponents(tweens);
    m_RevealTweens.clear();
    m_iRevealToFinish = 0;
    for (engine::UITweener* t : tweens) {
        m_RevealTweens.emplace_back(t);
        t->SetEnabled(false);
        // Only tweens that play once are counted, since the intro ends when the count reaches 0.
        // Tweens of other styles are played but not waited for.
        if (t->m_Style == engine::UITweener::Style::Once) {
            ++m_iRevealToFinish;
            t->AddOnFinished([this] { RevealTweenFinished(); }, this);
        }
    }
    // If loading is still going on, Update polls for its end and begins the intro instead.
    if (LoadingManager::IsLoadingFinished()) BeginIntro();
}

bool FadeIn::IsNewGameWithTutorial() const {
    return !m_bPlainIntro && GameCustomisationData::bNewGame && MapsConfiguration::CurrentMapHasTutorial();
}

void FadeIn::BeginIntro() {
    // Set first, so that Update does not begin the intro a second time.
    m_bBegun = true;
    m_bPlainIntro = GameCustomisationData::bPlainIntro;
    // The request is used up here, so it does not carry over to the next level's intro. The copy
    // in m_bPlainIntro serves IsNewGameWithTutorial until FadeEnd.
    GameCustomisationData::bPlainIntro = false;
    if (Player* player = Player::GetInstance()) player->DisableInput();
    if (WorldTime::GetInstance()) {
        m_iStartHours = WorldTime::hours;
        m_iStartMins = WorldTime::minutes;
        m_bStopped = true;
    }
    if (!IsNewGameWithTutorial() && !m_AlwaysShowVoices) {
        FadeBegin();
        return;
    }

    if (SaveGame* save = SaveGame::Instance()) {
        const std::string file = SaveGame::GetCurrentMapSaveFileName();
        if (GameCustomisationData::bNewGame || file.empty() || !SaveGame::SaveFileExists(file)) {
            // A save already requested this frame writes the same level, so it counts as the first.
            m_bFirstSaveRequested =
                save->SAVE(RoutineManager::RoutineSubTypes::LightsOut) || save->IsSaving();
            if (!m_bFirstSaveRequested)
                engine::Log::Warning("The first save of the new game was refused", GetName());
        }
    }

    // PlayReveal is called directly because FadeBegin would clear m_bStopped.
    if (m_dreamSpeechKeys.empty()) {
        // The reveal runs by itself; the clock stays held until the intro ends.
        PlayReveal();
        return;
    }

    m_labels.clear();
    m_label_tweens.clear();
    engine::Transform* parent = GetTransform()->GetParent();
    engine::GameObject* top = parent ? parent->GetGameObject() : GetGameObject();
    std::vector<UILocalize*> found;
    top->GetComponentsInChildren(found, true);
    std::string name = GameCustomisationData::GetPlayerName();
    if (Player* player = Player::GetInstance()) {
        if (Character* c = player->character.Get(); c && !c->characterName.empty()) name = c->characterName;
    }
    for (UILocalize* label : found) {
        // Skipping the label keeps m_labels and m_label_tweens the same length, so one index from
        // GetShownLabel fits both.
        auto* tween = label->GetComponent<engine::TweenAlpha>();
        if (!tween) {
            engine::Log::Warning("An intro label without an alpha tween is not used", label->GetName());
            continue;
        }
        label->SetStringReplacement(kNamePlaceholder, name);
        m_labels.emplace_back(label);
        m_label_tweens.emplace_back(tween);
    }
    m_iLabelCount = static_cast<int>(m_labels.size());
    if (m_labels.empty()) {
        FadeBegin();
        return;
    }
    // Only the first line gets this wait; Update sets the delay to 0 before each later one.
    m_label_tweens.front()->m_Delay = kFirstLineDelay;
    ShowSpeech();
}

int FadeIn::GetShownLabel() const {
    if (m_labels.empty()) return -1;
    // With two labels, line indexes 0, 1, 2, 3 use labels 0, 1, 0, 1.
    return m_iCurrentSpeech % static_cast<int>(m_labels.size());
}

engine::TweenAlpha* FadeIn::ShownTween() const {
    int i = GetShownLabel();
    return i >= 0 && i < static_cast<int>(m_label_tweens.size()) ? m_label_tweens[i].Get() : nullptr;
}

void FadeIn::ShowSpeech() {
    if (m_labels.empty() || m_iCurrentSpeech >= static_cast<int>(m_dreamSpeechKeys.size())) return;
    UILocalize* label = m_labels[GetShownLabel()].Get();
    if (!label) return;
    label->key = m_dreamSpeechKeys[m_iCurrentSpeech];
    label->GetGameObject()->SetActive(true);
    label->Refresh();
    if (engine::TweenAlpha* tween = ShownTween()) {
        // A reused label's tween still carries SpeechFaded from its last fade-out. Left in place,
        // it could raise m_bNext as soon as the new line had faded in.
        tween->ClearOnFinished();
        tween->AddOnFinished([this] { SpeechShown(); }, this);
        tween->PlayForward();
    }
}

void FadeIn::SpeechShown() {
    // The delay before the fade-out is what keeps the line on screen for m_ShownTime.
    if (engine::TweenAlpha* tween = ShownTween()) tween->m_Delay = m_ShownTime;
    m_bFadeOut = true;
}

void FadeIn::SpeechFaded() {
    m_bNext = true;
}

void FadeIn::Update() {
    if (!m_bBegun) {
        if (!LoadingManager::IsLoadingFinished()) return;
        BeginIntro();
    }
    if (m_bFadeOut) {
        m_bFadeOut = false;
        if (engine::TweenAlpha* tween = ShownTween()) {
            tween->ClearOnFinished();
            tween->PlayReverse();
            tween->AddOnFinished([this] { SpeechFaded(); }, this);
            tween->m_Delay = m_ShownTime;
        }
    }
    if (m_bNext) {
        m_bNext = false;
        ++m_iCurrentSpeech;
        if (m_iCurrentSpeech < static_cast<int>(m_dreamSpeechKeys.size())) {
            // The index has already moved on, so this is the next line's tween. It may still hold
            // the m_ShownTime delay from an earlier line.
            if (engine::TweenAlpha* tween = ShownTween()) tween->m_Delay = 0.0f;
            ShowSpeech();
        } else {
            m_label_tweens.clear();
            for (auto& label : m_labels) {
                if (label) engine::Destroy(label->GetGameObject());
            }
            m_labels.clear();
            FadeBegin();
        }
    }
    // Checked after the steps above, so in the frame where FadeBegin clears m_bStopped the clock
    // is no longer set back.
    if (m_bStopped && WorldTime::GetInstance())
        WorldTime::GetInstance()->SetTime(m_iStartHours, m_iStartMins);
}

void FadeIn::PlayReveal() {
    m_bRevealing = true;
    // With nothing to count, no callback would ever end the intro, so it ends here.
    if (m_iRevealToFinish == 0) {
        FadeEnd();
        return;
    }
    for (auto& tween : m_RevealTweens) {
        if (tween) tween->PlayForward();
    }
}

void FadeIn::FadeBegin() {
    m_bStopped = false;
    m_bFadeOver = false;
    PlayReveal();
}

void FadeIn::RevealTweenFinished() {
    // A tween finishing outside the reveal must not use up the count.
    if (!m_bRevealing || m_bFadeOver) return;
    if (--m_iRevealToFinish <= 0) FadeEnd();
}

void FadeIn::FadeEnd() {
    if (m_bFadeOver) return;
    if (Player* player = Player::GetInstance()) player->EnableInput();
    m_bFadeOver = true;
    m_bRevealing = false;
    // Tested before bNewGame is cleared, because IsNewGameWithTutorial reads it. If the first save
    // was refused, the record stays a new game, as there may be no save to load.
    if (IsNewGameWithTutorial() && m_bFirstSaveRequested) {
        GameCustomisationData::bNewGame = false;
        GameCustomisationData::bLoadGame = true;
    }
    GetGameObject()->SetActive(false);
}

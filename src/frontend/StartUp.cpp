// The start-up sequence's state machine and fades.
#include "frontend/StartUp.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/ArtLibrary.h"
#include "platform/ChartboostMan.h"
#include "world/TransitionEffect.h"

// Runs the start-up sequence as a state machine: legal text, then each logo in turn, then the
// menu. Update starts a coroutine for a timed step and moves to a waiting state, which its default
// case ignores; when the coroutine ends, it writes the state that lets Update go on. Both sides
// share m_state, so a coroutine still running can move the sequence. A static flag outlives the
// component, so a later Start goes straight to the menu.
ENGINE_REGISTER_COMPONENT(StartUp)

bool StartUp::m_bShownBefore = false;

void StartUp::DescribeFields(engine::FieldTable<StartUp>& f) {
    ENGINE_FIELD(f, m_Sprite_logos);
    ENGINE_FIELD(f, m_texture_target);
    ENGINE_FIELD(f, label_legal_text);
    ENGINE_FIELD(f, menuParent);
    ENGINE_FIELD(f, m_LogoShownTime);
    ENGINE_FIELD(f, m_LogoFadeTime);
}

void StartUp::Start() {
    // Fade measures scaled time, so a scale left at zero would keep it from ever finishing.
    engine::Time::SetTimeScale(1.0f);
    m_iCurrentLogo = 0;
    if (m_bShownBefore) {
        if (label_legal_text) label_legal_text->GetGameObject()->SetActive(false);
        m_state = StartUpState::MenuTransitionSetup;
    } else {
        m_bShownBefore = true;
        m_state = StartUpState::LegalText;
    }
    if (TransitionEffect* curtain = TransitionEffect::Instance()) curtain->SetOpen();
}

// The index is not checked here; LogoSetUp compares it with LogoCount() before calling. Alpha
// starts at zero so the new logo does not show at full strength before its fade-in.
void StartUp::ShowCurrentLogo() {
    if (!m_texture_target) return;
    const std::string& path = m_Sprite_logos[static_cast<size_t>(m_iCurrentLogo)];
    m_texture_target->SetMainTexture(engine::ArtLibrary::GetTexture(path));
    m_texture_target->SetAlpha(0.0f);
}

void StartUp::Update() {
    // Sits ahead of the switch so that the skip takes effect in the same frame.
    if (engine::Log::IsDevelopmentBuild() && engine::Input::GetKeyDown(engine::KeyCode::Escape))
        m_state = StartUpState::MenuTransitionSetup;
    switch (m_state) {
        case StartUpState::LegalText:
            StartCoroutine(FadeLegalOut());
            m_state = StartUpState::LegalTextFadeOut;
            break;
        case StartUpState::LogoSetUp:
            // Catches an empty logo list: with a count of 0, index 0 already fails the test.
            if (m_iCurrentLogo >= LogoCount()) {
                engine::Log::Warning("[StartUp::Update] no logo to show; straight to the menu", GetName());
                m_state = StartUpState::MenuTransitionSetup;
                break;
            }
            ShowCurrentLogo();
            StartCoroutine(FadeLogoIn());
            m_state = StartUpState::LogoFadeIn;
            break;
        case StartUpState::LogoFadeInFinished:
            StartCoroutine(ShowLogo());
            m_state = StartUpState::LogoShow;
            break;
        case StartUpState::LogoVideo:
            m_state = StartUpState::LogoShowFinished;
            break;
        case StartUpState::LogoShowFinished:
            // The last logo is not faded out. With two logos, index 0 fades and advances, while
            // index 1 goes directly to the menu transition.
            if (m_iCurrentLogo < LogoCount() - 1) {
                StartCoroutine(FadeLogoOut());
                m_state = StartUpState::LogoFadeOut;
            } else {
                m_state = StartUpState::MenuTransitionSetup;
            }
            break;
        case StartUpState::LogoFadeOutFinished:
            ++m_iCurrentLogo;
            m_state =
                m_iCurrentLogo < LogoCount() ? StartUpState::LogoSetUp : StartUpState::MenuTransitionSetup;
            break;
        case StartUpState::MenuTransitionSetup:
            // After a skip, a fade or wait may still be pending; left running, it would overwrite
            // m_state and pull the sequence back to the logos.
            StopAllCoroutines();
            if (TransitionEffect* curtain = TransitionEffect::Instance()) curtain->Open();
            if (menuParent) menuParent->SetActive(true);
            m_state = StartUpState::MenuShow;
            break;
        case StartUpState::MenuShow:
            // The state stays at MenuShow, so turning the object off is what keeps a later Update
            // from requesting the interstitial again.
            GetGameObject()->SetActive(false);
            ChartboostMan::ShowInterstitial(ChartboostMan::CBLocation_Startup);
            break;
        default:
            break;
    }
}

engine::Routine StartUp::Fade(engine::Ref<engine::UIWidget> widget, float from, float to) {
    const float start = engine::Time::ScaledTime();
    for (;;) {
        // With a fade time of 2, half a second in gives p = 0.25: alpha 0.25 when fading in, 0.75
        // when fading out. A fade time of zero or less jumps to the end value.
        const float p = m_LogoFadeTime > 0.0f ? (engine::Time::ScaledTime() - start) / m_LogoFadeTime : 1.0f;
        const float alpha = from + (to - from) * std::clamp(p, 0.0f, 1.0f);
        if (widget) widget->SetColor(engine::Color{1.0f, 1.0f, 1.0f, alpha});
        // Waiting before the exit test makes even a zero-length fade yield once, so Update can
        // store its waiting state before the coroutine writes the finished one.
        co_await engine::WaitForEndOfFrame{};
        if (p >= 1.0f) co_return;
    }
}

// With a shown time of 3 and a fade time of 1, the first logo is set up after about four seconds.
engine::Routine StartUp::FadeLegalOut() {
    co_await engine::WaitForSeconds{m_LogoShownTime};
    co_await Fade(label_legal_text, 1.0f, 0.0f);
    m_state = StartUpState::LogoSetUp;
}

engine::Routine StartUp::FadeLogoIn() {
    co_await Fade(m_texture_target, 0.0f, 1.0f);
    engine::Log::Info("***PS4 StartUp:     FadeLogoIn  Done");
    m_state = StartUpState::LogoFadeInFinished;
}

engine::Routine StartUp::ShowLogo() {
    co_await engine::WaitForSeconds{m_LogoFadeTime};
    m_state = StartUpState::LogoShowFinished;
}

engine::Routine StartUp::FadeLogoOut() {
    co_await Fade(m_texture_target, 1.0f, 0.0f);
    m_state = StartUpState::LogoFadeOutFinished;
}

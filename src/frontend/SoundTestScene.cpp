// Sound test scene: key presses to sounds and music.
#include "frontend/SoundTestScene.h"

#include <cstdio>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"

// Builds a screen for trying audio by hand, then turns key presses into sound. Start must run
// first, since it creates the audio source that Update uses without a null check, and the label
// that shows the result. From then on Update polls the keys once a frame, acts on the source, the
// music or the listener volume, and hands a short message to Report. Report logs it, keeps it in
// m_Last and redraws the label from ScreenText.
void SoundTestScene::Start() {
    m_Source = GetGameObject()->AddComponent<engine::AudioSource>();
    engine::Log::Info("1 bell, 2 click, 3 footstep, 4 punch, 5 door, M music, P pause, Up/Down volume",
                      "SoundTest");
    auto* backdrop = engine::GameObject::Create("Sound Test Camera")->AddComponent<engine::Camera>();
    backdrop->SetDepth(-1.0f);
    backdrop->SetBackgroundColor(engine::Color::FromRGBA32(0x2B3040FF));
    engine::UIRoot* root = engine::UIRoot::Create("Sound Test UI", 720);
    engine::GameObject* text = engine::GameObject::Create("Help", root->GetTransform());
    text->SetLayer(root->GetGameObject()->GetLayer());
    text->AddComponent<engine::UIPanel>();
    auto* label = text->AddComponent<engine::UILabel>();
    label->SetOverflow(engine::UILabel::Overflow::ResizeFreely);
    label->m_Pivot = engine::UIPivot::TopLeft;
    label->SetFontSize(28);
    label->SetEffect(engine::UILabel::Effect::Shadow);
    label->SetAnchor(engine::UIRect::Side::Left, root->GetTransform(), 0.0f, 40);
    label->SetAnchor(engine::UIRect::Side::Top, root->GetTransform(), 1.0f, -40);
    m_Label = label;
    label->SetText(ScreenText());
}

std::string SoundTestScene::ScreenText() const {
    char volume[32];
    std::snprintf(volume, sizeof volume, "%.0f%%",
                  static_cast<double>(engine::AudioListener::GetVolume() * 100.0f));
    return std::string(kHelp) + "\n\nlast: " + m_Last + "\nvolume: " + volume;
}

// m_Last is set before ScreenText runs, because that text includes it. The label is reached
// through a Ref and skipped when it is gone, while the log line is still written.
void SoundTestScene::Report(const std::string& what) {
    engine::Log::Info(what, "SoundTest");
    m_Last = what;
    if (engine::UILabel* label = m_Label.Get()) label->SetText(ScreenText());
}

void SoundTestScene::Update() {
    using engine::Input;
    using engine::KeyCode;
    static const char* const kEffects[] = {"Sounds/Bell", "Sounds/UIClick", "Sounds/Footstep", "Sounds/Punch",
                                           "Sounds/Door"};
    for (int i = 0; i < 5; ++i) {
        // Relies on the digit key codes equalling their character values: i = 2 tests '3' and
        // plays kEffects[2], the footstep. The table order must therefore match the help text.
        if (!Input::GetKeyDown(static_cast<KeyCode>('1' + i))) continue;
        if (auto* clip = engine::Resources::Load<engine::AudioClip>(kEffects[i])) {
            m_Source->PlayOneShot(clip);
            Report(std::string("played ") + kEffects[i]);
        }
    }
    if (Input::GetKeyDown(static_cast<KeyCode>('m'))) {
        // m_Music is 0 before the first press, 1 for loop A and 2 for loop B, so presses give A,
        // B, A. The clip is chosen before m_Music changes; swapping the two lines would reverse
        // the choice.
        const char* next = m_Music == 1 ? "Music/TestLoopB" : "Music/TestLoopA";
        m_Music = m_Music == 1 ? 2 : 1;
        engine::AudioModule::Get()->CrossFadeMusic(engine::Resources::Load<engine::AudioClip>(next), 2.0f,
                                                   2.0f);
        Report(std::string("music ") + next);
    }
    if (Input::GetKeyDown(static_cast<KeyCode>('p'))) {
        if (m_Source->IsPaused()) {
            m_Source->UnPause();
        } else {
            m_Source->Pause();
        }
        // Asks the source again after the toggle, so the message gives the resulting state.
        Report(m_Source->IsPaused() ? "effects paused" : "effects playing");
    }
    // Up is tested first and wins if both keys go down in the same frame.
    const float step = Input::GetKeyDown(KeyCode::UpArrow)     ? 0.1f
                       : Input::GetKeyDown(KeyCode::DownArrow) ? -0.1f
                                                               : 0.0f;
    if (step != 0.0f) {
        engine::AudioListener::SetVolume(engine::AudioListener::GetVolume() + step);
        Report("volume " + std::to_string(engine::AudioListener::GetVolume()));
    }
}

// The title scene's opening: the legal notice, the logos, then the curtain opens onto the menu.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"

// Once per process: the legal notice stays m_LogoShownTime seconds and fades out; each logo fades
// in, holds and, all but the last, fades out (every fade and hold m_LogoFadeTime seconds, on game
// time); then the curtain opens onto menuParent and the object deactivates itself. A later visit
// goes straight to the curtain and the menu. An empty logo list goes from the legal notice to the
// menu (logged). In a development build (developer log channels on) Escape skips to the menu.
class StartUp : public engine::Component {
public:
    enum class StartUpState : int32_t {
        LegalText = 0,
        LegalTextFadeOut = 1,
        LogoSetUp = 2,
        LogoFadeIn = 3,
        LogoFadeInFinished = 4,
        LogoShow = 5,
        LogoVideo = 6,
        LogoShowFinished = 7,
        LogoFadeOut = 8,
        LogoFadeOutFinished = 9,
        MenuTransitionSetup = 10,
        MenuTransition = 11,
        MenuTransitionFinished = 12,
        MenuShow = 13,
        count = 14
    };

    // The sequence has run in this process (never cleared but by GameWideState::Reset).
    static bool m_bShownBefore;

    // Scene data. The logos are picture resource paths, in display order.
    std::vector<std::string> m_Sprite_logos;
    engine::Ref<engine::UITexture> m_texture_target;
    engine::Ref<engine::UILabel> label_legal_text;
    engine::Ref<engine::GameObject> menuParent;
    float m_LogoShownTime = 3.0f;
    float m_LogoFadeTime = 1.0f;

    // State.
    int32_t m_iCurrentLogo = 0;
    StartUpState m_state = StartUpState::LegalText;

    void SetState(StartUpState s) { m_state = s; }
    StartUpState GetState() const { return m_state; }

    static void DescribeFields(engine::FieldTable<StartUp>& f);

    void Start() override;
    void Update() override;

private:
    engine::Routine FadeLegalOut();
    engine::Routine FadeLogoIn();
    engine::Routine ShowLogo();
    engine::Routine FadeLogoOut();
    // Fades the widget from one alpha to the other over m_LogoFadeTime of game time.
    engine::Routine Fade(engine::Ref<engine::UIWidget> widget, float from, float to);
    void ShowCurrentLogo();
    int LogoCount() const { return static_cast<int>(m_Sprite_logos.size()); }
};
ENGINE_ENUM_NAMES(StartUp::StartUpState, LegalText, LegalTextFadeOut, LogoSetUp, LogoFadeIn,
                  LogoFadeInFinished, LogoShow, LogoVideo, LogoShowFinished, LogoFadeOut, LogoFadeOutFinished,
                  MenuTransitionSetup, MenuTransition, MenuTransitionFinished, MenuShow, count)

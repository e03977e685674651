// The sequel's promotion panel: a looping video, a store button and an ignore button, sliding in
// over the title.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/RenderTexture.h"
#include "frontend/Q42VideoWithThumbnail.h"
#include "input_ui/Ws4BasePanel.h"
#include "input_ui/Ws4Button.h"

class TitleScreen;

// Opened on the prompt, the ignore button first leaves the prompt for the menu; from then on it
// runs its own handlers (the host's hide).
class Vezarareze2Panel : public Ws4BasePanel {
public:
    static constexpr const char* kUrlNotSet = "url_not_set";

    engine::Ref<Ws4Button> m_buttonIgnore;
    engine::Ref<Ws4Button> m_buttonAppStore;
    engine::Ref<engine::GameObject> m_buttonStorePageLblAmazon;
    engine::Ref<engine::GameObject> m_buttonStorePageLblGoogle;
    engine::Ref<engine::GameObject> m_buttonStorePageLblIOS;
    std::string m_amazonMarketLink = kUrlNotSet;
    std::string m_googlePlayLink = kUrlNotSet;
    std::string m_appStoreLink = kUrlNotSet;
    engine::Ref<Q42VideoWithThumbnail> m_video;
    std::shared_ptr<engine::RenderTexture> m_videoRenderTexture;
    engine::Ref<TitleScreen> m_titleScreen;
    // The ignore button's own handlers, kept aside while the prompt's handler is installed.
    std::vector<std::function<void()>> m_eventDelegatesButtonIgnoreOriginal;

    void OnButtonAppStore();
    void PlayVideo();
    void StopVideo();
    void OnButtonIgnore();

    void Awake() override;
    void Start() override;
    // Off after its slide-out: the video halts and the music is back at once.
    void OnDisable() override;
    void OnDestroy() override;
    static void DescribeFields(engine::FieldTable<Vezarareze2Panel>& f);

private:
    bool PromptShowing() const;
    void RestoreIgnoreHandlers();
    bool m_LoggedLink = false;
};

// The sequel's promotion panel.
#include "frontend/Vezarareze2Panel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/os/UrlOpener.h"
#include "framework/SoundManager.h"
#include "frontend/MapPreviewController.h"
#include "frontend/PromotionPanelHost.h"
#include "frontend/TitleScreen.h"

// Wires the panel's two buttons, picks the store label and feeds the video. Awake decides what the
// ignore button does: while the title prompt shows, a temporary handler takes its click, puts the
// stored handlers in place and passes the touch on to the title screen; otherwise the stored
// handlers are installed at once. Start creates the render texture and gives it to the video, and
// OnDestroy has the video return it before the panel drops its own reference.
ENGINE_REGISTER_COMPONENT(Vezarareze2Panel)

namespace {
void SetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}
}  // namespace

void Vezarareze2Panel::DescribeFields(engine::FieldTable<Vezarareze2Panel>& f) {
    ENGINE_FIELD(f, m_buttonIgnore);
    ENGINE_FIELD(f, m_buttonAppStore);
    ENGINE_FIELD(f, m_buttonStorePageLblAmazon);
    ENGINE_FIELD(f, m_buttonStorePageLblGoogle);
    ENGINE_FIELD(f, m_buttonStorePageLblIOS);
    ENGINE_FIELD(f, m_amazonMarketLink);
    ENGINE_FIELD(f, m_googlePlayLink);
    ENGINE_FIELD(f, m_appStoreLink);
    ENGINE_FIELD(f, m_video);
}

void Vezarareze2Panel::Awake() {
    Ws4BasePanel::Awake();
    RegisterButton(m_buttonIgnore.Get());
    RegisterButton(m_buttonAppStore.Get());
    if (engine::UIButton* store = m_buttonAppStore ? m_buttonAppStore->Button() : nullptr) {
        store->AddOnClick([this] { OnButtonAppStore(); }, this);
        // A store page that cannot be opened leaves the button greyed out.
        if (!engine::UrlOpener::IsOpenable(m_googlePlayLink)) {
            store->SetIsEnabled(false);
            engine::Log::Warning("[Vezarareze2Panel] the store link \"" + m_googlePlayLink +
                                     "\" is not a web link; the store button stays off",
                                 GetName());
            // Shared with OnButtonAppStore, so the unusable link is reported once per panel and
            // not again on a click.
            m_LoggedLink = true;
        }
    }
    // Only the Google label is shown, matching m_googlePlayLink, the one link that
    // OnButtonAppStore opens.
    SetActive(m_buttonStorePageLblAmazon.Get(), false);
    SetActive(m_buttonStorePageLblIOS.Get(), false);
    SetActive(m_buttonStorePageLblGoogle.Get(), true);

    // If the start screen is not found, m_titleScreen stays empty, PromptShowing returns false and
    // the ignore button gets its stored handlers right away.
    if (engine::GameObject* start = engine::GameObject::Find("_Start Screen"))
        m_titleScreen = start->GetComponent<TitleScreen>();

    // The button's own handler: the host closes the panel.
    m_eventDelegatesButtonIgnoreOriginal = {[] {
        if (PromotionPanelHost* host = PromotionPanelHost::Instance()) host->HideVezarareze2Panel();
    }};
    engine::UIButton* ignore = m_buttonIgnore ? m_buttonIgnore->Button() : nullptr;
    if (!ignore) return;
    if (PromptShowing())
        ignore->SetOnClick([this] { OnButtonIgnore(); }, this);
    else
        RestoreIgnoreHandlers();
}

// Each link is tested before the next is used, so a true result also guarantees that m_titleScreen
// is set; OnButtonIgnore relies on this.
bool Vezarareze2Panel::PromptShowing() const {
    return m_titleScreen && m_titleScreen->m_Press_A && m_titleScreen->m_Press_A->ActiveInHierarchy();
}

// Adds to the click list without clearing it. A caller that has installed another handler must
// clear that first, and a second call would make the host's hide run twice per click.
void Vezarareze2Panel::RestoreIgnoreHandlers() {
    engine::UIButton* ignore = m_buttonIgnore ? m_buttonIgnore->Button() : nullptr;
    if (!ignore) return;
    for (const auto& handler : m_eventDelegatesButtonIgnoreOriginal) ignore->AddOnClick(handler, this);
}

void Vezarareze2Panel::Start() {
    m_videoRenderTexture = engine::RenderTexture::Create(
        MapPreviewController::kTextureWidth, MapPreviewController::kTextureHeight,
        MapPreviewController::kTextureDepth, "Vezarareze2Video");
    if (!m_video) return;
    m_video->SetRenderTexture(m_videoRenderTexture);
    // The video is given the audio that is current at this moment; without a sound manager it gets
    // none.
    if (SoundManager* sound = SoundManager::Instance()) m_video->SetBackgroundMusic(sound->CurrentAudio());
}

void Vezarareze2Panel::OnDisable() {
    if (m_video) m_video->ForceStop();
}

void Vezarareze2Panel::OnDestroy() {
    if (m_video) m_video->ReturnRenderTexture();
    m_videoRenderTexture.reset();
}

void Vezarareze2Panel::OnButtonAppStore() {
    if (engine::UrlOpener::IsOpenable(m_googlePlayLink)) {
        engine::UrlOpener::Open(m_googlePlayLink);
        return;
    }
    if (!m_LoggedLink)
        engine::Log::Warning("[Vezarareze2Panel::OnButtonAppStore] the store link \"" + m_googlePlayLink +
                                 "\" is not a web link; nothing opened",
                             GetName());
    m_LoggedLink = true;
}

void Vezarareze2Panel::PlayVideo() {
    if (m_video) m_video->Play(false);
}

void Vezarareze2Panel::StopVideo() {
    if (m_video) m_video->Stop();
}

void Vezarareze2Panel::OnButtonIgnore() {
    engine::UIButton* ignore = m_buttonIgnore ? m_buttonIgnore->Button() : nullptr;
    // The temporary handler has to go before the stored ones are added, or the next click would
    // run it again along with the host's hide.
    if (ignore) ignore->Clicked().Clear();
    RestoreIgnoreHandlers();
    if (PromptShowing()) m_titleScreen->OnTouchToStart();
}

// The all-prisons-complete panel: its share picture, posting, saving and closing.
#include "frontend/GameCompletePanel.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/UIRect.h"
#include "framework/Localization.h"
#include "frontend/GameCustomisationData.h"
#include "frontend/ResultsText.h"
#include "frontend/TitleScreen.h"
#include "platform/AndroidNative.h"
#include "platform/SocialAccountManager.h"

// Takes one picture of the finished panel and lets the player post it or save it to the device.
// Awake readies the camera's texture, then Start binds the buttons and launches the coroutine that
// fills m_SharePNG. That optional is the gate for both buttons: until it holds the PNG bytes,
// their handlers return at once. Each handler disables its button before it begins its work.
ENGINE_REGISTER_COMPONENT(GameCompletePanel)

std::string GameCompletePanel::PictureFileName(const std::string& playerName, const std::tm& t) {
    // tm_year counts from 1900 and tm_mon from 0, hence the additions: a tm_mon of 2 is written as
    // 3.
    char stamp[48];
    std::snprintf(stamp, sizeof stamp, "%04d-%d-%02d-%02d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    // The stamp's dashes survive; the name is cut so the stamp always fits.
    const std::string name = ResultsText::SafeFileName(playerName, kMaxFileNameBytes - 20);
    return name + "_" + stamp;
}

void GameCompletePanel::Awake() {
    engine::Camera* camera = m_ShareImageCamera.Get();
    if (!camera) return;
    // Scenes cannot name a render texture: a share camera without one gets its own.
    if (!camera->GetTargetTexture())
        camera->SetTargetTexture(engine::RenderTexture::Create(kShareWidth, kShareHeight, 24));
    const auto& texture = camera->GetTargetTexture();
    // The casts matter: 640 / 360 is about 1.78, but integer division would give 1.
    camera->SetAspect(static_cast<float>(texture->Width()) / static_cast<float>(texture->Height()));
}

void GameCompletePanel::Start() {
    if (m_TwitterButton) m_TwitterButton->SetOnClick([this] { OnTwitterButton(); }, this);
    if (m_ToDeviceButton) m_ToDeviceButton->SetOnClick([this] { OnSaveToDeviceButton(); }, this);
    StartCoroutine(MakeSharePicture());
}

engine::Routine GameCompletePanel::MakeSharePicture() {
    const engine::UIRect* rect = GetGameObject()->GetComponent<engine::UIRect>();
    engine::Camera* camera = m_ShareImageCamera.Get();
    if (!rect || !camera || !camera->GetTargetTexture()) co_return;
    co_await engine::NextFrame{};
    // The rect is fetched anew at each check, and the wait also ends if it has gone. The tolerance
    // spares the fade from having to land on exactly 1.
    co_await engine::WaitUntil{[this] {
        const engine::UIRect* r = GetGameObject()->GetComponent<engine::UIRect>();
        return !r || std::fabs(r->GetAlpha() - 1.0f) < 0.001f;
    }};
    // Reading waits for the end of the frame, so that the texture holds the panel drawn at full
    // alpha.
    co_await engine::WaitForEndOfFrame{};
    // The camera or its texture may have gone during the waits, so both are checked again.
    if (!m_ShareImageCamera || !m_ShareImageCamera->GetTargetTexture()) co_return;
    m_SharePNG = m_ShareImageCamera->GetTargetTexture()->ReadPixels().EncodeToPNG();
}

void GameCompletePanel::OnCloseButton() {
    if (TitleScreen* title = m_TitleScreen.Get()) title->DismissGameComplete();
}

void GameCompletePanel::OnTwitterButton() {
    if (!m_SharePNG) return;
    if (m_TwitterButton) m_TwitterButton->SetIsEnabled(false);
    if (SocialAccountManager* social = SocialAccountManager::instance())
        social->PostTwitterUpdate(Localization::Get("Text.Social.TwitterPostFinal"), *m_SharePNG, "",
                                  nullptr);
}

void GameCompletePanel::OnSaveToDeviceButton() {
    if (!m_SharePNG) return;
    // Disabled before the coroutine starts, so two saves cannot overlap; SaveToDevice decides
    // whether it comes back.
    if (m_ToDeviceButton) m_ToDeviceButton->SetIsEnabled(false);
    StartCoroutine(SaveToDevice());
}

engine::Routine GameCompletePanel::SaveToDevice() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    co_await AndroidNative::Instance()->SaveImage(
        PictureFileName(GameCustomisationData::GetPlayerName(), local), kAlbum, *m_SharePNG);
    // After a save that worked, the dialog opens and the button stays disabled. Otherwise the
    // button is enabled for another try, as it also is when there is no dialog to show.
    if (m_SavedToDeviceDialog && AndroidNative::Instance()->ImageSaved()) {
        m_SavedToDeviceDialog->SetActive(true);
    } else if (m_ToDeviceButton) {
        m_ToDeviceButton->SetIsEnabled(true);
    }
}

void GameCompletePanel::OnSavedToDeviceDialogOK() {
    if (m_SavedToDeviceDialog) m_SavedToDeviceDialog->SetActive(false);
}

void GameCompletePanel::DescribeFields(engine::FieldTable<GameCompletePanel>& f) {
    // Only references set in the scene are listed; m_SharePNG is made at run time.
    ENGINE_FIELD(f, m_TitleScreen);
    ENGINE_FIELD(f, m_TwitterButton);
    ENGINE_FIELD(f, m_ToDeviceButton);
    ENGINE_FIELD(f, m_SavedToDeviceDialog);
    ENGINE_FIELD(f, m_ShareImageCamera);
}

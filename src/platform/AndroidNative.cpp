// Permission handling, saving pictures and posting through the platform bridge.
#include "platform/AndroidNative.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "framework/Localization.h"
#include "platform/NativeBridge.h"
#include "platform/PictureWrite.h"

// Runs the platform's permission, picture and posting calls as routines. A request goes out
// through the bridge with this object's name and a message name; the platform answers by that
// message, which changes m_OkBoxOpen or lastStatus, and the waiting routine polls those. SaveImage
// chains AskPermission, SaveImageToPictures and AwaitWrite. CreateandroidJavaClass must come
// before the permission and save calls, which otherwise log an error and do nothing.
ENGINE_REGISTER_COMPONENT(AndroidNative)
ENGINE_REGISTER_MESSAGE(AndroidNative, "_PermissionUpdated", &AndroidNative::_PermissionUpdated);
ENGINE_REGISTER_MESSAGE(AndroidNative, "_OKmessageButtonPressed", &AndroidNative::_OKmessageButtonPressed);

namespace {
constexpr const char* kLog = "AndroidNative";
constexpr const char* kNoClass = "androidJavaClass == null. Call CreateandroidJavaClass First";
}  // namespace

AndroidNative* AndroidNative::Instance() {
    if (_instance) return _instance;
    if (AndroidNative* found = engine::FindObjectOfType<AndroidNative>()) {
        _instance = found;
        return found;
    }
    return engine::GameObject::Create("AndroidNativeTemp")->AddComponent<AndroidNative>();
}

void AndroidNative::Awake() {
    // The first to wake stays the instance; a later one does not replace it.
    if (!_instance) _instance = this;
}

void AndroidNative::OnDestroy() {
    if (_instance == this) _instance = nullptr;
    // The bridge is only borrowed, so the pointer is dropped and not deleted.
    androidJavaClass = nullptr;
    StopAllCoroutines();
}

void AndroidNative::Update() {
    // Only the registered instance drives the bridge, so a second component does not update it
    // twice a frame.
    if (_instance != this) return;
    if (NativeBridge* bridge = NativeBridge::Current()) bridge->Update();
}

NativeBridge* AndroidNative::CreateandroidJavaClass() {
    // A null result is not kept, so the next call asks for the bridge again.
    if (!androidJavaClass) {
        androidJavaClass = NativeBridge::Current();
        if (androidJavaClass) engine::Log::Info("androidJavaClass created", kLog);
    }
    return androidJavaClass;
}

bool AndroidNative::CheckForOfficalTwitterApp() {
    if (!NativeBridge::Current()) return false;
    NativeBridge* bridge = CreateandroidJavaClass();
    return bridge && bridge->CheckForOfficalTwitterApp();
}

void AndroidNative::ShowOKMessage(const std::string& message, const std::string& okText,
                                  MessageBoxResponse callback) {
    if (!NativeBridge::Current()) return;
    NativeBridge* bridge = CreateandroidJavaClass();
    okActionCallback = std::move(callback);
    // Set before the bridge call, so an answer given during that call is not overwritten. One
    // callback is held at a time: a new box replaces the previous one's.
    m_OkBoxOpen = true;
    bridge->ShowOKMessageBox(message, okText, GetGameObject()->GetName(), "_OKmessageButtonPressed");
}

void AndroidNative::_OKmessageButtonPressed(const std::string&) {
    m_OkBoxOpen = false;
    // Moved out and cleared before it runs, so a callback that opens another box does not lose the
    // new box's callback.
    MessageBoxResponse callback = std::move(okActionCallback);
    okActionCallback = nullptr;
    if (callback) callback(0);
}

AndroidNative::AccessStatus AndroidNative::StatusOf(const std::string& name) {
    if (name == "ALWAYS_DENY") return AccessStatus::ALWAYS_DENY;
    if (name == "DENIED") return AccessStatus::DENIED;
    if (name == "AUTHORISED") return AccessStatus::AUTHORISED;
    if (name == "WAITING") return AccessStatus::WAITING;
    // Unknown text counts as not determined, which ends the wait in AskPermission as a refusal.
    return AccessStatus::NOT_DETERMINED;
}

AndroidNative::AccessStatus AndroidNative::CheckAndroidPermission() {
    if (!androidJavaClass) {
        engine::Log::Error(kNoClass, kLog);
        return AccessStatus::NOT_DETERMINED;
    }
    return StatusOf(androidJavaClass->CheckForPermissions(ANDROID_PERMISSION_WRITE));
}

void AndroidNative::RequestPermission() {
    if (!androidJavaClass) {
        engine::Log::Error(kNoClass, kLog);
        return;
    }
    // Must precede the request: AskPermission waits for as long as this is WAITING, and setting it
    // afterwards could erase an early answer.
    lastStatus = AccessStatus::WAITING;
    androidJavaClass->RequestPermission(ANDROID_PERMISSION_WRITE, GetGameObject()->GetName(),
                                        "_PermissionUpdated");
}

void AndroidNative::_PermissionUpdated(const std::string& statusString) {
    lastStatus = StatusOf(statusString);
}

void AndroidNative::SaveImageToPictures(std::string fileName, const std::vector<uint8_t>& image,
                                        const std::string& folderName) {
    if (!androidJavaClass) {
        engine::Log::Error(kNoClass, kLog);
        return;
    }
    // "shot" becomes "shot.png", and "shot.PNG" becomes "shot.PNG.png".
    if (!fileName.ends_with(".png")) fileName += ".png";
    // The write may still be running on return; AwaitWrite polls this handle for its outcome.
    m_Write = androidJavaClass->SaveToPictures(image, folderName, fileName);
}

// Wait predicates capture by reference only: the locals live in the routine's frame.
engine::Routine AndroidNative::AskPermission(bool* allowed) {
    // The component can be destroyed while the routine is suspended, so self is tested after each
    // wait before any member is touched.
    engine::Ref<AndroidNative> self(this);
    const AccessStatus status = CheckAndroidPermission();
    if (status == AccessStatus::AUTHORISED) {
        *allowed = true;
        co_return;
    }
    const std::string okay = Localization::Get("Text.UI.Okay");
    // Asking again is pointless here, so the player is pointed to the settings and the routine
    // ends without waiting for the box. *allowed keeps the caller's false.
    if (status == AccessStatus::ALWAYS_DENY) {
        ShowOKMessage(Localization::Get("Android.Text.EnablePermissionFromSettings"), okay, nullptr);
        co_return;
    }
    // The reason is shown first, and the system's request follows only once this box is closed.
    ShowOKMessage(Localization::Get("Android.Text.NeedPermissionToSaveImage"), okay, nullptr);
    co_await engine::WaitWhile{[&self] { return self && self->m_OkBoxOpen; }};
    if (!self) co_return;
    RequestPermission();
    co_await engine::WaitWhile{[&self] { return self && self->lastStatus == AccessStatus::WAITING; }};
    if (!self) co_return;
    *allowed = lastStatus == AccessStatus::AUTHORISED;
}

engine::Routine AndroidNative::AwaitWrite() {
    engine::Ref<AndroidNative> self(this);
    co_await engine::WaitUntil{[&self] { return !self || !self->m_Write || self->m_Write->Done(); }};
    if (!self) co_return;
    // No handle means the bridge did not take the picture, so there is no outcome to read.
    if (!m_Write) {
        m_LastError = "the picture could not be handed over";
    } else if (const PictureWrite::Outcome& outcome = m_Write->Result(); outcome.ok) {
        imageSaved = true;
        // A successful outcome must carry at least one path; the first is the one reported.
        m_LastPath = outcome.paths.front();
    } else {
        m_LastError = outcome.error;
    }
    // Releases the finished write, so a later save cannot read its outcome.
    m_Write.reset();
    if (!imageSaved) engine::Log::Error("The picture was not saved: " + m_LastError, kLog);
}

// The arguments are taken by value so that they live in the routine's frame across the waits for
// permission and for the write.
engine::Routine AndroidNative::SaveImage(std::string fileName, std::string folderName,
                                         std::vector<uint8_t> image) {
    engine::Ref<AndroidNative> self(this);
    // Each attempt answers for itself: a refusal after a good save reports no success.
    imageSaved = false;
    m_LastPath.clear();
    m_LastError.clear();
    if (!NativeBridge::Current()) {
        m_LastError = "this device has no picture album";
        engine::Log::Error("The picture was not saved: " + m_LastError, kLog);
        co_return;
    }
    // Fills the cached bridge pointer that AskPermission and SaveImageToPictures rely on.
    CreateandroidJavaClass();
    bool allowed = false;
    co_await AskPermission(&allowed);
    if (!self) co_return;
    if (!allowed) {
        m_LastError = "saving pictures is not allowed";
        engine::Log::Warning("The picture was not saved: " + m_LastError, kLog);
        co_return;
    }
    SaveImageToPictures(std::move(fileName), image, folderName);
    co_await AwaitWrite();
}

// Text alone needs no storage permission, so it is sent without a wait and imageSaved is left as
// it was.
engine::Routine AndroidNative::SendTweetUsingTwitterApp(std::string status) {
    if (NativeBridge::Current()) {
        if (NativeBridge* bridge = CreateandroidJavaClass()) bridge->SendTweet(status);
    }
    co_return;
}

engine::Routine AndroidNative::SendTweetUsingTwitterApp(std::string status, std::vector<uint8_t> image) {
    engine::Ref<AndroidNative> self(this);
    imageSaved = false;
    if (!NativeBridge::Current()) co_return;
    CreateandroidJavaClass();
    bool allowed = false;
    co_await AskPermission(&allowed);
    if (!self || !allowed) co_return;
    if (androidJavaClass) {
        androidJavaClass->SendTweet(image, status);
        // Here true means the picture was handed to the bridge; the outcome of the post is not
        // awaited.
        imageSaved = true;
    }
}

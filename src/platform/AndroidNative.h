// The game's side of the platform bridge: the social network's own app, the native OK box, the
// write-storage permission and saving pictures to an album.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "input_ui/MessageBoxResponse.h"

class NativeBridge;
class PictureWrite;

// One per scene set: the first found in the open scenes, else made on an object of its own. The
// bridge (NativeBridge::Current) stands for the platform side; without one the official-app test
// is false, no box shows and the routines end at once without saving or posting.
class AndroidNative : public engine::Component {
public:
    enum class AccessStatus : int32_t {
        NOT_DETERMINED = 0,
        ALWAYS_DENY = 1,
        DENIED = 2,
        AUTHORISED = 3,
        WAITING = 4
    };
    static constexpr const char* ANDROID_PERMISSION_WRITE = "android.permission.WRITE_EXTERNAL_STORAGE";

    static AndroidNative* Instance();

    NativeBridge* CreateandroidJavaClass();
    bool CheckForOfficalTwitterApp();
    void ShowOKMessage(const std::string& message, const std::string& okText, MessageBoxResponse callback);
    AccessStatus CheckAndroidPermission();
    void RequestPermission();
    // fileName gets ".png" unless it ends so already (case-sensitive).
    void SaveImageToPictures(std::string fileName, const std::vector<uint8_t>& image,
                             const std::string& folderName);
    // A routine to await: the permission asked for when needed, then the picture saved; ImageSaved
    // says whether it was. Both names must be plain file names (the callers make them safe).
    engine::Routine SaveImage(std::string fileName, std::string folderName, std::vector<uint8_t> image);
    // Whether the last SaveImage or picture post succeeded (false while one runs).
    bool ImageSaved() const { return imageSaved; }
    // The last save's file ("" when it failed) and, when it failed, why.
    const std::string& LastSavedPath() const { return m_LastPath; }
    const std::string& LastError() const { return m_LastError; }

    engine::Routine SendTweetUsingTwitterApp(std::string status);
    engine::Routine SendTweetUsingTwitterApp(std::string status, std::vector<uint8_t> image);

    // Messages from the platform side.
    void _PermissionUpdated(const std::string& statusString);
    void _OKmessageButtonPressed(const std::string& text);

    AccessStatus LastStatus() const { return lastStatus; }
    static AccessStatus StatusOf(const std::string& name);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The permission asked for as the platform wants it; true once it is given.
    engine::Routine AskPermission(bool* allowed);
    // Waits for the write started by SaveImageToPictures and takes its outcome.
    engine::Routine AwaitWrite();

    static inline AndroidNative* _instance = nullptr;
    AccessStatus lastStatus = AccessStatus::WAITING;
    NativeBridge* androidJavaClass = nullptr;
    bool imageSaved = false;
    MessageBoxResponse okActionCallback;
    bool m_OkBoxOpen = false;
    std::shared_ptr<PictureWrite> m_Write;
    std::string m_LastPath;
    std::string m_LastError;
};

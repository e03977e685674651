// The desktop's platform side.
#include "platform/DesktopBridge.h"

#include "engine/core/Log.h"
#include "input_ui/MessageBox.h"

// Answers platform requests with what a desktop offers: tweets are dropped with a warning,
// permission is granted, pictures go to PictureWrite and messages to the in-game box. Permission
// and message replies go back through SendLater, addressed by object and method name.
void DesktopBridge::SendTweet(const std::string&) {
    engine::Log::Warning("There is no social network app on this device.", "NativeBridge");
}

void DesktopBridge::SendTweet(const std::vector<uint8_t>&, const std::string&) {
    engine::Log::Warning("There is no social network app on this device.", "NativeBridge");
}

void DesktopBridge::RequestPermission(const std::string&, const std::string& objectName,
                                      const std::string& method) {
    SendLater(objectName, method, "AUTHORISED");
}

std::shared_ptr<PictureWrite> DesktopBridge::SaveToPictures(const std::vector<uint8_t>& png,
                                                            const std::string& folderName,
                                                            const std::string& fileName) {
    constexpr std::string_view kPng = ".png";
    // The ending is matched exactly, so "cell.PNG" is refused. A bare ".png" is refused too, as it
    // would leave an empty stem; "cell.png" gives "cell".
    if (!fileName.ends_with(kPng) || fileName.size() == kPng.size())
        return PictureWrite::Finished({false, {}, "\"" + fileName + "\" is not a picture's file name"});
    const std::string stem = fileName.substr(0, fileName.size() - kPng.size());
    return PictureWrite::Start(folderName, stem, {{std::string(kPng), png}});
}

void DesktopBridge::ShowOKMessageBox(const std::string& message, const std::string&,
                                     const std::string& objectName, const std::string& method) {
    // The in-game box words its own button.
    std::weak_ptr<bool> alive = m_Alive;
    // The callback captures a raw this, so it must lock the weak pointer before calling SendLater;
    // the lock fails once the bridge is destroyed.
    MessageBox::Show(
        MessageBoxButtons::Okay_Button, message,
        [this, alive, objectName, method](int32_t) {
            if (alive.lock()) SendLater(objectName, method, "OK");
        },
        nullptr, false, false);
}

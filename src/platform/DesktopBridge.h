// The desktop's platform side: no social network app, storage always allowed, pictures written
// to the player's pictures folder, the in-game message box.
#pragma once

#include "platform/NativeBridge.h"

class DesktopBridge : public NativeBridge {
public:
    bool CheckForOfficalTwitterApp() override { return false; }
    void SendTweet(const std::string& status) override;
    void SendTweet(const std::vector<uint8_t>& png, const std::string& status) override;
    std::string CheckForPermissions(const std::string&) override { return "AUTHORISED"; }
    void RequestPermission(const std::string& permission, const std::string& objectName,
                           const std::string& method) override;
    // Written atomically by a worker into the pictures folder's folderName (Files::PicturesFolder),
    // never over a picture; names that are not plain are refused.
    std::shared_ptr<PictureWrite> SaveToPictures(const std::vector<uint8_t>& png,
                                                 const std::string& folderName,
                                                 const std::string& fileName) override;
    void ShowOKMessageBox(const std::string& message, const std::string& okText,
                          const std::string& objectName, const std::string& method) override;

private:
    // A box still open when the bridge goes answers nothing.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

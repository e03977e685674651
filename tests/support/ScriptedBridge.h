// A platform bridge for tests: scripted permission answers and outcomes, every call recorded;
// answers come as messages a frame later, as the platform side's do.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/NativeBridge.h"

namespace test {

class ScriptedBridge : public NativeBridge {
public:
    struct Saved {
        std::string folder, fileName;
        std::vector<uint8_t> png;
    };
    struct Tweet {
        std::string status;
        std::vector<uint8_t> png;
    };
    struct Box {
        std::string message, okText;
    };

    // Installs a new fake as the current bridge and returns it (owned by NativeBridge).
    static ScriptedBridge* Install();

    bool CheckForOfficalTwitterApp() override { return officialApp; }
    void SendTweet(const std::string& status) override { tweets.push_back({status, {}}); }
    void SendTweet(const std::vector<uint8_t>& png, const std::string& status) override {
        tweets.push_back({status, png});
    }
    std::string CheckForPermissions(const std::string& permission) override;
    void RequestPermission(const std::string& permission, const std::string& objectName,
                           const std::string& method) override;
    std::shared_ptr<PictureWrite> SaveToPictures(const std::vector<uint8_t>& png,
                                                 const std::string& folderName,
                                                 const std::string& fileName) override;
    void ShowOKMessageBox(const std::string& message, const std::string& okText,
                          const std::string& objectName, const std::string& method) override;

    bool officialApp = false;
    // CheckForPermissions' answer; a request turns it into requestAnswer.
    std::string permission = "AUTHORISED";
    std::string requestAnswer = "AUTHORISED";
    // Saves fail (as a full disk would) when false.
    bool saveSucceeds = true;
    // The OK box's button is pressed a frame after it shows.
    bool pressOk = true;
    int requests = 0;
    std::vector<Saved> saves;
    std::vector<Tweet> tweets;
    std::vector<Box> boxes;
};

}  // namespace test

// A social poster for tests: scripted login and post outcomes, every call recorded; answers come a
// frame later, as the real ones do.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/SocialPoster.h"

namespace test {

class RecordingPoster : public SocialPoster {
public:
    enum class Kind { Text, Path, Bytes };
    struct PostMade {
        Kind kind;
        std::string status;
        std::string path;
        std::vector<uint8_t> png;
    };

    // Installs a new fake as the current poster and returns it (owned by SocialPoster).
    static RecordingPoster* Install();

    const char* Name() const override { return "recording"; }
    void Init(const std::string& key, const std::string& secret) override;
    bool IsLoggedIn() const override { return loggedIn; }
    void ShowLoginDialog() override;
    void Logout() override;
    void Post(const std::string& status) override;
    void PostWithImagePath(const std::string& status, const std::string& imagePath) override;
    void PostWithImage(const std::string& status, const std::vector<uint8_t>& png) override;

    bool loggedIn = false;
    bool loginSucceeds = true;
    bool postSucceeds = true;
    int loginDialogs = 0;
    int logouts = 0;
    int inits = 0;
    std::string key, secret;
    std::vector<PostMade> posts;

private:
    void Answer(const PostMade& post);
};

}  // namespace test

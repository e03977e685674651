// The recording social poster.
#include "RecordingPoster.h"

#include <memory>

namespace test {

// Ownership moves to SocialPoster; the returned pointer only lets the test script and inspect the
// poster.
RecordingPoster* RecordingPoster::Install() {
    auto poster = std::make_unique<RecordingPoster>();
    RecordingPoster* raw = poster.get();
    SocialPoster::Install(std::move(poster));
    return raw;
}

void RecordingPoster::Init(const std::string& k, const std::string& s) {
    ++inits;
    key = k;
    secret = s;
}

void RecordingPoster::ShowLoginDialog() {
    ++loginDialogs;
    SocialPoster::Answer([this] {
        if (loginSucceeds) {
            // The flag is set before the event is raised, so handlers already see the user logged
            // in.
            loggedIn = true;
            loginSucceeded.Raise("Tester");
        } else {
            loginFailed.Raise("login refused");
        }
    });
}

void RecordingPoster::Logout() {
    ++logouts;
    loggedIn = false;
}

// The three ways to post share one path and differ in the recorded kind; fields a kind does not
// use stay empty.
void RecordingPoster::Post(const std::string& status) {
    Answer({Kind::Text, status, {}, {}});
}

void RecordingPoster::PostWithImagePath(const std::string& status, const std::string& imagePath) {
    Answer({Kind::Path, status, imagePath, {}});
}

void RecordingPoster::PostWithImage(const std::string& status, const std::vector<uint8_t>& png) {
    Answer({Kind::Bytes, status, {}, png});
}

void RecordingPoster::Answer(const PostMade& post) {
    posts.push_back(post);
    // The base is named because this class's own Answer hides it. The post is already recorded, so
    // refused ones are listed too, and postSucceeds is read when the answer runs.
    SocialPoster::Answer([this] {
        if (postSucceeds)
            requestFinished.Raise("posted");
        else
            requestFailed.Raise("post refused");
    });
}

}  // namespace test

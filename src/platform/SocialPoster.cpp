// The current social poster, its answer queue and the null poster.
#include "platform/SocialPoster.h"

#include "engine/core/PreferenceStore.h"
#include "platform/OutboxPoster.h"

namespace {
// Keeps the one current poster in a function-local static, which Current fills on first use.
// Install replaces or empties it and so destroys the poster held before, which means a reference
// from Current must not be kept across an Install. The null poster's failures go through Answer
// into the queue and are raised when Update runs it.
std::unique_ptr<SocialPoster>& Slot() {
    static std::unique_ptr<SocialPoster> poster;
    return poster;
}

constexpr const char* kNoNetwork = "no social network is set up";
}  // namespace

SocialPoster& SocialPoster::Current() {
    std::unique_ptr<SocialPoster>& s = Slot();
    if (!s) s = Create(engine::PreferenceStore::GetString("Social.Poster", "outbox"));
    return *s;
}

void SocialPoster::Install(std::unique_ptr<SocialPoster> poster) {
    Slot() = std::move(poster);
}

std::unique_ptr<SocialPoster> SocialPoster::Create(const std::string& name) {
    if (name == "none") return std::make_unique<NullPoster>();
    return std::make_unique<OutboxPoster>();
}

void SocialPoster::Answer(std::function<void()> answer) {
    m_Answers.Push(std::move(answer));
}

void SocialPoster::Update() {
    m_Answers.RunDue();
}

// ---------------------------------------------------------------- null poster

void NullPoster::ShowLoginDialog() {
    // Capturing this works because the queue is a member of the same poster, so the answers wait
    // in the object they refer to.
    Answer([this] { loginFailed.Raise(kNoNetwork); });
}

void NullPoster::Post(const std::string&) {
    Answer([this] { requestFailed.Raise(kNoNetwork); });
}

void NullPoster::PostWithImagePath(const std::string&, const std::string&) {
    Answer([this] { requestFailed.Raise(kNoNetwork); });
}

void NullPoster::PostWithImage(const std::string&, const std::vector<uint8_t>&) {
    Answer([this] { requestFailed.Raise(kNoNetwork); });
}

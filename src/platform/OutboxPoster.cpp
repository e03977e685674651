// Posts written to the outbox folder.
#include "platform/OutboxPoster.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "frontend/ResultsText.h"

namespace {
// Turns each post into files written in the background and reports the outcome through the
// poster's events. The three Post calls meet in Write, which starts a PictureWrite and queues it
// in m_Writes with the current frame. Update has to run every frame: it takes finished writes from
// the front of that queue and raises requestFinished or requestFailed. A login and an unreadable
// picture start no write, so they go through Answer instead.
constexpr size_t kStatusBytes = 40;
}  // namespace

std::string OutboxPoster::StemOf(const std::string& status) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm t{};
    localtime_r(&now, &t);
    char stamp[48];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d-%02d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return ResultsText::SafeFileName(status, kStatusBytes) + "_" + stamp;
}

void OutboxPoster::ShowLoginDialog() {
    Answer([this] {
        m_LoggedIn = true;
        loginSucceeded.Raise(kUserName);
    });
}

void OutboxPoster::Post(const std::string& status) {
    Write(status, nullptr);
}

void OutboxPoster::PostWithImage(const std::string& status, const std::vector<uint8_t>& png) {
    Write(status, &png);
}

void OutboxPoster::PostWithImagePath(const std::string& status, const std::string& imagePath) {
    std::vector<uint8_t> png;
    std::string error;
    if (!engine::Files::ReadBytes(imagePath, png, &error)) {
        Answer([this, error] { requestFailed.Raise("the picture could not be read: " + error); });
        return;
    }
    Write(status, &png);
}

void OutboxPoster::Write(const std::string& status, const std::vector<uint8_t>* png) {
    std::vector<PictureWrite::File> files;
    // The text goes in first, so paths.front() in Update is the .txt file whether or not there is
    // a picture.
    files.push_back({".txt", std::vector<uint8_t>(status.begin(), status.end())});
    if (png) files.push_back({".png", *png});
    m_Writes.push_back(
        {engine::Time::FrameCount(), PictureWrite::Start(kAlbum, StemOf(status), std::move(files))});
}

void OutboxPoster::Update() {
    SocialPoster::Update();
    // Finished writes answer in the order the posts were made, a frame after the post at the earliest.
    const int now = engine::Time::FrameCount();
    // A refused write is Done at once, so only the frame test delays its answer: posted in frame
    // 100, it answers in 101 at the earliest.
    while (!m_Writes.empty() && m_Writes.front().frame < now && m_Writes.front().write->Done()) {
        const PictureWrite::Outcome outcome = m_Writes.front().write->Result();
        // Taken off the queue before an event is raised, because a handler may post again and so
        // grow m_Writes.
        m_Writes.erase(m_Writes.begin());
        if (outcome.ok) {
            requestFinished.Raise(outcome.paths.front());
        } else {
            engine::Log::Error("The post was not written: " + outcome.error, "Social");
            requestFailed.Raise(outcome.error);
        }
    }
}

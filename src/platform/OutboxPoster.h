// The desktop poster: posts go to a folder of the player's pictures instead of a network.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/PictureWrite.h"
#include "platform/SocialPoster.h"

// The login dialog logs in a frame later, as the local user; a post writes its text (".txt")
// and its picture (".png"), when it has one, to the pictures folder's "Shared" under one name:
// the status made safe for a file name and the time it was posted ("…_2026-12-28-20-15-07"),
// never over an earlier post. A post answers requestFinished (the text file's path) once written,
// requestFailed with the reason when the write or the picture file failed. Needs no key.
class OutboxPoster : public SocialPoster {
public:
    static constexpr const char* kAlbum = "Shared";
    static constexpr const char* kUserName = "local user";

    const char* Name() const override { return "outbox"; }
    void Init(const std::string&, const std::string&) override {}
    bool IsLoggedIn() const override { return m_LoggedIn; }
    void ShowLoginDialog() override;
    void Logout() override { m_LoggedIn = false; }
    void Post(const std::string& status) override;
    void PostWithImagePath(const std::string& status, const std::string& imagePath) override;
    void PostWithImage(const std::string& status, const std::vector<uint8_t>& png) override;
    void Update() override;

    // The stem of a post's files: the status's start made safe, then the stamp.
    static std::string StemOf(const std::string& status);

private:
    void Write(const std::string& status, const std::vector<uint8_t>* png);

    bool m_LoggedIn = false;
    struct Waiting {
        int frame;
        std::shared_ptr<PictureWrite> write;
    };
    std::vector<Waiting> m_Writes;
};

// The social network's posting service: login, logout and posts of a text with or without a picture.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "platform/AnswerQueue.h"

// Every answer arrives as one of the four events, raised by Update in a later frame than the
// call, never inside it. One poster is current for the run: chosen by the preference
// "Social.Poster" ("none" for NullPoster, anything else for OutboxPoster) when first asked for;
// tests install their own. The app's consumer key and secret come from the settings
// "Social.ConsumerKey" and "Social.ConsumerSecret" and are never logged.
class SocialPoster {
public:
    virtual ~SocialPoster() = default;

    virtual const char* Name() const = 0;
    virtual void Init(const std::string& consumerKey, const std::string& consumerSecret) = 0;
    virtual bool IsLoggedIn() const = 0;
    // Answered by loginSucceeded (the user name) or loginFailed (the reason).
    virtual void ShowLoginDialog() = 0;
    virtual void Logout() = 0;
    // Answered by requestFinished or requestFailed (the reason).
    virtual void Post(const std::string& status) = 0;
    virtual void PostWithImagePath(const std::string& status, const std::string& imagePath) = 0;
    virtual void PostWithImage(const std::string& status, const std::vector<uint8_t>& png) = 0;

    engine::Event<const std::string&> loginSucceeded;
    engine::Event<const std::string&> loginFailed;
    // The posted result's description.
    engine::Event<const std::string&> requestFinished;
    engine::Event<const std::string&> requestFailed;

    // Runs the answers queued in earlier frames (and writes that have finished).
    virtual void Update();

    static SocialPoster& Current();
    // Makes poster current (null: chosen again from the preference on the next Current).
    static void Install(std::unique_ptr<SocialPoster> poster);
    static std::unique_ptr<SocialPoster> Create(const std::string& name);

protected:
    // Queues an answer for a later frame.
    void Answer(std::function<void()> answer);

private:
    AnswerQueue m_Answers;
};

// No social network: login fails, posts fail.
class NullPoster : public SocialPoster {
public:
    const char* Name() const override { return "none"; }
    void Init(const std::string&, const std::string&) override {}
    bool IsLoggedIn() const override { return false; }
    void ShowLoginDialog() override;
    void Logout() override {}
    void Post(const std::string& status) override;
    void PostWithImagePath(const std::string& status, const std::string& imagePath) override;
    void PostWithImage(const std::string& status, const std::vector<uint8_t>& png) override;
};

// The platform side of the app: the social network's own app, the native OK box, the
// write-storage permission and the device's picture albums.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/AnswerQueue.h"
#include "platform/PictureWrite.h"

// Seven calls. Answers that come later are messages sent to a named object (SendMessage), in a
// later frame than the call: a permission request's status name and the OK box's button. The
// current bridge is the desktop one where the device has a pictures folder, none elsewhere (no
// platform side is built for it); tests install their own.
class NativeBridge {
public:
    virtual ~NativeBridge() = default;

    virtual bool CheckForOfficalTwitterApp() = 0;
    // Hands the text, or text and picture, to the social network's own app.
    virtual void SendTweet(const std::string& status) = 0;
    virtual void SendTweet(const std::vector<uint8_t>& png, const std::string& status) = 0;
    // The permission's state by name: "NOT_DETERMINED", "ALWAYS_DENY", "DENIED", "AUTHORISED",
    // "WAITING" (anything else counts as the first).
    virtual std::string CheckForPermissions(const std::string& permission) = 0;
    // Later sends the answer's status name to objectName's method.
    virtual void RequestPermission(const std::string& permission, const std::string& objectName,
                                   const std::string& method) = 0;
    // Stores the PNG as fileName in that folder of the pictures album; the write's outcome.
    virtual std::shared_ptr<PictureWrite> SaveToPictures(const std::vector<uint8_t>& png,
                                                         const std::string& folderName,
                                                         const std::string& fileName) = 0;
    // A box with one button; pressing it sends a text to objectName's method.
    virtual void ShowOKMessageBox(const std::string& message, const std::string& okText,
                                  const std::string& objectName, const std::string& method) = 0;

    // Delivers the messages due (run once a frame).
    void Update();

    // Null when the app has no platform side here.
    static NativeBridge* Current();
    // Makes bridge current (null: none, until Reset).
    static void Install(std::unique_ptr<NativeBridge> bridge);
    // Chosen again on the next Current.
    static void Reset();

protected:
    // objectName's method gets text in a later frame.
    void SendLater(const std::string& objectName, const std::string& method, const std::string& text);

private:
    AnswerQueue m_Messages;
};

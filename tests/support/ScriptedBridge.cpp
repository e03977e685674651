// The scripted platform bridge.
#include "ScriptedBridge.h"

#include <memory>

namespace test {

// Plays the platform side from public fields that a test sets beforehand. Permission requests,
// saves and message boxes leave a count or a record for the test to check. Permission and OK
// answers go out through SendLater to the object and method the caller named, while a save hands
// back a PictureWrite that is already finished.
ScriptedBridge* ScriptedBridge::Install() {
    auto bridge = std::make_unique<ScriptedBridge>();
    ScriptedBridge* raw = bridge.get();
    NativeBridge::Install(std::move(bridge));
    return raw;
}

std::string ScriptedBridge::CheckForPermissions(const std::string&) {
    return permission;
}

void ScriptedBridge::RequestPermission(const std::string&, const std::string& objectName,
                                       const std::string& method) {
    ++requests;
    // Changes before the message is sent, so CheckForPermissions gives the new answer even while
    // the requester is still waiting for it.
    permission = requestAnswer;
    SendLater(objectName, method, requestAnswer);
}

std::shared_ptr<PictureWrite> ScriptedBridge::SaveToPictures(const std::vector<uint8_t>& png,
                                                             const std::string& folderName,
                                                             const std::string& fileName) {
    saves.push_back({folderName, fileName, png});
    if (!saveSucceeds) return PictureWrite::Finished({false, {}, "the disk is full"});
    return PictureWrite::Finished({true, {folderName + "/" + fileName}, {}});
}

void ScriptedBridge::ShowOKMessageBox(const std::string& message, const std::string& okText,
                                      const std::string& objectName, const std::string& method) {
    boxes.push_back({message, okText});
    if (pressOk) SendLater(objectName, method, "OK");
}

}  // namespace test

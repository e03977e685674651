// Saving pictures through the platform bridge: the file name's ending, the permission's flows and
// what ImageSaved says after each attempt; the desktop's album and outbox on disk.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "QuietLog.h"
#include "ScratchFolder.h"
#include "ScriptedBridge.h"
#include "TestApp.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "platform/AndroidNative.h"
#include "platform/DesktopBridge.h"
#include "platform/OutboxPoster.h"

namespace {

using Status = AndroidNative::AccessStatus;

class Bridge : public ::testing::Test {
protected:
    void SetUp() override {
        bridge = test::ScriptedBridge::Install();
        native = AndroidNative::Instance();
    }
    // One save to its end (the scripted answers come a frame later each).
    bool Save(const std::string& name) {
        native->StartCoroutine(native->SaveImage(name, "Wanted", {1, 2, 3}));
        m_App.Frames(6);
        return native->ImageSaved();
    }

    test::QuietLog m_Quiet;
    test::TestApp m_App;
    test::ScriptedBridge* bridge = nullptr;
    AndroidNative* native = nullptr;
};

TEST_F(Bridge, AFileNameEndsInPngOnce) {
    const struct {
        const char* given;
        const char* saved;
    } cases[] = {{"poster", "poster.png"}, {"poster.png", "poster.png"}, {"poster.PNG", "poster.PNG.png"}};
    for (const auto& c : cases) {
        bridge->saves.clear();
        ASSERT_TRUE(Save(c.given)) << c.given;
        ASSERT_EQ(bridge->saves.size(), 1u);
        EXPECT_EQ(bridge->saves[0].fileName, c.saved) << c.given;
        EXPECT_EQ(bridge->saves[0].folder, "Wanted");
    }
    EXPECT_EQ(AndroidNative::Instance()->GetGameObject()->GetName(), "AndroidNativeTemp");
}

TEST_F(Bridge, PermissionFlows) {
    // First save: the explanation, the request, allowed, saved in the same run.
    bridge->permission = "NOT_DETERMINED";
    EXPECT_TRUE(Save("first"));
    ASSERT_EQ(bridge->boxes.size(), 1u);
    EXPECT_NE(bridge->boxes[0].message.find("permission"), std::string::npos) << bridge->boxes[0].message;
    EXPECT_EQ(bridge->requests, 1);
    EXPECT_EQ(bridge->saves.size(), 1u);

    // Refused at the request after a good save: nothing saved, and ImageSaved says so.
    bridge->permission = "DENIED";
    bridge->requestAnswer = "DENIED";
    EXPECT_FALSE(Save("second"));
    EXPECT_EQ(bridge->saves.size(), 1u);

    // An answer that names no status.
    bridge->requestAnswer = "MAYBE";
    EXPECT_FALSE(Save("third"));
    EXPECT_EQ(native->LastStatus(), Status::NOT_DETERMINED);
    EXPECT_EQ(bridge->saves.size(), 1u);

    // Refused for good: the settings text, no request, nothing saved.
    bridge->boxes.clear();
    bridge->permission = "ALWAYS_DENY";
    const int requests = bridge->requests;
    EXPECT_FALSE(Save("fourth"));
    ASSERT_EQ(bridge->boxes.size(), 1u);
    EXPECT_NE(bridge->boxes[0].message.find("settings"), std::string::npos) << bridge->boxes[0].message;
    EXPECT_EQ(bridge->requests, requests);
    EXPECT_EQ(bridge->saves.size(), 1u);

    // A write that fails (a full disk) after a good one.
    bridge->permission = "AUTHORISED";
    EXPECT_TRUE(Save("fifth"));
    bridge->saveSucceeds = false;
    EXPECT_FALSE(Save("sixth"));
    EXPECT_EQ(native->LastError(), "the disk is full");
}

TEST_F(Bridge, WithoutABridgeNothingIsSavedOrPosted) {
    NativeBridge::Install(nullptr);
    EXPECT_FALSE(native->CheckForOfficalTwitterApp());
    EXPECT_FALSE(Save("poster"));
    native->StartCoroutine(native->SendTweetUsingTwitterApp("hello", {1}));
    m_App.Frames(2);
    EXPECT_FALSE(native->ImageSaved());
}

// The desktop writes into the pictures folder: the album, and the outbox for posts; a write that
// fails leaves nothing behind and ImageSaved false.
TEST_F(Bridge, TheDesktopAlbumAndOutboxOnDisk) {
    test::ScratchFolder folder;
    engine::Files::SetPicturesFolderOverride(folder / "pictures");
    NativeBridge::Install(std::make_unique<DesktopBridge>());
    EXPECT_FALSE(native->CheckForOfficalTwitterApp());
    EXPECT_TRUE(Save("poster"));
    EXPECT_EQ(native->LastSavedPath(), folder / "pictures/Wanted/poster.png");

    OutboxPoster outbox;
    std::vector<std::string> finished;
    outbox.requestFinished.Add([&finished](const std::string& path) { finished.push_back(path); });
    outbox.PostWithImage("I got out: 12 days!", {8, 9});
    outbox.Update();
    EXPECT_TRUE(finished.empty()) << "answers a frame later";
    m_App.Frames(1);
    outbox.Update();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(engine::Files::FolderOf(finished[0]), folder / "pictures/Shared");
    EXPECT_TRUE(finished[0].ends_with(".txt")) << finished[0];
    EXPECT_EQ(finished[0].find("/I_got_out__12_days__"), finished[0].rfind('/')) << finished[0];
    std::string text;
    ASSERT_TRUE(engine::Files::ReadText(finished[0], text));
    EXPECT_EQ(text, "I got out: 12 days!");
    EXPECT_TRUE(engine::Files::IsFile(finished[0].substr(0, finished[0].size() - 4) + ".png"));

    // A pictures folder that cannot be made.
    std::ofstream(folder / "blocked") << "a file";
    engine::Files::SetPicturesFolderOverride(folder / "blocked/pictures");
    EXPECT_FALSE(Save("poster"));
    EXPECT_FALSE(native->LastError().empty());
    engine::Files::SetPicturesFolderOverride("");
}

}  // namespace

// Set-up of the controller and remote tests: a headless app, private preferences, device model reset.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "ScratchFolder.h"
#include "TestApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Time.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputModule.h"
#include "engine/os/DeviceInfo.h"

namespace inputui {

class InputUiTest : public ::testing::Test {
public:
    InputUiTest() {
        engine::PreferenceStore::SetFilePath(m_Folder / "preferences.xml");
        engine::DeviceInfo::SetModel("");
    }
    ~InputUiTest() override {
        engine::DeviceInfo::SetModel("");
        engine::PreferenceStore::SetFilePath("");
    }

    engine::InputModule& In() { return *engine::InputModule::Get(); }
    void Frame(int n = 1) { m_App.Frames(n); }

    // Applied at the next frame's input poll, in call order.
    void Key(SDL_Keycode key, bool down) {
        engine::InputEvent e;
        e.type = down ? engine::InputEvent::Type::KeyDown : engine::InputEvent::Type::KeyUp;
        e.code = key;
        In().Queue(e);
    }
    void Connect(int64_t device, const std::string& name) {
        engine::InputEvent e;
        e.type = engine::InputEvent::Type::ControllerConnected;
        e.device = device;
        e.text = name;
        In().Queue(e);
    }
    void Disconnect(int64_t device) {
        engine::InputEvent e;
        e.type = engine::InputEvent::Type::ControllerDisconnected;
        e.device = device;
        In().Queue(e);
    }
    void Button(int64_t device, int button, bool down) {
        engine::InputEvent e;
        e.type = down ? engine::InputEvent::Type::ControllerButtonDown
                      : engine::InputEvent::Type::ControllerButtonUp;
        e.device = device;
        e.code = button;
        In().Queue(e);
    }

    // Components of one object created now; Start runs before the next frame's Update.
    template <class T>
    T* Make(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }

    test::ScratchFolder m_Folder;
    test::TestApp m_App;
};

}  // namespace inputui

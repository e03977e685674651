// Set-up of the panel stack and message box tests: a 1280 x 720 UI root, the manager, recording panels.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "InputUiFixture.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "input_ui/BasePanel.h"
#include "input_ui/MessageBox.h"
#include "input_ui/UIPanelManager.h"

namespace inputui {

// A panel with settable flags that logs "name:hook" for every hook the stack calls.
class RecordingPanel : public BasePanel {
public:
    bool DestroyOnClose() override { return destroyOnClose; }
    bool AlwaysShow() override { return alwaysShow; }
    bool PausesGameInput() override { return pausesInput; }
    bool PausesGameTime() override { return pausesTime; }
    bool Passive() override { return passive; }
    bool IsExclusive() override { return exclusive; }
    // Each of these four hooks logs before it calls the base, so anything the base hook sets off
    // appears later in the log.
    void OnShow() override {
        Put("show");
        BasePanel::OnShow();
    }
    void OnResume() override {
        Put("resume");
        BasePanel::OnResume();
    }
    void OnHide() override {
        Put("hide");
        BasePanel::OnHide();
    }
    void OnClose() override {
        Put("close");
        BasePanel::OnClose();
    }
    // The input hooks only log and don't call the base, so a cancel leaves the panel on the stack
    // and a test can send it another one.
    void OnCancel() override { Put("cancel"); }
    void OnSelect() override { Put("select"); }
    void OnEquip() override { Put("equip"); }
    void OnTabLeft() override { Put("tableft"); }
    void OnTabRight() override { Put("tabright"); }

    void Put(const std::string& what) {
        // A panel without a log stays silent, so the pointer may be left null.
        if (log) log->push_back(GetGameObject()->GetName() + ":" + what);
    }

    // Borrowed, not owned; MakePanel points it at the fixture's vector, so all panels of a test
    // write into one ordered list.
    std::vector<std::string>* log = nullptr;
    bool destroyOnClose = false;
    bool alwaysShow = false;
    bool pausesInput = false;
    bool pausesTime = false;
    bool passive = false;
    bool exclusive = false;
};

// Runs a function in its next Update (inside a frame, as game code would).
class Driver : public engine::Component {
public:
    void Update() override {
        if (!task) return;
        // The task is moved out and the member cleared before the call, so it runs once, and a
        // task that sets a new one has that run in a later Update rather than lose it.
        auto t = std::move(task);
        task = nullptr;
        t();
    }
    std::function<void()> task;
};

class PanelTest : public InputUiTest {
public:
    PanelTest() {
        engine::RenderModule::Get()->SetScreenSize(1280, 720);
        root = engine::UIRoot::Create("UI Root", 720);
        manager = UIPanelManager::Instance();
        // The message box templates are set here, before any test body can ask the manager for a
        // box.
        manager->m_MessageBoxTemplate = engine::Resources::Load<engine::Template>(MessageBox::kTemplatePath);
        manager->m_MessageBoxTitledTemplate =
            engine::Resources::Load<engine::Template>(MessageBox::kTitledTemplatePath);
        manager->m_MessageBoxSmallTemplate =
            engine::Resources::Load<engine::Template>(MessageBox::kSmallTemplatePath);
        manager->m_MessageBoxTitleScene =
            engine::Resources::Load<engine::Template>(MessageBox::kTitleSceneTemplatePath);
        driver = Make<Driver>("Driver");
        // One frame runs before the test body, so the objects made above have been through a frame
        // by then.
        Frame();
    }

    // A recording panel with its own toolkit panel under the UI root.
    RecordingPanel* MakePanel(const char* name, bool pausing = false) {
        engine::GameObject* go = engine::GameObject::Create(name, root->GetTransform());
        go->SetLayer(root->GetGameObject()->GetLayer());
        // Added before the recording panel, so the toolkit panel is already on the object when
        // that component arrives. DepthOf also needs it and doesn't check for null.
        go->AddComponent<engine::UIPanel>();
        auto* p = go->AddComponent<RecordingPanel>();
        p->log = &log;
        // One argument sets both pause flags; a test that needs them apart sets the fields itself.
        p->pausesInput = p->pausesTime = pausing;
        return p;
    }
    // A selectable button object under the UI root.
    engine::GameObject* MakeButton(const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name, root->GetTransform());
        go->AddComponent<engine::UIButton>();
        return go;
    }

    int DepthOf(const BasePanel* p) { return p->GetComponent<engine::UIPanel>()->GetDepth(); }
    // Runs f inside the next frame's Update.
    void InFrame(std::function<void()> f) {
        // Frame() runs the task before this returns, so a lambda may capture the test's locals by
        // reference.
        driver->task = std::move(f);
        Frame();
    }

    engine::UIRoot* root = nullptr;
    UIPanelManager* manager = nullptr;
    Driver* driver = nullptr;
    std::vector<std::string> log;
};

}  // namespace inputui

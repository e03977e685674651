// Set-up of the UI event tests: the UI fixture plus scripted input and widgets that log their events.
#pragma once

#include <string>
#include <vector>

#include "../ui_static/UiFixture.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputScript.h"
#include "engine/ui/UIEventReceiver.h"
#include "engine/ui/UIHitArea.h"

namespace uitest {

// Appends "name:event" lines to a shared log.
class Recorder : public engine::Component, public engine::UIEventReceiver {
public:
    std::vector<std::string>* log = nullptr;
    void Put(const std::string& what) {
        if (log) log->push_back(GetGameObject()->GetName() + ":" + what);
    }
    static std::string Name(engine::GameObject* go) { return go ? go->GetName() : "null"; }
    void OnPress(bool pressed) override { Put(pressed ? "press" : "release"); }
    void OnClick() override { Put("click"); }
    void OnHover(bool over) override { Put(over ? "hover" : "unhover"); }
    void OnSelect(bool selected) override { Put(selected ? "select" : "deselect"); }
    void OnKey(engine::KeyCode key) override { Put("key " + std::to_string(static_cast<int>(key))); }
    void OnDragStart() override { Put("dragstart"); }
    void OnDragEnd() override { Put("dragend"); }
    void OnDragOver(engine::GameObject* d) override { Put("over " + Name(d)); }
    void OnDragOut(engine::GameObject* d) override { Put("out " + Name(d)); }
    void OnDrop(engine::GameObject* d) override { Put("drop " + Name(d)); }
};

class UiInputTest : public UiTest {
public:
    engine::InputModule& In() { return *engine::InputModule::Get(); }

    // Plays a script that must be free of errors; frame 1 is the next frame.
    void Script(const std::string& text) {
        std::vector<engine::SourceError> errors;
        engine::InputScript s = engine::InputScript::Parse(text, errors);
        for (const auto& e : errors) ADD_FAILURE() << "script error " << e.ToString();
        In().PlayScript(std::move(s));
    }
    // Screen pixel of UI point (x, y) on the 200 x 100 test screen.
    static std::string At(float x, float y) {
        return std::to_string(static_cast<int>(100 + x)) + " " + std::to_string(static_cast<int>(50 + y));
    }

    // A hit-able cell: a sprite with a hit area of its size and a recorder.
    engine::GameObject* Cell(const char* name, float x, float y, int w = 40, int h = 40,
                             engine::Transform* parent = nullptr) {
        if (!parent) parent = panel ? panel->GetTransform() : (panel = Panel(0))->GetTransform();
        engine::UISprite* s = Solid(parent, {200, 200, 200, 255}, w, h, 0, {x, y, 0});
        engine::GameObject* go = s->GetGameObject();
        go->SetName(name);
        go->AddComponent<engine::UIHitArea>();
        s->SetAutoResizeHitArea(true);
        go->AddComponent<Recorder>()->log = &log;
        return go;
    }

    std::vector<std::string> log;
    engine::UIPanel* panel = nullptr;
};

}  // namespace uitest

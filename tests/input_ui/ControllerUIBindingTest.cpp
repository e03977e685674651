// Menu navigation by controller: arrow keys to the selection, the fallback selection, the hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputUiFixture.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEventReceiver.h"
#include "engine/ui/UIKeyNavigation.h"
#include "input_ui/ControllerNavigationData.h"
#include "input_ui/ControllerUIBinding.h"

namespace {

using engine::GameObject;
using engine::UICamera;
using engine::UIKeyNavigation;
using inputui::InputUiTest;
using Log = std::vector<std::string>;

// Appends "name:key N" and "name:select" to a shared log.
class KeyRecorder : public engine::Component, public engine::UIEventReceiver {
public:
    // The key is written as its engine number, which is why tests compare with texts such as
    // "Item:key 273".
    void OnKey(engine::KeyCode key) override {
        if (log) log->push_back(GetName() + ":key " + std::to_string(static_cast<int>(key)));
    }
    // Losing the selection is not logged, so one move from an item to another adds a single entry.
    void OnSelect(bool selected) override {
        if (log && selected) log->push_back(GetName() + ":select");
    }
    // Points to the fixture's log and is not owned. It is null until Item sets it, and nothing is
    // recorded before that.
    Log* log = nullptr;
};

class BindingTest : public InputUiTest {
public:
    // The Frame lets the binding start before a test queues its first key.
    BindingTest() {
        binding = Make<ControllerUIBinding>("ControllerUIBinding");
        Frame();
    }
    GameObject* Item(const char* name) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<KeyRecorder>()->log = &log;
        return go;
    }
    // Two items above one another with explicit neighbours.
    void Column() {
        top = Item("Top");
        bottom = Item("Bottom");
        // Top gets its navigation component before Bottom and is the object the tests expect when
        // no navigation data names another.
        auto* t = top->AddComponent<UIKeyNavigation>();
        t->m_Constraint = UIKeyNavigation::Constraint::Explicit;
        t->m_OnDown = bottom;
        auto* b = bottom->AddComponent<UIKeyNavigation>();
        b->m_Constraint = UIKeyNavigation::Constraint::Explicit;
        b->m_OnUp = top;
    }
    // Taps the keys together; the binding sees them in this frame, the hook acts in the next.
    void Tap(std::vector<SDL_Keycode> keys) {
        // The keys go down before the first frame runs, so the binding meets them as moves of one
        // and the same frame.
        for (SDL_Keycode k : keys) Key(k, true);
        Frame(2);
        for (SDL_Keycode k : keys) Key(k, false);
        // Handles the releases, so that the same key counts as a new press in the next Tap.
        Frame();
    }
    static std::string Selected() {
        GameObject* go = UICamera::GetSelectedObject();
        return go ? go->GetName() : "none";
    }
    ControllerUIBinding* binding = nullptr;
    GameObject* top = nullptr;
    GameObject* bottom = nullptr;
    Log log;
};

TEST_F(BindingTest, WithNothingSelectedTheFirstPressSelectsTheFallbackWithoutMoving) {
    Column();
    auto* screen = Make<ControllerNavigationData>("Screen");
    // Bottom is deliberately not the first navigation object: selecting it proves that the
    // navigation data was consulted.
    screen->buttonToUseOnNoSelection = bottom;
    Frame(3);
    EXPECT_EQ(Selected(), "none") << "no input, no selection off a TV box";
    ASSERT_EQ(UICamera::GetCurrentScheme(), UICamera::ControlScheme::Mouse);

    // Had Up also been sent as a key, Bottom would have logged it and the selection would have
    // moved on to Top.
    Tap({SDLK_UP});
    EXPECT_EQ(Selected(), "Bottom");
    EXPECT_EQ(log, (Log{"Bottom:select"})) << "no key was sent";
    EXPECT_EQ(UICamera::GetCurrentScheme(), UICamera::ControlScheme::Controller);
    Tap({SDLK_UP});
    EXPECT_EQ(Selected(), "Top") << "the next press moves";
}

TEST_F(BindingTest, WithoutNavigationDataTheFirstActiveNavigationObjectIsSelected) {
    Column();
    Frame();
    Tap({SDLK_RETURN});  // UISelect sets a flag too
    EXPECT_EQ(Selected(), "Top");
    EXPECT_EQ(UICamera::GetCurrentScheme(), UICamera::ControlScheme::Mouse) << "the scheme is left alone";
    log.clear();
    // Top is selected by now, so no fallback is needed, and the press leaves the log empty.
    Tap({SDLK_RETURN});
    EXPECT_EQ(log, Log{}) << "select is no key";
}

TEST_F(BindingTest, MovesOfOneFrameGoVerticalFirstThenHorizontal) {
    GameObject* item = Item("Item");
    // A selection must exist beforehand, or the first press would be spent on choosing a fallback.
    // The item has no navigation component, so it keeps the selection and receives both keys.
    UICamera::SetSelectedObject(item);
    log.clear();
    Tap({SDLK_RIGHT, SDLK_UP});
    EXPECT_EQ(log, (Log{"Item:key 273", "Item:key 275"})) << "Up arrow, then Right arrow";
    log.clear();
    Tap({SDLK_DOWN, SDLK_UP, SDLK_RIGHT, SDLK_LEFT});
    // Each axis yields at most one move per frame: four held keys give just 273 for up and 276 for
    // left.
    EXPECT_EQ(log, (Log{"Item:key 273", "Item:key 276"})) << "up before down, left before right";
    EXPECT_EQ(UICamera::GetCurrentScheme(), UICamera::ControlScheme::Controller);
}

TEST_F(BindingTest, OnATvBoxTheUiAlwaysHoldsASelection) {
    // The binding has already started when the model changes, so it must check for a TV box while
    // running; ControllerMapping decides once at creation.
    engine::DeviceInfo::SetModel("AFTMM");
    Column();
    Frame(2);
    EXPECT_EQ(Selected(), "Top") << "before any key press";
    // The emptied selection is refilled within one frame without a key, and the navigation data
    // now wins over Top.
    UICamera::SetSelectedObject(nullptr);
    auto* screen = Make<ControllerNavigationData>("Screen");
    screen->buttonToUseOnNoSelection = bottom;
    Frame();
    EXPECT_EQ(Selected(), "Bottom");
}

TEST_F(BindingTest, TheHookGoesWithTheBinding) {
    EXPECT_TRUE(UICamera::HasCustomInput());
    auto* later = Make<ControllerUIBinding>("Later");
    Frame();
    // Destroying the earlier binding must not clear a hook that a later one has taken over.
    engine::Destroy(binding->GetGameObject());
    Frame();
    EXPECT_TRUE(UICamera::HasCustomInput()) << "the later binding owns the hook";
    engine::Destroy(later->GetGameObject());
    Frame();
    EXPECT_FALSE(UICamera::HasCustomInput());
}

TEST_F(InputUiTest, TheNavigationDataEnabledLastIsActiveUntilItGoes) {
    EXPECT_EQ(ControllerNavigationData::Active(), nullptr);
    auto* first = Make<ControllerNavigationData>("First");
    auto* second = Make<ControllerNavigationData>("Second");
    // No Frame has run, so enabling the component registers it at once and replaces the one
    // registered before.
    EXPECT_EQ(ControllerNavigationData::Active(), second);
    first->SetEnabled(false);
    EXPECT_EQ(ControllerNavigationData::Active(), second) << "disabling another changes nothing";
    second->SetEnabled(false);
    EXPECT_EQ(ControllerNavigationData::Active(), nullptr) << "no fallback to the earlier one";
    // Enabling it again is what makes the earlier component active; merely still existing was not
    // enough.
    first->SetEnabled(true);
    EXPECT_EQ(ControllerNavigationData::Active(), first);
    engine::Destroy(first->GetGameObject());
    Frame();
    EXPECT_EQ(ControllerNavigationData::Active(), nullptr);
}

}  // namespace

// The hints other code shows by name: the chain after the warden's letter, the bed sheet, the
// escape areas, a first follower, the metal detector and a knocked-out inmate.
#pragma once

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "tutorial/BaseTutorial.h"

class ItemContainer;
namespace engine {
class UILabel;
}

// A clipboard refused while the panel is busy asks again every frame until it is shown.
class RetryingClipboard : public BaseTutorial {
public:
    void Update() override;

protected:
    void Ask();
    bool m_bPollShow = false;
};

// The controls clipboard, its labels filled with the menus text and the prison's name.
class ControlsTutorial : public RetryingClipboard {
public:
    void Initialise() override {}
    TutorialManager::Tutorials GetTutorialEnum() const override {
        return TutorialManager::Tutorials::Controls;
    }
    void Show();
    void OnLocalize();
    static void DescribeFields(engine::FieldTable<ControlsTutorial>& f);

    engine::Ref<engine::UILabel> m_help_label1;
    engine::Ref<engine::UILabel> m_help_label2;
};

// The escape clipboard after the letter; its completion shows the controls.
class EscapeTutorial : public RetryingClipboard {
public:
    void Initialise() override {}
    TutorialManager::Tutorials GetTutorialEnum() const override {
        return TutorialManager::Tutorials::EscapePanel;
    }
    void Show() { Ask(); }
    void OnComplete() override;
};

class RoutineHint : public BaseTutorial {
public:
    void Initialise() override {}
    TutorialManager::Tutorials GetTutorialEnum() const override {
        return TutorialManager::Tutorials::RoutineHint;
    }
    void Show() { AskBubble("Text.Help.Tutorial.Routine"); }
};

// A bed sheet (an item named "Bed...") in the player's pockets; never on an extra map.
class PickedUpBedSheet : public RetryingClipboard {
public:
    void Initialise() override;
    TutorialManager::Tutorials GetTutorialEnum() const override {
        return TutorialManager::Tutorials::PickedUpBedSheet;
    }
    void OnComplete() override;
    void OnDestroy() override;
    void OnContents(engine::GameObject* item, bool added, ItemContainer* container);

    engine::Ref<ItemContainer> m_player_item_container;

private:
    void Unregister();
    int m_key = -1;
};

// The escaping clipboard, asked by the escape-hint areas; once per level.
class EscapingHint : public BaseTutorial {
public:
    void Initialise() override;
    TutorialManager::Tutorials GetTutorialEnum() const override {
        return TutorialManager::Tutorials::Escaping;
    }
    static void Show();
    static engine::Ref<engine::GameObject> ms_game_object;
    static bool m_bShown;
};

// The followers clipboard when an inmate first follows the player at his asking.
class InmateFollowTutorial : public BaseTutorial {
public:
    void Initialise() override { m_bShown = false; }
    TutorialManager::Tutorials GetTutorialEnum() const override {
        return TutorialManager::Tutorials::InmateFollow;
    }
    void OnDestroy() override { m_bShown = false; }
    static void Show();
    static bool m_bShown;
};

// The metal detector's bubble; the detector asks it through GetInstance.
class DetectorHint : public BaseTutorial {
public:
    static constexpr const char* kHintKey = "Text.Player.Hint6";
    void Initialise() override { instance = this; }
    TutorialManager::Tutorials GetTutorialEnum() const override {
        return TutorialManager::Tutorials::DetectorsHint;
    }
    void OnComplete() override { instance = nullptr; }
    static DetectorHint* GetInstance() { return instance.Get(); }
    // The bubble, when the hint is alive and pending.
    static void Show();
    static engine::Ref<DetectorHint> instance;
};

// The looting bubble when a knocked-out inmate comes near.
class KnockedOutInmateHint : public BaseTutorial {
public:
    void Initialise() override { m_instance = this; }
    TutorialManager::Tutorials GetTutorialEnum() const override {
        return TutorialManager::Tutorials::KnockedOutInmateHint;
    }
    void OnComplete() override { m_instance = nullptr; }
    static KnockedOutInmateHint* GetInstance() { return m_instance.Get(); }
    void Show();
    bool m_bShown = false;
    static engine::Ref<KnockedOutInmateHint> m_instance;
};

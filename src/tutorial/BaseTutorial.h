// The base of every hint, and the tag that marks a hint's page inside a hint panel.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "tutorial/TutorialManager.h"

class BaseTutorial : public engine::Component {
public:
    // Run once by the manager when the hint is still pending after the set is loaded.
    virtual void Initialise() = 0;
    // Run when the hint is completed, just before its object is destroyed.
    virtual void OnComplete() {}
    virtual TutorialManager::Tutorials GetTutorialEnum() const = 0;

protected:
    // The level's bubble and modal panel; null without a manager or panel.
    static class TutorialPassivePanel* Bubble();
    static class TutorialBlockingPanel* Modal();
    // The bubble with a text key (null: the hint's own page) for this hint's object.
    void AskBubble(const char* key = nullptr);
    // The clipboard for this hint's object; false when refused or there is no panel.
    bool AskClipboard();
};

// Marks a page of a hint panel as the page of one hint.
class TutorialIdentifier : public engine::Component {
public:
    TutorialManager::Tutorials Tutorial = TutorialManager::Tutorials::BreakfastHint;

    static void DescribeFields(engine::FieldTable<TutorialIdentifier>& f);
};

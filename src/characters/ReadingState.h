// The character state of reading at a reading spot (a bookshelf).
#pragma once

#include "characters/BaseCharacterState.h"
#include "engine/core/Object.h"

class ReadingTarget;
class UIPlayerAttributeController;
class UIProgressController;

// The character stays where it stands for the spot's reading time (4 s), the player with the
// reading bar and his intellect bar; a finished reading adds the spot's intellect and fatigue.
// Walking off or an end request before that gives nothing; a reading at intellect 100 ends at once.
// Too tired to read: refused with "Text.Message.Fatigued".
class ReadingState : public BaseCharacterState {
public:
    enum class Step { None, Reading };

    bool bExit = false;
    engine::Ref<UIProgressController> progressUI;
    engine::Ref<UIPlayerAttributeController> playerAttributeUI;
    engine::Ref<ReadingTarget> readingTarget;

    Step CurrentStep() const { return m_Step; }

    void Start() override;
    void EnterMainState(Character* theOwner) override;
    engine::Vector2 Walk(engine::Vector2 movement) override;
    void RequestEndInteraction() override;

private:
    // The player's bars under "UI Root"; none for anybody else.
    void FindBars();
    void Update_Reading();
    void Install(Step step);

    Step m_Step = Step::None;
};

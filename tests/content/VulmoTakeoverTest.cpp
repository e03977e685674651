// The inmate takeover in the first prison as loaded (six guards, no silver doors, no gate), its
// guards knocked out through the knock-out code: two down start an attempt (a lockdown), four the
// takeover and its message, answered by a key; all up again, the prison is quiet and the lockdown
// over. A player knocked out during the attempt goes to solitary.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FirstPrisonLevel.h"
#include "ai/AICharacter_Guards.h"
#include "characters/Character.h"
#include "characters/KOManager.h"
#include "characters/Player.h"
#include "engine/core/Find.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputModule.h"
#include "engine/render/Image.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIModule.h"
#include "framework/FadeIn.h"
#include "framework/Localization.h"
#include "frontend/RunSummary.h"
#include "input_ui/MessageBox.h"
#include "regime/SolitaryManager.h"
#include "regime/TakeoverManager.h"

namespace {

// Knocks guards out and brings them round on a started level, and follows the takeover through
// quiet, attempt and taken in the fields of RunSummary. SetUp waits for the fade-in and collects
// the guards; Down then fells them from the front of that list, so its number is a total and not
// an addition. Down and Key run frames themselves, because the level has to advance before a test
// can see their effect. Both tests begin with the same attempt: one carries it on to the takeover
// and back to quiet, the other knocks out the player.
class VulmoTakeover : public testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(level.Start(600)) << "loading never finished";
        // Waits at most 1500 frames, 25 s at 1/60 s each; a FadeIn that does not exist yet counts
        // as not over.
        for (int i = 0; i < 1500 && !(FadeIn::GetInstance() && FadeIn::GetInstance()->isFadeOver()); ++i)
            level.Frames(1);
        for (Character* c : Character::allCharacters)
            if (c->GetComponent<AICharacter_Guards>()) guards.push_back(c);
        ASSERT_EQ(guards.size(), 6u);
        ASSERT_EQ(KOManager::GetInstance()->GetNumberOfGuards(), 6);
        ASSERT_EQ(Field("takeover"), "quiet");
        EXPECT_EQ(Field("checkpoint"), "(absent)") << "Vulmo has no gate";
    }
    // A field without a value reads as a text of its own, so it can be compared like the others.
    static std::string Field(const char* name) { return RunSummary::FieldValue(name).value_or("(absent)"); }
    // Knocks out the next guards until that many are down, then waits for the takeover's state.
    void Down(int n, const char* state) {
        // Down(4) after Down(2) skips guards 0 and 1 and fells 2 and 3. The number must not exceed
        // the guards found; 0 fells nobody and just waits.
        for (int i = 0; i < n; ++i)
            if (!guards[static_cast<size_t>(i)]->isKnockedOut)
                guards[static_cast<size_t>(i)]->LoseConsciousness();
        // Half a second at most. Running out of frames is not reported here, so the tests check
        // the field again after the call.
        for (int i = 0; i < 30 && Field("takeover") != state; ++i) level.Frames(1);
        level.Frames(2);
    }
    // Queues one event and runs one frame, so a press and its release arrive in different frames.
    void Key(SDL_Keycode key, bool down) {
        engine::InputEvent e;
        e.type = down ? engine::InputEvent::Type::KeyDown : engine::InputEvent::Type::KeyUp;
        e.code = key;
        engine::InputModule::Get()->Queue(e);
        level.Frames(1);
    }
    static std::vector<MessageBox*> Boxes() { return engine::FindObjectsOfType<MessageBox>(false); }

    test::FirstPrisonLevel level{1.0 / 60.0};
    std::vector<Character*> guards;
};

TEST_F(VulmoTakeover, TwoDownLockThePrisonDownFourTakeItAndAllUpEndIt) {
    Down(2, "attempt");
    EXPECT_EQ(Field("takeover"), "attempt");
    EXPECT_EQ(Field("period"), "Lockdown");
    EXPECT_TRUE(Boxes().empty()) << "no message before the takeover";

    Down(4, "taken");
    EXPECT_EQ(Field("takeover"), "taken");
    const std::vector<MessageBox*> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u) << "the takeover's message";
    ASSERT_NE(boxes[0]->m_label_message.Get(), nullptr);
    EXPECT_EQ(boxes[0]->m_label_message->GetText(), Localization::Get(TakeoverManager::kTakeoverTextKey));
    EXPECT_NE(Field("panel"), "-");
    engine::UIModule::Get()->LayoutNow();
    std::filesystem::create_directories("screenshots");
    EXPECT_TRUE(
        engine::RenderModule::Get()->RenderScreenToImage().SavePNG("screenshots/takeover-message.png"));

    Key(SDLK_RETURN, true);
    Key(SDLK_RETURN, false);
    level.Frames(10);
    EXPECT_TRUE(Boxes().empty()) << "answered by a key";
    EXPECT_EQ(Field("panel"), "-");
    // Another second with four guards still down: the takeover still stands, and its answered
    // message must not open again.
    level.Frames(60);
    EXPECT_TRUE(Boxes().empty()) << "once per takeover";

    for (Character* g : guards)
        if (g->isKnockedOut) g->RegainConsciousness(false);
    Down(0, "quiet");
    EXPECT_EQ(Field("takeover"), "quiet");
    EXPECT_NE(Field("period"), "Lockdown") << "the lockdown is over";
}

TEST_F(VulmoTakeover, APlayerKnockedOutDuringTheAttemptGoesToSolitary) {
    Down(2, "attempt");
    ASSERT_EQ(Field("takeover"), "attempt");
    Player::GetInstance()->character->LoseConsciousness();
    // Stops at the first cause that is set, or after 900 frames (15 s). If none was set, INVALID
    // fails the check below.
    for (int i = 0;
         i < 900 && SolitaryManager::GetInstance()->cause == SolitaryManager::SolitaryCause::INVALID; ++i)
        level.Frames(1);
    EXPECT_EQ(SolitaryManager::GetInstance()->cause, SolitaryManager::SolitaryCause::Rampage);
}

}  // namespace

// Message boxes from the shipped templates: layout, selection, answers, re-entry and Escape.
#include <gtest/gtest.h>

#include <memory>

#include "PanelFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/ArtLibrary.h"
#include "engine/ui/UIHitArea.h"
#include "engine/ui/UIKeyNavigation.h"
#include "input_ui/FirstSelection.h"

namespace {

using engine::UICamera;
using inputui::PanelTest;
using inputui::RecordingPanel;

// Opens message boxes through the static Show calls and checks their layout, key navigation,
// answers and effect on the panel stack. Top fetches the box just opened, the test clicks a button
// or queues a key, and the callback made by Record notes the answer in the shared answers list.
// Button clicks are called directly and take effect at once, while keys need a frame to be polled.
// Closed boxes are destroyed only as frames run, so tests hold a Ref where they want to see that
// happen.
class MessageBoxTest : public PanelTest {
public:
    // The box on top of the stack.
    MessageBox* Top() { return dynamic_cast<MessageBox*>(manager->GetTopPanel()); }
    // Packs box and answer into one number, id * 10 + r, where r is 1, 0 or -1. Box 1 thus gives
    // 11, 10 or 9 and box 2 gives 21, 20 or 19, which never overlap. The callback keeps a pointer
    // to this fixture.
    MessageBoxResponse Record(int id = 1) {
        return [this, id](int32_t r) { answers.push_back(id * 10 + r); };
    }
    static engine::Vector3 At(const engine::Ref<engine::GameObject>& go) {
        return go->GetTransform()->GetLocalPosition();
    }
    // In the order the callbacks ran, so comparing the whole list also checks the order and that
    // no box answered twice.
    std::vector<int> answers;
};

TEST_F(MessageBoxTest, OneButtonIsCentredOnTheInnerBottomBorder) {
    MessageBox::ShowSmall(MessageBoxButtons::Okay_Button, "Saved.", Record());
    MessageBox* box = Top();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetTransform()->GetParent(), root->GetTransform());
    EXPECT_FALSE(box->m_yes_button->ActiveSelf());
    EXPECT_FALSE(box->m_no_button->ActiveSelf());
    EXPECT_FALSE(box->m_maybe_button->ActiveSelf());
    ASSERT_TRUE(box->m_okay_button->ActiveSelf());

    engine::UISprite* bg = box->m_background_image.Get();
    // Border sizes are multiplied by the pixel size to bring them into the same units as the
    // widget's width and height.
    const float p = bg->GetPixelSize();
    const engine::UIBorder border = bg->GetBorder();
    // With a border of zero the sums below would hold even if the layout ignored the border.
    ASSERT_GT(border.right, 0.0f);
    engine::Vector2 size = box->m_okay_button->GetComponent<engine::UIHitArea>()->GetSize();
    engine::Vector3 pos = At(box->m_okay_button);
    EXPECT_FLOAT_EQ(pos.x, 0.0f);
    // The space between the side borders, less one button, is split evenly to its left and right.
    float gap = (bg->GetWidth() - 2 * border.right * p - size.x) / 2;
    EXPECT_FLOAT_EQ(bg->GetWidth() / 2.0f - border.right * p - (pos.x + size.x / 2), gap);
    // The button's lower edge, not its centre, sits on the inner edge of the bottom border.
    EXPECT_FLOAT_EQ(pos.y - size.y / 2, -(bg->GetHeight() / 2) + border.bottom * p);
    EXPECT_EQ(UICamera::GetSelectedObject(), box->m_okay_button.Get());
}

TEST_F(MessageBoxTest, ThreeButtonsShareFourEqualGapsAndTheLeftmostIsSelectedFirst) {
    MessageBox::Show(MessageBoxButtons::OkayNoMaybe_Buttons, "Fetch a sheet?", Record());
    MessageBox* box = Top();
    ASSERT_NE(box, nullptr);
    engine::UISprite* bg = box->m_background_image.Get();
    const float p = bg->GetPixelSize();
    const float inner = bg->GetWidth() / 2.0f - bg->GetBorder().right * p;
    // Okay's width stands for all three buttons in the sums below, which therefore hold only while
    // the buttons are equally wide.
    const float w = box->m_okay_button->GetComponent<engine::UIHitArea>()->GetSize().x;
    // Right to left as in the template: No, Maybe, Okay.
    float right = At(box->m_no_button).x, mid = At(box->m_maybe_button).x, left = At(box->m_okay_button).x;
    // Measured at the right border, then expected between each pair of buttons and at the left
    // border: three buttons make four gaps.
    float gap = inner - (right + w / 2);
    EXPECT_GT(gap, 0.0f);
    EXPECT_FLOAT_EQ((right - w / 2) - (mid + w / 2), gap);
    EXPECT_FLOAT_EQ((mid - w / 2) - (left + w / 2), gap);
    EXPECT_FLOAT_EQ((left - w / 2) - -inner, gap);
    EXPECT_EQ(At(box->m_no_button).y, At(box->m_okay_button).y);

    EXPECT_EQ(UICamera::GetSelectedObject(), box->m_okay_button.Get()) << "the leftmost";
    auto* no = box->m_no_button->GetComponent<engine::UIKeyNavigation>();
    auto* maybe = box->m_maybe_button->GetComponent<engine::UIKeyNavigation>();
    auto* okay = box->m_okay_button->GetComponent<engine::UIKeyNavigation>();
    // The links follow the positions on screen, Okay - Maybe - No from left to right, and the two
    // ends lead nowhere instead of wrapping.
    EXPECT_EQ(no->m_OnRight.Get(), nullptr);
    EXPECT_EQ(no->m_OnLeft.Get(), box->m_maybe_button.Get());
    EXPECT_EQ(maybe->m_OnRight.Get(), box->m_no_button.Get());
    EXPECT_EQ(maybe->m_OnLeft.Get(), box->m_okay_button.Get());
    EXPECT_EQ(okay->m_OnLeft.Get(), nullptr);
    EXPECT_EQ(okay->m_Constraint, engine::UIKeyNavigation::Constraint::Explicit);
    EXPECT_NE(box->m_no_button->GetComponent<FirstSelection>(), nullptr)
        << "the rightmost, once enabled again";
    EXPECT_EQ(box->m_okay_button->GetComponent<FirstSelection>(), nullptr);
    // Arrow keys walk the chain.
    UICamera::SendKey(box->m_okay_button.Get(), engine::KeyCode::RightArrow);
    EXPECT_EQ(UICamera::GetSelectedObject(), box->m_maybe_button.Get());
}

TEST_F(MessageBoxTest, EveryWayOfClosingGivesItsAnswerOnce) {
    enum class How { Yes, Okay, No, Maybe, Cancel, Escape };
    struct Case {
        How how;
        MessageBoxButtons buttons;
        int answer;
    };
    // Yes and Okay both answer 1 and No answers -1. Cancel gives 0 like Maybe, even on a box
    // without a Maybe button, whereas Escape counts as No.
    const Case cases[] = {
        {How::Yes, MessageBoxButtons::YesNo_Buttons, 1},
        {How::Okay, MessageBoxButtons::Okay_Button, 1},
        {How::Okay, MessageBoxButtons::OkayNoMaybe_Buttons, 1},
        {How::No, MessageBoxButtons::YesNo_Buttons, -1},
        {How::Maybe, MessageBoxButtons::OkayNoMaybe_Buttons, 0},
        {How::Cancel, MessageBoxButtons::YesNo_Buttons, 0},
        {How::Escape, MessageBoxButtons::OkayNoMaybe_Buttons, -1},
    };
    for (const Case& c : cases) {
        answers.clear();
        MessageBox::Show(c.buttons, "Question", Record());
        MessageBox* box = Top();
        ASSERT_NE(box, nullptr);
        // The Ref turns null once the object is destroyed, while the raw box pointer must not be
        // used after the frames below.
        engine::Ref<engine::GameObject> go = box->GetGameObject();
        auto click = [](const engine::Ref<engine::GameObject>& b) {
            b->GetComponent<engine::UIButton>()->OnClick();
        };
        switch (c.how) {
            case How::Yes:
                click(box->m_yes_button);
                break;
            case How::Okay:
                click(box->m_okay_button);
                break;
            case How::No:
                click(box->m_no_button);
                break;
            case How::Maybe:
                click(box->m_maybe_button);
                break;
            case How::Cancel:
                // Key events wait in a queue. The frame in between delivers the press, and the
                // release goes out with the two frames that follow the switch.
                Key(SDLK_BACKSPACE, true);
                Frame();
                Key(SDLK_BACKSPACE, false);
                break;
            case How::Escape:
                Key(SDLK_ESCAPE, true);
                Frame();
                Key(SDLK_ESCAPE, false);
                break;
        }
        Frame(2);
        // The box was recorded with id 1, hence the 10: Escape is expected as 10 - 1 = 9. The list
        // must hold exactly that one entry.
        EXPECT_EQ(answers, std::vector<int>{10 + c.answer}) << static_cast<int>(c.how);
        EXPECT_FALSE(go.Get()) << "destroyed after closing";
        EXPECT_EQ(manager->GetStackCount(), 0);
    }
}

TEST_F(MessageBoxTest, ABoxPausesTimeAndInputAndANonExclusiveSmallBoxLeavesThePanelBelowShowing) {
    RecordingPanel* hud = MakePanel("Hud");
    manager->PushPanel(hud);
    Frame();
    // Sets the baseline, so that the 0 seen later can only come from the box.
    ASSERT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    MessageBox::ShowSmall(MessageBoxButtons::YesNo_Buttons, "Sure?", Record(), nullptr, false, true, false);
    EXPECT_TRUE(manager->isTimePaused());
    EXPECT_FALSE(manager->TopPanelShowsPlayersInventory());
    // The manager reports the pause as soon as the box is pushed, but the time scale is read only
    // after a frame.
    Frame();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(manager->IsGameInputActive());
    EXPECT_TRUE(hud->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(hud->IsShowing());
}

TEST_F(MessageBoxTest, ACallbackOpeningANewBoxStacksItOverThePanelBeneath) {
    RecordingPanel* menu = MakePanel("Menu");
    manager->PushPanel(menu);
    MessageBox::Show(MessageBoxButtons::YesNo_Buttons, "Quit?", [this](int32_t r) {
        answers.push_back(r);
        // With the box popped before its callback runs, the menu is both the top and the bottom
        // entry, so a new box opened here lands directly on it.
        EXPECT_EQ(manager->GetTopPanel(), manager->GetStack().front().Get()) << "the box has left the stack";
        MessageBox::Show(MessageBoxButtons::Okay_Button, "Are you sure?", Record(2));
    });
    MessageBox* first = Top();
    ASSERT_NE(first, nullptr);
    engine::Ref<MessageBox> firstRef = first;
    // Drops what was logged while the first box opened, leaving only what its closing does to the
    // menu.
    log.clear();
    // The answer, the pop and the opening of the second box all happen inside this one call; no
    // frame runs before the checks below.
    first->m_yes_button->GetComponent<engine::UIButton>()->OnClick();
    EXPECT_EQ(answers, std::vector<int>{1});
    EXPECT_EQ(log, std::vector<std::string>{"Menu:hide"}) << "hidden by the new exclusive box, never resumed";
    MessageBox* second = Top();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    EXPECT_EQ(manager->GetStackCount(), 2);
    EXPECT_EQ(manager->GetInputPanel(), second);
    EXPECT_TRUE(second->IsShowing()) << "shown, then resumed as the top of the finished pop";
    EXPECT_EQ(UICamera::GetSelectedObject(), second->m_okay_button.Get());
    Frame();
    EXPECT_FALSE(firstRef.Get());
    second->m_okay_button->GetComponent<engine::UIButton>()->OnClick();
    // The first callback stores its plain answer, 1, while the second goes through Record(2) and
    // gives 2 * 10 + 1 = 21.
    EXPECT_EQ(answers, (std::vector<int>{1, 21}));
    EXPECT_EQ(manager->GetTopPanel(), menu);
    EXPECT_TRUE(menu->GetGameObject()->ActiveSelf());
}

TEST_F(MessageBoxTest, OneEscapeMakesEachOpenBoxAnswerNoAndCloseItselfOnly) {
    RecordingPanel* menu = MakePanel("Menu");
    manager->PushPanel(menu);
    MessageBox::ShowSmall(MessageBoxButtons::YesNo_Buttons, "First", Record(1), nullptr, false, true, false);
    MessageBox::ShowSmall(MessageBoxButtons::YesNo_Buttons, "Second", Record(2), nullptr, false, true, false);
    ASSERT_EQ(manager->GetStackCount(), 3);
    // A single press reaches both boxes within one frame, and neither closing may cut the other
    // off from it.
    Key(SDLK_ESCAPE, true);
    Frame();
    Key(SDLK_ESCAPE, false);
    Frame();
    // The box opened first answers first, although the second one lies on top of it.
    EXPECT_EQ(answers, (std::vector<int>{9, 19})) << "both answered No (-1) once";
    EXPECT_EQ(manager->GetStackCount(), 1);
    EXPECT_EQ(manager->GetTopPanel(), menu) << "the panel beneath is left alone";
    EXPECT_TRUE(menu->IsShowing());
}

TEST_F(MessageBoxTest, APictureSetsTheWidthByItsAspectAndNoPictureNarrowsTheWidget) {
    auto bed = engine::ArtLibrary::GetSprite("Atlases/MapTiles", "PropBed");
    ASSERT_TRUE(bed);
    MessageBox::Show(MessageBoxButtons::Okay_Button, "A bed.", Record(), bed);
    MessageBox* box = Top();
    engine::UITexture* tex = box->m_ui_texture_image.Get();
    EXPECT_TRUE(tex->GetGameObject()->ActiveSelf());
    EXPECT_EQ(tex->GetMainTexture(), bed->GetTexture());
    // The aspect comes from the sprite's own rectangle, not from the whole atlas texture that the
    // widget is given. The product is cut down to a whole number, as the cast here does.
    EXPECT_EQ(tex->GetWidth(),
              static_cast<int>(static_cast<float>(bed->GetRect().w) / bed->GetRect().h * tex->GetHeight()));
    // Closes the first box, so that Top() below can only mean the one without a picture.
    box->m_okay_button->GetComponent<engine::UIButton>()->OnClick();

    MessageBox::Show(MessageBoxButtons::Okay_Button, "No picture.", Record());
    // The widget is inactive here, yet its width is still brought down to the minimum instead of
    // keeping the template's size.
    EXPECT_EQ(Top()->m_ui_texture_image->GetWidth(), Top()->m_ui_texture_image->GetMinWidth());
    EXPECT_FALSE(Top()->m_ui_texture_image->GetGameObject()->ActiveSelf());
}

TEST_F(MessageBoxTest, TitledAndTitleSceneBoxes) {
    MessageBox::Show(MessageBoxButtons::YesNo_Buttons, "Message", "Title", Record());
    MessageBox* titled = Top();
    ASSERT_NE(titled, nullptr);
    EXPECT_EQ(titled->m_label_title->GetText(), "Title");
    EXPECT_EQ(titled->m_label_message->GetText(), "Message");
    EXPECT_TRUE(titled->IsExclusive()) << "as the template says";
    titled->m_no_button->GetComponent<engine::UIButton>()->OnClick();

    // This call hands back the box itself, which is compared with the top of the stack to show
    // that it was pushed as well.
    MessageBox* quit = MessageBox::ShowOnTitleScene(MessageBoxButtons::YesNo_Buttons, "Quit?", Record(),
                                                    nullptr, true, false, false);
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit, Top());
    EXPECT_TRUE(quit->m_ForTitleScene);
    EXPECT_FALSE(quit->IsExclusive());
    EXPECT_EQ(quit->m_label_message->GetEffect(), engine::UILabel::Effect::Shadow);
    // The single 9 is the titled box's No; the quit box is still open and has not answered.
    EXPECT_EQ(answers, std::vector<int>{9});
}

TEST_F(MessageBoxTest, AMissingTemplateIsReportedAndNothingIsShown) {
    // Only the small template is taken away, so the title-scene box further down must still open
    // from its own.
    manager->m_MessageBoxSmallTemplate = nullptr;
    engine::MemoryLogSink sink;
    MessageBox::ShowSmall(MessageBoxButtons::Okay_Button, "Lost", Record());
    EXPECT_TRUE(sink.Contains(engine::LogLevel::Error, "is not set on the UIPanelManager"));
    EXPECT_EQ(manager->GetStackCount(), 0);
    MessageBox* other = MessageBox::ShowOnTitleScene(MessageBoxButtons::Okay_Button, "Another template");
    EXPECT_NE(other, nullptr);
    EXPECT_EQ(other, Top());
    Frame();
    // The callback passed for the box that never opened must not run, not even a frame later.
    EXPECT_TRUE(answers.empty());
}

}  // namespace

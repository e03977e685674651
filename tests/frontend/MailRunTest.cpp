// The mail job through the runner, from the title into a new game: with the job freed for him (and
// its intellect lowered to his), the player takes it at the board; at job time his quota bar and the
// inset over the mail sack show, and a letter chosen on his item bar turns the inset to the inmate
// it is addressed to.
//
// Seeds (scripts/seeds test_frontend 'MailRun.*'):
//   TheInsetShowsTheSackThenTheChosenLettersAddressee  1-10
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "LessonPlayed.h"
#include "QuietLog.h"
#include "RunSeed.h"
#include "ScratchFolder.h"
#include "SummaryField.h"
#include "TestApp.h"
#include "TestJobs.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "frontend/GameCustomisationData.h"
#include "frontend/GameRunner.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"
#include "jobs/DeliverItemsJob.h"
#include "jobs/JobCommon.h"
#include "jobs/JobManager.h"
#include "world/PictureInPictureController.h"

namespace {

// The inset's title and whether it shows, each frame of job time; and the addressee of the letter
// in the player's hand.
class InsetWatch : public engine::Component {
public:
    static inline std::string title;
    static inline bool shown = false;
    static inline std::string addresseeName;
    void Update() override {
        const auto* job = JobManager::GetInstance()
                              ? JobManager::GetInstance()->GetJobFromJobID(eJobEnum::MailMan)
                              : nullptr;
        const auto* mail = job ? job->GetGameObject()->GetComponent<DeliverItemsJob>() : nullptr;
        const PictureInPictureController* pip = mail ? mail->pipUI.Get() : nullptr;
        if (!pip) return;
        shown = pip->IsVisible();
        title = pip->titleLabel ? pip->titleLabel->GetText() : std::string();
        const Character* me = Player::GetInstance() ? Player::GetInstance()->character.Get() : nullptr;
        const ItemInventory* pocket = me ? me->item_inventory.Get() : nullptr;
        const engine::GameObject* held = pocket ? pocket->GetSelectedItem() : nullptr;
        const ItemObject* letter = held ? held->GetComponent<ItemObject>() : nullptr;
        if (letter && !letter->characterId.empty()) {
            if (const Character* to = Character::GetCharacterFromID(letter->characterId))
                addresseeName = to->characterName;
        }
    }
};

TEST(MailRun, TheInsetShowsTheSackThenTheChosenLettersAddressee) {
    test::QuietLog quiet;
    test::ScratchFolder folder;
    test::WriteLessonPlayedProfile(folder.Path());
    std::filesystem::create_directories("screenshots");
    RunWatch watch;
    bool freed = false;
    watch.levelLoaded = [&freed] {
        freed = test::FreeJobForThePlayer(eJobEnum::MailMan);
        if (JobCommon* mail = JobManager::GetInstance()->GetJobFromJobID(eJobEnum::MailMan))
            mail->intellectRequired = 0;
        engine::GameObject::Create("InsetWatch")->AddComponent<InsetWatch>();
    };
    InsetWatch::title.clear();
    InsetWatch::addresseeName.clear();
    testing::internal::CaptureStdout();
    const int rc =
        RunGame({"cellbreak", "--headless", "--seed", test::RunSeed("2"), "--frames", "20000", "--data-dir",
                 folder.Path(), "--input", test::FixturePath("runs/mail_shift.input"), "--screenshot",
                 "screenshots/mail-inset.png"},
                watch);
    const std::string out = testing::internal::GetCapturedStdout();
    GameCustomisationData::ResetStatics();
    ASSERT_EQ(rc, 0) << out;
    ASSERT_TRUE(freed);
    EXPECT_EQ(test::SummaryField(test::MarkLine(out, "hired"), "job"), "MailMan")
        << test::MarkLine(out, "hired");
    const std::string shift = test::MarkLine(out, "shift");
    EXPECT_EQ(test::SummaryField(shift, "quota"), "0/5") << shift;
    const std::string chosen = test::MarkLine(out, "chosen");
    EXPECT_EQ(test::SummaryField(chosen, "hand"), "Letter") << chosen;
    EXPECT_TRUE(InsetWatch::shown);
    ASSERT_FALSE(InsetWatch::addresseeName.empty());
    EXPECT_EQ(InsetWatch::title, InsetWatch::addresseeName) << "the inset follows the letter's addressee";
    EXPECT_GT(std::filesystem::file_size("screenshots/mail-inset.png"), 0u);
}

}  // namespace

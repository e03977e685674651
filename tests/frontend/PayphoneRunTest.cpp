// The payphone through the runner. From the title into a new game: at the morning roll call the
// player walks to the payphone and phones; three priced offers show. In a new game (no money) the
// cheapest is refused with the message. A continued game with 40 money (a save made by the test):
// buying the cheapest shows its recipe letter and takes its price; after a second buy and a save,
// the next continue offers the bought hints to hear again, free.
//
// Seeds (scripts/seeds test_frontend 'PayphoneRun.*'):
//   FromTheTitleThreePricedOffersAndAShortfall   1-10
//   WithMoneyALetterThenBoughtHintsStayUnlocked  1-10
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "QuietLog.h"
#include "RunSeed.h"
#include "ScratchFolder.h"
#include "SummaryField.h"
#include "TestApp.h"
#include "engine/core/Log.h"
#include "frontend/GameCustomisationData.h"
#include "frontend/GameRunner.h"

namespace {

std::string RunGameOut(const std::vector<std::string>& args, int& rc) {
    testing::internal::CaptureStdout();
    rc = RunGame(args);
    std::string out = testing::internal::GetCapturedStdout();
    GameCustomisationData::ResetStatics();
    return out;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The element of one saved hint, as the XML save writes it.
std::string SavedHint(const std::string& save, const std::string& key) {
    const size_t at = save.find("<Hint TextKey=\"" + key + "\"");
    return at == std::string::npos ? std::string() : save.substr(at, save.find('>', at) - at);
}

TEST(PayphoneRun, FromTheTitleThreePricedOffersAndAShortfall) {
    test::QuietLog quiet;
    test::ScratchFolder folder;
    std::filesystem::create_directories("screenshots");
    int rc = 0;
    std::string out =
        RunGameOut({"cellbreak", "--headless", "--seed", test::RunSeed(), "--frames", "9000", "--data-dir",
                    folder.Path(), "--input", test::FixturePath("runs/payphone_offers.input"), "--screenshot",
                    "screenshots/payphone-offers.png"},
                   rc);
    ASSERT_EQ(rc, 0) << out;
    const std::string offers = test::MarkLine(out, "offers");
    EXPECT_EQ(test::SummaryField(offers, "player_state"), "PayphoneState") << offers;
    EXPECT_EQ(test::SummaryField(offers, "panel"), "UI_Payphone") << offers;
    EXPECT_EQ(test::SummaryField(offers, "money"), "0") << offers;
    EXPECT_GT(std::filesystem::file_size("screenshots/payphone-offers.png"), 0u);

    // No money: the cheapest offer is refused with the message, and the phone stays up.
    engine::MemoryLogSink log;
    out = RunGameOut({"cellbreak", "--headless", "--map", "Vulmo", "--seed", test::RunSeed(), "--frames",
                      "6000", "--input", test::FixturePath("runs/payphone_poor.input")},
                     rc);
    ASSERT_EQ(rc, 0) << out;
    const std::string poor = test::MarkLine(out, "poor");
    EXPECT_EQ(test::SummaryField(poor, "panel"), "MessageBoxSmall_(Clone)") << poor;
    EXPECT_EQ(test::SummaryField(poor, "money"), "0") << poor;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "not enough money for \"Text.Payphone.Vulmo.Rope\" (5)"))
        << "the cheapest offer is the rope's tip at 5";
    const std::string back = test::MarkLine(out, "back");
    EXPECT_EQ(test::SummaryField(back, "panel"), "UI_Payphone") << back;
    EXPECT_EQ(test::SummaryField(back, "player_state"), "PayphoneState") << back;
}

TEST(PayphoneRun, WithMoneyALetterThenBoughtHintsStayUnlocked) {
    test::QuietLog quiet;
    test::ScratchFolder folder;
    std::filesystem::create_directories("screenshots");
    int rc = 0;
    // The test's save: a new game saved at once, in XML, given 40 money.
    std::string out = RunGameOut({"cellbreak", "--headless", "--map", "Vulmo", "--save-at", "5", "--frames",
                                  "60", "--save-format", "xml", "--data-dir", folder.Path()},
                                 rc);
    ASSERT_EQ(rc, 0) << out;
    const std::string savePath = folder / "VulmoSave.xml";
    std::string save = ReadFile(savePath);
    const size_t money = save.find(" Money=\"0\"");
    ASSERT_NE(money, std::string::npos) << "the player's record holds his money";
    ASSERT_EQ(save.find(" Money=\"", money + 1), std::string::npos) << "one Money in the save";
    save.replace(money, 10, " Money=\"40\"");
    std::ofstream(savePath, std::ios::binary) << save;
    const std::string withMoney = save;
    const std::vector<std::string> continued = {"cellbreak",  "--headless", "--map",         "Vulmo",
                                                "--continue", "--seed",     test::RunSeed(), "--save-format",
                                                "xml",        "--data-dir", folder.Path()};

    // Bought: the letter, and the price gone.
    std::vector<std::string> args = continued;
    args.insert(args.end(), {"--frames", "6000", "--input", test::FixturePath("runs/payphone_letter.input"),
                             "--screenshot", "screenshots/payphone-letter.png"});
    out = RunGameOut(args, rc);
    ASSERT_EQ(rc, 0) << out;
    const std::string offers = test::MarkLine(out, "offers");
    EXPECT_EQ(test::SummaryField(offers, "money"), "40") << offers;
    const std::string letter = test::MarkLine(out, "letter");
    EXPECT_EQ(test::SummaryField(letter, "panel"), "UI_Crafting_Hint") << letter;
    EXPECT_EQ(test::SummaryField(letter, "money"), "35") << letter;

    // From the same save: both of the cheapest tier's locked hints bought, hung up, saved later.
    std::ofstream(savePath, std::ios::binary) << withMoney;
    args = continued;
    args.insert(args.end(), {"--frames", "4100", "--save-at", "4000", "--input",
                             test::FixturePath("runs/payphone_buy.input")});
    out = RunGameOut(args, rc);
    ASSERT_EQ(rc, 0) << out;
    EXPECT_EQ(test::SummaryField(test::MarkLine(out, "recipe"), "money"), "35") << out;
    const std::string tip = test::MarkLine(out, "tip");
    EXPECT_EQ(test::SummaryField(tip, "money"), "25") << tip;
    EXPECT_EQ(test::SummaryField(tip, "panel"), "MessageBoxSmall_(Clone)")
        << "a tip's text in a box: " << tip;
    const std::string hungUp = test::MarkLine(out, "hung_up");
    EXPECT_LT(test::FieldNumber(hungUp, "frames"), 4000) << "bought before the save: " << hungUp;
    EXPECT_EQ(test::SummaryField(out.substr(out.rfind("summary:")), "saved"), "1") << out;
    save = ReadFile(savePath);
    EXPECT_NE(SavedHint(save, "Text.Payphone.Vulmo.Rope").find("Unlocked=\"True\""), std::string::npos);
    EXPECT_NE(SavedHint(save, "Text.Payphone.Vulmo.RollCall").find("Unlocked=\"True\""), std::string::npos);
    EXPECT_NE(SavedHint(save, "Text.Payphone.Vulmo.WireCutters").find("Unlocked=\"False\""),
              std::string::npos);

    // Continued again: the tier offers what was bought, to hear again for nothing.
    args = continued;
    args.insert(args.end(), {"--frames", "6000", "--input", test::FixturePath("runs/payphone_again.input")});
    out = RunGameOut(args, rc);
    ASSERT_EQ(rc, 0) << out;
    const std::string again = test::MarkLine(out, "again");
    EXPECT_EQ(test::SummaryField(again, "panel"), "UI_Crafting_Hint") << again;
    EXPECT_EQ(test::SummaryField(again, "money"), "25") << again;
}

}  // namespace

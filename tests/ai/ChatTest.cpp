// Speech bubbles of NPCs: timing, the forced queue, placeholders, opinion lines and resets.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ChatTestUtil.h"
#include "framework/Localization.h"
#include "framework/UILocalize.h"
#include "input_ui/SpeechBox.h"

namespace {

using Role = Character::eRole;
using State = AIOpinionHandler::opinionEnum;

class ChatTest : public chattest::ChatLevel {
protected:
    // The bubble's text is compared as a localisation key, so the checks don't depend on the
    // wording of a line.
    static std::string Key(const AIChat* chat) { return chat->speechBox->Text(); }
    // Gives "<unset>" for a placeholder that was never filled, which keeps it apart from one that
    // was filled with an empty name.
    static std::string Placeholder(const AIChat* chat, const std::string& key) {
        const auto& r = chat->speechBox->Localise->stringReplacements;
        auto it = r.find(key);
        return it == r.end() ? "<unset>" : it->second;
    }
    // Frames until the chat shows, at most `limit` seconds; the seconds it took.
    double UntilShowing(const AIChat* chat, double limit) {
        // Steps one frame at a time, so the result is exact to one frame. It is 0 if the chat
        // already shows, and about `limit` if it never does, which the caller's range check then
        // rejects.
        double t = 0.0;
        while (!chat->IsShowing() && t < limit) {
            app.Frames(1);
            t += app.Dt();
        }
        return t;
    }
};

// Line A shows at once, the forced B and C wait in the queue and unforced lines are lost. Each
// bubble stays 3 s, and the next follows 1.5 s later, in the order the lines were queued.
TEST_F(ChatTest, ForcedLinesQueueAndFollowEachOtherAfterThePause) {
    Character* speaker = Npc("Prisoner01", "Inmate", Role::Inmate);
    AIChat* chat = ChatOf(speaker);
    AIMovement* move = speaker->GetComponent<AIMovement>();
    ASSERT_TRUE(chat->speechBox) << "the bubble is made at start";
    EXPECT_FALSE(chat->IsShowing());

    chat->NewMessage().SaySomething("Text.Line.A");
    EXPECT_TRUE(chat->IsShowing());
    EXPECT_EQ(move->pauseTime, 0.0f) << "an unforced line does not stop the speaker";
    chat->NewMessage().SetForceSpeech(true).SaySomething("Text.Line.B");
    chat->NewMessage().SetForceSpeech(true).SaySomething("Text.Line.C");
    chat->NewMessage().SaySomething("Text.Line.Dropped");
    // Asserted, because the loop below waits for exactly these two lines.
    ASSERT_EQ(chat->chatQueue.size(), 2u);
    EXPECT_EQ(Key(chat), "Text.Line.A");

    // The checks at 2.9 s and 3.1 s close in on the 3 s display time from both sides.
    Seconds(2.9);
    EXPECT_TRUE(chat->IsShowing()) << "a bubble stays 3 s";
    Seconds(0.2);
    EXPECT_FALSE(chat->IsShowing());
    // No bubble shows at this moment, so it is the waiting queue alone that turns the line away.
    chat->NewMessage().SaySomething("Text.Line.Dropped");
    EXPECT_EQ(chat->chatQueue.size(), 2u) << "an unforced line is dropped while lines are queued";

    for (const char* next : {"Text.Line.B", "Text.Line.C"}) {
        // Measured from the check that found the bubble gone, a little after it really hid; the
        // tolerance of 0.1 s has to absorb that.
        const double waited = UntilShowing(chat, 3.0);
        EXPECT_NEAR(waited, 1.5, 0.1) << next << " follows 1.5 s after the bubble hid";
        EXPECT_EQ(Key(chat), next);
        // 4.5 s is as long as the 3 s display and the 1.5 s pause together.
        EXPECT_NEAR(move->pauseTime, 4.5f, 0.05f) << "a forced line stands the speaker still";
        Seconds(2.9);
        EXPECT_TRUE(chat->IsShowing());
        Seconds(0.2);
        EXPECT_FALSE(chat->IsShowing());
    }
    EXPECT_TRUE(chat->chatQueue.empty());
    Seconds(3.0);
    EXPECT_FALSE(chat->IsShowing());

    chat->NewMessage().SaySomething("Text.Line.Long", 10.0f);
    // Three times the usual display time, so the default of 3 s can't pass here.
    Seconds(9.0);
    EXPECT_TRUE(chat->IsShowing()) << "the display time can be overridden";
}

TEST_F(ChatTest, SilencedSpeakersAndResets) {
    Character* speaker = Npc("Prisoner01", "Inmate", Role::Inmate);
    AIChat* chat = ChatOf(speaker);
    speaker->isKnockedOut = true;
    chat->NewMessage().SetForceSpeech(true).SaySomething("Text.Line.A");
    EXPECT_FALSE(chat->IsShowing());
    // The line is neither shown nor kept for later, so waking the speaker doesn't bring it back.
    EXPECT_TRUE(chat->chatQueue.empty()) << "a knocked-out speaker's forced line is lost";
    speaker->isKnockedOut = false;

    chat->NewMessage().SaySomething("Text.Line.A");
    chat->NewMessage().SetForceSpeech(true).SaySomething("Text.Line.B");
    // One event has to undo both states at once: the bubble of A that is showing and the forced B
    // behind it.
    AIWorldEventMan::TriggerPlayerKnockedOut();
    EXPECT_FALSE(chat->IsShowing());
    EXPECT_TRUE(chat->chatQueue.empty());
    EXPECT_EQ(chat->timer, 0.0f);
    EXPECT_EQ(chat->pauseTimer, 0.0f);
    // B would have appeared within 3 + 1.5 = 4.5 s, so 5 s of silence shows that it is gone and
    // not merely late.
    Seconds(5.0);
    EXPECT_FALSE(chat->IsShowing()) << "nothing is left to say after the reset";
}

TEST_F(ChatTest, RandomNamesNeverNameTheSpeaker) {
    Character* speaker = Npc("Prisoner01", "Inmate", Role::Inmate);
    AIChat* chat = ChatOf(speaker);
    // Both placeholders are filled with an empty name rather than left unset, even when there is
    // nobody to draw.
    chat->NewMessage().SaySomething("Text.Line.A");
    EXPECT_EQ(Placeholder(chat, "$inmate"), "") << "the only inmate has no other to name";
    EXPECT_EQ(Placeholder(chat, "$guard"), "") << "no guards registered";

    Npc("Prisoner02", "Inmate", Role::Inmate);
    Npc("Guard01", "Guard", Role::Guard);
    NamesManager::GetInstance()->PlayerName = NamesManager::IdAndName{"Player", "Elwin"};
    // Redraws are bounded by the table's size, so the other inmate may still give way to "".
    std::set<std::string> inmates, anyone;
    // The names are drawn at random, and the exact sets compared below need every possible name to
    // turn up, hence 200 draws. The reset gives each draw a fresh line.
    for (int i = 0; i < 200; ++i) {
        chat->resetChat();
        chat->NewMessage().SaySomething("Text.Line.A");
        inmates.insert(Placeholder(chat, "$inmate"));
        anyone.insert(Placeholder(chat, "$name"));
        // Guard01 is the only guard, so this draw has a single outcome and is checked every time.
        EXPECT_EQ(Placeholder(chat, "$guard"), "Name of Guard01");
    }
    // An exact comparison, so the speaker's own name, Prisoner01, would fail it.
    EXPECT_EQ(inmates, (std::set<std::string>{"", "Name of Prisoner02"}));
    // The draw's empty slot keeps the player's name: a line never reads "Keep it moving, ."
    EXPECT_EQ(anyone, (std::set<std::string>{"Elwin", "Name of Prisoner02", "Name of Guard01"}))
        << "\"$name\" draws among the others and the player";
}

// A single target fills both the placeholder of its tag and "$name". With two targets each gets a
// placeholder of its own; when both are inmates, the first takes "$name" and the second "$inmate".
TEST_F(ChatTest, TargetsFillTheirTagsPlaceholders) {
    Character* speaker = Npc("Prisoner01", "Inmate", Role::Inmate);
    Character* inmate = Npc("Prisoner02", "Inmate", Role::Inmate);
    Character* inmate2 = Npc("Prisoner03", "Inmate", Role::Inmate);
    Character* guard = Npc("Guard01", "Guard", Role::Guard);
    // A row holds one or two targets and two expected placeholders. The player's row has only one
    // to check and repeats it.
    struct Case {
        const char* name;
        Character* target;
        Character* secondary;
        const char* key1;
        const char* value1;
        const char* key2;
        const char* value2;
    } cases[] = {
        {"target alone", guard, nullptr, "$guard", "Name of Guard01", "$name", "Name of Guard01"},
        {"guard and inmate", guard, inmate, "$guard", "Name of Guard01", "$inmate", "Name of Prisoner02"},
        {"two inmates", inmate, inmate2, "$name", "Name of Prisoner02", "$inmate", "Name of Prisoner03"},
        {"the player", scene.player, nullptr, "$name", "Player", "$name", "Player"},
    };
    AIChat* chat = ChatOf(speaker);
    for (const Case& c : cases) {
        chat->resetChat();
        // Clears what the previous row filled in, so that a placeholder the line fails to set
        // reads "<unset>" instead of passing on an old value.
        chat->speechBox->Localise->stringReplacements.clear();
        chat->NewMessage()
            .SetTargetChar(c.target)
            .SetSecondaryTargetChar(c.secondary)
            .SaySomething("Text.Line.A");
        EXPECT_EQ(Placeholder(chat, c.key1), c.value1) << c.name;
        EXPECT_EQ(Placeholder(chat, c.key2), c.value2) << c.name;
    }
    // Without a character there is no tag to choose by, and the general placeholder is the answer.
    EXPECT_EQ(chat->CharacterTagReplacementString(nullptr), "$name");
}

// For inmates the opinions 10, 30, 60 and 95 choose the keys PlayerRep0 to PlayerRep3, and a
// disguised player overrides them. Guards have one line for chat and one for a disguise. The
// warden keeps his own line even then.
TEST_F(ChatTest, OpinionLinesChooseTheirKeyBySpeakerAndOpinion) {
    Character* inmate = Npc("Prisoner05", "Inmate", Role::Inmate);
    Character* guard = Npc("Guard01", "Guard", Role::Guard);
    Character* warden = Npc("Warden", "Staff", Role::Guard);
    Character* medic = Npc("Medic", "Staff", Role::Guard);
    Character* job = Npc("JobOfficer", "Visitor", Role::Visitor);
    Character* cook = Npc("Cook", "Staff", Role::Guard);
    struct Case {
        const char* name;
        Character* speaker;
        float opinion;
        bool disguised;
        const char* key;
    } cases[] = {
        {"hate", inmate, 10.0f, false, "Text.Inmates.PlayerRep0"},
        {"dislike", inmate, 30.0f, false, "Text.Inmates.PlayerRep1"},
        {"like", inmate, 60.0f, false, "Text.Inmates.PlayerRep2"},
        {"love", inmate, 95.0f, false, "Text.Inmates.PlayerRep3"},
        {"inmate, disguised player", inmate, 10.0f, true, "Text.Inmate.Disguise"},
        {"guard", guard, 10.0f, false, "Text.Guard.Chat"},
        {"guard, disguised player", guard, 10.0f, true, "Text.GuardAlert.Disguise"},
        {"warden", warden, 10.0f, true, "Text.NPC.Warden"},
        {"medic", medic, 95.0f, false, "Text.NPC.Medic"},
        {"job officer", job, 50.0f, false, "Text.NPC.Jobstaff"},
        {"staff without lines", cook, 50.0f, false, ""},
    };
    for (const Case& c : cases) {
        OpinionOf(c.speaker)->SetOpinion(c.opinion);
        // The player is shared by all rows, so the flag is written for each one; otherwise a
        // disguise would carry over into the rows after it.
        scene.player->isDisguised = c.disguised;
        AIChat* chat = ChatOf(c.speaker);
        chat->resetChat();
        chat->NewMessage().SaySomethingOpinionBased("");
        // An empty key marks a speaker who has no lines and must stay silent.
        if (*c.key) {
            EXPECT_TRUE(chat->IsShowing()) << c.name;
            EXPECT_EQ(Key(chat), c.key) << c.name;
            EXPECT_EQ(Placeholder(chat, "$name"), "Player") << c.name << ": the line is aimed at the player";
        } else {
            EXPECT_FALSE(chat->IsShowing()) << c.name << ": no empty bubble";
        }
    }
}

// With an opinion of 60 both speakers get PlayerRep2. Prisoner01 has a line of his own and the key
// gains his name; Prisoner05 has none and falls back to the plain key.
TEST_F(ChatTest, SpeakerSpecificKeysAreUsedWhereWritten) {
    Character* lefty = Npc("Prisoner01", "Inmate", Role::Inmate, 60.0f);
    Character* other = Npc("Prisoner05", "Inmate", Role::Inmate, 60.0f);
    ChatOf(lefty)->NewMessage().SaySomethingOpinionBasedWithSpecificCheck("Prisoner01");
    EXPECT_EQ(Key(ChatOf(lefty)), "Text.Inmates.PlayerRep2.Prisoner01");
    ChatOf(other)->NewMessage().SaySomethingOpinionBasedWithSpecificCheck("Prisoner05");
    EXPECT_EQ(Key(ChatOf(other)), "Text.Inmates.PlayerRep2");
    // Removes the bubble that still shows PlayerRep2, so the key read next belongs to the new
    // line.
    ChatOf(other)->resetChat();
    // The name added to the key is the argument, not the speaker: Prisoner05 speaks a line written
    // for Prisoner10.
    ChatOf(other)->NewMessage().SaySomethingWithSpecificCheck("Text.Inmates.PlayerRep0", "Prisoner10");
    EXPECT_EQ(Key(ChatOf(other)), "Text.Inmates.PlayerRep0.Prisoner10");
}

// Draws 300 times from each key to collect its different texts, then checks that no text belongs
// to two keys, since the same words would otherwise stand for two different opinions.
TEST_F(ChatTest, OpinionLineVariantsStayInTheirBand) {
    std::set<std::string> all;
    for (const char* key : {"Text.Inmates.PlayerRep0", "Text.Inmates.PlayerRep1", "Text.Inmates.PlayerRep2",
                            "Text.Inmates.PlayerRep3"}) {
        std::set<std::string> band;
        for (int i = 0; i < 300; ++i) band.insert(Localization::GetRandomValueFromKey(key));
        EXPECT_GE(band.size(), 6u) << key;
        for (const std::string& text : band) {
            // insert reports false when the text is already present. Within a band the set has
            // removed repeats, so a false can only come from an earlier band.
            EXPECT_TRUE(all.insert(text).second) << key << " draws \"" << text << "\" of another band";
        }
    }
}

}  // namespace

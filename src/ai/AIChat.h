// A character's speech bubble: one line at a time over its head, then a short pause.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class Character;
class NamesManager;
class SpeechBox;

// A line shows for TimeThatSpeechSticksAround seconds; queued forced lines follow shoutPause
// seconds after the previous bubble hid. A line is shown at once when it comes from the queue or
// when nothing shows and nothing is queued; otherwise a forced line is queued and any other line
// dropped. A knocked-out or bound speaker says nothing. Showing a forced line stands the speaker
// still for the bubble and the pause (4.5 s by default). World resets and the player's knock-out
// silence every chat.
class AIChat : public engine::Component {
public:
    class ChatBuilder {
    public:
        ChatBuilder() = default;
        explicit ChatBuilder(AIChat* parent) : mParent(parent) {}

        ChatBuilder& SetRandomResponse(bool bRandomResponse);
        ChatBuilder& SetForceSpeech(bool forceSpeech);
        ChatBuilder& SetTargetChar(Character* target);
        ChatBuilder& SetSecondaryTargetChar(Character* target);
        bool GetRandomResponse() const { return mRandomResponse; }
        bool GetForceSpeech() const { return mForceSpeech; }
        Character* GetTargetChar() const;
        Character* GetSecondaryTargetChar() const;
        const std::string& GetKey() const { return mKey; }

        // An override of -1 takes the chat's default time.
        void SaySomething(const std::string& key, float timeToDisplayOverride = -1.0f);
        // Says key + "." + characterID instead when that key has a text.
        void SaySomethingWithSpecificCheck(const std::string& key, const std::string& characterID,
                                           float timeToDisplayOverride = -1.0f);
        // The speaker's line about the player, by its kind and opinion; this builder's settings
        // are not used.
        void SaySomethingOpinionBased(const std::string& characterID = "");
        void SaySomethingOpinionBasedWithSpecificCheck(const std::string& characterID);

        bool mRandomResponse = true;
        bool mForceSpeech = false;
        engine::Ref<Character> mTargetChar;
        engine::Ref<Character> mSecondaryTargetChar;
        std::string mKey;
        engine::Ref<AIChat> mParent;
    };

    // A line that was shown, kept for tests and diagnostics.
    struct SaidLine {
        std::string key;
        engine::Ref<Character> target;
        bool forced = false;
    };
    static constexpr size_t kKeptLines = 16;

    ChatBuilder NewMessage() { return ChatBuilder(this); }

    void SetStringReplacement(const std::string& replacementKey, const std::string& value);
    // The placeholder of the character's tag; "$name" for none or an unlisted tag.
    std::string CharacterTagReplacementString(const Character* character) const;
    void SetOpinionState(int opState) { opinionState = opState; }
    // Hides the bubble, zeroes both timers and empties the queue.
    void resetChat();
    bool IsShowing() const;
    // The key of the opinion-based line for this speaker, given the player's disguise.
    std::string OpinionBasedKey(bool playerDisguised) const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<AIChat>& f);

    // Data fields.
    float TimeThatSpeechSticksAround = 3.0f;
    float shoutPause = 1.5f;
    engine::Color SpeechBoxColour = engine::Color::white();
    engine::Ref<NamesManager> names;
    // Created at start when not set.
    engine::Ref<SpeechBox> speechBox;
    float timer = 0.0f;
    float pauseTimer = 0.0f;
    int opinionState = 4;
    std::vector<std::pair<std::string, std::string>> characterTagStringPairs{
        {"Player", "$name"}, {"Guard", "$guard"}, {"Inmate", "$inmate"}};
    std::deque<ChatBuilder> chatQueue;
    // The last lines shown, oldest first; a line shows even without a bubble to show it in.
    std::vector<SaidLine> saidLines;

private:
    void _SaySomething(const ChatBuilder& line, bool fromQueue, float stickAroundTimeOverride);
    void _SaySomethingOpinionBased(const std::string& characterID);
    void FillPlaceholders(const ChatBuilder& line, const Character* speaker);
    void Subscribe(bool on);
};

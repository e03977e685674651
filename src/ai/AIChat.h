// A character's speech: the lines it says.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"

class Character;

// So far a line said is recorded (key, target, forced); the bubble, its queue and the
// opinion-based lines come with the chat.
class AIChat : public engine::Component {
public:
    class ChatBuilder {
    public:
        explicit ChatBuilder(AIChat* parent) : mParent(parent) {}
        ChatBuilder& SetRandomResponse(bool bRandomResponse) {
            mRandomResponse = bRandomResponse;
            return *this;
        }
        ChatBuilder& SetForceSpeech(bool forceSpeech) {
            mForceSpeech = forceSpeech;
            return *this;
        }
        ChatBuilder& SetTargetChar(Character* c) {
            mTargetChar = c;
            return *this;
        }
        bool GetRandomResponse() const { return mRandomResponse; }
        bool GetForceSpeech() const { return mForceSpeech; }
        Character* GetTargetChar() const { return mTargetChar.Get(); }
        const std::string& GetKey() const { return mKey; }
        // Says key + "." + characterID when that text exists, else key.
        void SaySomethingWithSpecificCheck(const std::string& key, const std::string& characterID,
                                           float timeToDisplayOverride = -1.0f);
        void SaySomething(const std::string& key, float timeToDisplayOverride = -1.0f);

    private:
        bool mRandomResponse = true;
        bool mForceSpeech = false;
        engine::Ref<Character> mTargetChar;
        std::string mKey;
        AIChat* mParent = nullptr;
    };

    struct SaidLine {
        std::string key;
        engine::Ref<Character> target;
        bool forced = false;
    };

    float TimeThatSpeechSticksAround = 3.0f;
    float shoutPause = 1.5f;
    int opinionState = 0;
    static constexpr size_t kKeptLines = 16;
    // The last lines said, oldest first.
    std::vector<SaidLine> saidLines;

    ChatBuilder NewMessage() { return ChatBuilder(this); }
    void SetOpinionState(int opState) { opinionState = opState; }

    static void DescribeFields(engine::FieldTable<AIChat>& f);

private:
    friend class ChatBuilder;
    // Dropped while the speaker is knocked out or bound.
    void Say(const ChatBuilder& line);
};

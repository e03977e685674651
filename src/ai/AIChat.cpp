// A character's speech.
#include "ai/AIChat.h"

#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "framework/Localization.h"

// Turns a built chat line into an entry of the character's saidLines. A ChatBuilder collects the
// options and the key, then hands itself to Say of the AIChat that made it, which drops or stores
// it.
ENGINE_REGISTER_COMPONENT(AIChat)

namespace {
constexpr const char* kLog = "AIChat";
}

void AIChat::ChatBuilder::SaySomethingWithSpecificCheck(const std::string& key,
                                                        const std::string& characterID,
                                                        float timeToDisplayOverride) {
    // For key "A" and id "B" the text looked up is "A.B"; an empty id goes straight to the general
    // key.
    const std::string own = key + "." + characterID;
    SaySomething(!characterID.empty() && Localization::Exists(own) ? own : key, timeToDisplayOverride);
}

void AIChat::ChatBuilder::SaySomething(const std::string& key, float) {
    mKey = key;
    if (mParent) mParent->Say(*this);
}

void AIChat::Say(const ChatBuilder& line) {
    const Character* speaker = GetComponent<Character>();
    if (speaker && (speaker->isKnockedOut || speaker->isBound)) return;
    engine::Log::Debug(GetGameObject()->GetName() + " says " + line.GetKey(), kLog);
    // With 16 lines stored the oldest goes first, so the list never grows beyond kKeptLines.
    if (saidLines.size() >= kKeptLines) saidLines.erase(saidLines.begin());
    saidLines.push_back({line.GetKey(), line.GetTargetChar(), line.GetForceSpeech()});
}

void AIChat::DescribeFields(engine::FieldTable<AIChat>& f) {
    ENGINE_FIELD(f, TimeThatSpeechSticksAround);
    ENGINE_FIELD(f, shoutPause);
}

// A character's speech bubble and its queue of forced lines.
#include "ai/AIChat.h"

#include "ai/AIMovement.h"
#include "ai/NamesManager.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/AIWorldEventMan.h"
#include "framework/Localization.h"
#include "hud/UIItemBuilder.h"
#include "input_ui/SpeechBox.h"

ENGINE_REGISTER_COMPONENT(AIChat)

void AIChat::DescribeFields(engine::FieldTable<AIChat>& f) {
    ENGINE_FIELD(f, TimeThatSpeechSticksAround);
    ENGINE_FIELD(f, shoutPause);
    ENGINE_FIELD(f, SpeechBoxColour);
}

// ---------------------------------------------------------------- the builder

AIChat::ChatBuilder& AIChat::ChatBuilder::SetRandomResponse(bool bRandomResponse) {
    mRandomResponse = bRandomResponse;
    return *this;
}

AIChat::ChatBuilder& AIChat::ChatBuilder::SetForceSpeech(bool forceSpeech) {
    mForceSpeech = forceSpeech;
    return *this;
}

AIChat::ChatBuilder& AIChat::ChatBuilder::SetTargetChar(Character* target) {
    mTargetChar = target;
    return *this;
}

AIChat::ChatBuilder& AIChat::ChatBuilder::SetSecondaryTargetChar(Character* target) {
    mSecondaryTargetChar = target;
    return *this;
}

Character* AIChat::ChatBuilder::GetTargetChar() const {
    return mTargetChar.Get();
}

Character* AIChat::ChatBuilder::GetSecondaryTargetChar() const {
    return mSecondaryTargetChar.Get();
}

void AIChat::ChatBuilder::SaySomething(const std::string& key, float timeToDisplayOverride) {
    mKey = key;
    if (AIChat* chat = mParent.Get()) chat->_SaySomething(*this, false, timeToDisplayOverride);
}

void AIChat::ChatBuilder::SaySomethingWithSpecificCheck(const std::string& key,
                                                        const std::string& characterID,
                                                        float timeToDisplayOverride) {
    const std::string specific = key + "." + characterID;
    SaySomething(!characterID.empty() && Localization::Exists(specific) ? specific : key,
                 timeToDisplayOverride);
}

void AIChat::ChatBuilder::SaySomethingOpinionBased(const std::string& characterID) {
    if (AIChat* chat = mParent.Get()) chat->_SaySomethingOpinionBased(characterID);
}

void AIChat::ChatBuilder::SaySomethingOpinionBasedWithSpecificCheck(const std::string& characterID) {
    SaySomethingOpinionBased(characterID);
}

// ---------------------------------------------------------------- the chat

void AIChat::Start() {
    if (!speechBox) speechBox = UIItemBuilder::CreateSpeechBox(GetGameObject(), "");
    if (SpeechBox* box = speechBox.Get()) {
        box->Hide();
        box->Colour(SpeechBoxColour);
    }
    timer = 0.0f;
    pauseTimer = 0.0f;
    names = NamesManager::GetInstance();
    Subscribe(true);
}

void AIChat::OnDestroy() {
    Subscribe(false);
    if (SpeechBox* box = speechBox.Get()) engine::Destroy(box->GetGameObject());
}

void AIChat::Subscribe(bool on) {
    if (on) {
        AIWorldEventMan::WorldReset.Subscribe(this, &AIChat::resetChat);
        AIWorldEventMan::PlayerKnockedOut.Subscribe(this, &AIChat::resetChat);
    } else {
        AIWorldEventMan::WorldReset.Unsubscribe(this, &AIChat::resetChat);
        AIWorldEventMan::PlayerKnockedOut.Unsubscribe(this, &AIChat::resetChat);
    }
}

bool AIChat::IsShowing() const {
    const SpeechBox* box = speechBox.Get();
    return box && box->GetGameObject()->ActiveInHierarchy();
}

void AIChat::resetChat() {
    if (SpeechBox* box = speechBox.Get()) box->Hide();
    timer = 0.0f;
    pauseTimer = 0.0f;
    chatQueue.clear();
}

void AIChat::SetStringReplacement(const std::string& replacementKey, const std::string& value) {
    if (SpeechBox* box = speechBox.Get()) box->SetStringReplacement(replacementKey, value);
}

std::string AIChat::CharacterTagReplacementString(const Character* character) const {
    if (character) {
        for (const auto& [tag, placeholder] : characterTagStringPairs) {
            if (character->CompareTag(tag)) return placeholder;
        }
    }
    return "$name";
}

void AIChat::Update() {
    if (!speechBox) return;
    const float dt = engine::Time::DeltaTime();
    if (IsShowing()) {
        if (timer < 0.0f) {
            speechBox->Hide();
            pauseTimer = shoutPause;
        }
        timer -= dt;
    } else if (!chatQueue.empty()) {
        if (pauseTimer < 0.0f) {
            ChatBuilder next = std::move(chatQueue.front());
            chatQueue.pop_front();
            _SaySomething(next, true, -1.0f);
        }
        pauseTimer -= dt;
    }
}

void AIChat::_SaySomething(const ChatBuilder& line, bool fromQueue, float stickAroundTimeOverride) {
    const Character* speaker = GetComponent<Character>();
    if (speaker && (speaker->isKnockedOut || speaker->isBound)) return;
    if (!fromQueue && (IsShowing() || !chatQueue.empty())) {
        if (line.mForceSpeech) chatQueue.push_back(line);
        return;
    }
    if (line.mForceSpeech) {
        if (AIMovement* move = GetComponent<AIMovement>())
            move->PauseMovement(TimeThatSpeechSticksAround + shoutPause);
    }
    if (saidLines.size() >= kKeptLines) saidLines.erase(saidLines.begin());
    saidLines.push_back({line.mKey, line.mTargetChar, line.mForceSpeech});
    FillPlaceholders(line, speaker);
    SpeechBox* box = speechBox.Get();
    if (!box) return;
    box->bGetRandomValue(line.mRandomResponse);
    box->Text(line.mKey);
    box->Show();
    timer = stickAroundTimeOverride != -1.0f ? stickAroundTimeOverride : TimeThatSpeechSticksAround;
}

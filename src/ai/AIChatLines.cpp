// What a chat line says: its placeholders and the opinion-based keys.
#include <functional>

#include "ai/AIChat.h"
#include "ai/AIOpinionHandler.h"
#include "ai/NamesManager.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/GameObject.h"

namespace {

// Draws until the id is not the speaker's own, at most `limit` times; then the empty pair.
NamesManager::IdAndName DrawOther(const std::function<NamesManager::IdAndName()>& draw,
                                  const std::string* ownId, size_t limit) {
    NamesManager::IdAndName pair = draw();
    // With no own id to avoid, the first draw stands.
    if (!ownId) return pair;
    // The first draw counts towards the limit: with limit 3 there are at most three draws, and if
    // the third is still the speaker's own id the empty pair comes back.
    for (size_t n = 1; pair.first == *ownId; ++n) {
        if (n >= limit) return {};
        pair = draw();
    }
    return pair;
}

}  // namespace

void AIChat::FillPlaceholders(const ChatBuilder& line, const Character* speaker) {
    const Character* target = line.mTargetChar.Get();
    const Character* secondary = line.mSecondaryTargetChar.Get();
    if (target && secondary) {
        const std::string targetKey = CharacterTagReplacementString(target);
        const std::string secondaryKey = CharacterTagReplacementString(secondary);
        // Two characters of the same kind share one placeholder, so the second name would replace
        // the first. The target then moves to "$name" and the secondary keeps the shared
        // placeholder.
        SetStringReplacement(targetKey == secondaryKey ? "$name" : targetKey, target->characterName);
        SetStringReplacement(secondaryKey, secondary->characterName);
        return;
    }
    if (target) {
        SetStringReplacement(CharacterTagReplacementString(target), target->characterName);
        // A lone target answers both placeholders, so a text may use either its tag's placeholder
        // or "$name".
        SetStringReplacement("$name", target->characterName);
        return;
    }
    const NamesManager* reg = names.Get();
    if (!reg) return;
    const std::string* ownId = nullptr;
    // A speaker with an id must not talk about himself. The player and speakers without an id
    // leave ownId null, which turns the redraws off.
    if (speaker && speaker->characterID && !speaker->CompareTag("Player")) ownId = &*speaker->characterID;
    for (const auto& [tag, placeholder] : characterTagStringPairs) {
        // The redraw limit follows the size of the list drawn from: 20 inmate names allow up to 20
        // draws, while a tag other than these two gets a single one.
        const size_t count = tag == "Inmate"  ? reg->InmateNames.size()
                             : tag == "Guard" ? reg->GuardNames.size()
                                              : 1;
        // Before C++20 a lambda cannot capture a structured binding, hence the plain reference.
        const std::string& t = tag;
        auto pair = DrawOther([reg, &t] { return reg->GetRandomIDAndNamePair(t); }, ownId, count);
        SetStringReplacement(placeholder, pair.second);
    }
    const size_t all = reg->InmateNames.size() + reg->GuardNames.size() + 1;
    auto pair = DrawOther([reg] { return reg->GetRandomIDAndNamePair(); }, ownId, all);
    // The draw's empty slot names nobody: "$name" keeps the player's name rather than a blank.
    if (!pair.first.empty() || !pair.second.empty()) SetStringReplacement("$name", pair.second);
}

std::string AIChat::OpinionBasedKey(bool playerDisguised) const {
    const engine::GameObject* go = GetGameObject();
    // The tag is tested before the opinion, so opinionState matters just for characters that are
    // neither guard, visitor nor staff, and then only while the player is undisguised.
    if (go->CompareTag("Guard")) return playerDisguised ? "Text.GuardAlert.Disguise" : "Text.Guard.Chat";
    if (go->CompareTag("Visitor") || go->CompareTag("Staff")) {
        const Character* self = GetComponent<Character>();
        const std::string id = self && self->characterID ? *self->characterID : std::string();
        if (id == "Warden") return "Text.NPC.Warden";
        if (id == "Medic") return "Text.NPC.Medic";
        if (id == "JobOfficer") return "Text.NPC.Jobstaff";
        return "";
    }
    if (playerDisguised) return "Text.Inmate.Disguise";
    switch (static_cast<AIOpinionHandler::opinionEnum>(opinionState)) {
        case AIOpinionHandler::opinionEnum::Hate:
            return "Text.Inmates.PlayerRep0";
        case AIOpinionHandler::opinionEnum::Dislike:
            return "Text.Inmates.PlayerRep1";
        case AIOpinionHandler::opinionEnum::Like:
            return "Text.Inmates.PlayerRep2";
        default:
            return "Text.Inmates.PlayerRep3";
    }
}

void AIChat::_SaySomethingOpinionBased(const std::string& characterID) {
    const Player* player = Player::GetInstance();
    Character* pc = player ? player->character.Get() : nullptr;
    // Without a player pc is null, which counts as undisguised.
    const std::string key = OpinionBasedKey(pc && pc->IsDisguised());
    // Staff without lines of their own say nothing rather than an empty bubble.
    if (key.empty()) return;
    // The chain returns a reference to a temporary builder, so the line must be a copy; a
    // reference would dangle after this statement.
    ChatBuilder line = NewMessage().SetTargetChar(pc);
    if (characterID.empty()) {
        line.SaySomething(key);
    } else {
        line.SaySomethingWithSpecificCheck(key, characterID);
    }
}

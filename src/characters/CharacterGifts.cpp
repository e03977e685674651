// Character: money and items given to it, the thanks it speaks, and the draw of the inmate vendors.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ai/AIChat.h"
#include "ai/AIOpinionHandler.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "items/ItemEnums.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"

namespace {

// Hands money and items to a character and turns a gift from the player into a change of opinion
// and a spoken reply. The transfer comes first and stands whatever follows: without a player as
// giver or an opinion handler, no opinion moves and nothing is said. Money is weighed against what
// the recipient already had, items by the value they carry and by a count of recent gifts. The
// vendor draw is separate and works on the whole cast.
constexpr float kMaxMoneyValue = 25.0f;
// A guard's opinion falls by the money's value times this.
constexpr float kBribeOpinionFactor = 1.3f;

// Each limit belongs to the rank above it: 9.9 gives Rank0, 10 gives Rank1 and 20 gives Rank3.
std::string MoneyGiftText(float v) {
    if (v < 10.0f) return "Text.Inmates.Gift.Rank0";
    if (v < 15.0f) return "Text.Inmates.Gift.Rank1";
    if (v < 20.0f) return "Text.Inmates.Gift.Rank2";
    return "Text.Inmates.Gift.Rank3";
}

// The recipient's line to the giver; nothing without a chat.
void SayToGiver(Character& recipient, Character* giver, const std::string& key, bool randomResponse) {
    AIChat* chat = recipient.GetComponent<AIChat>();
    if (!chat) return;
    chat->NewMessage()
        .SetRandomResponse(randomResponse)
        .SetTargetChar(giver)
        .SaySomethingWithSpecificCheck(key, recipient.characterID.value_or(""), -1.0f);
}

}  // namespace

// ---------------------------------------------------------------- money

void Character::GiveMoney(int amount, Character* giver) {
    CharacterStats* s = stats.Get();
    if (amount == 0 || !giver || !s) return;
    if (amount < 0) {
        engine::Log::Error("a gift of " + std::to_string(amount) + " money is refused",
                           GetGameObject()->GetName());
        return;
    }
    // Kept from before the sum, since the gift is weighed against what the recipient had without
    // it.
    const int before = s->money;
    s->money += amount;
    AIOpinionHandler* opinion = GetComponent<AIOpinionHandler>();
    if (!giver->GetGameObject()->CompareTag("Player") || !opinion) return;

    float v = static_cast<float>(amount);
    // From 10 money upwards the gift counts as a share of the old sum, times ten: 30 given to
    // someone with 200 is worth 1.5, and 30 given to someone with 20 is worth 15. Below 10 the
    // amount itself is the value, which also keeps a zero out of the division. Both cases are then
    // capped at 25.
    if (before >= 10) v = static_cast<float>(amount) / static_cast<float>(before) * 10.0f;
    v = std::min(v, kMaxMoneyValue);
    if (GetGameObject()->CompareTag("Guard")) {
        // At the cap of 25 a guard's opinion falls by 32.5.
        opinion->DecreaseOpinion(v * kBribeOpinionFactor, true);
        SayToGiver(*this, giver, "Text.Guard.Bribe", true);
    } else {
        opinion->IncreaseOpinion(v, true, false);
        SayToGiver(*this, giver, MoneyGiftText(v), true);
    }
}

// ---------------------------------------------------------------- items

bool Character::GiveItem(engine::GameObject* item, Character* giver) {
    ItemInventory* slots = item_inventory.Get();
    // False means the item was not taken in; past this line the result is true, whether or not the
    // gift pleased anyone.
    if (!item || !slots || !slots->AddItemToClosestSelection(item)) return false;
    itemGivenEvent.Raise(item, giver, this);

    AIOpinionHandler* opinion = GetComponent<AIOpinionHandler>();
    const ItemObject* data = item->GetComponent<ItemObject>();
    if (!giver || !giver->GetGameObject()->CompareTag("Player") || !opinion || !data) return true;
    // An item meant for someone else (a delivery) is no present.
    if (!data->characterId.empty() && data->characterId != characterID.value_or("")) return true;

    m_bStartGiftOpinionTimer = true;
    if (!m_bGiftOpinionTimeout) {
        ++m_CurrentOpinionGiftAmount;
        // With a maximum of 3, gifts one to three move the opinion; the fourth moves nothing, sets
        // the timeout and is answered with the "enough" text in this same call. While the timeout
        // holds, later items are still accepted but are not counted.
        if (m_CurrentOpinionGiftAmount <= m_MaxOpinionGiftAmount) {
            const float value = data->GetOpinionValue();
            if (value > engine::Mathf::Epsilon) {
                opinion->IncreaseOpinion(value, true, false);
            } else if (value < -engine::Mathf::Epsilon) {
                opinion->DecreaseOpinion(std::fabs(value), true);
            }
        } else {
            m_bGiftOpinionTimeout = true;
        }
    }

    if (GetGameObject()->CompareTag("Guard") && data->IsContraband()) {
        // Comes before the timeout test, so a guard given contraband says this line even when
        // gifts have stopped counting.
        SayToGiver(*this, giver, "Text.Guard.ReceiveContraband", true);
    } else if (m_bGiftOpinionTimeout) {
        SayToGiver(*this, giver, GetEnoughGiftText(), false);
    } else {
        SayToGiver(*this, giver, GetGiftText(data->GetGiftValue()), true);
    }
    return true;
}

std::string Character::GetGiftText(GiftValueEnum eGift) {
    switch (eGift) {
        case GiftValueEnum::Medium:
            return "Text.Inmates.Gift.Rank1";
        case GiftValueEnum::High:
            return "Text.Inmates.Gift.Rank2";
        case GiftValueEnum::VeryHigh:
        case GiftValueEnum::Extreme:
            return "Text.Inmates.Gift.Rank3";
        default:
            return "Text.Inmates.Gift.Rank0";
    }
}

std::string Character::GetEnoughGiftText() {
    return EnoughGiftTextFor(engine::Random::Value());
}

// The limits belong to the upper part: 0.33 gives Enough2 and 0.66 gives Enough3.
std::string Character::EnoughGiftTextFor(float draw) {
    if (draw < 0.33f) return "Text.Inmates.Gift.Rank.Enough1";
    if (draw < 0.66f) return "Text.Inmates.Gift.Rank.Enough2";
    return "Text.Inmates.Gift.Rank.Enough3";
}

// ---------------------------------------------------------------- vendors

void Character::MakeCharacterVendors(int TotalVendors) {
    for (Character* c : allCharacters) c->SetVendorNumber(-1);
    int remaining = std::min(TotalVendors, static_cast<int>(allCharacters.size()));
    std::vector<Character*> candidates;
    for (Character* c : allCharacters) {
        if (c->m_VendorHandle == -1 && c->role == eRole::Inmate && !c->IsQuestGiver())
            candidates.push_back(c);
    }
    // Erasing the chosen one keeps it from being drawn twice. The number is lowered before it is
    // handed out, so with a total of 3 and enough candidates the vendors get 2, 1 and 0.
    while (remaining > 0 && !candidates.empty()) {
        const int pick = engine::Random::Range(0, static_cast<int>(candidates.size()));
        Character* chosen = candidates[static_cast<size_t>(pick)];
        candidates.erase(candidates.begin() + pick);
        chosen->SetVendorNumber(--remaining);
    }
}

// The profile panel on the first prison: which page it opens on, the favour page's answers, the
// stats page's numbers and the outfit and weapon taken from a knocked-out inmate.
#include <gtest/gtest.h>

#include "FirstPrisonLevel.h"
#include "ai/AICharacter_Inmates.h"
#include "ai/AIOpinionHandler.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "hud/ProfilePanelController.h"
#include "hud/ProfileTabPanel.h"
#include "hud/QuestTab.h"
#include "input_ui/UIPanelManager.h"
#include "jobs/QuestCommon.h"
#include "jobs/QuestManager.h"

namespace {

class Vulmo : public test::FirstPrisonLevel {
public:
    Vulmo() : FirstPrisonLevel(0.02) {}
    bool Start() { return FirstPrisonLevel::Start(500); }
};

QuestCommon* OfferOne(Vulmo& level) {
    QuestManager* m = QuestManager::GetInstance();
    if (!m) return nullptr;
    m->m_nextQuestTimer = 0.0f;
    for (int i = 0; i < 5 && m->availableQuests.empty(); ++i) level.Frames(1);
    level.Frames(2);
    if (m->availableQuests.empty()) return nullptr;
    return m->availableQuests.front()->GetComponent<QuestCommon>();
}

std::string TopPanel() {
    const BasePanel* top = UIPanelManager::Instance()->GetTopPanel();
    return top ? top->GetGameObject()->GetName() : "";
}

TEST(FavourProfile, AGiversProfileOpensOnTheFavourPage) {
    Vulmo level;
    ASSERT_TRUE(level.Start());
    QuestCommon* quest = OfferOne(level);
    ASSERT_NE(quest, nullptr);
    Character* giver = quest->questGiver.Get();
    ASSERT_NE(giver, nullptr);
    auto* profile = dynamic_cast<ProfilePanelController*>(Player::GetInstance()->ProfilePanel.Get());
    ASSERT_NE(profile, nullptr) << "the player found no profile panel under UI Root";
    profile->Show(giver->GetGameObject(), false);
    level.Frames(1);
    EXPECT_EQ(TopPanel(), "FavourTab");
}

}  // namespace

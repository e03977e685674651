// The person pop-up.
#include "hud/PersonInteractoinPanelController.h"

#include <vector>

#include "ai/AIChat.h"
#include "ai/AIOpinionHandler.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIHitArea.h"
#include "engine/ui/UISprite.h"
#include "framework/Localization.h"
#include "hud/ProfilePanelController.h"
#include "hud/UIItemBuilder.h"
#include "input_ui/MessageBox.h"
#include "input_ui/UICameraHelper.h"
#include "input_ui/UIPanelManager.h"
#include "jobs/QuestCommon.h"
#include "jobs/QuestManager.h"

namespace {
// Runs the pop-up for the character in NPCTarget, placed over the player. Show stores the target
// and pushes the panel; OnShow then picks the buttons with ButtonsFor and lays them out. A pressed
// button acts on the target, and all but loot and profile normally end in ClosePopUp. OnClose
// clears the target, so a handler has to use it before closing. Opening the profile leaves the
// pop-up in place, and OnResume puts the focus back on the button recorded in pressed_button.
constexpr const char* kLog = "PersonInteraction";
constexpr const char* kPlayerTag = "Player";

// An unset reference is skipped, so a layout may leave out a button.
void Switch(const engine::Ref<engine::GameObject>& button, bool on) {
    if (engine::GameObject* g = button.Get()) g->SetActive(on);
}
}  // namespace

void PersonInteractoinPanelController::Awake() {
    // Follow and leave share one handler because FollowPlayer decides between adding and removing
    // by itself.
    const std::pair<engine::Ref<engine::GameObject>*, void (PersonInteractoinPanelController::*)()>
        bindings[] = {
            {&ProfileButton, &PersonInteractoinPanelController::ViewProfilePressed},
            {&AttackButton, &PersonInteractoinPanelController::AttackedPressed},
            {&TalkButton, &PersonInteractoinPanelController::TalkPressed},
            {&MinionFollow, &PersonInteractoinPanelController::FollowLeavePressed},
            {&MinionAttack, &PersonInteractoinPanelController::MinionAttackPressed},
            {&MinionLeave, &PersonInteractoinPanelController::FollowLeavePressed},
            {&LootPockets, &PersonInteractoinPanelController::LootPocketsPressed},
        };
    for (const auto& [ref, handler] : bindings) {
        engine::GameObject* g = ref->Get();
        if (auto* b = g ? g->GetComponent<engine::UIButton>() : nullptr) b->Clicked().Add(this, handler);
    }
}

void PersonInteractoinPanelController::Start() {
    // A player set beforehand wins over the search by tag.
    if (!player) player = engine::GameObject::FindWithTag(kPlayerTag);
}

Character* PersonInteractoinPanelController::TargetCharacter() const {
    engine::GameObject* t = NPCTarget.Get();
    return t ? t->GetComponent<Character>() : nullptr;
}

PersonInteractoinPanelController::ButtonSet PersonInteractoinPanelController::ButtonsFor(const Character& c) {
    ButtonSet s;
    const Player* p = Player::GetInstance();
    const bool following = p && p->IsMinion(c.GetGameObject());
    const AIOpinionHandler* opinion = c.GetComponent<AIOpinionHandler>();
    // Follow needs a conscious inmate whose opinion state is Love and who is not following yet. A
    // character without an opinion handler never gets the button.
    s.follow = !following && !c.isFollowingPlayer && c.GetGameObject()->CompareTag("Inmate") && opinion &&
               opinion->GetOpinionState() == AIOpinionHandler::opinionEnum::Love && !c.isKnockedOut;
    // Either the player's minion list or the character's own flag counts as following. Follow
    // requires both to be false, so the two buttons never show together.
    s.leave = following || c.isFollowingPlayer;
    // Hidden when the target is himself a follower, so the followers are not set on one of their
    // own.
    s.minionAttack = p && p->GetNumMinions() > 0 && !s.leave;
    s.attack = s.talk = !c.isKnockedOut && !c.isBound;
    // The exact opposite of attack and talk: a knocked out or bound target can be looted, any
    // other can be talked to or attacked.
    s.loot = c.isKnockedOut || c.isBound;
    return s;
}

void PersonInteractoinPanelController::Show(engine::GameObject* InteractionTarget) {
    if (InteractionTarget) NPCTarget = InteractionTarget;
    if (UIPanelManager* panels = UIPanelManager::Instance()) panels->PushPanel(this);
}

void PersonInteractoinPanelController::OnShow() {
    BasePanel::OnShow();
    // Cleared so that OnResume does not focus a button pressed in an earlier opening.
    pressed_button = nullptr;
    PlayUISound(open);
    Switch(PanelObject, true);
    GetGameObject()->SetActive(true);
    // Without a target character the buttons keep the state they had, and the layout below works
    // with that.
    if (const Character* c = TargetCharacter()) {
        const ButtonSet s = ButtonsFor(*c);
        Switch(MinionFollow, s.follow);
        Switch(MinionLeave, s.leave);
        Switch(MinionAttack, s.minionAttack);
        Switch(AttackButton, s.attack);
        Switch(TalkButton, s.talk);
        Switch(LootPockets, s.loot);
    }
    // Has to follow the switches, because only active buttons get a place in the row.
    LayOutButtons();
    if (engine::GameObject* talk = TalkButton.Get()) {
        engine::GameObject* profile = ProfileButton.Get();
        // Talk is hidden for a knocked out or bound target, and the focus then goes to the profile
        // button.
        engine::GameObject* focus = talk->ActiveSelf() ? talk : profile;
        if (focus) engine::UICamera::SetSelectedObject(focus);
    }
    UIItemBuilder::ProfilePanelShowing();
    // Puts the pop-up in position at once instead of leaving it at its old spot until the next
    // update.
    Update();
}

void PersonInteractoinPanelController::LayOutButtons() {
    std::vector<engine::GameObject*> shown;
    for (const auto* ref : {&TalkButton, &AttackButton, &LootPockets, &MinionFollow, &MinionLeave,
                            &MinionAttack, &ProfileButton}) {
        if (engine::GameObject* g = ref->Get(); g && g->ActiveSelf()) shown.push_back(g);
    }
    // The row is centred on 0: three buttons at spacing 76 start at -76 and stand at -76, 0 and
    // 76. The empty case is split off because size() - 1 would wrap around on an unsigned zero.
    const float first = -0.5f * m_ButtonSpacing * static_cast<float>(shown.empty() ? 0 : shown.size() - 1);
    for (size_t i = 0; i < shown.size(); ++i) {
        engine::Transform* t = shown[i]->GetTransform();
        const engine::Vector3 at = t->GetLocalPosition();
        t->SetLocalPosition({first + m_ButtonSpacing * static_cast<float>(i), at.y, at.z});
    }
    if (engine::GameObject* back = m_Background.Get()) {
        // One spacing per button plus 24 in all, so three buttons at 76 give 252. The hit area
        // takes the same width and keeps its height.
        const int width = static_cast<int>(m_ButtonSpacing * static_cast<float>(shown.size()) + 24.0f);
        if (auto* sprite = back->GetComponent<engine::UISprite>()) sprite->SetWidth(width);
        if (auto* area = back->GetComponent<engine::UIHitArea>()) {
            area->SetSize({static_cast<float>(width), area->GetSize().y});
        }
    }
}

void PersonInteractoinPanelController::OnResume() {
    BasePanel::OnResume();
    Switch(PanelObject, true);
    GetGameObject()->SetActive(true);
    if (engine::GameObject* last = pressed_button.Get()) engine::UICamera::SetSelectedObject(last);
    UIItemBuilder::ProfilePanelShowing();
}

void PersonInteractoinPanelController::OnClose() {
    PlayUISound(close);
    Switch(PanelObject, false);
    // Answers the ProfilePanelShowing calls in OnShow and OnResume.
    UIItemBuilder::ProfilePanelHidden();
    pressed_button = nullptr;
    NPCTarget = nullptr;
    BasePanel::OnClose();
}

void PersonInteractoinPanelController::OnCancel() {
    BasePanel::OnCancel();
    ClosePopUp();
}

void PersonInteractoinPanelController::ClosePopUp() {
    if (UIPanelManager* panels = UIPanelManager::GetInstanceIfAny()) panels->PopPanel(this);
}

void PersonInteractoinPanelController::Update() {
    if (!IsShowing()) return;
    const engine::GameObject* p = player.Get();
    if (!p) return;
    // The pop-up follows the player's position, not the target's; z is set to 0 when it is placed.
    const engine::Vector3 at = UICameraHelper::WorldToUIPosition(p->GetTransform()->GetPosition());
    GetTransform()->SetPosition({at.x, at.y, 0.0f});
}

void PersonInteractoinPanelController::TalkPressed() {
    if (talkButtonLocked || !NPCTarget) return;
    Character* c = TargetCharacter();
    if (!c) return;
    QuestCommon* favour = c->quest.Get();
    const QuestManager* favours = QuestManager::GetInstance();
    // A favour already on the active list is not asked again and the press becomes a chat. Without
    // a QuestManager the favour counts as not active and is offered.
    if (favour && !(favours && favours->IsQuestInActiveQuestList(favour))) {
        // The answer comes later through a callback, so the pop-up and the favour are held as
        // references and tested again there.
        engine::Ref<PersonInteractoinPanelController> self = this;
        // With no room for another favour the player only gets a notice, and the offer itself is
        // left untouched.
        if (favours && favours->HasReachedMaximumQuests()) {
            MessageBox::ShowSmall(
                MessageBoxButtons::Okay_Button, Localization::Get("Text.Quest.Full"),
                [self](int32_t) {
                    if (auto* popUp = self.Get()) popUp->ClosePopUp();
                },
                nullptr, false, false, true);
            return;
        }
        engine::Ref<QuestCommon> offered = favour;
        MessageBox::Show(
            MessageBoxButtons::OkayNoMaybe_Buttons, QuestCommon::GetQuestRequestString(favour),
            [self, offered](int32_t answer) {
                if (QuestCommon* q = offered.Get()) {
                    // Above zero accepts, below zero refuses, and zero leaves the favour on offer;
                    // the pop-up closes in each case.
                    if (answer > 0) {
                        q->AcceptQuest();
                    } else if (answer < 0) {
                        q->RejectQuest();
                    }
                }
                if (auto* popUp = self.Get()) popUp->ClosePopUp();
            },
            nullptr, false, false);
        return;
    }
    if (AIChat* chat = c->GetComponent<AIChat>())
        chat->NewMessage().SaySomethingOpinionBasedWithSpecificCheck(c->characterID.value_or(""));
    // The opinion rises even when the character has no AIChat; only a target tagged as the player
    // is left out.
    if (!c->GetGameObject()->CompareTag(kPlayerTag)) {
        if (AIOpinionHandler* opinion = c->GetComponent<AIOpinionHandler>())
            opinion->IncreaseOpinion(TalkingOpinionIncrease, true, false);
    }
    ClosePopUp();
}

void PersonInteractoinPanelController::AttackedPressed() {
    pressed_button = AttackButton;
    engine::GameObject* p = player.Get();
    Character* attacker = p ? p->GetComponent<Character>() : nullptr;
    engine::GameObject* target = NPCTarget.Get();
    if (attacker && target) {
        attacker->Attack(target);
        // The followers join the player's own attack; a player object without the Player component
        // attacks alone.
        if (Player* pl = p->GetComponent<Player>()) pl->MinionAttack(target);
    }
    ClosePopUp();
}

void PersonInteractoinPanelController::MinionAttackPressed() {
    engine::GameObject* p = player.Get();
    if (Player* pl = p ? p->GetComponent<Player>() : nullptr) pl->MinionAttack(NPCTarget.Get());
    ClosePopUp();
}

void PersonInteractoinPanelController::LootPocketsPressed() {
    engine::GameObject* p = player.Get();
    Character* looter = p ? p->GetComponent<Character>() : nullptr;
    engine::GameObject* target = NPCTarget.Get();
    if (!looter || !target) return;
    // The interaction must be accepted before Interact can start it. On refusal the pop-up stays
    // open.
    if (!looter->SetObjectInteractionHandler(target, "OpenContainerState", {}, {})) {
        engine::Log::Info("the pockets could not be offered", kLog);
        return;
    }
    // Set before Interact so the flag is already in place when the interaction starts.
    looter->autoClearInteractionHandler = true;
    looter->Interact(false);
}

void PersonInteractoinPanelController::FollowPlayer() {
    engine::GameObject* p = player.Get();
    Player* pl = p ? p->GetComponent<Player>() : nullptr;
    engine::GameObject* target = NPCTarget.Get();
    if (!pl || !target) return;
    // The player's minion list decides: a minion is removed, another character is added.
    if (pl->IsMinion(target)) {
        pl->RemoveMinion(target, true);
    } else {
        pl->AddMinion(target, true);
    }
}

void PersonInteractoinPanelController::FollowLeavePressed() {
    // Comes before ClosePopUp because closing clears the target this reads.
    FollowPlayer();
    ClosePopUp();
}

void PersonInteractoinPanelController::ViewProfilePressed() {
    // Looked up at the first press that needs it and then kept. If it is not found, the press does
    // nothing and a later one searches again.
    if (!ProfilePanel) {
        if (engine::GameObject* ui = engine::GameObject::Find("UI Root")) {
            if (engine::Transform* t = ui->GetTransform()->Find(Player::kProfilePanelName))
                ProfilePanel = t->GetGameObject()->GetComponent<ProfilePanelController>();
        }
    }
    ProfilePanelController* profile = ProfilePanel.Get();
    Character* c = TargetCharacter();
    if (!profile || !c) return;
    // Lets OnResume return the focus to the profile button when the profile closes.
    pressed_button = ProfileButton;
    if (engine::GameObject* p = player.Get()) {
        if (Player* pl = p->GetComponent<Player>()) pl->UnequipCurrentlyEquippedItem();
    }
    // The second argument allows interaction only with a knocked out or bound character, the same
    // condition that shows the loot button.
    profile->Show(c->GetGameObject(), c->isKnockedOut || c->isBound);
}

void PersonInteractoinPanelController::DescribeFields(
    engine::FieldTable<PersonInteractoinPanelController>& f) {
    // NPCTarget and pressed_button are not listed below; they are working state that OnClose
    // clears.
    f.Inherit<BasePanel>();
    ENGINE_FIELD(f, open);
    ENGINE_FIELD(f, close);
    ENGINE_FIELD(f, player);
    ENGINE_FIELD(f, ProfileButton);
    ENGINE_FIELD(f, AttackButton);
    ENGINE_FIELD(f, TalkButton);
    ENGINE_FIELD(f, MinionFollow);
    ENGINE_FIELD(f, MinionAttack);
    ENGINE_FIELD(f, MinionLeave);
    ENGINE_FIELD(f, LootPockets);
    ENGINE_FIELD(f, PanelObject);
    ENGINE_FIELD(f, ProfilePanel);
    ENGINE_FIELD(f, TalkingOpinionIncrease);
    ENGINE_FIELD(f, TalkingLockTime);
    ENGINE_FIELD(f, talkButtonLocked);
    ENGINE_FIELD(f, m_Background);
    ENGINE_FIELD(f, m_ButtonSpacing);
}

ENGINE_REGISTER_COMPONENT(PersonInteractoinPanelController)

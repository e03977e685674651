// The warden's letter, its name and signature, and the escape-hint areas.
#include "tutorial/WardensLetter.h"

#include <string>

#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "framework/FadeIn.h"
#include "framework/LoadingManager.h"
#include "regime/WorldTime.h"
#include "tutorial/ChainedHints.h"
#include "tutorial/HintQueries.h"
#include "tutorial/TutorialBlockingPanel.h"
#include "world/CameraFade.h"
#include "world/MapData.h"
#include "world/MapsConfiguration.h"

// Decides when the warden's letter opens, and fills in its details. WardensLetter checks a chain
// of conditions each frame and hands its object to the blocking panel once; completing it starts
// the follow-up hints that the TutorialManager still has pending. The name and signature
// components set themselves once in Awake from the current map, and the trigger component only
// passes the player's entry on to EscapingHint.
ENGINE_REGISTER_COMPONENT(WardensLetter)
ENGINE_REGISTER_COMPONENT(WardensName)
ENGINE_REGISTER_COMPONENT(WardensSigImage)
ENGINE_REGISTER_COMPONENT(EscapeHintTrigger)

void WardensLetter::DescribeFields(engine::FieldTable<WardensLetter>& f) {
    ENGINE_FIELD(f, m_fCountDown);
}

void WardensLetter::Update() {
    if (!LoadingManager::IsLoadingFinished()) return;
    // Once started, the countdown runs on even while a later condition holds the letter back, so a
    // long fade does not add to the wait.
    if (m_bCountDown) {
        m_fCountDown -= engine::Time::DeltaTime();
    } else if (!m_bShownLetter) {
        const FadeIn* intro = FadeIn::GetInstance();
        if (!intro || intro->isFadeOver()) {
            m_bCountDown = true;
            m_fCountDown -= engine::Time::DeltaTime();
        }
    }
    if (m_bShownLetter) return;
    // Not over the intro's lines: the letter opens once the intro has ended.
    if (!m_bCountDown) return;
    const Character* player = hints::PlayerCharacter();
    if (!player) return;
    // Only a sleeping player has to wait for the countdown to reach zero; one who is awake passes
    // at once.
    if (m_fCountDown > 0.0f && player->isAsleep) return;
    if (!WorldTime::GetInstance() || WorldTime::day != 1) return;
    if (player->sentToSolitary || player->sentToInfirmary) return;
    // The camera is searched for once, whatever the result, because this point can be reached on
    // many frames.
    if (!m_bLookedForFade) {
        m_bLookedForFade = true;
        if (const engine::GameObject* camera = engine::GameObject::Find("Main Camera"))
            m_fade = camera->GetComponent<CameraFade>();
    }
    const CameraFade* fade = m_fade.Get();
    if (!fade || fade->isFading()) return;
    TutorialBlockingPanel* modal = Modal();
    if (!modal) return;
    // Set only after the panel is known to exist, so without one the letter is tried again next
    // frame.
    m_bShownLetter = true;
    m_bCountDown = false;
    modal->ShowWardenLetter(GetGameObject());
}

void WardensLetter::OnComplete() {
    const TutorialManager* manager = TutorialManager::Instance();
    if (!manager) return;
    // GetTutorial gives null for a hint that is no longer pending, and the cast keeps it null, so
    // a follow-up already seen is skipped.
    if (auto* routine =
            dynamic_cast<RoutineHint*>(manager->GetTutorial(TutorialManager::Tutorials::RoutineHint)))
        routine->Show();
    if (auto* escape =
            dynamic_cast<EscapeTutorial*>(manager->GetTutorial(TutorialManager::Tutorials::EscapePanel)))
        escape->Show();
}

void WardensName::Awake() {
    engine::UILabel* label = GetComponent<engine::UILabel>();
    MapsConfiguration* maps = MapsConfiguration::GetInstance();
    MapData* map = maps ? maps->GetCurrentMapInfo() : nullptr;
    if (label && map) label->SetText(map->GetWardenName());
}

std::string WardensSigImage::SignatureFor(int levelIndex) {
    // The second modulo keeps negative indexes in range: 0 gives 1, 5 gives 6, 6 wraps to 1, and
    // -1 gives 6.
    const int n = ((levelIndex % 6) + 6) % 6 + 1;
    return "Warden_signatures_00" + std::to_string(n);
}

void WardensSigImage::Awake() {
    engine::UISprite* sprite = GetComponent<engine::UISprite>();
    const MapsConfiguration* maps = MapsConfiguration::GetInstance();
    if (sprite && maps) sprite->SetSpriteName(SignatureFor(maps->LevelIndex));
}

void EscapeHintTrigger::OnTriggerEnter2D(engine::Collider2D* other) {
    // Trigger colliders carrying the player's tag are ignored, so only a solid one counts.
    if (!other || other->IsTrigger() || !other->CompareTag("Player")) return;
    EscapingHint::Show();
}

// The simple results screen.
#include "frontend/ResultsHandler.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/ArtLibrary.h"
#include "framework/SoundManager.h"
#include "framework/UILocalize.h"
#include "frontend/GameCustomisationData.h"
#include "regime/ScoreManager.h"
#include "world/MapsConfiguration.h"

// Start silences the audio sources under "Persist", remembers their volumes and fills the labels
// from ScoreManager's static results. From there the calls to PlayResultsSound and OnContinue
// decide the way out: the first either leaves for "Loading" after the tutorial or sets
// bCutsceneFinished, which opens the second. Both ways out call Unmute before loading a scene,
// because the old volumes are held only in allAudioSources.
ENGINE_REGISTER_COMPONENT(ResultsHandler)

void ResultsHandler::Start() {
    gPersist = engine::GameObject::Find("Persist");
    if (gPersist) {
        std::vector<engine::AudioSource*> sources;
        gPersist->GetComponentsInChildren(sources, true);
        for (engine::AudioSource* s : sources) {
            // The volume is read before it is set to 0; the other way round Unmute would restore
            // silence.
            allAudioSources.emplace_back(s, s->GetVolume());
            s->SetVolume(0.0f);
        }
    }
    engine::Time::SetTimeScale(1.0f);
    // A label that is not assigned is skipped, so a layout may leave out parts of the score.
    auto set = [](engine::Ref<engine::UILabel>& label, int value) {
        if (label) label->SetText(std::to_string(value));
    };
    set(PlayerStatsPoints, ScoreManager::GetPlayerStats());
    set(PrisonRepPoints, ScoreManager::GetPrisonRep());
    set(GoodBehaviourPoints, ScoreManager::GetGoodBehaviour());
    set(BadBehaviourPoints, ScoreManager::GetBadBehaviour());
    set(DaysTaken, ScoreManager::GetDaysTakenBonus());
    set(Score, ScoreManager::GetCurrentScore());
    set(Distance, ScoreManager::GetEfficiency());
    if (PrisonName) {
        PrisonName->key = ScoreManager::GetPrisonName();
        PrisonName->Refresh();
    }
    const int look = GameCustomisationData::AnimationIndex;
    if (PlayerSprite && look >= 1 && look <= 8 &&
        look < static_cast<int>(PlayerAvitarVictorySprites.size())) {
        if (auto texture =
                engine::ArtLibrary::GetTexture(PlayerAvitarVictorySprites[static_cast<size_t>(look)]))
            PlayerSprite->SetMainTexture(texture);
    }
}

void ResultsHandler::Unmute() {
    for (auto& [source, volume] : allAudioSources) {
        if (!source) continue;
        source->SetVolume(volume);
        // The source gets its volume back but not the clip it held when the screen opened.
        source->SetClip(nullptr);
    }
    // An empty list makes a second call do nothing.
    allAudioSources.clear();
}

void ResultsHandler::PlayResultsSound() {
    const MapData* map = MapsConfiguration::CurrentMapData();
    // Without map data the screen behaves as after an ordinary level. The tutorial's way returns
    // before bCutsceneFinished is set, so OnContinue stays shut while "Loading" is on its way.
    if (map && map->IsTutorial) {
        GetGameObject()->SetActive(false);
        Unmute();
        engine::SceneManager::LoadScene("Loading");
        return;
    }
    bCutsceneFinished = true;
    if (auto* own = GetGameObject()->GetComponent<engine::AudioSource>()) own->Play();
}

void ResultsHandler::PlayRevealSound() {
    if (!revealSound) return;
    if (auto* own = GetGameObject()->GetComponent<engine::AudioSource>())
        own->PlayOneShot(revealSound, 0.75f);
}

void ResultsHandler::OnContinue() {
    if (!bCutsceneFinished) return;
    Unmute();
    if (SoundManager* sound = SoundManager::Instance()) SoundManager::SetPendingMusic(sound->StartupClip);
    engine::SceneManager::LoadScene("TitleScene");
}

void ResultsHandler::DescribeFields(engine::FieldTable<ResultsHandler>& f) {
    ENGINE_FIELD(f, PrisonName);
    ENGINE_FIELD(f, PlayerStatsPoints);
    ENGINE_FIELD(f, PrisonRepPoints);
    ENGINE_FIELD(f, GoodBehaviourPoints);
    ENGINE_FIELD(f, BadBehaviourPoints);
    ENGINE_FIELD(f, DaysTaken);
    ENGINE_FIELD(f, Distance);
    ENGINE_FIELD(f, Score);
    ENGINE_FIELD(f, PlayerSprite);
    ENGINE_FIELD(f, PlayerAvitarVictorySprites);
    ENGINE_FIELD(f, revealSound);
}

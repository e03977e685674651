// The simple results screen: the score's parts as plain numbers and the player's victory picture.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"

class UILocalize;

// Its cut-scene's animation events call PlayResultsSound and PlayRevealSound; Continue does
// nothing until the cut-scene has finished. After the tutorial's escape it goes on to "Loading".
class ResultsHandler : public engine::Component {
public:
    engine::Ref<UILocalize> PrisonName;
    engine::Ref<engine::UILabel> PlayerStatsPoints;
    engine::Ref<engine::UILabel> PrisonRepPoints;
    engine::Ref<engine::UILabel> GoodBehaviourPoints;
    engine::Ref<engine::UILabel> BadBehaviourPoints;
    engine::Ref<engine::UILabel> DaysTaken;
    engine::Ref<engine::UILabel> Distance;
    engine::Ref<engine::UILabel> Score;
    engine::Ref<engine::UITexture> PlayerSprite;
    // Texture paths by avatar index; 0 and indexes past 8 keep the authored picture.
    std::vector<std::string> PlayerAvitarVictorySprites;
    engine::AudioClip* revealSound = nullptr;

    std::vector<std::pair<engine::Ref<engine::AudioSource>, float>> allAudioSources;
    engine::Ref<engine::GameObject> gPersist;
    bool bCutsceneFinished = false;

    void PlayResultsSound();
    void PlayRevealSound();
    void OnContinue();

    void Start() override;

    static void DescribeFields(engine::FieldTable<ResultsHandler>& f);

private:
    void Unmute();
};

// The "Loading" scene's controller: picks the level to load from the hand-over record and loads
// the level scene.
#pragma once

#include <memory>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Routine.h"

// At start, with the record's map (GameCustomisationData::GetMapIndex) and the map list's selected
// map (info):
//   - a new game, info not itself a tutorial map, the record's map with a tutorial level and
//     bPlayTutorial set: info's tutorial level is selected and the profile int "PlayedTutotial" +
//     map index becomes 1; the map's warden name stays;
//   - otherwise the record's map is selected; a new game also clears its warden name.
// In the first frame "MainScene" starts loading asynchronously. A selection the map list refuses
// (a locked map, a map without a map file, an index outside the list) is logged with the map's
// name and the game returns to "TitleScene" instead, so no other prison starts.
class LoadingScreen : public engine::Component {
public:
    static constexpr const char* kPlayedTutorialKey = "PlayedTutotial";
    static constexpr const char* kLoadingScene = "Loading";
    static constexpr const char* kLevelScene = "MainScene";
    static constexpr const char* kTitleScene = "TitleScene";

    bool m_bStartedLoading = false;
    std::shared_ptr<engine::AsyncOperation> m_Async;

    static void DescribeFields(engine::FieldTable<LoadingScreen>&) {}

    void Start() override;
    void Update() override;

private:
    engine::Routine Load();
    // Selects the map list's entry; on a refusal logs and returns to the title scene.
    bool Select(int index);

    // The selection was refused; the title scene follows.
    bool m_bRefused = false;
};

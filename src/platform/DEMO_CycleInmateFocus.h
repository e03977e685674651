// For demonstrations: the following camera watches a random inmate, then the next at each press
// of N.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "world/CameraFollowCharacter.h"

// On the camera's object beside its CameraFollowCharacter. Switched off when it starts; it acts
// only once a developer (the runner's demo-cycle option) switches it on. The inmates are fetched
// once (again only while the list is empty); an inmate whose object is gone is skipped, and when
// none is left the list is fetched again.
class DEMO_CycleInmateFocus : public engine::Component {
public:
    static constexpr const char* kInmateTag = "Inmate";

    engine::Ref<CameraFollowCharacter> mCameraFollowCharacter;
    std::vector<engine::Ref<engine::GameObject>> mInmates;
    int mCurrentInmate = -1;

    void FollowInmate(int InmateIndex);

    void Start() override;
    void Update() override;

private:
    // The first inmate from index on (wrapping) whose object exists; -1 when none does.
    int NextLiving(int index) const;
    void Follow(int index);
};

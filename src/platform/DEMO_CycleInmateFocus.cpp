// The demonstrations' inmate cycler.
#include "platform/DEMO_CycleInmateFocus.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

// Steps the follow camera through the tagged inmates. Start caches the camera component and
// switches this one off; once enabled, Update fills the list on one frame and picks from it on a
// later one. Both picks go through Follow, which skips gone objects before FollowInmate moves the
// camera's target.
void DEMO_CycleInmateFocus::Start() {
    mCameraFollowCharacter = GetGameObject()->GetComponent<CameraFollowCharacter>();
    SetEnabled(false);
}

void DEMO_CycleInmateFocus::Update() {
    if (mInmates.empty()) {
        for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(kInmateTag))
            mInmates.emplace_back(go);
        // Picking waits for the next Update, so a fetch that found nobody does not reach the
        // modulo with a count of 0.
        return;
    }
    const int count = static_cast<int>(mInmates.size());
    if (mCurrentInmate == -1) Follow(engine::Random::Range(0, count));
    if (mCurrentInmate != -1 && engine::Input::GetKeyDown(static_cast<engine::KeyCode>('n')))
        Follow((mCurrentInmate + 1) % count);
}

int DEMO_CycleInmateFocus::NextLiving(int index) const {
    const int count = static_cast<int>(mInmates.size());
    // With 4 entries and index 3 the slots are tried in the order 3, 0, 1, 2.
    for (int step = 0; step < count; ++step) {
        const int i = (index + step) % count;
        if (mInmates[static_cast<size_t>(i)]) return i;
    }
    return -1;
}

void DEMO_CycleInmateFocus::Follow(int index) {
    const int living = NextLiving(index);
    if (living == -1) {
        mInmates.clear();
        mCurrentInmate = -1;
        return;
    }
    FollowInmate(living);
}

void DEMO_CycleInmateFocus::FollowInmate(int InmateIndex) {
    if (InmateIndex < 0 || InmateIndex >= static_cast<int>(mInmates.size())) return;
    engine::GameObject* inmate = mInmates[static_cast<size_t>(InmateIndex)].Get();
    if (!inmate) return;
    mCurrentInmate = InmateIndex;
    if (CameraFollowCharacter* follow = mCameraFollowCharacter.Get())
        follow->trackedCharacter = inmate->GetTransform();
}

ENGINE_REGISTER_COMPONENT(DEMO_CycleInmateFocus)

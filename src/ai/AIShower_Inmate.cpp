// Inmates at shower time.
#include "ai/AIShower_Inmate.h"

#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

// Runs two independent countdowns while the inmate idles, one for turning and one for talking.
// Arrived sets both before IdleActions starts counting, and each is redrawn once it falls below
// zero.
ENGINE_REGISTER_COMPONENT(AIShower_Inmate)

void AIShower_Inmate::DescribeFields(engine::FieldTable<AIShower_Inmate>& f) {
    f.Inherit<AIInmateRoutine>();
    ENGINE_FIELD(f, MaxSpinTime);
    ENGINE_FIELD(f, MinSpinTime);
    ENGINE_FIELD(f, MinChatTime);
    ENGINE_FIELD(f, MaxChatTime);
}

void AIShower_Inmate::Arrived() {
    spinTimer = 0.0f;
    // Unlike the turn, the first line waits a full drawn interval after arrival.
    chatTimer = Draw(MinChatTime, MaxChatTime);
}

void AIShower_Inmate::IdleActions() {
    const float dt = engine::Time::DeltaTime();
    spinTimer -= dt;
    chatTimer -= dt;
    // A drawn 0 falls below zero on the next frame with a positive delta, so it needs no special
    // case.
    if (spinTimer < 0.0f) {
        if (Character* c = character.Get())
            c->FaceDirection(static_cast<Character::eDirection>(engine::Random::Range(0, 4)));
        spinTimer = Draw(MinSpinTime, MaxSpinTime);
    }
    if (chatTimer < 0.0f) {
        Say("Text.Inmates.Showers");
        chatTimer = Draw(MinChatTime, MaxChatTime);
    }
}

// A tiny level for the save readers' fuzz targets: a registry and a few records in fixed states.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "framework/SaveDesk.h"
#include "framework/SaveGame.h"
#include "framework/SaveGeneral.h"
#include "framework/SaveGuard.h"
#include "framework/SaveInmate.h"
#include "framework/SaveJob.h"
#include "framework/SaveMissionProgress.h"
#include "framework/SavePlayer.h"
#include "framework/SaveToilet.h"
#include "items/ItemContainer.h"
#include "jobs/JobCommon.h"
#include "regime/MissionObject.h"
#include "regime/ToiletInteraction.h"
#include "tests/framework/SaveTestRecords.h"

namespace savefuzz {

// Sets up a small level with one object for each of the game's record kinds, plus test crates, a
// shelf and a clock, all registered for saving. The constructor only builds the objects; Reset
// gives them known values and IsReset tells whether those values still hold, so Reset has to run
// before IsReset can be true. TheLevel hands out one shared instance, and Fail ends the process
// with a message. The raw pointers are shortcuts to components and own nothing.
struct Level {
    std::unique_ptr<engine::Application> app;
    SaveGame* save = nullptr;
    savetest::TestCrate* crates[2] = {};
    savetest::TestShelf* shelf = nullptr;
    savetest::TestClock* clock = nullptr;
    // One of each of the game's record kinds.
    Character* player = nullptr;
    Character* guard = nullptr;
    Character* inmate = nullptr;
    engine::Transform* desk = nullptr;
    ToiletInteraction* toilet = nullptr;
    JobCommon* job = nullptr;
    MissionObject* mission = nullptr;

    Level() {
        // Silences the log before the application is created. Fail writes to stderr directly, so
        // its message still appears.
        engine::Log::SetStderrEnabled(false);
        engine::ApplicationOptions options;
        // Fixes the frame time at about 16.7 ms.
        options.fixedFrameTime = 1.0 / 60.0;
        app = std::make_unique<engine::Application>(options);
        save = engine::GameObject::Create("SaveGame")->AddComponent<SaveGame>();
        crates[0] = engine::GameObject::Create("A")->AddComponent<savetest::TestCrate>();
        crates[1] = engine::GameObject::Create("B")->AddComponent<savetest::TestCrate>();
        shelf = engine::GameObject::Create("S")->AddComponent<savetest::TestShelf>();
        clock = engine::GameObject::Create("Clock")->AddComponent<savetest::TestClock>();
        crates[0]->Register();
        crates[1]->Register();
        shelf->Register();
        clock->Register();
        // Person has already set the characterID when the save component is added and registered.
        // The guard and the inmate below follow the same order.
        player = Person("Prisoner04");
        player->GetGameObject()->AddComponent<Player>();
        player->GetGameObject()->AddComponent<SavePlayer>()->Register();
        guard = Person("Guard01");
        guard->GetGameObject()->AddComponent<SaveGuard>()->Register();
        inmate = Person("Prisoner01");
        inmate->GetGameObject()->AddComponent<SaveInmate>()->Register();
        engine::GameObject* deskObject = engine::GameObject::Create("Desk");
        // The owner is the player's characterID, as for the toilet's container below. Changing the
        // ID given to Person means changing it in both places.
        deskObject->AddComponent<ItemContainer>()->SetOwnerID("Prisoner04");
        deskObject->AddComponent<SaveDesk>()->Register();
        desk = deskObject->GetTransform();
        engine::GameObject* toiletObject = engine::GameObject::Create("Toilet");
        toiletObject->AddComponent<ItemContainer>()->SetOwnerID("Prisoner04");
        toilet = toiletObject->AddComponent<ToiletInteraction>();
        toiletObject->AddComponent<SaveToilet>()->Register();
        engine::GameObject* jobObject = engine::GameObject::Create("Job");
        job = jobObject->AddComponent<JobCommon>();
        job->jobId = eJobEnum::Laundry;
        jobObject->AddComponent<SaveJob>()->Register();
        engine::GameObject* missionObject = engine::GameObject::Create("Mission");
        mission = missionObject->AddComponent<MissionObject>();
        mission->m_MissionObjectID = "Radio";
        // Three objectives, so the progress of 2 set by Reset stays below the number of
        // objectives.
        mission->objectives.resize(3);
        missionObject->AddComponent<SaveMissionProgress>()->Register();
        // No pointer to this record is kept, and neither Reset nor IsReset touches it.
        engine::GameObject::Create("Level")->AddComponent<SaveGeneral>()->Register();
    }

    // Uses the id both as the object's name and as its characterID. The stats component is added
    // before the Character, whose stats pointer Reset later writes through.
    static Character* Person(const std::string& id) {
        engine::GameObject* go = engine::GameObject::Create(id);
        go->AddComponent<CharacterStats>();
        auto* c = go->AddComponent<Character>();
        c->characterID = id;
        return c;
    }

    // Every value set here is compared in IsReset, so a change in one needs the same change in the
    // other. The two crates differ in each field, which makes swapped records show up as a
    // difference.
    void Reset() {
        crates[0]->data = {1, 1.5f, true, savetest::CrateKind::Metal, "a"};
        crates[1]->data = {2, -2.5f, false, savetest::CrateKind::Wooden, "b"};
        shelf->items = {"Spoon", "Comb"};
        clock->day = 3;
        clock->routine = RoutineManager::RoutineSubTypes::LunchTime;
        player->stats->money = 40;
        guard->characterName = "Gus";
        desk->SetPosition({3.5f, -4.5f, 0.0f});
        toilet->SetBlocked(true);
        job->m_employee = inmate;
        mission->progress = 2;
    }

    // Compares floats with plain equality, which suits values such as 1.5, -2.5 and -4.5 because
    // binary floating point holds them exactly. One differing field is enough to return false.
    bool IsReset() const {
        return crates[0]->data == savetest::CrateData{1, 1.5f, true, savetest::CrateKind::Metal, "a"} &&
               crates[1]->data == savetest::CrateData{2, -2.5f, false, savetest::CrateKind::Wooden, "b"} &&
               shelf->items == std::vector<std::string>{"Spoon", "Comb"} && clock->day == 3 &&
               clock->routine == RoutineManager::RoutineSubTypes::LunchTime && player->stats->money == 40 &&
               guard->characterName == "Gus" && desk->GetPosition() == engine::Vector3{3.5f, -4.5f, 0.0f} &&
               toilet->IsBlocked() && job->employee() == inmate && mission->progress == 2;
    }

    // Aborting raises SIGABRT, which a fuzzer reports as a crash for the current input. It never
    // returns, so callers need no path after it.
    [[noreturn]] static void Fail(const char* what, const std::string& detail) {
        std::fprintf(stderr, "save fuzz: %s\n%s\n", what, detail.c_str());
        std::abort();
    }
};

inline Level& TheLevel() {
    // Built on the first call and kept until the process exits, so one level serves every call.
    // Whatever one input changes is still there for the next unless Reset runs in between.
    static Level level;
    return level;
}

}  // namespace savefuzz

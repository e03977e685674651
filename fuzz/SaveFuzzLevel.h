// A tiny level for the save readers' fuzz targets: a registry and a few records in fixed states.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/SaveGame.h"
#include "tests/framework/SaveTestRecords.h"

namespace savefuzz {

struct Level {
    std::unique_ptr<engine::Application> app;
    SaveGame* save = nullptr;
    savetest::TestCrate* crates[2] = {};
    savetest::TestShelf* shelf = nullptr;
    savetest::TestClock* clock = nullptr;

    Level() {
        engine::Log::SetStderrEnabled(false);
        engine::ApplicationOptions options;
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
    }

    void Reset() {
        crates[0]->data = {1, 1.5f, true, savetest::CrateKind::Metal, "a"};
        crates[1]->data = {2, -2.5f, false, savetest::CrateKind::Wooden, "b"};
        shelf->items = {"Spoon", "Comb"};
        clock->day = 3;
        clock->routine = RoutineManager::RoutineSubTypes::LunchTime;
    }

    bool IsReset() const {
        return crates[0]->data == savetest::CrateData{1, 1.5f, true, savetest::CrateKind::Metal, "a"} &&
               crates[1]->data == savetest::CrateData{2, -2.5f, false, savetest::CrateKind::Wooden, "b"} &&
               shelf->items == std::vector<std::string>{"Spoon", "Comb"} && clock->day == 3 &&
               clock->routine == RoutineManager::RoutineSubTypes::LunchTime;
    }

    [[noreturn]] static void Fail(const char* what, const std::string& detail) {
        std::fprintf(stderr, "save fuzz: %s\n%s\n", what, detail.c_str());
        std::abort();
    }
};

inline Level& TheLevel() {
    static Level level;
    return level;
}

}  // namespace savefuzz

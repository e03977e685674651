// Save registry: saving and loading a full prison's worth of records (200) in both formats.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/BasicJSon.h"
#include "framework/SaveArchive.h"
#include "framework/SaveGame.h"
#include "framework/Saveable.h"
#include "world/MapData.h"
#include "world/MapsConfiguration.h"

namespace {

// A person's or desk's worth of data: identity, stats, position, flags and an item container.
class BenchRecord : public engine::Component, public Saveable {
public:
    // Prison fills this by position in a braced list, so the order of the fields matters.
    struct Item {
        std::string name;
        int hp = 100;
        float life = -1.0f;
        std::string container;
    };
    std::string name;
    int id = 0;
    float stats[6] = {};
    engine::Vector3 position;
    bool flags[3] = {};
    std::vector<Item> items;

    // Built from id, so id has to be set before the record registers and must differ between
    // records.
    std::string GetSID() override { return "Inmate_" + std::to_string(id); }

    // Fields are passed by non-const reference, so an archive can fill them as well as read them.
    // A field left out here would take no part in the measured work.
    void DescribeRecord(SaveArchive& a) override {
        static const char* const kStats[6] = {"Str", "Spd", "Int", "Hp", "Fat", "Money"};
        a.Child("Character", [this](SaveArchive& c) {
            c.Value("Name", name, {.xmlAt = 0});
            c.Value("ID", id, {.xmlAt = 1});
            // Name and ID hold places 0 and 1, so the six stats take 2 to 7, Money being last. A
            // value added among them needs a place of its own.
            for (int i = 0; i < 6; ++i) c.Value(kStats[i], stats[i], {.xmlAt = 2 + i});
            c.Vector3("vPos", "X", "Y", "Z", position);
            c.Value("Asleep", flags[0]);
            c.Value("Bound", flags[1]);
            c.Value("KO", flags[2]);
            c.List("Items", "Item", items, [](SaveArchive& e, Item& item) {
                e.Value("Name", item.name, {.xmlAt = 0});
                // The two fallbacks differ from each other and from the 100 that a new Item starts
                // with, so the struct's default does not tell what a missing value becomes.
                e.Value("HP", item.hp, {.fallback = 0, .textFallback = -1});
                e.Value("LifeTimer", item.life, {.fallback = 0.0f, .textFallback = -1.0f});
                e.Value("InventorysID", item.container);
            });
        });
    }
};

// A level with the registry and 200 records of 8 items each.
struct Prison {
    Prison() {
        engine::Log::SetStderrEnabled(false);
        engine::ApplicationOptions options;
        options.fixedFrameTime = 1.0 / 60.0;
        app = std::make_unique<engine::Application>(options);
        // The registry is made before the records, which register themselves at the end of their
        // setup.
        save = engine::GameObject::Create("SaveGame")->AddComponent<SaveGame>();
        for (int r = 0; r < 200; ++r) {
            auto* rec = engine::GameObject::Create("Record")->AddComponent<BenchRecord>();
            // 7919 shares no factor with 1000, so the 200 ids are all different but out of order:
            // r = 1 gives 919, r = 2 gives 838.
            rec->id = r * 7919 % 1000;
            rec->name = "Inmate number " + std::to_string(rec->id);
            // Each record gets its own numbers: for r = 2 the first stat is 10.5 + 2 = 12.5 and
            // the second 21 + 2 = 23.
            for (int i = 0; i < 6; ++i)
                rec->stats[i] = 10.5f * static_cast<float>(i + 1) + static_cast<float>(r);
            rec->position = {r * 0.5f, -r * 0.25f, 0.0f};
            rec->flags[0] = r % 3 == 0;
            for (int i = 0; i < 8; ++i)
                rec->items.push_back({"TimberBrace", 100 - i, 12.5f, "Desk_" + std::to_string(r)});
            rec->Register();
        }
        folder = (std::filesystem::temp_directory_path() / "cellbreak-bench-save-load").string();
        engine::Files::CreateFolders(folder);
        // The registry's own save file: a selected map and the data folder.
        engine::Files::SetDataFolderOverride(folder + "/data");
        auto* maps = engine::GameObject::Create("Maps")->AddComponent<MapsConfiguration>();
        MapData map;
        map.MapName = "Bench Prison";
        maps->MapsInfo.push_back(map);
        maps->LevelIndex = 0;
    }
    // Runs at program exit, as the only instance is static. The body finishes before the members
    // are destroyed, so the application still exists here. The error_code form of remove_all
    // reports a failed removal without throwing out of the destructor.
    ~Prison() {
        engine::Files::SetDataFolderOverride("");
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::unique_ptr<engine::Application> app;
    // Not owned: the component belongs to a game object made while app was running.
    SaveGame* save = nullptr;
    std::string folder;
};

// Built on the first call and then shared, so the setup is paid once and outside the timed loops.
// What one benchmark changes, such as records filled by a load, is what the next one finds.
Prison& ThePrison() {
    static Prison p;
    return p;
}

// Argument 0 stops at the scrambled bytes in memory and argument 1 also writes them to a file, so
// the difference between the two is the cost of the write.
void BM_SaveTypedText(benchmark::State& state) {
    Prison& p = ThePrison();
    const std::string path = p.folder + "/BenchSave.bjsn";
    std::string text;
    std::string error;
    for (auto _ : state) {
        p.save->WriteSaveText(SaveGame::SaveType::BasicJSon, text, error);
        const std::vector<uint8_t> bytes = SaveGame::ScrambleSaveText(text);
        if (state.range(0)) engine::Files::WriteBytes(path, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    // The size of the text before scrambling.
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_SaveTypedText)->Arg(0)->Arg(1)->ArgName("file")->Unit(benchmark::kMillisecond);

// The bytes are made once before the loop. Each iteration then times unscrambling and loading
// together, with no file read.
void BM_LoadTypedText(benchmark::State& state) {
    Prison& p = ThePrison();
    std::string text;
    std::string error;
    p.save->WriteSaveText(SaveGame::SaveType::BasicJSon, text, error);
    const std::vector<uint8_t> bytes = SaveGame::ScrambleSaveText(text);
    for (auto _ : state) {
        if (!p.save->LoadBasicJSonText(SaveGame::UnscrambleSaveBytes(bytes), error))
            state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_LoadTypedText)->Unit(benchmark::kMillisecond);

// Takes the same two arguments as the typed-text benchmark, but the text is written as it is, with
// no scrambling step.
void BM_SaveXml(benchmark::State& state) {
    Prison& p = ThePrison();
    const std::string path = p.folder + "/BenchSave.xml";
    std::string text;
    std::string error;
    for (auto _ : state) {
        p.save->WriteSaveText(SaveGame::SaveType::Original, text, error);
        if (state.range(0)) engine::Files::WriteText(path, text);
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_SaveXml)->Arg(0)->Arg(1)->ArgName("file")->Unit(benchmark::kMillisecond);

// The frame in which a durable typed-text save of the 200 records is made, from the request to
// the end of the frame: the save's share of that frame. The file is written off the frame, as in
// a windowed game; the wait for it is not timed.
void BM_SaveFrame(benchmark::State& state) {
    Prison& p = ThePrison();
    // Lets the file write outlast the frame that asked for it. It is set back after the loop
    // because the other benchmarks use the same SaveGame.
    p.save->m_WriteEndsInItsFrame = false;
    for (auto _ : state) {
        if (!p.save->SAVE(RoutineManager::RoutineSubTypes::LightsOut)) state.SkipWithError("save refused");
        p.app->Frame(1.0 / 60.0);
        state.PauseTiming();
        // Each write is finished before the next save is requested, so writes do not pile up or
        // spill into a later iteration's time.
        p.save->WaitForPendingWrite();
        state.ResumeTiming();
    }
    p.save->m_WriteEndsInItsFrame = true;
    // A write that fails off the frame would not show in the loop, so the file is looked for at
    // the end.
    if (!engine::Files::Exists(SaveGame::GetCurrentMapSaveFileName())) state.SkipWithError("nothing written");
}
BENCHMARK(BM_SaveFrame)->Unit(benchmark::kMillisecond);

// A frame of the same level without a save.
void BM_QuietFrame(benchmark::State& state) {
    Prison& p = ThePrison();
    for (auto _ : state) p.app->Frame(1.0 / 60.0);
}
BENCHMARK(BM_QuietFrame)->Unit(benchmark::kMillisecond);

// The XML is made once in memory, so only loading it is timed; no file is opened under the name
// passed with the text.
void BM_LoadXml(benchmark::State& state) {
    Prison& p = ThePrison();
    std::string text;
    std::string error;
    p.save->WriteSaveText(SaveGame::SaveType::Original, text, error);
    for (auto _ : state) {
        if (!p.save->LoadXmlText(text, "bench.xml", error)) state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_LoadXml)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

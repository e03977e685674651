// Discovering the extra prison sets that come with the game: 20 listed sets, each with its
// configuration (two maps, a DLCConfig) and an announcement panel, on a profile that has seen them
// all (the usual start: no panel is made).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/DataRoots.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/ui/UIRoot.h"
#include "framework/ExtendedSave.h"
#include "input_ui/UIPanelManager.h"
#include "platform/DLCManager.h"
#include "world/MapsConfiguration.h"

namespace {

// Times one DiscoverDLC call over twenty generated prison sets. A Registry writes the set
// configurations and a panel template into a temporary directory, adds it as a bundle root and
// loads them into two lists. Each round, Fresh makes a map list and a manager holding those lists,
// the call is timed, and Clear takes everything down. An untimed round comes first and marks the
// sets as old in the profile that later rounds share.
constexpr int kSets = 20;
constexpr double kDt = 1.0 / 60.0;

struct Registry {
    std::string dir;
    std::unique_ptr<engine::Application> app;
    std::vector<DLCManager::DLCNames> names;
    std::vector<DLCManager::DLCUpsell> panels;

    Registry() {
        engine::Log::SetStderrEnabled(false);
        // mkdtemp overwrites the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char name[] = "/tmp/cellbreak-bench-dlc-XXXXXX";
        if (const char* made = mkdtemp(name)) dir = made;
        // Set before the Application is built, so that nothing it does can come ahead of the
        // override.
        engine::Files::SetDataFolderOverride(dir + "/data");
        engine::ApplicationOptions o;
        o.headless = true;
        o.fixedFrameTime = kDt;
        app = std::make_unique<engine::Application>(o);
        engine::GameObject::Create("Profile")->AddComponent<ExtendedSave>();
        app->Frame(kDt);
        engine::UIRoot::Create();
        engine::Files::CreateFolders(dir + "/root/Resources/Prefabs");
        engine::Files::WriteText(dir + "/root/Resources/Prefabs/UpSell.xml",
                                 "<?xml version=\"1.0\"?><Template version=\"1\"><Object name=\"UpSell\">"
                                 "<UIPanel m_Depth=\"40\" /><DLCUpSellPanel /></Object></Template>");
        for (int i = 0; i < kSets; ++i) {
            const std::string set = "Set" + std::to_string(i);
            // Two consecutive map IDs for each set, without overlap: set 3 gets 1006 and 1007, set
            // 4 starts at 1008.
            const int first = 1000 + 2 * i;
            engine::Files::WriteText(
                dir + "/root/Resources/Prefabs/" + set + "Config.xml",
                "<?xml version=\"1.0\"?><Template version=\"1\"><Object "
                "name=\"C\"><MapsConfiguration><MapsInfo>"
                "<Item MapName=\"" +
                    set + "a\" MapID=\"" + std::to_string(first) +
                    "\" />"
                    "<Item MapName=\"" +
                    set + "b\" MapID=\"" + std::to_string(first + 1) +
                    "\" /></MapsInfo></MapsConfiguration><DLCConfig /></Object></Template>");
        }
        // The root must be added before the loads below, which name their templates relative to
        // its Resources folder.
        engine::DataRoots::AddBundleRoot(dir + "/root");
        auto* panel = engine::Resources::Load<engine::Template>("Prefabs/UpSell");
        for (int i = 0; i < kSets; ++i) {
            const std::string set = "Set" + std::to_string(i);
            names.push_back({set, engine::Resources::Load<engine::Template>("Prefabs/" + set + "Config")});
            // The number is the ID of the set's second map: 1007 for set 3. All entries share one
            // panel template.
            panels.push_back({1001 + 2 * i, panel});
        }
    }
    ~Registry() {
        // The application goes first, while its data folder still exists. An empty dir means that
        // no directory was made, so there is nothing to remove.
        app.reset();
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
    // A map list of its own and a registry listing the sets, as a start makes them.
    DLCManager* Fresh() {
        engine::GameObject::Create("Maps")->AddComponent<MapsConfiguration>();
        auto* dlc = engine::GameObject::Create("DLC")->AddComponent<DLCManager>();
        dlc->m_Mobile_DLCNames = names;
        dlc->DLCUpSellPanels = panels;
        return dlc;
    }
    // Undoes one Fresh, so the next starts without the old manager, map list or stacked panels.
    void Clear(DLCManager* dlc) {
        engine::DestroyImmediate(dlc->GetGameObject());
        if (MapsConfiguration* maps = MapsConfiguration::GetInstance())
            engine::DestroyImmediate(maps->GetGameObject());
        if (UIPanelManager* stack = UIPanelManager::GetInstanceIfAny()) {
            while (stack->GetStackCount() > 0) stack->PopPanel();
        }
        app->Frame(kDt);
    }
};

Registry& Shared() {
    // Built on first use and kept until exit, so the setup runs once even though the library may
    // call the benchmark function several times.
    static Registry r;
    return r;
}

void BM_DiscoverListedSets(benchmark::State& state) {
    Registry& r = Shared();
    {
        DLCManager* dlc = r.Fresh();
        dlc->DiscoverDLC(nullptr);
        // Without these marks the timed rounds would measure sets the profile has not seen yet.
        for (int i = 0; i < kSets; ++i) dlc->SetDLCToOld(DLCManager::KeyOf("dlcid-" + std::to_string(i)));
        r.Clear(dlc);
    }
    for (auto _ : state) {
        state.PauseTiming();
        DLCManager* dlc = r.Fresh();
        state.ResumeTiming();
        dlc->DiscoverDLC(nullptr);
        state.PauseTiming();
        // Checked with the clock stopped, so neither the count nor the teardown enters the result.
        if (dlc->GetDLCCount() != kSets) state.SkipWithError("not every set was registered");
        r.Clear(dlc);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DiscoverListedSets)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

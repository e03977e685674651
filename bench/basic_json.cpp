// Typed text: writing and reading a save-shaped tree of about 1 MB.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "framework/BasicJSon.h"

namespace {

// A prison save: a few hundred records of people and containers with items, every value kind used.
std::unique_ptr<BasicJSon> MakeSave(int records, int itemsPerRecord) {
    auto root = std::make_unique<BasicJSon>("Prison");
    root->SetInt(1, "SaveGameVersionNumber");
    root->SetInt(3, "SavingWhen");
    for (int r = 0; r < records; ++r) {
        BasicJSon* rec = root->CreateNode("Character_" + std::to_string(r));
        // Multiplying by 37 scatters the numbers without repeats below 1000 records, since 37 and
        // 1000 share no factor: record 28 gives 1036 % 1000 = 36.
        rec->SetString("Inmate number " + std::to_string(r * 37 % 1000), "Name");
        rec->SetInt(r, "CharacterID");
        // The product needs 64 bits: already at record 2 it is 2469135782, past the largest 32-bit
        // int.
        rec->SetLong(int64_t{r} * 1234567891LL, "LastSeen");
        rec->SetFloat(10.5f + r, "Stats.Strength");
        rec->SetFloat(20.25f + r, "Stats.Speed");
        rec->SetFloat(33.125f, "Stats.Intellect");
        rec->SetFloat(100.0f, "Stats.Health");
        rec->SetDouble(0.1 * r, "Stats.Fatigue");
        rec->SetInt(r * 7, "Stats.Money");
        rec->SetVector3({r * 0.5f, -r * 0.25f, 0.0f}, "Position");
        rec->SetVector2({1.0f, 0.0f}, "Facing");
        rec->SetQuaternion({0.0f, 0.0f, 0.38268343f, 0.9238795f}, "Rotation");
        rec->SetBool(r % 3 == 0, "Asleep");
        BasicJSon* items = rec->CreateArray(BasicJSon::JSon_Node, "ItemContainerContents");
        for (int i = 0; i < itemsPerRecord; ++i) {
            // The array takes the new item first, and the returned raw pointer then fills it in
            // place.
            BasicJSon* item = items->AddObject(std::make_unique<BasicJSon>("Item"));
            item->SetString("TimberBrace", "Name");
            item->SetInt(100 - i, "HP");
            item->SetFloat(-1.0f, "LifeTimer");
            item->SetString("Desk_" + std::to_string(r), "InventorysID");
            item->SetVector3({i * 1.5f, r * 2.0f, 0.0f}, "Position");
        }
        BasicJSon* flags = rec->CreateArray(BasicJSon::JSon_Bool, "Flags");
        // Neighbouring records get opposite patterns: record 0 holds true, false, true, false and
        // record 1 starts with false.
        for (int f = 0; f < 4; ++f) flags->AddObject(std::make_unique<BasicJSon>("f", (f + r) % 2 == 0));
    }
    return root;
}

struct Fixture {
    std::unique_ptr<BasicJSon> tree = MakeSave(200, 36);
    // Members initialise in declaration order, so this must stay below the tree it is written
    // from.
    std::string text = tree->OutputText(true);
};
Fixture& Shared() {
    // Built on the first call and then shared by the benchmarks, which call this before their
    // loops so that the building is not timed. They must leave both members unchanged.
    static Fixture f;
    return f;
}

void BM_Write1MB(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        std::string text = f.tree->OutputText(true);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.text.size()));
    state.counters["text_bytes"] = static_cast<double>(f.text.size());
}
BENCHMARK(BM_Write1MB)->Unit(benchmark::kMillisecond);

// Reading only: the tree is freed outside the timed part (a save tree is kept after a load).
void BM_Parse1MB(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        std::unique_ptr<BasicJSon> tree = BasicJSon::CreateFromText(f.text);
        // A non-null tree alone does not count as success: the error flag is checked too.
        if (!tree || BasicJSon::WasThereAnError()) state.SkipWithError("the text did not read back");
        benchmark::DoNotOptimize(tree.get());
        state.PauseTiming();
        // Without this explicit reset the tree would be destroyed at the end of the loop body,
        // after timing has resumed.
        tree.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.text.size()));
    state.counters["text_bytes"] = static_cast<double>(f.text.size());
}
BENCHMARK(BM_Parse1MB)->Unit(benchmark::kMillisecond);

// Freeing a tree read from the 1 MB text.
void BM_Free1MB(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        // Each pass needs a fresh tree to free, so the parse runs with the clock stopped and only
        // the reset is measured.
        state.PauseTiming();
        std::unique_ptr<BasicJSon> tree = BasicJSon::CreateFromText(f.text);
        state.ResumeTiming();
        tree.reset();
    }
}
BENCHMARK(BM_Free1MB)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

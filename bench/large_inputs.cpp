// Readers and writers over very wide inputs: one typed-text node or one XML element with 10^4 to
// 10^6 keys or attributes, and a save registry of as many records. Every row must grow linearly.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/xml/XmlDocument.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"
#include "framework/BasicJSon.h"
#include "framework/ExtendedSave.h"
#include "framework/SaveArchive.h"
#include "framework/SaveGame.h"
#include "framework/Saveable.h"

namespace {

// Measures how the typed-text, XML, save and profile code scales when one container gets very
// wide. Each benchmark takes n from Sizes, builds an input of that width and reports n back
// through SetComplexityN, from which the library fits the growth. The typed-text and XML rows work
// on inputs of their own. The save rows share one application and save registry, which each of
// them refills first, and the profile rows share one store living in the same application.
std::string Key(int64_t i) {
    return "k" + std::to_string(i);
}

// Runs each benchmark at n = 10,000, 100,000 and 1,000,000. The oN fit needs every benchmark to
// call SetComplexityN with its n.
void Sizes(benchmark::internal::Benchmark* b) {
    b->RangeMultiplier(10)
        ->Range(10'000, 1'000'000)
        ->Complexity(benchmark::oN)
        ->Unit(benchmark::kMillisecond);
}

// ---- Typed text: one node holding n keys.

std::unique_ptr<BasicJSon> WideNode(int64_t n) {
    // Keys k0 to k(n-1) are all distinct, so the node really holds n entries. The largest value is
    // 999,999, well inside int32_t.
    auto root = std::make_unique<BasicJSon>("r");
    for (int64_t i = 0; i < n; ++i) root->SetInt(static_cast<int32_t>(i), Key(i));
    return root;
}

void BM_TypedTextSetKeys(benchmark::State& state) {
    for (auto _ : state) {
        std::unique_ptr<BasicJSon> root = WideNode(state.range(0));
        benchmark::DoNotOptimize(root.get());
        state.PauseTiming();
        // Freed by hand while the clock is stopped; left to the end of the scope, the destruction
        // of n keys would be timed as well.
        root.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TypedTextSetKeys)->Apply(Sizes);

void BM_TypedTextWriteKeys(benchmark::State& state) {
    std::unique_ptr<BasicJSon> root = WideNode(state.range(0));
    for (auto _ : state) {
        std::string text = root->OutputText(true);
        // OutputText signals a refusal here by an empty string.
        if (text.empty()) state.SkipWithError("the wide node was refused");
        benchmark::DoNotOptimize(text.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TypedTextWriteKeys)->Apply(Sizes);

void BM_TypedTextParseKeys(benchmark::State& state) {
    // The node is a temporary and is gone after this line; only its text stays for the loop.
    const std::string text = WideNode(state.range(0))->OutputText(true);
    for (auto _ : state) {
        std::unique_ptr<BasicJSon> tree = BasicJSon::CreateFromText(text);
        // A missing tree and a raised error flag both count as failure, so a partly read tree does
        // not pass as a result.
        if (!tree || BasicJSon::WasThereAnError()) state.SkipWithError("the wide node did not read back");
        benchmark::DoNotOptimize(tree.get());
        state.PauseTiming();
        tree.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TypedTextParseKeys)->Apply(Sizes);

// ---- XML: one element holding n attributes.

std::string WideElement(int64_t n) {
    // For n = 2 this gives <r k0="1" k1="1"/>. The names must differ, since XML allows an
    // attribute name only once per element.
    std::string text = "<r";
    for (int64_t i = 0; i < n; ++i) text.append(" ").append(Key(i)).append("=\"1\"");
    return text + "/>";
}

void BM_XmlReadAttributes(benchmark::State& state) {
    const std::string text = WideElement(state.range(0));
    for (auto _ : state) {
        engine::XmlDocument doc;
        engine::SourceError error;
        if (!doc.LoadString(text, "wide.xml", error)) state.SkipWithError(error.Message.c_str());
        benchmark::DoNotOptimize(doc.DocumentElement());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_XmlReadAttributes)->Apply(Sizes);

void BM_XmlWriteAttributes(benchmark::State& state) {
    std::vector<std::string> names;
    // The names are made before the loop, so the timing covers the writer and not the string
    // building.
    for (int64_t i = 0; i < state.range(0); ++i) names.push_back(Key(i));
    for (auto _ : state) {
        engine::XmlWriter w(true);
        w.WriteStartElement("r");
        for (const std::string& name : names) w.WriteAttribute(name, "1");
        std::string out;
        if (!w.ToString(out)) state.SkipWithError("the wide element was refused");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_XmlWriteAttributes)->Apply(Sizes);

// ---- The save registry: n records, or one record element with n attributes.

class WideRecord final : public Saveable {
public:
    explicit WideRecord(std::string id) : m_Id(std::move(id)) {}
    std::string GetSID() override { return m_Id; }
    // Hands the registry a raw pointer to this record, so the record must outlive its entry there;
    // Registry::Fill keeps that order.
    void Register() override { SaveGame::Instance()->Register(this, m_Id); }
    void DescribeRecord(SaveArchive& a) override { a.Value("V", m_Value); }
    int m_Value = 1;

private:
    std::string m_Id;
};

struct Registry {
    Registry() {
        engine::Log::SetStderrEnabled(false);
        engine::ApplicationOptions options;
        options.fixedFrameTime = 1.0 / 60.0;
        app = std::make_unique<engine::Application>(options);
        save = engine::GameObject::Create("SaveGame")->AddComponent<SaveGame>();
    }
    // n records "Desk_<i>" in the registry, and nothing else.
    void Fill(int64_t n) {
        // Purge comes before clear, because the registry was given raw pointers to the records
        // about to be destroyed. The new ones are held by unique_ptr, so their addresses stay put
        // while the vector grows.
        save->Purge();
        records.clear();
        for (int64_t i = 0; i < n; ++i)
            records.push_back(std::make_unique<WideRecord>("Desk_" + std::to_string(i)));
        for (auto& r : records) r->Register();
    }
    std::unique_ptr<engine::Application> app;
    // Not owned: the component belongs to the object created in the constructor.
    SaveGame* save = nullptr;
    std::vector<std::unique_ptr<WideRecord>> records;
};

Registry& TheRegistry() {
    // Built on first use and kept until the process ends, so records left by one benchmark are
    // still there for the next. Each user calls Fill before it measures.
    static Registry r;
    return r;
}

void BM_SaveGameRegister(benchmark::State& state) {
    Registry& reg = TheRegistry();
    // One iteration also purges and destroys the records of the previous Fill, so the row covers
    // teardown as well as creation and registration.
    for (auto _ : state) reg.Fill(state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SaveGameRegister)->Apply(Sizes);

void BM_SaveGameTypedTextRoundTrip(benchmark::State& state) {
    Registry& reg = TheRegistry();
    reg.Fill(state.range(0));
    std::string text;
    std::string error;
    for (auto _ : state) {
        // Loading runs only if writing succeeded, so error comes from the step that failed. The
        // text buffer is reused between iterations.
        if (!reg.save->WriteSaveText(SaveGame::SaveType::BasicJSon, text, error) ||
            !reg.save->LoadBasicJSonText(text, error))
            state.SkipWithError(error.c_str());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SaveGameTypedTextRoundTrip)->Apply(Sizes);

void BM_SaveGameXmlRoundTrip(benchmark::State& state) {
    Registry& reg = TheRegistry();
    reg.Fill(state.range(0));
    std::string text;
    std::string error;
    for (auto _ : state) {
        // SaveType::Original is the form that LoadXmlText reads; the typed-text round trip pairs
        // BasicJSon with its own loader.
        if (!reg.save->WriteSaveText(SaveGame::SaveType::Original, text, error) ||
            !reg.save->LoadXmlText(text, "wide.xml", error))
            state.SkipWithError(error.c_str());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SaveGameXmlRoundTrip)->Apply(Sizes);

// n registered records, each after a record that no object has.
void BM_SaveGameXmlUnknownRecords(benchmark::State& state) {
    Registry& reg = TheRegistry();
    reg.Fill(state.range(0));
    std::string text;
    std::string error;
    reg.save->WriteSaveText(SaveGame::SaveType::Original, text,
                            error);  // sorts the registry: records come in its order
    text = R"(<?xml version="1.0" encoding="utf-8"?><Save SaveGameVersionNumber="1">)";
    // The entry Desk_0 yields <CellDesk_0 V="2"/><Desk_0 V="3"/>. Every known record thus follows
    // an unknown one, and the reader meets 2n elements for n registered records.
    for (const SaveGame::SaveableObject& entry : reg.save->GetSaveables())
        text.append("<Cell").append(entry.sID).append(" V=\"2\"/><").append(entry.sID).append(" V=\"3\"/>");
    text += "</Save>";
    for (auto _ : state) {
        if (!reg.save->LoadXmlText(text, "wide.xml", error)) state.SkipWithError(error.c_str());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SaveGameXmlUnknownRecords)->Apply(Sizes);

// One registered record whose element holds n attributes.
void BM_SaveGameXmlWideRecord(benchmark::State& state) {
    Registry& reg = TheRegistry();
    // A single record, Desk_0, which must match the element name in the text below. It describes
    // only V, so the n attributes k0, k1 and so on are extra ones it does not ask for.
    reg.Fill(1);
    std::string text =
        R"(<?xml version="1.0" encoding="utf-8"?><Save SaveGameVersionNumber="1"><Desk_0 V="3")";
    for (int64_t i = 0; i < state.range(0); ++i) text.append(" ").append(Key(i)).append("=\"1\"");
    text += "/></Save>";
    std::string error;
    for (auto _ : state) {
        if (!reg.save->LoadXmlText(text, "wide.xml", error)) state.SkipWithError(error.c_str());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SaveGameXmlWideRecord)->Apply(Sizes);

// ---- The profile store: a bit array of n bits and a recipe list of n recipes.

ExtendedSave& TheProfile() {
    // Called for its side effect: the application has to exist before an object can be created in
    // it.
    TheRegistry();
    static ExtendedSave* store = engine::GameObject::Create("Profile")->AddComponent<ExtendedSave>();
    return *store;
}

void BM_ProfileBitArray(benchmark::State& state) {
    ExtendedSave& store = TheProfile();
    const ExtendedSave::BitArray bits(static_cast<size_t>(state.range(0)), true);
    std::string text;
    for (auto _ : state) {
        store.SetBitArray("Bits", bits);
        if (store.GetBitArray("Bits", {}).size() != bits.size()) state.SkipWithError("bits lost");
        // Parsed into a separate document, so the store itself is unchanged by the read-back. The
        // loop times all four steps: set, get, write to text and parse.
        pugi::xml_document doc;
        std::string error;
        if (!ExtendedSave::ProfileText(store.Document(), text) ||
            !ExtendedSave::ParseProfileText(text, doc, error))
            state.SkipWithError("the profile did not round-trip");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ProfileBitArray)->Apply(Sizes);

void BM_ProfileRecipeList(benchmark::State& state) {
    ExtendedSave& store = TheProfile();
    ExtendedSave::ItemComboList recipes(static_cast<size_t>(state.range(0)));
    for (auto& r : recipes) r.finalItem = "TimberBrace";
    for (auto _ : state) {
        state.PauseTiming();
        // The store outlives the iteration, so without this reset the next list would be written
        // over the previous one. It is done with the clock stopped, leaving only the list's write
        // and read in the result.
        store.SetBitArray("Recipes", {});  // a fresh element
        state.ResumeTiming();
        store.SetItemComboList("Recipes", &recipes);
        ExtendedSave::ItemComboList read;
        // Compares the number of recipes only, not their contents.
        if (!store.GetItemComboList("Recipes", read) || read.size() != recipes.size())
            state.SkipWithError("recipes lost");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ProfileRecipeList)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();

// Instantiate of a 20-component template (five objects, four components each) and of a live copy.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/core/ObjectFormat.h"
#include "engine/core/Template.h"

namespace {

// Times three costs of one template: instantiating it, copying a live instance, and parsing its
// text. ObjectXml writes the text out of the four component classes, MakeTemplate turns it into a
// template, and two of the timed loops instantiate from that. The described fields mix numbers, a
// string, engine structs, references and a vector, so a copy has several kinds of field to carry
// over. Both instantiating loops collect their roots and hand them to Clear in batches of 1,000
// with the clock stopped.
class BenchStats : public engine::Component {
public:
    int m_Health = 100;
    float m_Speed = 1.0f;
    std::string m_Label;
    engine::Vector2 m_Offset;
    static void DescribeFields(engine::FieldTable<BenchStats>& f) {
        ENGINE_FIELD(f, m_Health);
        ENGINE_FIELD(f, m_Speed);
        ENGINE_FIELD(f, m_Label);
        ENGINE_FIELD(f, m_Offset);
    }
};
// Covers references to an object and to a component. ObjectXml fills both with the root's name, so
// the parts refer to another object of the same tree.
class BenchLink : public engine::Component {
public:
    engine::Ref<engine::GameObject> m_Target;
    engine::Ref<BenchStats> m_Stats;
    static void DescribeFields(engine::FieldTable<BenchLink>& f) {
        ENGINE_FIELD(f, m_Target);
        ENGINE_FIELD(f, m_Stats);
    }
};
class BenchList : public engine::Component {
public:
    std::vector<int> m_Values;
    engine::Color m_Tint = engine::Color::white();
    static void DescribeFields(engine::FieldTable<BenchList>& f) {
        ENGINE_FIELD(f, m_Values);
        ENGINE_FIELD(f, m_Tint);
    }
};
class BenchTicker : public engine::Component {
public:
    int m_Ticks = 0;
    void Update() override { ++m_Ticks; }
    // Awake overwrites the count, so a copy that has woken starts at 1 and not at its source's
    // value; ObjectXml therefore writes no m_Ticks.
    void Awake() override { m_Ticks = 1; }
    static void DescribeFields(engine::FieldTable<BenchTicker>& f) { ENGINE_FIELD(f, m_Ticks); }
};
// The element names in ObjectXml are these class names, so a renamed class has to be renamed there
// too.
ENGINE_REGISTER_COMPONENT(BenchStats)
ENGINE_REGISTER_COMPONENT(BenchLink)
ENGINE_REGISTER_COMPONENT(BenchList)
ENGINE_REGISTER_COMPONENT(BenchTicker)

std::string ObjectXml(const std::string& name, const std::string& root, bool children) {
    std::string s = "<Object name=\"" + name + "\" position=\"1 2 0\">";
    s += "<BenchStats m_Health=\"50\" m_Speed=\"2.5\" m_Label=\"" + name + "\" m_Offset=\"1 1\"/>";
    s += "<BenchLink m_Target=\"" + root + "\" m_Stats=\"" + root + "\"/>";
    s += "<BenchList m_Tint=\"1 0 0 1\"><m_Values><Item value=\"1\"/><Item value=\"2\"/><Item "
         "value=\"3\"/></m_Values></BenchList>";
    s += "<BenchTicker/>";
    if (children) {
        // Parts are written with children false, which ends the recursion one level down: 1 root
        // and 4 parts with 4 components each give the 20 components in the benchmark names.
        for (int i = 0; i < 4; ++i) s += ObjectXml("Part" + std::to_string(i), root, false);
    }
    return s + "</Object>";
}

// A parse failure ends the process, so callers use the result without a check.
std::unique_ptr<engine::Template> MakeTemplate() {
    engine::ObjectTree tree;
    std::string error;
    if (!engine::ObjectFormat::LoadString("<Template>" + ObjectXml("Guard", "Guard", true) + "</Template>",
                                          "bench.xml", tree, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::abort();
    }
    return std::make_unique<engine::Template>(std::move(tree));
}

engine::ApplicationOptions Options() {
    engine::ApplicationOptions o;
    o.fixedFrameTime = 1.0 / 60.0;
    return o;
}

// The pointers dangle once their objects are destroyed, so the list is emptied before the frame
// runs. clear() keeps the capacity, so the next batch needs no allocation for the list.
void Clear(engine::Application& app, std::vector<engine::GameObject*>& roots) {
    for (auto* r : roots) engine::DestroyImmediate(r);
    roots.clear();
    app.Frame(1.0 / 60.0);
}

// One iteration is one Instantiate; the copies are destroyed every 1,000 outside the timing.
void BM_InstantiateTemplate20Components(benchmark::State& state) {
    engine::Application app(Options());
    auto t = MakeTemplate();
    std::vector<engine::GameObject*> roots;
    // Room for a whole batch, so no timed push_back reallocates.
    roots.reserve(1000);
    for (auto _ : state) {
        roots.push_back(engine::Instantiate(t.get()));
        if (roots.size() == 1000) {
            state.PauseTiming();
            Clear(app, roots);
            state.ResumeTiming();
        }
    }
    // A constant, not a count: it has to follow ObjectXml by hand.
    state.counters["components"] = 20;
}
BENCHMARK(BM_InstantiateTemplate20Components)->Unit(benchmark::kMicrosecond);

void BM_InstantiateLiveCopy20Components(benchmark::State& state) {
    engine::Application app(Options());
    auto t = MakeTemplate();
    // Kept out of roots, so Clear never destroys the object that later iterations copy.
    engine::GameObject* original = engine::Instantiate(t.get());
    std::vector<engine::GameObject*> roots;
    roots.reserve(1000);
    for (auto _ : state) {
        roots.push_back(engine::Instantiate(original));
        if (roots.size() == 1000) {
            state.PauseTiming();
            Clear(app, roots);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_InstantiateLiveCopy20Components)->Unit(benchmark::kMicrosecond);

// Reading the template text into an object tree (what Resources::Load does once per template).
void BM_ParseTemplate20Components(benchmark::State& state) {
    std::string text = "<Template>" + ObjectXml("Guard", "Guard", true) + "</Template>";
    // The text is built once outside the loop, while the tree and the error string are built and
    // destroyed inside it and belong to the measured time.
    for (auto _ : state) {
        engine::ObjectTree tree;
        std::string error;
        benchmark::DoNotOptimize(engine::ObjectFormat::LoadString(text, "bench.xml", tree, &error));
    }
}
BENCHMARK(BM_ParseTemplate20Components)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

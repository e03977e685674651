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
#include "framework/SafeRead.h"
#include "framework/SaveGame.h"
#include "framework/Saveable.h"

namespace {

// A person's or desk's worth of data: identity, stats, position, flags and an item container.
class BenchRecord : public engine::Component, public Saveable {
public:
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

    std::string GetSID() override { return "Inmate_" + std::to_string(id); }
    void Register() override { SaveGame::Instance()->Register(this, GetSID()); }

    void Save(const std::string& sID, engine::XmlWriter& w) override {
        static const char* const kStats[6] = {"Str", "Spd", "Int", "Hp", "Fat", "Money"};
        w.WriteStartElement(sID);
        w.WriteStartElement("Character");
        w.WriteAttribute("Name", name);
        w.WriteAttribute("ID", SaveGame::IntToString(id));
        for (int i = 0; i < 6; ++i) w.WriteAttribute(kStats[i], SaveGame::FloatToString(stats[i]));
        w.WriteAttribute("X", SaveGame::FloatToString(position.x));
        w.WriteAttribute("Y", SaveGame::FloatToString(position.y));
        w.WriteAttribute("Z", SaveGame::FloatToString(position.z));
        w.WriteAttribute("Asleep", SaveGame::BoolToString(flags[0]));
        w.WriteAttribute("Bound", SaveGame::BoolToString(flags[1]));
        w.WriteAttribute("KO", SaveGame::BoolToString(flags[2]));
        for (const Item& item : items) {
            w.WriteStartElement("Item");
            w.WriteAttribute("Name", item.name);
            w.WriteAttribute("HP", SaveGame::IntToString(item.hp));
            w.WriteAttribute("LifeTimer", SaveGame::FloatToString(item.life));
            w.WriteAttribute("InventorysID", item.container);
            w.WriteEndElement();
        }
        w.WriteEndElement();
        w.WriteEndElement();
    }
    void Save_BasicJSon(BasicJSon& root) override {
        BasicJSon* n = root.CreateNode(GetSID());
        BasicJSon* c = n->CreateNode("Character");
        c->SetString(name, "Name");
        c->SetInt(id, "ID");
        c->SetFloat(stats[0], "Str");
        c->SetFloat(stats[1], "Spd");
        c->SetFloat(stats[2], "Int");
        c->SetFloat(stats[3], "Hp");
        c->SetFloat(stats[4], "Fat");
        c->SetFloat(stats[5], "Money");
        c->SetVector3(position, "vPos");
        c->SetBool(flags[0], "Asleep");
        c->SetBool(flags[1], "Bound");
        c->SetBool(flags[2], "KO");
        BasicJSon* list = c->CreateArray(BasicJSon::JSon_Node, "Items");
        for (const Item& item : items) {
            BasicJSon* e = list->AddObjectOfType("Item", BasicJSon::JSon_Node);
            e->SetString(item.name, "Name");
            e->SetInt(item.hp, "HP");
            e->SetFloat(item.life, "LifeTimer");
            e->SetString(item.container, "InventorysID");
        }
    }
    void Load(const std::string& sID, engine::XmlReader& r) override {
        if (!SaveGame::IsStartingElement(r, sID)) return;
        SafeRead guard(r);
        items.clear();
        while (guard.Read(r)) {
            if (SaveGame::IsEndElement(r, sID) && r.NodeType() == engine::XmlNodeType::EndElement) break;
            if (SaveGame::IsStartingElement(r, "Character")) {
                const char* n = r.GetAttribute(0);
                name = n ? n : "";
                id = SaveGame::StringToInt(r.GetAttribute(1), 0);
                for (int i = 0; i < 6; ++i) stats[i] = SaveGame::StringToFloat(r.GetAttribute(2 + i), 0);
                position = {SaveGame::StringToFloat(r.GetAttribute("X"), 0),
                            SaveGame::StringToFloat(r.GetAttribute("Y"), 0),
                            SaveGame::StringToFloat(r.GetAttribute("Z"), 0)};
                flags[0] = SaveGame::StringToBool(r.GetAttribute("Asleep"), false);
                flags[1] = SaveGame::StringToBool(r.GetAttribute("Bound"), false);
                flags[2] = SaveGame::StringToBool(r.GetAttribute("KO"), false);
            } else if (SaveGame::IsStartingElement(r, "Item")) {
                const char* n = r.GetAttribute(0);
                const char* c = r.GetAttribute("InventorysID");
                items.push_back({n ? n : "", SaveGame::StringToInt(r.GetAttribute("HP"), 0),
                                 SaveGame::StringToFloat(r.GetAttribute("LifeTimer"), 0), c ? c : ""});
            }
        }
    }
    void Load_BasicJSon(BasicJSon& root) override {
        const BasicJSon* c = root.GetObject(GetSID() + ".Character");
        if (!c) return;
        name = c->GetString("Name", "");
        id = c->GetInt("ID", 0);
        const char* const kStats[6] = {"Str", "Spd", "Int", "Hp", "Fat", "Money"};
        for (int i = 0; i < 6; ++i) stats[i] = c->GetFloat(kStats[i], 0);
        position = c->GetVector3("vPos");
        flags[0] = c->GetBool("Asleep", false);
        flags[1] = c->GetBool("Bound", false);
        flags[2] = c->GetBool("KO", false);
        items.clear();
        if (const BasicJSon::ObjectList* list = c->GetArrayElements("Items")) {
            for (const auto& e : *list) {
                items.push_back({e->GetString("Name", ""), e->GetInt("HP", -1), e->GetFloat("LifeTimer", -1),
                                 e->GetString("InventorysID", "")});
            }
        }
    }
};

// A level with the registry and 200 records of 8 items each.
struct Prison {
    Prison() {
        engine::Log::SetStderrEnabled(false);
        engine::ApplicationOptions options;
        options.fixedFrameTime = 1.0 / 60.0;
        app = std::make_unique<engine::Application>(options);
        save = engine::GameObject::Create("SaveGame")->AddComponent<SaveGame>();
        for (int r = 0; r < 200; ++r) {
            auto* rec = engine::GameObject::Create("Record")->AddComponent<BenchRecord>();
            rec->id = r * 7919 % 1000;
            rec->name = "Inmate number " + std::to_string(rec->id);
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
    }
    ~Prison() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::unique_ptr<engine::Application> app;
    SaveGame* save = nullptr;
    std::string folder;
};

Prison& ThePrison() {
    static Prison p;
    return p;
}

void BM_SaveTypedText(benchmark::State& state) {
    Prison& p = ThePrison();
    const std::string path = p.folder + "/BenchSave.bjsn";
    std::string text;
    std::string error;
    for (auto _ : state) {
        p.save->WriteBasicJSonText(text, error);
        const std::vector<uint8_t> bytes = SaveGame::ScrambleSaveText(text);
        if (state.range(0)) engine::Files::WriteBytes(path, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_SaveTypedText)->Arg(0)->Arg(1)->ArgName("file")->Unit(benchmark::kMillisecond);

void BM_LoadTypedText(benchmark::State& state) {
    Prison& p = ThePrison();
    std::string text;
    std::string error;
    p.save->WriteBasicJSonText(text, error);
    const std::vector<uint8_t> bytes = SaveGame::ScrambleSaveText(text);
    for (auto _ : state) {
        if (!p.save->LoadBasicJSonText(SaveGame::UnscrambleSaveBytes(bytes), error))
            state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_LoadTypedText)->Unit(benchmark::kMillisecond);

void BM_SaveXml(benchmark::State& state) {
    Prison& p = ThePrison();
    const std::string path = p.folder + "/BenchSave.xml";
    std::string text;
    std::string error;
    for (auto _ : state) {
        p.save->WriteXmlText(text, error);
        if (state.range(0)) engine::Files::WriteText(path, text);
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_SaveXml)->Arg(0)->Arg(1)->ArgName("file")->Unit(benchmark::kMillisecond);

void BM_LoadXml(benchmark::State& state) {
    Prison& p = ThePrison();
    std::string text;
    std::string error;
    p.save->WriteXmlText(text, error);
    for (auto _ : state) {
        if (!p.save->LoadXmlText(text, "bench.xml", error)) state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_LoadXml)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// A game started from the title and one started by the runner's --map (or --continue) hold the
// same level once loaded: its managers and singletons, the panel stack's message-box templates,
// the UI root's panels, every scene object with its components and their data, and the first save.
//
// Seeds (scripts/seeds test_frontend 'TwoDoors.*'):
//   NewGameFromTheTitleSetsUpWhatMapSetsUp             1-10
//   ContinueFromTheTitleSetsUpWhatContinueSetsUp       1-10
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "LessonPlayed.h"
#include "QuietLog.h"
#include "RunSeed.h"
#include "ScratchFolder.h"
#include "TestApp.h"
#include "ToolRun.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "framework/BasicJSon.h"
#include "framework/SaveGame.h"
#include "frontend/GameRunner.h"
#include "input_ui/BasePanel.h"
#include "input_ui/UIPanelManager.h"

namespace {

std::string ClassOf(const engine::Component* c) {
    if (!c->GetClassName().empty()) return c->GetClassName();
    if (const auto* entry = engine::ComponentRegistry::FindByType(typeid(*c))) return entry->name;
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(*c).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : typeid(*c).name();
}

// "name=value" for every value and resource field of the component (lists comma-joined).
std::string FieldsOf(const engine::Component* c) {
    const auto* entry = engine::ComponentRegistry::FindByType(typeid(*c));
    if (!entry) return {};
    std::string out;
    for (const auto& field : entry->Fields().All()) {
        if (field->Kind() != engine::FieldKind::Value && field->Kind() != engine::FieldKind::Resource)
            continue;
        std::string value;
        if (field->IsList()) {
            const size_t n = field->ListSize(c);
            for (size_t i = 0; i < n; ++i) value += (i ? "," : "") + field->Format(c, i);
        } else {
            value = field->Format(c);
        }
        out += " " + field->Name() + "=" + value;
    }
    return out;
}

void Describe(const engine::GameObject* go, const std::string& parent, std::vector<std::string>& lines) {
    const std::string path = parent + "/" + go->GetName();
    std::string line = path + (go->ActiveSelf() ? "" : " (inactive)");
    lines.push_back(line);
    for (const engine::Component* c : go->GetComponentList()) {
        if (c == go->GetTransform()) continue;
        lines.push_back(path + " : " + ClassOf(c) + (c->IsEnabled() ? "" : " (disabled)") + FieldsOf(c));
    }
    for (const engine::Transform* child : go->GetTransform()->GetChildren())
        Describe(child->GetGameObject(), path, lines);
}

// Every loaded scene's objects, the panel stack's templates and the UI root's panels, one fact a line.
std::vector<std::string> DescribeLevel() {
    std::vector<std::string> lines;
    engine::Application& app = engine::Application::Current();
    for (const auto& scene : app.GetScenes()) {
        for (const engine::GameObject* root : scene->GetRootGameObjects())
            Describe(root, scene->GetName(), lines);
    }
    if (UIPanelManager* panels = UIPanelManager::Instance()) {
        auto path = [](const engine::Template* t) {
            return t ? t->GetResourcePath() : std::string("(none)");
        };
        lines.push_back("panel stack templates: " + path(panels->m_MessageBoxTemplate) + " " +
                        path(panels->m_MessageBoxTitledTemplate) + " " +
                        path(panels->m_MessageBoxSmallTemplate) + " " + path(panels->m_MessageBoxTitleScene));
    }
    if (engine::GameObject* ui = engine::GameObject::Find("UI Root")) {
        std::vector<BasePanel*> found;
        ui->GetComponentsInChildren(found, true);
        for (BasePanel* p : found)
            lines.push_back("UI Root panel: " + p->GetGameObject()->GetName() + " " + ClassOf(p));
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The save file's records, one leaf a line ("Guard_Guard01.Character.NAME = ...").
void Flatten(const BasicJSon& o, std::vector<std::string>& lines) {
    if (o.IsNode() || o.IsArray()) {
        const BasicJSon::ObjectList* children = o.IsNode() ? o.GetNodesChildren("") : o.GetArrayElements("");
        if (children->empty()) lines.push_back(o.GetPathAndName() + " (empty)");
        for (const auto& child : *children) Flatten(*child, lines);
        return;
    }
    lines.push_back(o.GetPathAndName() + " = " + o.OutputText(true));
}

std::vector<std::string> ReadSave(const std::string& dataDir) {
    std::vector<std::string> lines;
    const std::string text = test::ReadFile(dataDir + "/VulmoSave.bjsn");
    if (text.empty()) return {"(no save)"};
    std::unique_ptr<BasicJSon> tree = BasicJSon::CreateFromText(
        SaveGame::UnscrambleSaveBytes(std::vector<uint8_t>(text.begin(), text.end())));
    if (!tree) return {"(not a save: " + BasicJSon::GetErrorString() + ")"};
    Flatten(*tree, lines);
    std::sort(lines.begin(), lines.end());
    return lines;
}

// What the front end hands over to the level on purpose, and what differs between the two ways
// of starting for no fault of the level: a line matching one of these has the matched part
// replaced by the entry's name before the doors are compared.
struct OnPurpose {
    const char* name;
    const char* hint;  // a line without it is not searched
    const char* pattern;
};
constexpr OnPurpose kHandedOver[] = {
    // The customisation screen: the player's name and look, the guards' and inmates' names and
    // looks (the --map game keeps the map's own).
    {"<name>", "characterName=", "characterName=[^=]*(?= role=)"},
    {"<look>", "animationPath=", "animationPath=\\S*"},
    {"<look>", "avatar_", "m_Controller=Prefabs/Characters/AnimatorControllers/avatar_\\d+_anims"},
    {"<name>", ".NAME", "\\.Character\\.NAME = .*"},
    {"<look>", ".AVATAR", "\\.Character\\.AVATAR = .*"},
    // Opinions drift a little every physics step; the doors' frames fall differently on the
    // steps, so they are compared apart, within kOpinionDrift.
    {"<opinion>", "m_Opinion=", "m_Opinion=\\S*"},
    {"<opinion>", ".Opinion", "\\.Opinion = .*"},
};
// Objects only one door makes, each with the reason.
constexpr OnPurpose kOneDoorOnly[] = {
    // The runner's camera for --map (it pans the view until a player exists).
    {"runner", "MapViewCamera", "^DontDestroyOnLoad/MapViewCamera( |$)"},
    // The level scene's copies of the panel stack and the controller mapping, idle when the
    // title scene's came first.
    {"idle copy", "GameScene/PanelStack", "^GameScene/PanelStack( |$|/)"},
    {"idle copy", "GameScene/ControllerMapping", "^GameScene/ControllerMapping$"},
    // The title's new game shows its intro lines and makes its first save (the save indicator
    // shows); a --map start has the plain intro.
    {"intro", "GameScene/UI Root/Intro/", "^GameScene/UI Root/Intro/(FadeIn|Line)( |$)"},
    {"intro", "Indicators/Save", "^GameScene/UI Root/HudStrip/Indicators/Save( |$)"},
};

std::vector<std::regex> Compiled(std::span<const OnPurpose> entries) {
    std::vector<std::regex> out;
    for (const OnPurpose& e : entries) out.emplace_back(e.pattern, std::regex::optimize);
    return out;
}

// The opinions of each normalised line (one line may stand for several people), in order.
using Opinions = std::map<std::string, std::vector<double>>;

// How far one person's opinion may drift apart between the doors.
constexpr double kOpinionDrift = 0.15;

std::vector<std::string> Normalised(const std::vector<std::string>& lines, Opinions* opinions = nullptr) {
    static const std::vector<std::regex> oneDoor = Compiled(kOneDoorOnly), handedOver = Compiled(kHandedOver);
    std::vector<std::string> out;
    for (std::string line : lines) {
        bool hasOpinion = false;
        double opinion = 0.0;
        bool skip = false;
        for (size_t i = 0; i < oneDoor.size(); ++i)
            skip = skip || (line.find(kOneDoorOnly[i].hint) != std::string::npos &&
                            std::regex_search(line, oneDoor[i]));
        if (skip) continue;
        for (size_t i = 0; i < handedOver.size(); ++i) {
            const OnPurpose& entry = kHandedOver[i];
            std::smatch m;
            if (line.find(entry.hint) == std::string::npos || !std::regex_search(line, m, handedOver[i]))
                continue;
            const std::string kept = entry.name;
            if (kept == "<opinion>") {
                const std::string found = m.str();
                opinion = std::strtod(
                    found.substr(found.find_first_of("=") + (found[0] == '.' ? 2 : 1)).c_str(), nullptr);
                hasOpinion = true;
            }
            line = m.prefix().str() + kept + m.suffix().str();
        }
        if (hasOpinion && opinions) (*opinions)[line].push_back(opinion);
        out.push_back(line);
    }
    std::sort(out.begin(), out.end());
    if (opinions)
        for (auto& [line, values] : *opinions) std::sort(values.begin(), values.end());
    return out;
}

// The lines whose opinions differ by more than kOpinionDrift, with both sides' values.
std::string OpinionDifference(const Opinions& a, const Opinions& b) {
    std::string out;
    for (const auto& [line, values] : a) {
        const auto other = b.find(line);
        if (other == b.end() || other->second.size() != values.size()) continue;  // the lines differ
        for (size_t i = 0; i < values.size(); ++i)
            if (std::abs(values[i] - other->second[i]) > kOpinionDrift)
                out +=
                    line + ": " + std::to_string(values[i]) + " / " + std::to_string(other->second[i]) + "\n";
    }
    return out;
}

// The lines only one side has, marked "-" (first) and "+" (second); "" when equal.
std::string Difference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::vector<std::string> onlyA, onlyB;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(onlyA));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(onlyB));
    std::string out;
    for (const auto& l : onlyA) out += "- " + l + "\n";
    for (const auto& l : onlyB) out += "+ " + l + "\n";
    return out;
}

struct Door {
    std::vector<std::string> level;
    std::vector<std::string> save;
    std::string out;
};

// The random stream as the "Loading" scene starts: recorded by the first door, given to the
// second, so the level draws the same numbers whatever the menus drew before.
struct LoadingRandom {
    bool set = false;
    engine::RandomGenerator::State state{};
};

// One run, saving as soon as the level has loaded; the level as it was then and that save.
Door RunDoor(std::vector<std::string> args, const std::string& dataDir, LoadingRandom& random) {
    Door door;
    RunWatch watch;
    watch.levelLoaded = [&door] { door.level = DescribeLevel(); };
    watch.sceneLoaded = [&random](const std::string& scene) {
        if (scene != "Loading") return;
        if (random.set) {
            engine::Random::Shared().SetState(random.state);
        } else {
            random.state = engine::Random::Shared().GetState();
            random.set = true;
        }
    };
    for (const char* a : {"--headless", "--save-at", "0", "--seed"}) args.emplace_back(a);
    args.push_back(test::RunSeed("1"));
    args.push_back("--data-dir");
    args.push_back(dataDir);
    testing::internal::CaptureStdout();
    const int rc = RunGame(args, watch);
    const std::string& out = door.out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(rc, 0) << out;
    EXPECT_NE(out.find(" loading finished"), std::string::npos) << out;
    // The title's new game also makes its intro's first save in that frame.
    EXPECT_TRUE(out.find(" saved=1") != std::string::npos || out.find(" saved=2") != std::string::npos)
        << out;
    door.save = ReadSave(dataDir);
    return door;
}

void ExpectSameLevel(const Door& front, const Door& side) {
    ASSERT_FALSE(front.level.empty()) << "the game from the title never finished loading a level";
    ASSERT_FALSE(side.level.empty()) << "the game from --map never finished loading a level";
    Opinions sideLevel, frontLevel, sideSave, frontSave;
    EXPECT_EQ(Difference(Normalised(side.level, &sideLevel), Normalised(front.level, &frontLevel)), "")
        << "the level as --map (-) and as the title (+) set it up";
    EXPECT_EQ(OpinionDifference(sideLevel, frontLevel), "") << "opinions of --map / of the title";
    EXPECT_EQ(Difference(Normalised(side.save, &sideSave), Normalised(front.save, &frontSave)), "")
        << "the first save of --map (-) and of the title (+)";
    EXPECT_EQ(OpinionDifference(sideSave, frontSave), "") << "saved opinions of --map / of the title";
}

TEST(TwoDoors, NewGameFromTheTitleSetsUpWhatMapSetsUp) {
    test::QuietLog quiet;
    test::ScratchFolder title, map;
    // A profile that has played the lesson: New game asks, and the run answers No.
    test::WriteLessonPlayedProfile(title.Path());
    LoadingRandom random;
    const Door front =
        RunDoor({"cellbreak", "--frames", "6000", "--input", test::FixturePath("runs/new_game_asked.input")},
                title.Path(), random);
    const Door side = RunDoor({"cellbreak", "--frames", "300", "--map", "Vulmo"}, map.Path(), random);
    EXPECT_NE(front.out.find(" player_name=\"Ada_Byrne\""), std::string::npos) << front.out;
    ExpectSameLevel(front, side);
}

TEST(TwoDoors, ContinueFromTheTitleSetsUpWhatContinueSetsUp) {
    test::QuietLog quiet;
    test::ScratchFolder title, map;
    for (const auto* folder : {&title, &map})
        std::filesystem::copy_file(test::FixturePath("saves/continue_vulmo/VulmoSave.bjsn"),
                                   std::filesystem::path(folder->Path()) / "VulmoSave.bjsn");
    LoadingRandom random;
    const Door front = RunDoor({"cellbreak", "--frames", "1300", "--input",
                                test::FixturePath("saves/continue_vulmo/continue.input")},
                               title.Path(), random);
    const Door side =
        RunDoor({"cellbreak", "--frames", "300", "--map", "Vulmo", "--continue"}, map.Path(), random);
    for (const Door* door : {&front, &side})
        EXPECT_NE(door->out.find(" loaded=1"), std::string::npos) << door->out;
    ExpectSameLevel(front, side);
}

}  // namespace

// Label components of localised text: key-bound labels and their re-labelling on a language
// change, per-map and per-scheme keys, random variants, caller-set labels, device language and
// per-language appearance.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>

#include "ScratchFolder.h"
#include "TestApp.h"
#include "engine/core/DataRoots.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Random.h"
#include "engine/os/DeviceInfo.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "framework/GetRandomText.h"
#include "framework/Localization.h"
#include "framework/SetLanguage.h"
#include "framework/SetTextAppearanceByLanguage.h"
#include "framework/SetTextByMap.h"
#include "framework/UILocalize.h"
#include "framework/UpdateLabelText.h"
#include "frontend/GameCustomisationData.h"
#include "world/MapsConfiguration.h"

namespace {
using engine::GameObject;
using engine::UILabel;

// The table all tests read. The greetings are quoted because they contain commas. Empty cells
// stand for missing translations. Tip1 and Tip2 are variants of one prefix, and the rows with a 0
// belong to map id "0", some with a form for touch or controller. Text.Plain0 has no such form on
// purpose: a fallback case depends on it.
const char* const kTable =
    "KEY,English,French,Korean,Russian\n"
    "Text.Hello,Hello,Bonjour,안녕하세요,Привет\n"
    "Text.Greeting,\"Hello, $name!\",\"Bonjour, $name !\",,\n"
    "Text.Tip1,First tip for $NAME$,,,\n"
    "Text.Tip2,Second tip for $NAME$,,,\n"
    "Text.Hint0,Hint on map zero,Astuce carte zéro,,\n"
    "Text.Hint0.Touch,Tap on map zero,,,\n"
    "Text.Hint0.Controller,Press on map zero,,,\n"
    "Text.TouchHint0.Touch,Own touch key,,,\n"
    "Text.Plain0,Plain on map zero,,,\n"
    "Text.Confirm,Are you sure?,Vous êtes sûr ?,,\n";

// Fixture that gives each test its own preferences, its own table and a fresh application with one
// UI root. Label and Localized build the objects; Text reads what is shown.
class Labels : public ::testing::Test {
protected:
    void SetUp() override {
        // Preferences and data root point into the scratch folder before anything is loaded, so a
        // language switch in a test is not written to the usual preference file.
        engine::PreferenceStore::SetFilePath(m_Dir / "prefs.xml");
        engine::DataRoots::SetSourceRoot(m_Dir / "data");
        const std::string path = m_Dir / "data/Resources/UI/LocalizationNew.csv";
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(engine::Files::WriteText(path, kTable));
        // Localization keeps its state between tests. It is reset once the new table is on disk
        // and before the application starts.
        Localization::Reset();
        m_App = std::make_unique<test::TestApp>();
        m_Root = engine::UIRoot::Create("UI Root", 720);
    }
    void TearDown() override {
        // The application goes first, while the state its components use is still in place. The
        // rest is process-wide and would otherwise carry over into the next test.
        m_App.reset();
        Localization::Reset();
        SetTextByMap::s_IsTouchSchemeActive = nullptr;
        SetTextByMap::s_IsControllerFocusedAndNotTV = nullptr;
        GameCustomisationData::SetPlayerName(GameCustomisationData::kDefaultPlayerName);
        engine::DeviceInfo::SetSystemLanguage("");
        engine::DataRoots::SetSourceRoot("");
        engine::PreferenceStore::SetFilePath("");
    }
    // A label under the root (or parent), started by the next frame.
    UILabel* Label(const char* name, const std::string& text = {}, engine::Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent ? parent : m_Root->GetTransform());
        auto* label = go->AddComponent<UILabel>();
        label->SetText(text);
        return label;
    }
    // The key is set after the component is added, which is early enough: it is not used before
    // the next frame starts the component.
    UILocalize* Localized(const char* name, const std::string& key, const std::string& text = {},
                          engine::Transform* parent = nullptr) {
        UILabel* label = Label(name, text, parent);
        auto* loc = label->GetGameObject()->AddComponent<UILocalize>();
        loc->key = key;
        return loc;
    }
    // Takes any component and reads the label beside it, so the object must have a UILabel.
    static std::string Text(engine::Component* c) {
        return c->GetGameObject()->GetComponent<UILabel>()->GetText();
    }

    // Declared before the application and therefore destroyed after it.
    test::ScratchFolder m_Dir;
    // A pointer, because the application may only be created once SetUp has prepared the paths and
    // the table.
    std::unique_ptr<test::TestApp> m_App;
    engine::UIRoot* m_Root = nullptr;
};

TEST_F(Labels, ALanguageSwitchRelabelsEveryLabelThroughOnLocalize) {
    engine::UIRoot* second = engine::UIRoot::Create("Second Root", 720);
    UILocalize* a = Localized("A", "Text.Hello");
    UILocalize* b = Localized("B", "Text.Hello", {}, second->GetTransform());
    UILocalize* hidden = Localized("Hidden", "Text.Hello");
    GameObject* byMapObject = Label("ByMap")->GetGameObject();
    // The batch holds back waking until the key is set. SetTextByMap needs this, unlike
    // UILocalize.
    m_App->App().BeginBatch();
    auto* byMap = byMapObject->AddComponent<SetTextByMap>();
    byMap->m_textKey = "Text.Hello";
    m_App->App().EndBatch();
    m_App->Frames(1);
    // Switched off only after it has shown "Hello", so the old text is there to be seen after the
    // language changes.
    hidden->GetGameObject()->SetActive(false);
    EXPECT_EQ(Text(a), "Hello");
    EXPECT_EQ(Text(b), "Hello");
    EXPECT_EQ(Text(byMap), "Hello");

    // No frame is run after this: the labels must have changed by the time the call returns.
    Localization::language("French");
    EXPECT_EQ(Text(a), "Bonjour");
    EXPECT_EQ(Text(b), "Bonjour") << "every root is told";
    EXPECT_EQ(Text(byMap), "Bonjour");
    EXPECT_EQ(Text(hidden), "Hello") << "inactive objects are not told";
    hidden->GetGameObject()->SetActive(true);
    EXPECT_EQ(Text(hidden), "Bonjour") << "and catch up when enabled";

    // A label that was changed meanwhile is left alone when the same language is written again.
    a->GetGameObject()->GetComponent<UILabel>()->SetText("changed");
    Localization::language("French");
    EXPECT_EQ(Text(a), "changed");
    // A real change of language does overwrite the text set by hand.
    Localization::language("English");
    EXPECT_EQ(Text(a), "Hello");
}

TEST_F(Labels, UILocalizeUsesTheLabelTextAsKeyAndAppliesReplacements) {
    // With an empty key the label's own text serves as the key, and the component stores it at
    // start.
    UILocalize* fromText = Localized("FromText", "", "Text.Hello");
    UILocalize* greeting = Localized("Greeting", "Text.Greeting");
    greeting->SetStringReplacement("$name", "Elwin");
    // A key without a row is shown as it is, so a gap in the table can be seen on screen.
    UILocalize* missing = Localized("Missing", "Text.NotThere");
    EXPECT_EQ(Text(greeting), "") << "nothing before start";
    m_App->Frames(1);
    EXPECT_EQ(fromText->key, "Text.Hello");
    EXPECT_EQ(Text(fromText), "Hello");
    EXPECT_EQ(Text(greeting), "Hello, Elwin!");
    EXPECT_EQ(Text(missing), "Text.NotThere");
    // Replaces the earlier value for "$name" but leaves the text alone until Refresh or a language
    // change.
    greeting->SetStringReplacement("$name", "Nico");
    EXPECT_EQ(Text(greeting), "Hello, Elwin!") << "shows at the next localisation";
    greeting->Refresh();
    EXPECT_EQ(Text(greeting), "Hello, Nico!");
    // The replacement is kept by the component and applied to the new language's text as well.
    Localization::language("French");
    EXPECT_EQ(Text(greeting), "Bonjour, Nico !");
}

TEST_F(Labels, UILocalizeRandomVariantAndTextInput) {
    UILocalize* tip = Localized("Tip", "Text.Tip");
    // The key now works as a prefix and picks Text.Tip1 or Text.Tip2. UILocalize leaves $NAME$ in
    // place, since no replacement was set for it.
    tip->bGetRandomValue = true;
    GameObject* field = GameObject::Create("Field", m_Root->GetTransform());
    auto* input = field->AddComponent<engine::UIInput>();
    UILocalize* prompt = Localized("Prompt", "Text.Hello", {}, field->GetTransform());
    // Linked before the first frame, so the prompt finds its input when it starts.
    input->SetLabel(prompt->GetGameObject()->GetComponent<UILabel>());
    m_App->Frames(1);
    EXPECT_TRUE(Text(tip) == "First tip for $NAME$" || Text(tip) == "Second tip for $NAME$") << Text(tip);
    EXPECT_EQ(input->GetDefaultText(), "Hello") << "an input's label gets the default text";
}

TEST_F(Labels, KoreanLabelsSwitchToTheKoreanFontAndBack) {
    UILocalize* a = Localized("A", "Text.Hello");
    UILabel* label = a->GetGameObject()->GetComponent<UILabel>();
    // A font other than the Korean one, set before start: it has to come back once the language is
    // no longer Korean.
    label->SetFont("DejaVuSans-Bold");
    m_App->Frames(1);
    Localization::language("Korean");
    EXPECT_EQ(label->GetText(), "안녕하세요");
    EXPECT_EQ(label->GetFont(), "NanumGothicBold");
    Localization::language("English");
    EXPECT_EQ(label->GetFont(), "DejaVuSans-Bold");
}

// One combination of input scheme and keys. The keys are given without the map id; expectedKey is
// the full name of a row in the table.
struct SchemeCase {
    const char* name;
    bool touch;
    bool controller;
    const char* textKey;
    const char* touchKey;
    const char* controllerKey;
    bool autoAppend;
    const char* expectedKey;
};
void PrintTo(const SchemeCase& c, std::ostream* os) {
    *os << c.name << " -> " << c.expectedKey;
}

class SchemeKeys : public Labels, public ::testing::WithParamInterface<SchemeCase> {};

// Map id "0" is appended; keys ending in that digit name their own rows.
TEST_P(SchemeKeys, SetTextByMapPicksTheKeyForTheSchemeAndMap) {
    const SchemeCase& c = GetParam();
    // The configuration has a single map, whose id "0" is what gets appended.
    auto* maps = GameObject::Create("Maps")->AddComponent<MapsConfiguration>();
    MapData map;
    map.MapName = "Vulmo";
    map.sMapIDString = "0";
    maps->MapsInfo.push_back(map);
    // The flags are copied into the functions, which are static and stay set until TearDown clears
    // them.
    SetTextByMap::s_IsTouchSchemeActive = [t = c.touch] { return t; };
    SetTextByMap::s_IsControllerFocusedAndNotTV = [k = c.controller] { return k; };
    UILabel* label = Label("Hint");
    GameObject* go = label->GetGameObject();
    // Fields are set before the component wakes, as a scene would.
    m_App->App().BeginBatch();
    auto* byMap = go->AddComponent<SetTextByMap>();
    byMap->m_textKey = c.textKey;
    byMap->m_textKeyTouch = c.touchKey;
    byMap->m_textKeyController = c.controllerKey;
    byMap->m_AutoAppendTouch = c.autoAppend;
    m_App->App().EndBatch();
    // The key and the text are checked separately. A missing row would show the key itself, and
    // the last check rules that out.
    EXPECT_EQ(byMap->GetKey(), c.expectedKey);
    EXPECT_EQ(label->GetText(), Localization::Get(c.expectedKey));
    EXPECT_NE(label->GetText(), c.expectedKey) << "every expected key has a row";
}

// Touch turns "Text.Hint" into "Text.Hint0.Touch": map id first, suffix second. Touch is asked
// before the controller, so it wins if both are on. Where no controller row exists the plain key
// with the map id is used, as for "Text.Plain0" and for the unknown "Text.Nope".
INSTANTIATE_TEST_SUITE_P(
    Schemes, SchemeKeys,
    ::testing::Values(
        SchemeCase{"Plain", false, false, "Text.Hint", "", "", true, "Text.Hint0"},
        SchemeCase{"Touch", true, false, "Text.Hint", "", "", true, "Text.Hint0.Touch"},
        SchemeCase{"TouchWinsOverController", true, true, "Text.Hint", "", "", true, "Text.Hint0.Touch"},
        SchemeCase{"OwnTouchKey", true, false, "Text.Hint", "Text.TouchHint", "", true,
                   "Text.TouchHint0.Touch"},
        SchemeCase{"TouchWithoutSuffix", true, false, "Text.Hint", "", "", false, "Text.Hint0"},
        SchemeCase{"Controller", false, true, "Text.Hint", "", "", true, "Text.Hint0.Controller"},
        SchemeCase{"ControllerFormMissing", false, true, "Text.Plain", "", "", true, "Text.Plain0"},
        SchemeCase{"OwnControllerKeyMissing", false, true, "Text.Hint", "Text.None", "Text.Nope", true,
                   "Text.Hint0"}),
    [](const ::testing::TestParamInfo<SchemeCase>& info) { return std::string(info.param.name); });

TEST_F(Labels, GetRandomTextPutsThePlayerNameInAVariant) {
    GameCustomisationData::SetPlayerName("Nico");
    auto* atStart = Label("AtStart")->GetGameObject()->AddComponent<GetRandomText>();
    atStart->tip_prefix = "Text.Tip";
    // The component also has to get through its start on an object without a label.
    GameObject* go = GameObject::Create("NoLabel", m_Root->GetTransform());
    go->AddComponent<GetRandomText>()->tip_prefix = "Text.Tip";
    m_App->Frames(1);
    const std::string shown = Text(atStart);
    EXPECT_TRUE(shown == "First tip for Nico" || shown == "Second tip for Nico") << shown;

    // With When::Enable a variant is chosen each time the object is switched on, so no frame is
    // needed in the loop.
    auto* onEnable = Label("OnEnable")->GetGameObject()->AddComponent<GetRandomText>();
    onEnable->tip_prefix = "Text.Tip";
    onEnable->m_When = GetRandomText::When::Enable;
    std::set<std::string> seen;
    // If both variants are equally likely, the chance that thirty draws miss one of them is about
    // two in a billion.
    for (int i = 0; i < 30; ++i) {
        onEnable->GetGameObject()->SetActive(false);
        onEnable->GetGameObject()->SetActive(true);
        seen.insert(Text(onEnable));
    }
    EXPECT_EQ(seen, (std::set<std::string>{"First tip for Nico", "Second tip for Nico"}));
}

TEST_F(Labels, UpdateLabelTextSetsTextAsGivenOrByKey) {
    GameObject* box = GameObject::Create("Confirm", m_Root->GetTransform());
    auto* update = box->AddComponent<UpdateLabelText>();
    // The label sits on a child of the object that carries the component, which must find it
    // there.
    UILabel* label = Label("Body", "", box->GetTransform());
    // Set up before the frame that starts the components, because the error about the missing
    // label is logged then.
    engine::MemoryLogSink log;
    GameObject* bare = GameObject::Create("Bare", m_Root->GetTransform());
    auto* noLabel = bare->AddComponent<UpdateLabelText>();
    m_App->Frames(1);
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Error,
        "Could not find a label for the object 'Bare' with the UpdateLabelText script attached"));
    // The flag decides whether the string is looked up as a key; with false the same string is
    // shown literally.
    update->SetText("Text.Confirm", true);
    EXPECT_EQ(label->GetText(), "Are you sure?");
    update->SetText("Text.Confirm", false);
    EXPECT_EQ(label->GetText(), "Text.Confirm");
    update->SetKey("Text.Hello");
    EXPECT_EQ(label->GetText(), "Hello");
    noLabel->SetText("Text.Confirm", true);  // nothing to do, no crash
}

TEST_F(Labels, SetLanguageFollowsTheDevice) {
    EXPECT_EQ(SetLanguage::LanguageForCode("fr"), "French");
    EXPECT_EQ(SetLanguage::LanguageForCode("ko"), "Korean");
    // A language code without a match, like an empty one, falls back to English.
    EXPECT_EQ(SetLanguage::LanguageForCode("pt"), "English");
    EXPECT_EQ(SetLanguage::LanguageForCode(""), "English");
    // Capitals on purpose: the device's code must match in any case.
    engine::DeviceInfo::SetSystemLanguage("FR");
    GameObject::Create("Language")->AddComponent<SetLanguage>();
    // The label starts in the same frame as SetLanguage and still has to end up in French.
    UILocalize* a = Localized("A", "Text.Hello");
    m_App->Frames(1);
    EXPECT_EQ(Localization::language(), "French");
    EXPECT_EQ(Text(a), "Bonjour");
}

TEST_F(Labels, AppearanceFollowsTheLanguageAtStart) {
    // The language is chosen before the component is added, since it is read at start.
    Localization::language("Russian");
    UILabel* russian = Label("Russian");
    russian->GetGameObject()->AddComponent<SetTextAppearanceByLanguage>();
    m_App->Frames(1);
    EXPECT_EQ(russian->GetSpacingY(), -5);
    Localization::language("Korean");
    UILabel* korean = Label("Korean");
    // The size before the component has started. The English label must come out with this same
    // size, which shows that English changes nothing.
    const int size = korean->GetFontSize();
    korean->GetGameObject()->AddComponent<SetTextAppearanceByLanguage>();
    m_App->Frames(1);
    EXPECT_EQ(korean->GetFontSize(), 36);
    // Two language changes have passed over neither size nor spacing of a started label: here the
    // switch to Korean leaves the Russian one at -5.
    EXPECT_EQ(russian->GetSpacingY(), -5) << "at start only";
    Localization::language("English");
    UILabel* english = Label("English");
    english->GetGameObject()->AddComponent<SetTextAppearanceByLanguage>();
    m_App->Frames(1);
    EXPECT_EQ(english->GetFontSize(), size);
    EXPECT_EQ(english->GetSpacingY(), 0);
}

}  // namespace

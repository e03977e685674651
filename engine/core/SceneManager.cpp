// Scene loading applied at the end of the frame.
#include "engine/core/SceneManager.h"

#include "engine/core/DataRoots.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectFormat.h"

namespace engine {

// Requests and their effects are kept apart in time. The static calls find the running module
// through s_Current, check the scene name and only record a request: one slot for LoadScene, a
// queue for LoadSceneAsync. AfterFrame consumes them, the slot first and then the front of the
// queue. Both kinds pass through ReadScene, which turns a file into an object tree, and Activate,
// which builds the scene from it and calls the listeners.
ENGINE_BUILTIN_MODULE(SceneManager, 900)

namespace {
SceneManager* s_Current = nullptr;

SceneManager* Require(const char* what) {
    SceneManager* m = SceneManager::Get();
    if (!m) Log::Error(std::string(what) + ": no application with a scene manager is running");
    return m;
}
}  // namespace

SceneManager::SceneManager() {
    s_Current = this;
}

SceneManager::~SceneManager() {
    // A newer module may have registered itself already; only the module still registered clears
    // the pointer.
    if (s_Current == this) s_Current = nullptr;
}

SceneManager* SceneManager::Get() {
    return Application::CurrentOrNull() ? s_Current : nullptr;
}

std::optional<std::string> SceneManager::ScenePath(std::string_view name, bool logErrors) {
    std::string error;
    // The check comes before the path is built, so a refused name never reaches the data roots.
    if (!DataRoots::IsSafeRelativePath(name, &error)) {
        if (logErrors) Log::Error("scene \"" + std::string(name) + "\": " + error);
        return std::nullopt;
    }
    static const std::vector<std::string> kExtension{".xml"};
    auto path = DataRoots::Resolve("Scenes/" + std::string(name), kExtension);
    if (!path && logErrors)
        Log::Error("no scene \"" + std::string(name) + "\" (Scenes/" + std::string(name) + ".xml)");
    return path;
}

bool SceneManager::SceneExists(std::string_view name) {
    return ScenePath(name, false).has_value();
}

std::unique_ptr<ObjectTree> SceneManager::ReadScene(const std::string& name) {
    auto path = ScenePath(name, true);
    if (!path) return nullptr;
    auto tree = std::make_unique<ObjectTree>();
    std::string error;
    if (!ObjectFormat::LoadFile(*path, *tree, &error)) {
        Log::Error("scene \"" + name + "\" not loaded: " + error);
        return nullptr;
    }
    // LoadFile accepts both kinds of root element, so the kind has to be checked here.
    if (tree->isTemplate) {
        Log::Error("scene \"" + name + "\" not loaded: " + *path + " is a <Template>, not a <Scene>");
        return nullptr;
    }
    return tree;
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    SceneManager* m = Require("LoadScene");
    if (!m || !ScenePath(name, true)) return;
    // A refused name has returned by now, so it leaves an earlier request of the same frame in
    // place.
    m->m_Pending = Request{std::string(name), mode};
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    SceneManager* m = Require("LoadSceneAsync");
    if (!m) {
        // With no module, no AfterFrame would ever complete this operation; completing it here
        // keeps a waiting caller from hanging.
        op->Complete();
        return op;
    }
    AsyncLoad load;
    load.request = Request{std::string(name), mode};
    load.operation = op;
    // An unknown scene is logged now and its operation completes at the end of the frame.
    load.failed = !ScenePath(name, true);
    m->m_Async.push_back(std::move(load));
    return op;
}

Scene* SceneManager::GetActiveScene() {
    Application* app = Application::CurrentOrNull();
    return app ? app->GetActiveScene() : nullptr;
}

std::string SceneManager::GetActiveSceneName() {
    Scene* s = GetActiveScene();
    return s ? s->GetName() : std::string();
}

int SceneManager::AddSceneLoadedListener(SceneLoaded listener) {
    SceneManager* m = Require("AddSceneLoadedListener");
    if (!m) return 0;
    // Ids count up from 1, so the 0 returned without a module matches no listener.
    int id = m->m_NextListener++;
    m->m_Listeners.emplace_back(id, std::move(listener));
    return id;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    if (SceneManager* m = Get()) std::erase_if(m->m_Listeners, [id](auto& p) { return p.first == id; });
}

void SceneManager::Activate(const Request& request, const ObjectTree& tree) {
    Application& app = Application::Current();
    Scene* scene = app.CreateScene(request.name);
    Scene* previous = app.GetActiveScene();
    // Awake runs when the outer batch ends, with the right scene active.
    app.BeginBatch();
    // For an additive load the new scene is active only while its objects are made; the previous
    // one is put back before EndBatch, so Awake sees it as the active scene.
    app.SetActiveScene(scene);
    if (request.mode == LoadSceneMode::Single) {
        Scene* kept = app.GetDontDestroyOnLoadScene();
        // Collected first, so that no scene is unloaded while the application's scene list is
        // being walked.
        std::vector<Scene*> old;
        for (const auto& s : app.GetScenes()) {
            if (s.get() != scene && s.get() != kept) old.push_back(s.get());
        }
        for (Scene* s : old) app.UnloadScene(s);
        app.ResetLevelTime();
    }
    InstantiateTree(tree, {}, false);
    if (request.mode == LoadSceneMode::Additive) app.SetActiveScene(previous);
    app.EndBatch();
    // A copy, because a listener may add or remove listeners. One added during the calls first
    // hears of the next load; one removed is still called this time.
    auto listeners = m_Listeners;
    for (auto& [id, listener] : listeners) listener(scene, request.mode);
}

void SceneManager::AfterFrame() {
    if (m_Pending) {
        Request request = std::move(*m_Pending);
        // Emptied before Activate, so a LoadScene made from an Awake or a listener is kept for the
        // next AfterFrame.
        m_Pending.reset();
        if (auto tree = ReadScene(request.name)) Activate(request, *tree);
    }
    if (m_Async.empty()) return;
    const int frame = Application::Current().GetTime().frameCount;
    // Only the front entry advances in a call. With A and B both requested in frame 10, A is read
    // at the end of 10 and activated at the end of 11, B is read in 12 and activated in 13. A
    // front entry whose activation is not allowed holds up those behind it.
    AsyncLoad& head = m_Async.front();
    if (!head.failed && !head.read) {
        head.tree = ReadScene(head.request.name);
        head.read = true;
        head.readFrame = frame;
        head.failed = !head.tree;
        if (!head.failed) head.operation->SetProgress(0.9f);
    }
    if (head.failed) {
        // The entry dies with pop_front, so the operation is taken out first.
        auto op = head.operation;
        m_Async.pop_front();
        op->Complete();
        return;
    }
    if (frame > head.readFrame && head.operation->GetAllowSceneActivation()) {
        // Moved out and popped before Activate, whose callbacks may queue further loads; the
        // operation completes only after the listeners have run.
        AsyncLoad load = std::move(head);
        m_Async.pop_front();
        Activate(load.request, *load.tree);
        load.operation->Complete();
    }
}

}  // namespace engine

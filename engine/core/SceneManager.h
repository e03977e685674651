// Loading named scenes from Scenes/<Name>.xml: single or additive, at once or asynchronously.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/ObjectTree.h"

namespace engine {

enum class LoadSceneMode { Single = 0, Additive = 1 };

// A built-in module working in the AfterFrame slot, i.e. after the frame's deferred destroys.
//
// LoadScene does not load at once: the request is applied at the end of the frame in which it was
// made (after LateUpdate, rendering, end-of-frame routines and deferred destroys). Then, for a
// single load, every loaded scene but the DontDestroyOnLoad one is unloaded (OnDisable and
// OnDestroy of its objects), the new scene becomes active, level time restarts, the scene's
// objects get Awake and OnEnable, and the scene-loaded listeners are called. Start follows before
// the next frame's first Update. An additive load adds the scene without changing the active one.
// Several requests in one frame are coalesced: only the last is applied. An unknown name, an
// unsafe name or a scene file that fails to load is logged and changes nothing.
//
// LoadSceneAsync queues a load: at the end of the frame of the request the file is read (progress
// 0.9); from the end of the next frame on, once activation is allowed, the scene is created as
// above and the operation completes. Asynchronous loads run one after another.
class SceneManager : public Module {
public:
    using SceneLoaded = std::function<void(Scene* scene, LoadSceneMode mode)>;

    SceneManager();
    ~SceneManager() override;

    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // True when some data root holds Scenes/<name>.xml.
    static bool SceneExists(std::string_view name);
    static Scene* GetActiveScene();
    static std::string GetActiveSceneName();
    // Listeners run in the order added, after the scene's objects had Awake and OnEnable.
    static int AddSceneLoadedListener(SceneLoaded listener);
    static void RemoveSceneLoadedListener(int id);

    // The module of the running application; null when there is none.
    static SceneManager* Get();

    void AfterFrame() override;

private:
    struct Request {
        std::string name;
        LoadSceneMode mode;
    };
    struct AsyncLoad {
        Request request;
        std::shared_ptr<AsyncOperation> operation;
        std::unique_ptr<ObjectTree> tree;
        bool read = false;
        int readFrame = 0;
        bool failed = false;
    };
    static std::optional<std::string> ScenePath(std::string_view name, bool logErrors);
    static std::unique_ptr<ObjectTree> ReadScene(const std::string& name);
    void Activate(const Request& request, const ObjectTree& tree);

    std::optional<Request> m_Pending;
    std::deque<AsyncLoad> m_Async;
    std::vector<std::pair<int, SceneLoaded>> m_Listeners;
    int m_NextListener = 1;
};

}  // namespace engine

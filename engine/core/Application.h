// The running engine: object table, scenes, time and the frame loop with its module slots.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

struct ApplicationOptions {
    bool headless = true;
    // Fixed frame time in seconds; when set, real time also advances by it so runs are repeatable.
    std::optional<double> fixedFrameTime;
    uint32_t seed = 0;
    std::string dataDir;
    // Frame cap for windowed runs without vsync; 0 = none.
    int targetFrameRate = 60;
};

// Why a watched component stopped running (see Component::m_WatchBits).
enum class StopReason { Deactivated, Disabled, Destroyed };

// An engine subsystem filling slots of the frame loop. Slots run in module registration order.
//   poll input -> fixed steps (FixedUpdate, PhysicsStep, FixedRoutines) -> UIStep -> PathCallbacks
//   -> Update -> Routines -> LateUpdate -> Render -> EndOfFrame -> deferred destroys -> AfterFrame
class Module {
public:
    virtual ~Module() = default;
    virtual void PollInput() {}
    virtual void PhysicsStep(float /*fixedDeltaTime*/) {}
    virtual void FixedRoutines() {}
    virtual void UIStep() {}
    virtual void PathCallbacks() {}
    virtual void Routines() {}
    virtual void Render() {}
    virtual void EndOfFrame() {}
    // After deferred destroys: scene changes happen here.
    virtual void AfterFrame() {}
    // For components whose m_WatchBits are set.
    virtual void ComponentStopped(Component* /*c*/, StopReason /*why*/) {}
    // An object is about to be destroyed (its components already had OnDestroy).
    virtual void ObjectDestroyed(GameObject* /*go*/) {}
    // An object's physics layer changed.
    virtual void LayerChanged(GameObject* /*go*/) {}
};

// Engine modules that every Application starts with, created in ascending order in its
// constructor (so slot order is the order below). Register with ENGINE_BUILTIN_MODULE in the
// module's .cpp. Orders in use: event pump 50, input 100, physics 200, UI 300, path-finding 400,
// routines 500, animation 550, render 600, audio 700, scenes 900.
using ModuleFactory = std::unique_ptr<Module> (*)();
bool RegisterBuiltinModule(int order, const char* name, ModuleFactory factory);

// Components with one hook, in creation order; adds and removes are cheap and applied
// before the next pass, so a pass never sees a component added during it. Each component
// keeps its place in the list in m_PhaseIndex[slot] (see Component for the encoding); a
// removal leaves a null hole that Prepare closes.
class PhaseList {
public:
    explicit PhaseList(int slot) : m_Slot(slot) {}
    void Add(Component* c);
    void Remove(Component* c);
    void Prepare();
    size_t Size() const { return m_Items.size(); }
    Component* At(size_t i) const { return m_Items[i]; }
    void Clear();

private:
    int m_Slot;
    std::vector<Component*> m_Items;
    std::vector<Component*> m_Pending;
    size_t m_Holes = 0;
};

class Application {
public:
    explicit Application(ApplicationOptions options = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application& Current();
    static Application* CurrentOrNull();

    const ApplicationOptions& GetOptions() const { return m_Options; }

    template <class T, class... Args>
    T* AddModule(Args&&... args) {
        auto m = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = m.get();
        m_Modules.push_back(std::move(m));
        return raw;
    }
    size_t GetModuleCount() const { return m_Modules.size(); }
    template <class T>
    T* GetModule() const {
        for (auto& m : m_Modules) {
            if (auto* t = dynamic_cast<T*>(m.get())) return t;
        }
        return nullptr;
    }

    // One frame of the given unscaled length.
    void Frame(double unscaledDeltaTime);
    // Frames until Quit or maxFrames (negative: no limit); returns the frames run.
    int Run(int maxFrames = -1);
    void Quit() { m_QuitRequested = true; }
    bool IsQuitRequested() const { return m_QuitRequested; }
    uint64_t GetFixedStepCount() const { return m_FixedSteps; }

    TimeState& GetTime() { return m_Time; }
    const TimeState& GetTime() const { return m_Time; }
    // Restarts TimeSinceLevelLoad (a single scene load does this).
    void ResetLevelTime() { m_Time.levelLoadTime = m_Time.scaledTime; }

    // Scenes.
    Scene* GetActiveScene() const { return m_ActiveScene; }
    void SetActiveScene(Scene* scene);
    Scene* CreateScene(const std::string& name);
    Scene* FindScene(const std::string& name) const;
    // Destroys every object of the scene now and forgets the scene. The active scene
    // falls back to another loaded one.
    void UnloadScene(Scene* scene);
    const std::vector<std::unique_ptr<Scene>>& GetScenes() const { return m_Scenes; }
    Scene* GetDontDestroyOnLoadScene();
    // Moves the object's root into the scene that survives scene loads.
    void DontDestroyOnLoad(GameObject* go);

    // Objects created inside a batch get Awake and OnEnable at EndBatch, in creation order,
    // once all their fields are set (scene loads and instantiation use this).
    void BeginBatch() { ++m_BatchDepth; }
    void EndBatch();

    size_t GetObjectCount() const { return m_Objects.size(); }
    // Scene-wide searches so far (by component type, by name, by tag): a debug counter that tests
    // read to keep such searches out of the per-frame paths.
    uint64_t GetSceneSearchCount() const { return m_SceneSearches; }
    void CountSceneSearch() { ++m_SceneSearches; }

    // Internal: used by GameObject, Component and Destroy.
    GameObject* NewGameObject(std::string_view name, Transform* parent);
    void RefreshComponent(Component* c);
    void NotifyStopped(Component* c, StopReason why) { Stop(c, why); }
    void NotifyLayerChanged(GameObject* go) {
        for (auto& m : m_Modules) m->LayerChanged(go);
    }
    void RequestDestroy(Object* obj, float delay);
    void DestroyNow(Object* obj);

private:
    void DrainStarts();
    void RunPhase(PhaseList& list, void (Component::*hook)());
    void FixedSteps();
    void ProcessDestroys();
    void DestroyObjectTree(GameObject* root);
    void DestroySingleComponent(Component* c);
    void Stop(Component* c, StopReason why);
    void AddToPhases(Component* c);
    void RemoveFromPhases(Component* c);
    void UpdateClock(double unscaledDeltaTime);

    ApplicationOptions m_Options;
    TimeState m_Time;
    uint64_t m_SceneSearches = 0;
    std::vector<std::unique_ptr<Module>> m_Modules;
    std::vector<std::unique_ptr<GameObject>> m_Objects;
    std::vector<std::unique_ptr<Scene>> m_Scenes;
    Scene* m_ActiveScene = nullptr;
    Scene* m_DontDestroyScene = nullptr;

    PhaseList m_Fixed{0};
    PhaseList m_Update{1};
    PhaseList m_Late{2};
    std::vector<Ref<Component>> m_StartQueue;
    std::vector<Ref<Component>> m_BatchQueue;
    int m_BatchDepth = 0;

    std::vector<Ref<Object>> m_DestroyQueue;
    std::vector<std::pair<Ref<Object>, double>> m_DelayedDestroys;

    double m_FixedAccumulator = 0.0;
    uint64_t m_FixedSteps = 0;
    bool m_QuitRequested = false;
    bool m_ShuttingDown = false;
    double m_WallStart = 0.0;
};

}  // namespace engine

#define ENGINE_BUILTIN_MODULE(Type, order)                                                             \
    namespace {                                                                                        \
    [[maybe_unused]] const bool s_Builtin_##Type = ::engine::RegisterBuiltinModule(                    \
        order, #Type, []() -> std::unique_ptr<::engine::Module> { return std::make_unique<Type>(); }); \
    }

// Object lifecycle and the frame loop.
#include "engine/core/Application.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <thread>

#include "engine/core/Fatal.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace engine {
namespace {
// Drives components from creation to destruction and runs the frame that calls them. A component
// is refreshed whenever its state may have changed; that wakes and enables it, then queues it for
// Start, and after Start it joins the phase lists that the frame walks. Destroy requests are
// queued and carried out late in the frame, so the phases before that still see the object. The
// queues are moved to a local before they are walked, because hooks may add to them meanwhile. The
// Time functions read the clock of the one running Application, which must exist when they are
// called.
Application* s_Current = nullptr;

double WallSeconds() {
    using namespace std::chrono;
    // The steady clock does not jump when the system time is changed. Its zero point is arbitrary,
    // so just differences between two readings mean anything.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A throwing hook is logged and the frame goes on, like a failed step elsewhere.
template <class F>
void SafeCall(Component* c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        // A component that has no object is logged with an empty name.
        Log::Error(std::string(hook) + " threw: " + e.what(), c->GetGameObject() ? c->GetName() : "");
    } catch (...) {
        Log::Error(std::string(hook) + " threw an unknown exception", c->GetGameObject() ? c->GetName() : "");
    }
}
struct BuiltinModule {
    int order;
    const char* name;
    ModuleFactory factory;
};
// Modules register from static initialisers, whose order across source files is not fixed. A local
// static is built on first use, so the list exists whichever module registers first.
std::vector<BuiltinModule>& Builtins() {
    static std::vector<BuiltinModule> list;
    return list;
}
}  // namespace

bool RegisterBuiltinModule(int order, const char* name, ModuleFactory factory) {
    auto& list = Builtins();
    // upper_bound finds the first entry with a greater order, so the list stays sorted and equal
    // orders keep their order of registration. With 100 and 200 present, 150 goes between them and
    // a second 100 goes right after the first.
    auto it = std::upper_bound(list.begin(), list.end(), order,
                               [](int o, const BuiltinModule& m) { return o < m.order; });
    list.insert(it, BuiltinModule{order, name, factory});
    // The result carries no information; it lets the registration macro run this call as the
    // initialiser of a constant.
    return true;
}

// ---------------------------------------------------------------- PhaseList

void PhaseList::Add(Component* c) {
    if (c->m_PhaseIndex[m_Slot] != -1) return;
    // One int holds three states: -1 is not listed, 0 and up is a place in m_Items, and -2 and
    // down is a place in m_Pending. The first pending component gets -2, the second -3, and Remove
    // turns -3 back into place 1.
    c->m_PhaseIndex[m_Slot] = -static_cast<int>(m_Pending.size()) - 2;
    m_Pending.push_back(c);
}

void PhaseList::Remove(Component* c) {
    int idx = c->m_PhaseIndex[m_Slot];
    if (idx >= 0) {
        // The slot is nulled, not erased, so a pass that is walking m_Items keeps valid indices
        // and skips the hole.
        m_Items[idx] = nullptr;
        ++m_Holes;
    } else if (idx <= -2) {
        m_Pending[-idx - 2] = nullptr;
    }
    c->m_PhaseIndex[m_Slot] = -1;
}

// Closes the holes and merges the pending components in by serial. It moves items, so it must not
// run while a pass walks the list; RunPhase calls it just before its loop.
void PhaseList::Prepare() {
    if (m_Pending.empty() && m_Holes == 0) return;
    if (m_Holes) {
        std::erase(m_Items, nullptr);
        m_Holes = 0;
    }
    std::erase(m_Pending, nullptr);
    if (!m_Pending.empty()) {
        auto bySerial = [](Component* a, Component* b) { return a->GetSerial() < b->GetSerial(); };
        std::sort(m_Pending.begin(), m_Pending.end(), bySerial);
        // New components usually have the highest serials and can be appended. One that was
        // enabled again may be older: with serials 1, 4, 9 listed and 6 pending, the merge gives
        // 1, 4, 6, 9.
        if (m_Items.empty() || bySerial(m_Items.back(), m_Pending.front())) {
            m_Items.insert(m_Items.end(), m_Pending.begin(), m_Pending.end());
        } else {
            std::vector<Component*> merged;
            merged.reserve(m_Items.size() + m_Pending.size());
            std::merge(m_Items.begin(), m_Items.end(), m_Pending.begin(), m_Pending.end(),
                       std::back_inserter(merged), bySerial);
            m_Items.swap(merged);
        }
        m_Pending.clear();
    }
    // Erasing and merging shift places, so each component's index is written anew; Remove would
    // otherwise null the wrong entry.
    for (size_t i = 0; i < m_Items.size(); ++i) m_Items[i]->m_PhaseIndex[m_Slot] = static_cast<int>(i);
}

void PhaseList::Clear() {
    for (Component* c : m_Items) {
        if (c) c->m_PhaseIndex[m_Slot] = -1;
    }
    for (Component* c : m_Pending) {
        if (c) c->m_PhaseIndex[m_Slot] = -1;
    }
    m_Items.clear();
    m_Pending.clear();
    m_Holes = 0;
}

// ---------------------------------------------------------------- Application

Application::Application(ApplicationOptions options) : m_Options(std::move(options)) {
    if (s_Current) Fatal("only one Application may exist at a time");
    // Set before the module factories run, so that their constructors can already reach Current()
    // and, since the first scene is made before them too, an active scene.
    s_Current = this;
    m_WallStart = WallSeconds();
    Random::InitState(m_Options.seed);
    m_Scenes.push_back(std::make_unique<Scene>("Untitled"));
    m_ActiveScene = m_Scenes.back().get();
    for (const BuiltinModule& b : Builtins()) m_Modules.push_back(b.factory());
}

// Objects go first, newest scene and last root first, while the modules still exist to be told of
// each one. Modules then go in reverse order of creation. s_Current is cleared last, so hooks and
// module destructors can still call Current().
Application::~Application() {
    m_ShuttingDown = true;
    while (!m_Scenes.empty()) {
        Scene* s = m_Scenes.back().get();
        auto roots = s->GetRootGameObjects();
        for (auto it = roots.rbegin(); it != roots.rend(); ++it) DestroyObjectTree(*it);
        m_Scenes.pop_back();
    }
    while (!m_Modules.empty()) m_Modules.pop_back();
    s_Current = nullptr;
}

Application& Application::Current() {
    if (!s_Current) Fatal("no Application is running");
    return *s_Current;
}

Application* Application::CurrentOrNull() {
    return s_Current;
}

// ------------------------------------------------------------ objects

GameObject* Application::NewGameObject(std::string_view name, Transform* parent) {
    std::unique_ptr<GameObject> owned(new GameObject());
    GameObject* go = owned.get();
    go->m_Name = name;
    // The object remembers its place in m_Objects, which lets DestroyObjectTree remove it without
    // a search.
    go->m_Slot = static_cast<int>(m_Objects.size());
    m_Objects.push_back(std::move(owned));
    if (parent) {
        // A child is not entered as a root of the scene and takes over its parent's active state;
        // an object without a parent becomes a root of the active scene.
        go->m_Transform.m_Parent = parent;
        parent->m_Children.push_back(&go->m_Transform);
        go->m_ActiveInHierarchy = parent->GetGameObject()->ActiveInHierarchy();
    } else {
        go->m_Scene = m_ActiveScene;
        m_ActiveScene->AddRoot(go);
    }
    return go;
}

// Compares what the component should be with what it is and calls the hooks for the difference, so
// calling it again without a change does nothing. Awake needs just an active object: a disabled
// component on one gets Awake now and OnEnable when it is first enabled.
void Application::RefreshComponent(Component* c) {
    if (c == c->m_GameObject->GetTransform()) return;
    GameObject* go = c->m_GameObject;
    if (go->m_ActiveInHierarchy && !c->m_Awoken) {
        if (m_BatchDepth > 0) {
            if (!c->m_BatchQueued) {
                // The flag keeps a component that is refreshed several times in one batch from
                // being queued twice.
                c->m_BatchQueued = true;
                m_BatchQueue.emplace_back(c);
            }
            return;
        }
        // Set before the call, so a refresh made from inside Awake does not run Awake again.
        c->m_Awoken = true;
        SafeCall(c, "Awake", [&] { c->Awake(); });
        if (!c->IsAlive()) return;
    }
    bool should = c->m_Awoken && c->m_Enabled && go->m_ActiveInHierarchy;
    if (should && !c->m_Live) {
        c->m_Live = true;
        SafeCall(c, "OnEnable", [&] { c->OnEnable(); });
        // OnEnable may have switched the component off again. The nested refresh has then already
        // run OnDisable, and queueing it here would be wrong.
        if (!c->IsAlive() || !c->m_Live) return;
        if (!c->m_Started) {
            if (!c->m_StartQueued) {
                // A component that has not started stays out of the phase lists until DrainStarts
                // has called Start, so Update cannot come before Start. One that started earlier
                // goes straight back into its lists.
                c->m_StartQueued = true;
                m_StartQueue.emplace_back(c);
            }
        } else {
            AddToPhases(c);
        }
    } else if (!should && c->m_Live) {
        // Cleared before OnDisable, so a refresh from inside the hook does not disable it a second
        // time.
        c->m_Live = false;
        RemoveFromPhases(c);
        SafeCall(c, "OnDisable", [&] { c->OnDisable(); });
        if (c->IsAlive() && c->m_WatchBits)
            Stop(c, go->m_ActiveInHierarchy ? StopReason::Disabled : StopReason::Deactivated);
    }
}

void Application::EndBatch() {
    // A call without a matching BeginBatch is ignored, and an inner batch just lowers the depth:
    // from 2 to 1 nothing runs, from 1 to 0 the queue is worked off.
    if (m_BatchDepth == 0 || --m_BatchDepth > 0) return;
    while (!m_BatchQueue.empty()) {
        auto queue = std::move(m_BatchQueue);
        m_BatchQueue.clear();
        for (auto& ref : queue) {
            if (Component* c = ref.Get()) {
                // The depth is 0 by now, so RefreshComponent runs the hooks instead of queueing
                // again. The outer loop picks up what those hooks add to the queue.
                c->m_BatchQueued = false;
                RefreshComponent(c);
            }
        }
    }
}

void Application::AddToPhases(Component* c) {
    // A component is listed just for the hooks in its m_Hooks bits, so a pass costs nothing for
    // components without that hook.
    if (c->m_Hooks & kHookFixedUpdate) m_Fixed.Add(c);
    if (c->m_Hooks & kHookUpdate) m_Update.Add(c);
    if (c->m_Hooks & kHookLateUpdate) m_Late.Add(c);
}

void Application::RemoveFromPhases(Component* c) {
    m_Fixed.Remove(c);
    m_Update.Remove(c);
    m_Late.Remove(c);
}

void Application::Stop(Component* c, StopReason why) {
    for (auto& m : m_Modules) m->ComponentStopped(c, why);
}

void Application::RequestDestroy(Object* obj, float delay) {
    if (delay > 0.0f) {
        // The due time is in scaled time: a delay of 2.5 asked for at 10 falls due at 12.5, and
        // time scale 0 holds it back. The object is not flagged yet, so an immediate request can
        // still come first.
        m_DelayedDestroys.emplace_back(obj, m_Time.scaledTime + delay);
        return;
    }
    if (obj->m_DestroyRequested) return;
    obj->m_DestroyRequested = true;
    m_DestroyQueue.emplace_back(obj);
}

void Application::DestroyNow(Object* obj) {
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        DestroyObjectTree(go);
    } else if (auto* t = dynamic_cast<Transform*>(obj)) {
        // A Transform is a Component too, so this test must come before the general one; otherwise
        // the transform would be removed from a living object.
        Log::Error("a transform cannot be destroyed; destroy its object", t->GetName());
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        DestroySingleComponent(c);
    }
}

void Application::DestroySingleComponent(Component* c) {
    c->m_DestroyRequested = true;
    if (c->m_Live) {
        c->m_Live = false;
        RemoveFromPhases(c);
        SafeCall(c, "OnDisable", [&] { c->OnDisable(); });
    }
    // Modules hear of the stop before OnDestroy runs, while the component is still alive.
    if (c->m_WatchBits) Stop(c, StopReason::Destroyed);
    if (c->m_Awoken) SafeCall(c, "OnDestroy", [&] { c->OnDestroy(); });
    // The hooks above may have enabled the component again and put it back into a list, where it
    // would be left as a dangling pointer.
    RemoveFromPhases(c);
    c->MarkDead();
    GameObject* go = c->m_GameObject;
    if (auto at = std::find(go->m_Components.begin(), go->m_Components.end(), c);
        at != go->m_Components.end()) {
        // m_ComponentHooks runs parallel to m_Components, so the same position is erased from
        // both. Its offset is taken first, while the iterator is still valid.
        go->m_ComponentHooks.erase(go->m_ComponentHooks.begin() + (at - go->m_Components.begin()));
        go->m_Components.erase(at);
    }
    auto it = std::find_if(go->m_Owned.begin(), go->m_Owned.end(), [c](auto& p) { return p.get() == c; });
    if (it != go->m_Owned.end()) go->m_Owned.erase(it);
}

namespace {
void Collect(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* c : go->GetTransform()->GetChildren()) Collect(c->GetGameObject(), out);
}
}  // namespace

// Destroys a whole tree in stages: hooks until none is left to call, then the modules' notice,
// then marking everything dead, then freeing. No object is freed while hooks of the tree can still
// run.
void Application::DestroyObjectTree(GameObject* root) {
    if (!root->IsAlive()) return;
    root->m_DestroyRequested = true;
    std::vector<GameObject*> nodes;
    // Hooks may add children or components to the dying tree; repeat until nothing is new.
    for (bool again = true; again;) {
        again = false;
        nodes.clear();
        Collect(root, nodes);
        // OnDisable runs across the whole tree before the first OnDestroy, so an OnDestroy does
        // not meet a sibling that has yet to be disabled in this round.
        for (GameObject* go : nodes) {
            go->m_DestroyRequested = true;
            for (size_t i = 1; i < go->m_Components.size(); ++i) {
                Component* c = go->m_Components[i];
                if (!c->m_Live) continue;
                again = true;
                c->m_Live = false;
                RemoveFromPhases(c);
                SafeCall(c, "OnDisable", [&] { c->OnDisable(); });
            }
        }
        for (GameObject* go : nodes) {
            for (size_t i = 1; i < go->m_Components.size(); ++i) {
                Component* c = go->m_Components[i];
                if (c->m_DestroyHandled) continue;
                // Marks the component as dealt with, so the next round skips it. The loop ends
                // after a round that finds nothing live and nothing unhandled.
                c->m_DestroyHandled = true;
                c->m_DestroyRequested = true;
                again = true;
                if (c->m_WatchBits) Stop(c, StopReason::Destroyed);
                if (c->m_Awoken) SafeCall(c, "OnDestroy", [&] { c->OnDestroy(); });
            }
        }
    }
    for (GameObject* go : nodes) {
        for (auto& m : m_Modules) m->ObjectDestroyed(go);
    }
    // The parent lives on, so it must drop its link to the root before the root is freed.
    root->m_Transform.DetachFromParent();
    for (GameObject* go : nodes) {
        for (Component* c : go->m_Components) {
            RemoveFromPhases(c);
            c->MarkDead();
        }
        go->MarkDead();
    }
    for (GameObject* go : nodes) {
        // Read anew for each object, since an earlier removal may have moved this one. The last
        // object fills the gap: with five objects, freeing slot 1 moves the one in slot 4 there
        // and sets its slot to 1.
        int slot = go->m_Slot;
        std::unique_ptr<GameObject> dying = std::move(m_Objects[slot]);
        if (slot != static_cast<int>(m_Objects.size()) - 1) {
            m_Objects[slot] = std::move(m_Objects.back());
            m_Objects[slot]->m_Slot = slot;
        }
        m_Objects.pop_back();
        // Children are freed in this same loop; keep the dying object from touching them.
        dying->m_Transform.m_Children.clear();
        dying->m_Transform.m_Parent = nullptr;
    }
}

void Application::ProcessDestroys() {
    if (!m_DelayedDestroys.empty()) {
        for (size_t i = 0; i < m_DelayedDestroys.size();) {
            if (m_DelayedDestroys[i].second <= m_Time.scaledTime) {
                // Due entries go through RequestDestroy, so an object that is also queued directly
                // is destroyed once. An entry whose object is already gone is just dropped.
                if (Object* o = m_DelayedDestroys[i].first.Get()) RequestDestroy(o, 0.0f);
                m_DelayedDestroys.erase(m_DelayedDestroys.begin() + static_cast<long>(i));
            } else {
                ++i;
            }
        }
    }
    // Objects that hooks ask to destroy during this pass are handled in the same call, not a frame
    // later.
    while (!m_DestroyQueue.empty()) {
        auto queue = std::move(m_DestroyQueue);
        m_DestroyQueue.clear();
        for (auto& ref : queue) {
            if (Object* o = ref.Get()) DestroyNow(o);
        }
    }
}

// ------------------------------------------------------------ scenes

void Application::SetActiveScene(Scene* scene) {
    if (scene) m_ActiveScene = scene;
}

Scene* Application::CreateScene(const std::string& name) {
    m_Scenes.push_back(std::make_unique<Scene>(name));
    return m_Scenes.back().get();
}

Scene* Application::FindScene(const std::string& name) const {
    for (auto& s : m_Scenes) {
        if (s->GetName() == name) return s.get();
    }
    return nullptr;
}

Scene* Application::GetDontDestroyOnLoadScene() {
    // Created on first use, and again after UnloadScene has removed it.
    if (!m_DontDestroyScene) m_DontDestroyScene = CreateScene("DontDestroyOnLoad");
    return m_DontDestroyScene;
}

void Application::DontDestroyOnLoad(GameObject* go) {
    // The root is moved, so the call takes the whole tree along even when go is a child deep
    // inside it.
    GameObject* root = go->GetTransform()->GetRoot()->GetGameObject();
    Scene* ddol = GetDontDestroyOnLoadScene();
    if (root->m_Scene == ddol) return;
    if (root->m_Scene) root->m_Scene->RemoveRoot(root);
    root->m_Scene = ddol;
    ddol->AddRoot(root);
}

void Application::UnloadScene(Scene* scene) {
    if (!scene) return;
    auto roots = scene->GetRootGameObjects();
    for (GameObject* r : roots) DestroyObjectTree(r);
    scene->m_Loaded = false;
    if (scene == m_DontDestroyScene) m_DontDestroyScene = nullptr;
    auto it = std::find_if(m_Scenes.begin(), m_Scenes.end(), [scene](auto& p) { return p.get() == scene; });
    // Keeps the scene alive until the function returns, after it has left the list and the active
    // scene has been replaced.
    std::unique_ptr<Scene> dying = std::move(*it);
    m_Scenes.erase(it);
    if (m_ActiveScene == scene) {
        m_ActiveScene = nullptr;
        for (auto& s : m_Scenes) {
            // The surviving scene is passed over as a fallback. If it is the last one left, a new
            // empty scene becomes active, so there is one to create objects in.
            if (s.get() != m_DontDestroyScene) {
                m_ActiveScene = s.get();
                break;
            }
        }
        if (!m_ActiveScene) m_ActiveScene = CreateScene("Untitled");
    }
}

// ------------------------------------------------------------ frame loop

void Application::UpdateClock(double dt) {
    if (dt < 0.0) dt = 0.0;
    TimeState& t = m_Time;
    ++t.frameCount;
    t.unscaledDeltaTime = static_cast<float>(dt);
    // The cap is applied before the time scale. With a cap of 0.1 and scale 2, a frame of 0.5
    // seconds gives a deltaTime of 0.2, while the unscaled times take the full 0.5.
    float capped = std::min(static_cast<float>(dt), t.maximumDeltaTime);
    t.deltaTime = capped * t.timeScale;
    t.scaledTime += t.deltaTime;
    t.unscaledTime += dt;
    // Moves a fifth of the way to the new value each frame: from 0.010 with a deltaTime of 0.020
    // it becomes 0.012. The first frame has no earlier value and takes deltaTime as it is.
    t.smoothDeltaTime =
        t.frameCount == 1 ? t.deltaTime : t.smoothDeltaTime + (t.deltaTime - t.smoothDeltaTime) * 0.2f;
    if (m_Options.fixedFrameTime) {
        t.realtime += dt;
    } else {
        t.realtime = WallSeconds() - m_WallStart;
    }
}

void Application::DrainStarts() {
    while (!m_StartQueue.empty()) {
        auto queue = std::move(m_StartQueue);
        m_StartQueue.clear();
        for (auto& ref : queue) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared even when Start is put off below, so a component that was disabled while
            // waiting is queued again when it is next enabled.
            c->m_StartQueued = false;
            if (c->m_Started || !c->m_Live) continue;
            c->m_Started = true;
            SafeCall(c, "Start", [&] { c->Start(); });
            // Start may have disabled the component, which then stays out. If it was disabled and
            // enabled again it is already listed, and Add ignores the second call.
            if (c->IsAlive() && c->m_Live) AddToPhases(c);
        }
    }
}

void Application::RunPhase(PhaseList& list, void (Component::*hook)()) {
    // Starts come before Prepare, so a component that starts here takes part in this very pass.
    // One added by a hook in the loop waits in the pending list.
    DrainStarts();
    list.Prepare();
    const size_t n = list.Size();
    const char* name = hook == &Component::Update       ? "Update"
                       : hook == &Component::LateUpdate ? "LateUpdate"
                                                        : "FixedUpdate";
    for (size_t i = 0; i < n; ++i) {
        if (Component* c = list.At(i)) SafeCall(c, name, [&] { (c->*hook)(); });
    }
}

void Application::FixedSteps() {
    TimeState& t = m_Time;
    // Unspent time is kept for later frames. With a step of 0.02 and a deltaTime of 0.05, two
    // steps run and 0.01 stays.
    m_FixedAccumulator += t.deltaTime;
    const double step = t.fixedDeltaTime;
    if (step <= 0.0) return;
    // The tolerance absorbs float rounding of frame times such as 1/60.
    while (m_FixedAccumulator + 1e-6 * step >= step) {
        m_FixedAccumulator -= step;
        t.fixedTime += step;
        t.inFixedStep = true;
        RunPhase(m_Fixed, &Component::FixedUpdate);
        for (auto& m : m_Modules) m->PhysicsStep(t.fixedDeltaTime);
        for (auto& m : m_Modules) m->FixedRoutines();
        t.inFixedStep = false;
        ++m_FixedSteps;
    }
    // The tolerance can let a step run slightly early, which leaves a tiny negative rest.
    if (m_FixedAccumulator < 0.0) m_FixedAccumulator = 0.0;
}

void Application::Frame(double unscaledDeltaTime) {
    UpdateClock(unscaledDeltaTime);
    for (auto& m : m_Modules) m->PollInput();
    // Runs Start even in a frame that is too short for a fixed step, and before the fixed steps
    // and UI.
    DrainStarts();
    FixedSteps();
    for (auto& m : m_Modules) m->UIStep();
    for (auto& m : m_Modules) m->PathCallbacks();
    RunPhase(m_Update, &Component::Update);
    for (auto& m : m_Modules) m->Routines();
    RunPhase(m_Late, &Component::LateUpdate);
    for (auto& m : m_Modules) m->Render();
    for (auto& m : m_Modules) m->EndOfFrame();
    // Comes after rendering and EndOfFrame, so an object queued for destruction still gets the
    // rest of this frame. AfterFrame then finds it gone.
    ProcessDestroys();
    for (auto& m : m_Modules) m->AfterFrame();
}

int Application::Run(int maxFrames) {
    int frames = 0;
    double last = WallSeconds();
    const bool pace = !m_Options.headless && !m_Options.fixedFrameTime && m_Options.targetFrameRate > 0;
    const double target = pace ? 1.0 / m_Options.targetFrameRate : 0.0;
    while (!m_QuitRequested && (maxFrames < 0 || frames < maxFrames)) {
        double start = WallSeconds();
        double dt;
        if (m_Options.fixedFrameTime) {
            dt = *m_Options.fixedFrameTime;
        } else {
            // The first frame has no predecessor to measure from and takes a nominal sixtieth of a
            // second. Later ones span from start to start, so the sleep below is included.
            dt = frames == 0 ? 1.0 / 60.0 : start - last;
        }
        last = start;
        Frame(dt);
        ++frames;
        if (pace) {
            // Sleeps for what the frame left over: at 50 frames per second the target is 20 ms, so
            // 5 ms of work leaves 15. A frame that ran longer goes on at once.
            double left = target - (WallSeconds() - start);
            if (left > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
        }
    }
    return frames;
}

// ------------------------------------------------------------ Time

float Time::DeltaTime() {
    const TimeState& t = Application::Current().GetTime();
    // Inside a fixed step this is the step length, so the same movement code works in FixedUpdate
    // and Update. ScaledTime switches to the fixed clock in the same way.
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::UnscaledDeltaTime() {
    return Application::Current().GetTime().unscaledDeltaTime;
}
float Time::SmoothDeltaTime() {
    return Application::Current().GetTime().smoothDeltaTime;
}
float Time::FixedDeltaTime() {
    return Application::Current().GetTime().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // Zero or less is ignored and the old step stays, since FixedSteps runs no steps without a
    // positive length.
    if (seconds > 0.0f) Application::Current().GetTime().fixedDeltaTime = seconds;
}
float Time::ScaledTime() {
    const TimeState& t = Application::Current().GetTime();
    return static_cast<float>(t.inFixedStep ? t.fixedTime : t.scaledTime);
}
float Time::UnscaledTime() {
    return static_cast<float>(Application::Current().GetTime().unscaledTime);
}
float Time::RealtimeSinceStartup() {
    return static_cast<float>(Application::Current().GetTime().realtime);
}
float Time::TimeSinceLevelLoad() {
    const TimeState& t = Application::Current().GetTime();
    // Counts on the frame's scaled clock, even inside a fixed step, from the moment ResetLevelTime
    // last stored.
    return static_cast<float>(t.scaledTime - t.levelLoadTime);
}
float Time::FixedTime() {
    return static_cast<float>(Application::Current().GetTime().fixedTime);
}
int Time::FrameCount() {
    return Application::Current().GetTime().frameCount;
}
float Time::TimeScale() {
    return Application::Current().GetTime().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Negative scales become 0, which pauses scaled time; the clock cannot be made to run
    // backwards.
    Application::Current().GetTime().timeScale = scale < 0.0f ? 0.0f : scale;
}
float Time::MaximumDeltaTime() {
    return Application::Current().GetTime().maximumDeltaTime;
}
bool Time::InFixedTimeStep() {
    return Application::Current().GetTime().inFixedStep;
}

}  // namespace engine

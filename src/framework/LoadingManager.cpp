// The level-load barrier's queues and state.
#include "framework/LoadingManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ArtLibrary.h"
#include "framework/BaseManagerNoUpdate.h"
#include "framework/Saveable.h"
#include "framework/TypeName.h"

// Keeps managers and saveables in two static queues until the loader starts or registers them, and
// gates the level on both being empty. Awake opens the barrier, the loader then runs StartManagers
// and StartRegisterSaveables, and SetLoadingFinished closes it. Once the state is Finished, adding
// and starting do nothing until a new barrier or Reset changes the state.
ENGINE_REGISTER_COMPONENT(LoadingManager)

LoadingManager::LoadingState LoadingManager::mc_LoadingState = LoadingManager::LoadingState::Invalid;
std::vector<engine::Ref<BaseManagerNoUpdate>> LoadingManager::mc_ManagersWaitingToStart;
std::vector<LoadingManager::WaitingSaveable> LoadingManager::mc_ObjectsWaitingToRegisterSave;

void LoadingManager::AddManager(BaseManagerNoUpdate* obj) {
    if (!obj || mc_LoadingState == LoadingState::Finished) return;
    mc_ManagersWaitingToStart.emplace_back(obj);
}

void LoadingManager::StartManagers() {
    if (mc_LoadingState == LoadingState::Finished) return;
    std::vector<engine::Ref<BaseManagerNoUpdate>> queued;
    // The queue is emptied before the first StartManager runs. A manager that queues another one
    // then appends to the member list and not to the list being walked, which could invalidate the
    // loop; the new entry waits for the next call.
    queued.swap(mc_ManagersWaitingToStart);
    for (auto& ref : queued) {
        if (BaseManagerNoUpdate* manager = ref.Get()) manager->StartManager();
    }
}

void LoadingManager::AddSaveRegister(Saveable* obj) {
    if (!obj || mc_LoadingState == LoadingState::Finished) return;
    WaitingSaveable entry{obj, nullptr};
    // Only engine objects have a life handle. For another kind of Saveable it stays null and Alive
    // answers true, so such an object must outlive its place in the queue.
    if (auto* object = dynamic_cast<engine::Object*>(obj)) entry.life = object->LifeHandle();
    mc_ObjectsWaitingToRegisterSave.push_back(std::move(entry));
}

void LoadingManager::StartRegisterSaveables() {
    if (mc_LoadingState == LoadingState::Finished) return;
    std::vector<WaitingSaveable> queued;
    // Swapped out for the same reason as in StartManagers: Register may queue further saveables.
    queued.swap(mc_ObjectsWaitingToRegisterSave);
    for (auto& entry : queued) {
        if (entry.Alive()) entry.obj->Register();
    }
}

size_t LoadingManager::ManagersWaiting() {
    // Counting also removes the entries whose object is gone, so the result covers living managers
    // only.
    std::erase_if(mc_ManagersWaitingToStart, [](const auto& ref) { return !ref; });
    return mc_ManagersWaitingToStart.size();
}

size_t LoadingManager::SaveablesWaiting() {
    std::erase_if(mc_ObjectsWaitingToRegisterSave, [](const auto& e) { return !e.Alive(); });
    return mc_ObjectsWaitingToRegisterSave.size();
}

void LoadingManager::SetLoadingFinished() {
    // Destroyed entries can never be started or registered, so they do not hold the level back.
    if (ManagersWaiting() == 0 && SaveablesWaiting() == 0) {
        mc_LoadingState = LoadingState::Finished;
        // Nothing draws headless: the level's pictures keep no pixels until something reads them.
        if (const auto* app = engine::Application::CurrentOrNull(); app && app->GetOptions().headless)
            engine::ArtLibrary::RestPixels();
        return;
    }
    for (auto& ref : mc_ManagersWaitingToStart) {
        // The ManagersWaiting call above has already dropped dead references, so the pointer can
        // be used without a check.
        BaseManagerNoUpdate* m = ref.Get();
        engine::Log::Error("Loading cannot finish: manager " + TypeNameOf(m) + " on '" + m->GetName() +
                               "' is still waiting to start; loading stays unfinished",
                           m->GetName());
    }
    for (auto& entry : mc_ObjectsWaitingToRegisterSave) {
        auto* object = dynamic_cast<engine::Object*>(entry.obj);
        engine::Log::Error("Loading cannot finish: saveable " + (object ? TypeNameOf(object) : "object") +
                           " '" + entry.obj->GetSID() + "' is still waiting to register");
    }
}

void LoadingManager::ClearQueues() {
    mc_ManagersWaitingToStart.clear();
    mc_ObjectsWaitingToRegisterSave.clear();
}

void LoadingManager::Reset() {
    ClearQueues();
    mc_LoadingState = LoadingState::Invalid;
}

LoadingManager* LoadingManager::s_Current = nullptr;

void LoadingManager::Awake() {
    // Entries left from before this level belong to no level that can start them.
    ClearQueues();
    // Leaves a previous level's Finished state behind, so that AddManager and AddSaveRegister
    // accept entries again.
    mc_LoadingState = LoadingState::Started;
    s_Current = this;
}

void LoadingManager::OnDestroy() {
    // The previous level's barrier may go after the next level's has been made.
    if (s_Current != this) return;
    // Clearing the pointer and the state together keeps IsLoadingFinished from answering true for
    // a level that has gone.
    s_Current = nullptr;
    mc_LoadingState = LoadingState::Invalid;
    ClearQueues();
}

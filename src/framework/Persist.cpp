// The first Persist survives scene loads; duplicates destroy their own object.
#include "framework/Persist.h"

#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "framework/LibGC_Setting.h"

// Lets the first Persist to awake claim m_theInstance, keep its object across scene loads and run
// the LibGC_Setting configuration; while that handle holds, a later one only destroys its own
// object.
ENGINE_REGISTER_COMPONENT(Persist)

engine::Ref<Persist> Persist::m_theInstance;

void Persist::Awake() {
    if (!m_theInstance) {
        m_theInstance = this;
        engine::Application::Current().DontDestroyOnLoad(GetGameObject());
        LibGC_Setting::ConfigureLibGC();
        return;
    }
    engine::Log::Info("Removing duplicate Persist object", GetName());
    engine::Destroy(GetGameObject());
}

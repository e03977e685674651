// Object identity and the destroy entry points.
#include "engine/core/Object.h"

#include "engine/core/Application.h"

namespace engine {
namespace {
// Numbers new objects from 1 upwards with an instance ID and a serial, clears the liveness flag
// shared with their Refs on destruction, and passes destroy requests for live objects to the
// current Application.
int s_NextInstanceID = 1;
uint64_t s_NextSerial = 1;
}  // namespace

Object::Object()
    : m_Life(std::make_shared<detail::Liveness>()),
      m_InstanceID(s_NextInstanceID++),
      m_Serial(s_NextSerial++) {}

Object::~Object() {
    m_Life->alive = false;
}

void Destroy(Object* obj, float delaySeconds) {
    if (!obj || !obj->IsAlive()) return;
    Application::Current().RequestDestroy(obj, delaySeconds);
}

void DestroyImmediate(Object* obj) {
    if (!obj || !obj->IsAlive()) return;
    Application::Current().DestroyNow(obj);
}

}  // namespace engine

// The current platform bridge and its message delivery.
#include "platform/NativeBridge.h"

#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/Time.h"
#include "platform/DesktopBridge.h"

namespace {
struct Slot {
    std::unique_ptr<NativeBridge> bridge;
    bool chosen = false;
};
Slot& TheSlot() {
    static Slot slot;
    return slot;
}
}  // namespace

NativeBridge* NativeBridge::Current() {
    Slot& s = TheSlot();
    if (!s.chosen) {
        s.chosen = true;
        if (!engine::Files::PicturesFolder().empty()) s.bridge = std::make_unique<DesktopBridge>();
    }
    return s.bridge.get();
}

void NativeBridge::Install(std::unique_ptr<NativeBridge> bridge) {
    TheSlot().bridge = std::move(bridge);
    TheSlot().chosen = true;
}

void NativeBridge::Reset() {
    TheSlot().bridge.reset();
    TheSlot().chosen = false;
}

void NativeBridge::SendLater(const std::string& objectName, const std::string& method,
                             const std::string& text) {
    m_Messages.push_back({engine::Time::FrameCount(), objectName, method, text});
}

void NativeBridge::Update() {
    const int now = engine::Time::FrameCount();
    std::vector<Pending> due;
    for (auto it = m_Messages.begin(); it != m_Messages.end();) {
        if (it->frame < now) {
            due.push_back(std::move(*it));
            it = m_Messages.erase(it);
        } else {
            ++it;
        }
    }
    for (const Pending& m : due) {
        engine::GameObject* target = engine::GameObject::Find(m.object);
        if (!target) {
            engine::Log::Warning("The answer " + m.method + " found no object \"" + m.object + "\"",
                                 "NativeBridge");
            continue;
        }
        engine::SendMessage(target, m.method, m.text);
    }
}

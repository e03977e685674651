// The current platform bridge and its message delivery.
#include "platform/NativeBridge.h"

#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "platform/DesktopBridge.h"

namespace {
// Holds the one current bridge, chosen on the first call of Current and kept until Install or
// Reset, and queues messages that Update delivers. A null bridge with chosen set is a settled
// "none".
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
        // Set even when no bridge is made, so the folder is not looked up on each call.
        s.chosen = true;
        if (!engine::Files::PicturesFolder().empty()) s.bridge = std::make_unique<DesktopBridge>();
    }
    return s.bridge.get();
}

void NativeBridge::Install(std::unique_ptr<NativeBridge> bridge) {
    // The old bridge is destroyed here with its undelivered messages, so pointers from Current
    // must not be kept across this.
    TheSlot().bridge = std::move(bridge);
    TheSlot().chosen = true;
}

void NativeBridge::Reset() {
    TheSlot().bridge.reset();
    TheSlot().chosen = false;
}

void NativeBridge::SendLater(const std::string& objectName, const std::string& method,
                             const std::string& text) {
    // The object is looked up at delivery, since it may have gone by then.
    m_Messages.Push([objectName, method, text] {
        engine::GameObject* target = engine::GameObject::Find(objectName);
        if (!target) {
            engine::Log::Warning("The answer " + method + " found no object \"" + objectName + "\"",
                                 "NativeBridge");
            return;
        }
        engine::SendMessage(target, method, text);
    });
}

void NativeBridge::Update() {
    m_Messages.RunDue();
}

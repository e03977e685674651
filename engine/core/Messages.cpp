// The message table and SendMessage / BroadcastMessage.
#include "engine/core/Messages.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#if defined(__GLIBCXX__)
#include <cxxabi.h>
#endif

namespace engine {
namespace {

using HandlerList = std::vector<std::unique_ptr<MessageRegistry::Handler>>;

// Keeps one process-wide table from message name to the handlers of the classes that registered
// it, and delivers messages through it. Sending first collects the receivers with their chosen
// handlers, then calls them one by one. The table is a function-local static because registrations
// run while other globals are still being initialised, so it must be built on first use. Handlers
// are held by unique_ptr, which keeps pointers from Find valid when a list grows.
std::map<std::string, HandlerList, std::less<>>& Table() {
    static std::map<std::string, HandlerList, std::less<>> table;
    return table;
}

// Steps from `derived` up to `base` in the class hierarchy, or -1 when base is not a base.
// Without the type-info layout of the C++ ABI every base counts as one step.
int BaseDistance(const std::type_info& derived, const std::type_info& base) {
    if (derived == base) return 0;
#if defined(__GLIBCXX__)
    // A class with a single plain base is followed one link at a time: for C derived from B
    // derived from A, the distance from C to A is 2.
    if (auto* si = dynamic_cast<const abi::__si_class_type_info*>(&derived)) {
        int d = BaseDistance(*si->__base_type, base);
        return d < 0 ? -1 : d + 1;
    }
    if (auto* vmi = dynamic_cast<const abi::__vmi_class_type_info*>(&derived)) {
        // With several bases, or a virtual one, the shortest route to the wanted base counts.
        int best = -1;
        for (unsigned i = 0; i < vmi->__base_count; ++i) {
            int d = BaseDistance(*vmi->__base_info[i].__base_type, base);
            if (d >= 0 && (best < 0 || d + 1 < best)) best = d + 1;
        }
        return best;
    }
    return -1;
#else
    // Only the exact class, at distance 0, beats this, so among several matching bases Find keeps
    // the one registered first.
    return 1;
#endif
}

std::string Describe(const Component* c) {
    return c->GetGameObject() ? c->GetName() : std::string();
}

}  // namespace

bool MessageRegistry::RegisterHandler(std::string_view name, const std::type_info& type,
                                      bool (*accepts)(const Component*),
                                      std::function<void(Component*, const std::string&)> call) {
    auto& table = Table();
    auto it = table.find(name);
    if (it == table.end()) it = table.emplace(std::string(name), HandlerList{}).first;
    for (auto& h : it->second) {
        // One handler per class and name: a second registration is logged and refused, and the
        // first stays in force. Entries for other classes under the same name are expected.
        if (*h->type == type) {
            Log::Error("message \"" + std::string(name) + "\" registered twice for one class");
            return false;
        }
    }
    it->second.push_back(
        std::make_unique<Handler>(Handler{std::string(name), &type, accepts, std::move(call)}));
    return true;
}

const MessageRegistry::Handler* MessageRegistry::Find(const Component* c, std::string_view name) {
    if (!c) return nullptr;
    auto& table = Table();
    auto it = table.find(name);
    if (it == table.end()) return nullptr;
    const Handler* best = nullptr;
    int bestDistance = -1;
    for (auto& h : it->second) {
        if (!h->accepts(c)) continue;
        if (!best) {
            best = h.get();
            continue;
        }
        // The distance of the first match is worked out only once a second one turns up, since a
        // lone match needs no ranking. The strict comparison below keeps the earlier registration
        // on a tie.
        if (bestDistance < 0) bestDistance = BaseDistance(typeid(*c), *best->type);
        int d = BaseDistance(typeid(*c), *h->type);
        if (d >= 0 && d < bestDistance) {
            best = h.get();
            bestDistance = d;
        }
    }
    return best;
}

// Exceptions stop here, so one throwing handler does not keep the remaining receivers in Deliver
// from being called.
void MessageRegistry::Call(Component* c, const Handler& h, const std::string& text) {
    try {
        h.call(c, text);
    } catch (const std::exception& e) {
        Log::Error("message \"" + h.name + "\" threw: " + e.what(), Describe(c));
    } catch (...) {
        Log::Error("message \"" + h.name + "\" threw an unknown exception", Describe(c));
    }
}

bool MessageRegistry::Call(Component* c, std::string_view name, const std::string& text) {
    const Handler* h = Find(c, name);
    if (!h) return false;
    Call(c, *h, text);
    // True means a handler was found and called, even if it threw.
    return true;
}

namespace {

struct Target {
    Ref<Component> component;
    const MessageRegistry::Handler* handler;
};

void Collect(GameObject* go, std::string_view name, bool children, bool includeInactive,
             std::vector<Target>& out) {
    // Returning here leaves out the whole subtree, not just this object; the activity test below
    // does the same.
    if (!go->IsAlive() || go->IsDestroyRequested()) return;
    if (!includeInactive && !go->ActiveInHierarchy()) return;
    for (Component* c : go->GetComponentList()) {
        if (c->IsDestroyRequested()) continue;
        if (const MessageRegistry::Handler* h = MessageRegistry::Find(c, name)) out.push_back({c, h});
    }
    if (!children) return;
    for (Transform* child : go->GetTransform()->GetChildren())
        Collect(child->GetGameObject(), name, true, includeInactive, out);
}

void Deliver(GameObject* go, std::string_view name, const std::string& text, bool children,
             bool includeInactive) {
    if (!go) return;
    if (Table().find(name) == Table().end()) {
        Log::Debug("no handler is registered for message \"" + std::string(name) + "\"", go->GetName());
        return;
    }
    // Handlers may destroy or move objects; the receivers are fixed before the first call.
    std::vector<Target> targets;
    Collect(go, name, children, includeInactive, targets);
    for (Target& t : targets) {
        // Ref reads as null for a receiver that an earlier handler destroyed at once. Only
        // liveness is tested here; the destroy-requested and activity checks were made in Collect,
        // before the first call.
        if (Component* c = t.component.Get()) MessageRegistry::Call(c, *t.handler, text);
    }
}

}  // namespace

void SendMessage(GameObject* go, std::string_view name, const std::string& text) {
    Deliver(go, name, text, false, false);
}

void BroadcastMessage(GameObject* go, std::string_view name, const std::string& text, bool includeInactive) {
    Deliver(go, name, text, true, includeInactive);
}

void Component::SendMessage(std::string_view name, const std::string& text) {
    // The namespace is needed: inside the class, a bare SendMessage finds this member and hides
    // the free function. A null m_GameObject is ignored by Deliver.
    engine::SendMessage(m_GameObject, name, text);
}

void Component::BroadcastMessage(std::string_view name, const std::string& text, bool includeInactive) {
    engine::BroadcastMessage(m_GameObject, name, text, includeInactive);
}

}  // namespace engine

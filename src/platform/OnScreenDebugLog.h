// What the two developers' on-screen logs share: the ordered entries, the 30-line window with its
// scrolling and show chord, the text element and the "DEBUG" camera.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"
#include "platform/LogLevel.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

// Entries listed in the order their keys were first added; a key added after removals takes the
// listing place of the most recently removed key.
template <class V>
class OrderedDebugEntries {
public:
    V* Find(const std::string& key) {
        auto it = m_Index.find(key);
        return it == m_Index.end() ? nullptr : &m_Slots[it->second].value;
    }
    // The entry of a key not present yet.
    V& Add(const std::string& key) {
        int slot;
        if (!m_Free.empty()) {
            slot = m_Free.back();
            m_Free.pop_back();
            m_Slots[slot] = {key, V{}, true};
        } else {
            slot = static_cast<int>(m_Slots.size());
            m_Slots.push_back({key, V{}, true});
        }
        m_Index.emplace(key, slot);
        return m_Slots[slot].value;
    }
    bool Remove(const std::string& key) {
        auto it = m_Index.find(key);
        if (it == m_Index.end()) return false;
        Slot& s = m_Slots[it->second];
        s.used = false;
        s.key.clear();
        s.value = V{};
        m_Free.push_back(it->second);
        m_Index.erase(it);
        return true;
    }
    void Clear() {
        m_Slots.clear();
        m_Free.clear();
        m_Index.clear();
    }
    int Count() const { return static_cast<int>(m_Index.size()); }
    // f(key, value) for the entries at list indices start <= i < start + count, in order; the walk
    // stops after the last of them.
    template <class F>
    void ForWindow(int start, int count, F&& f) const {
        if (count <= 0) return;
        const int end = start + count;
        if (m_Free.empty()) {
            for (int i = std::max(start, 0); i < end && i < static_cast<int>(m_Slots.size()); ++i)
                f(m_Slots[i].key, m_Slots[i].value);
            return;
        }
        int index = 0;
        for (const Slot& s : m_Slots) {
            if (!s.used) continue;
            if (index >= end) break;
            if (index >= start) f(s.key, s.value);
            ++index;
        }
    }

private:
    struct Slot {
        std::string key;
        V value;
        bool used = false;
    };
    std::vector<Slot> m_Slots;
    std::vector<int> m_Free;
    std::unordered_map<std::string, int> m_Index;
};

class OnScreenDebugLog : public engine::Component {
public:
    // Scene-set or made at start: the element that shows the log.
    engine::Ref<engine::UILabel> m_DebugOutput;
    int m_LinesToDisplay = 30;
    int m_LinesToScrollPerPress = 5;
    bool m_AutoLockToLastLine = true;
    std::string m_DebugStringBuilder;
    int m_CurrentStartDisplay = 0;
    bool m_bHasText = false;
    bool m_bShow = true;
    float m_UpDoubleClickTime = 0.2f;
    float m_DownDoubleClickTime = 0.2f;
    bool m_bUpLegibleForDoubleClick = false;
    bool m_bDownLegibleForDoubleClick = false;

    // "#RRGGBB" of the colour times 255, truncated; alpha ignored, nothing clamped (a component
    // outside 0..1 gives more or other digits).
    static std::string GetHexFromColor(engine::Color color);
    // The log's "<color=NAME|#RRGGBB>...</color>" tags as the toolkit's colour codes.
    static std::string ToToolkitColours(std::string_view text);

    void Start() override;
    void Update() override;

    static void DescribeFields(engine::FieldTable<OnScreenDebugLog>& f);

protected:
    virtual int EntryCount() const = 0;
    // The window's entries, one line each.
    virtual void AppendWindow(std::string& out, int start, int count) const = 0;
    virtual const char* Header() const = 0;
    virtual const char* Footer() const = 0;
    // The left or right edge the text keeps to.
    virtual bool KeepsToRight() const { return false; }

    // An add: the per-frame work runs again.
    void NoteAdded();
    static void AppendColourTag(std::string& out, LogLevel level, const std::string& customColor);
    // The logger's object at the viewport point, on "DEBUG", with the shared camera when no log
    // has one yet; made is set when this object got the camera.
    static engine::GameObject* CreateLogObject(const char* name, engine::Vector3 viewportPoint,
                                               engine::Camera*& madeCamera);
    static engine::Camera* SharedCamera();

    // L's instance, made on an object of that name at the viewport point when missing.
    template <class L>
    static L* InstanceOf(const char* name, engine::Vector3 viewportPoint) {
        if (L* existing = L::m_Instance.Get()) return existing;
        if (!engine::Application::CurrentOrNull()) return nullptr;
        engine::Camera* made = nullptr;
        engine::GameObject* go = CreateLogObject(name, viewportPoint, made);
        go->AddComponent<L>();
        if (made) L::DebugTextCamera = made;
        return L::m_Instance.Get();
    }
    // Awake: the first becomes the instance; one on another object removes itself.
    template <class L>
    static void Register(L* self) {
        L* current = L::m_Instance.Get();
        if (!current) {
            L::m_Instance = self;
        } else if (current->GetGameObject() != self->GetGameObject()) {
            engine::Destroy(self);
        }
    }

private:
    void Rebuild();
    void Scroll();
    void Place();
};

// Position, rotation about z and scale of an object, with its parent and ordered children.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform final : public Component {
public:
    Transform() = default;

    Transform* GetParent() const { return m_Parent; }
    // Keeps the world position, rotation and scale unless worldPositionStays is false.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* GetRoot();

    int GetChildCount() const { return static_cast<int>(m_Children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& GetChildren() const { return m_Children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Child by path of names separated by "/", e.g. "UI Root/FullScreenFade"; inactive children count.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* parent) const;

    Vector3 GetLocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(Vector3 p);
    // Degrees about z.
    float GetLocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(float degrees);
    Vector3 GetLocalScale() const { return m_LocalScale; }
    void SetLocalScale(Vector3 s);

    Vector3 GetPosition() const;
    void SetPosition(Vector3 p);
    float GetRotation() const;
    void SetRotation(float degrees);
    Vector3 GetLossyScale() const;

    void Translate(Vector3 delta) { SetPosition(GetPosition() + delta); }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // Modules that track moves (the renderer's spatial index) set bit i here and are called
    // through listener i when this transform or an ancestor changes position, rotation, scale
    // or parent. The call comes once per change from a clean state: a transform nobody has read
    // since its last change is not reported again, and setting a local value the transform
    // already has is no change.
    // Bits in use: 0 the renderer, 1 physics, 2 the UI toolkit.
    using MoveListener = void (*)(Transform* moved);
    static void SetMoveListener(int bit, MoveListener listener);
    uint8_t m_MoveWatchBits = 0;

private:
    friend class GameObject;
    friend class Application;

    void MarkDirty();
    void UpdateWorld() const;
    void DetachFromParent();

    Transform* m_Parent = nullptr;
    std::vector<Transform*> m_Children;
    Vector3 m_LocalPosition;
    float m_LocalRotation = 0.0f;
    Vector3 m_LocalScale = Vector3::one();

    mutable bool m_Dirty = true;
    mutable Vector3 m_WorldPosition;
    mutable float m_WorldRotation = 0.0f;
    mutable Vector3 m_WorldScale = Vector3::one();
};

}  // namespace engine

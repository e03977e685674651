// Creating objects from templates and copying live object trees.
#pragma once

#include <optional>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

namespace engine {

struct InstantiateOptions {
    // Under this parent (the source's local position, rotation and scale are kept relative to
    // it); else a root of the active scene.
    Transform* parent = nullptr;
    // World position and rotation (degrees about z) of the copy's root, when given.
    std::optional<Vector3> position;
    std::optional<float> rotation;
    // The root's own active flag; by default the source's. An inactive copy gets no Awake until
    // it is activated.
    std::optional<bool> active;
};

// Creates the template's objects in one batch: every field and reference is set before the first
// Awake. The root is named "<name> (Clone)". Null (logged) for a null template.
GameObject* Instantiate(const Template* source, const InstantiateOptions& options = {});

// Copies a live object, its children and their components in one batch. Fields of the classes'
// field tables are copied; references into the copied tree point to the copies, other references
// stay. Components of unregistered classes are left out with a warning. The root is named
// "<name> (Clone)"; with no parent given it keeps the source's world position and rotation.
GameObject* Instantiate(const GameObject* source, const InstantiateOptions& options = {});

// Copies the component's object as above and returns the copy's matching component.
Component* InstantiateComponent(const Component* source, const InstantiateOptions& options = {});
template <class T>
requires(std::is_base_of_v<Component, T> &&
         !std::is_same_v<T, Component>) T* Instantiate(const T* source,
                                                       const InstantiateOptions& options = {}) {
    return static_cast<T*>(InstantiateComponent(source, options));
}

// Creates all roots of a tree (scenes) or the single root of a template, in one batch, into the
// active scene or under options.parent; returns the created roots in order.
std::vector<GameObject*> InstantiateTree(const ObjectTree& tree, const InstantiateOptions& options,
                                         bool cloneSuffix);

}  // namespace engine

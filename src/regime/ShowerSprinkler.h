// One shower head's water: shown while anyone stands under it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"

namespace engine {
class Collider2D;
class Renderer;
}  // namespace engine

// On the head's water object, with a trigger collider over the place under the head. Every
// renderer of the object and its children is hidden when it starts; a collider tagged "Player" or
// "Inmate" entering shows them when it is the first inside, the last one leaving hides them.
class ShowerSprinkler : public engine::Component {
public:
    std::vector<engine::Ref<engine::Renderer>> showerRends;
    int m_peopleInShower = 0;

    bool IsRunning() const { return m_peopleInShower > 0; }

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    static void DescribeFields(engine::FieldTable<ShowerSprinkler>&) {}

private:
    void Show(bool shown);
};

// One scene object standing in for another in item lookups.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

// On an object that item lookups should treat as DivertTo.
class DivertObject : public engine::Component {
public:
    engine::Ref<engine::GameObject> DivertTo;
    static void DescribeFields(engine::FieldTable<DivertObject>& f);
};

class ItemGeneral {
public:
    // The object a DivertObject on obj names, when set; otherwise obj itself (also null).
    static engine::GameObject* GetActualGameObject(engine::GameObject* obj);
};

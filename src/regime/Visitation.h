// A visiting-room chair: whoever sits on it in free time calls a visitor to the chair opposite.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"

class Character;
class ObjectInteraction;

// Sitting down during free time raises the Visitation event with partnerChair (the chair whose
// partner id it is, where the visitor sits) and marks the chair in use; the first frame nobody
// sits on it any more raises VisitEnd once. Outside free time sitting calls nobody.
class Visitation : public engine::Component {
public:
    // Partner id of the chair where the visitor sits (the map's "PartnerNameID").
    int partnerChair = 0;
    engine::Ref<ObjectInteraction> objInter;
    bool bInUse = false;

    // The chair's interaction callback: someone sat down.
    void ChairInteraction(Character* character);

    void Start() override;
    void Update() override;

    static void DescribeFields(engine::FieldTable<Visitation>& f);
};

// A visiting-room chair: whoever sits on it in free time calls a visitor to the chair opposite.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

// So far the partner id the map gives it; the visit itself comes with the regime.
class Visitation : public engine::Component {
public:
    // Partner id of the chair where the visitor sits (the map's "PartnerNameID").
    int partnerChair = 0;

    static void DescribeFields(engine::FieldTable<Visitation>& f);
};

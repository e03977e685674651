// An escape zone at the shore: the player gets out only while he carries a raft.
#pragma once

#include "regime/EscapeDetection.h"

// Entering does nothing by itself; on every physics step while the player's solid collider stays
// inside and his pockets hold a "makeshiftraft" (any letter case), the level ends as escaped.
class EscapeOxmoreth : public EscapeDetection {
public:
    static constexpr const char* kRaftName = "makeshiftraft";

    void OnTriggerEnter2D(engine::Collider2D* /*other*/) override {}
    void OnTriggerStay2D(engine::Collider2D* other) override;
};

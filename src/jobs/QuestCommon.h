// A favour an inmate offers: the part characters refer to.
#pragma once

#include "engine/core/Component.h"

// Kinds, rewards and progress come with the favours.
class QuestCommon : public engine::Component {};

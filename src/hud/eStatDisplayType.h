// How a floating stat pop-up is coloured.
#pragma once

enum class eStatDisplayType { Positive = 0, Negative = 1, Neutral = 2 };

// The message box's answer callback.
#pragma once

#include <cstdint>
#include <functional>

// Called once with a MessageBox::Response value (No -1, OkayDismiss 0, Yes 1) after the box has
// left the stack; the box is destroyed at the end of that frame.
using MessageBoxResponse = std::function<void(int32_t response)>;

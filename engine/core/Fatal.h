// The way out for states that cannot happen (a programmer's error, never bad outside data).
#pragma once

#include <functional>
#include <string>

namespace engine {

using FatalHandler = std::function<void(const std::string& message)>;

// Gives the message to the handler; with none set (or when it returns), writes it to stderr and
// aborts. The test main sets a handler that throws, so a test sees a readable failure.
[[noreturn]] void Fatal(const std::string& message);
// Returns the previous handler; an empty one restores the abort.
FatalHandler SetFatalHandler(FatalHandler handler);

}  // namespace engine

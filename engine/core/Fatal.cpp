// The switchable fatal path.
#include "engine/core/Fatal.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {
// Fatal and SetFatalHandler share one handler, built on first use so it works during static
// initialisation; a handler that throws leaves Fatal before the abort.
FatalHandler& Handler() {
    static FatalHandler handler;
    return handler;
}
}  // namespace

void Fatal(const std::string& message) {
    if (const FatalHandler& handler = Handler()) handler(message);
    std::fprintf(stderr, "engine: %s\n", message.c_str());
    std::abort();
}

FatalHandler SetFatalHandler(FatalHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}

}  // namespace engine

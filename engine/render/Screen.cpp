// Screen size.
#include "engine/render/Screen.h"

#include "engine/render/RenderModule.h"

namespace engine {

// Forwards each size query to the current render module, looked up afresh, so no size is cached
// here.
int Screen::GetWidth() {
    auto* m = RenderModule::Get();
    return m ? m->GetScreenWidth() : 1280;
}

int Screen::GetHeight() {
    auto* m = RenderModule::Get();
    return m ? m->GetScreenHeight() : 720;
}

}  // namespace engine

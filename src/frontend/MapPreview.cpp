// The card variant of the thumbnail cross-fade.
#include "frontend/MapPreview.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"

ENGINE_REGISTER_COMPONENT(MapPreview)

void MapPreview::DescribeFields(engine::FieldTable<MapPreview>& f) {
    f.Inherit<Q42VideoWithThumbnail>();
}

float MapPreview::FrameTime() const {
    return engine::Time::UnscaledDeltaTime();
}

// The TV box's marker pictures.
#include "platform/ChangeWorldButtonHighlightOnAmazonPlatform.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "platform/AmazonPlatform.h"
#include "tutorial/WorldButtonHighlight.h"

// Replaces the marker's whole picture list in Awake with pictures loaded from the registered
// names.
void ChangeWorldButtonHighlightOnAmazonPlatform::DescribeFields(
    engine::FieldTable<ChangeWorldButtonHighlightOnAmazonPlatform>& f) {
    ENGINE_FIELD(f, m_button_image_names);
}

void ChangeWorldButtonHighlightOnAmazonPlatform::Awake() {
    // On other platforms the marker keeps its own pictures, and the names here are not loaded.
    if (!IsRunningOnAmazonPlatform()) return;
    if (auto* highlight = GetGameObject()->GetComponent<WorldButtonHighlight>())
        highlight->m_button_images =
            WorldButtonHighlight::LoadPictures(m_button_image_names, GetGameObject()->GetName());
}

ENGINE_REGISTER_COMPONENT(ChangeWorldButtonHighlightOnAmazonPlatform)

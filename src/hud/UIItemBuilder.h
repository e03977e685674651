// World labels and speech bubbles of the HUD; so far the stacking of speech bubbles.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"

class SpeechBox;

// Bubbles are listed per label layer (the builder files each bubble it creates under the label
// layer of its character's physics layer); later entries are drawn above earlier ones.
class UIItemBuilder {
public:
    // Widget depths a bubble takes per place in its list (sprite, then label one above).
    static constexpr int kSpeechBoxDepthStep = 2;

    // Moves the bubble to the end of its layer's list and restacks that layer's bubbles so it
    // is drawn on top; a bubble that is in no list is left alone.
    static void ShowingSpeechBox(SpeechBox* box);

    // Label layer name -> its bubbles, bottom first.
    static std::map<std::string, std::vector<engine::Ref<SpeechBox>>> m_SpeechBoxes;
};

// Speech bubble stacking per label layer.
#include "hud/UIItemBuilder.h"

#include <algorithm>

#include "input_ui/SpeechBox.h"

std::map<std::string, std::vector<engine::Ref<SpeechBox>>> UIItemBuilder::m_SpeechBoxes;

void UIItemBuilder::ShowingSpeechBox(SpeechBox* box) {
    if (!box) return;
    for (auto& [layer, list] : m_SpeechBoxes) {
        auto it = std::find_if(list.begin(), list.end(),
                               [box](const engine::Ref<SpeechBox>& r) { return r.Get() == box; });
        if (it == list.end()) continue;
        engine::Ref<SpeechBox> shown = *it;
        list.erase(it);
        list.push_back(shown);
        int depth = 0;
        for (const engine::Ref<SpeechBox>& ref : list) {
            SpeechBox* b = ref.Get();
            if (!b) continue;
            if (engine::UISprite* s = b->UI_Sprite.Get()) s->SetDepth(depth);
            if (engine::UILabel* l = b->Label.Get()) l->SetDepth(depth + 1);
            depth += kSpeechBoxDepthStep;
        }
        return;
    }
}

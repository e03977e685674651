// A food tray on the canteen counter: portions filled at meal times, taken one at a time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"

namespace engine {
class AudioClip;
class Sprite;
}  // namespace engine

class ActivityInfo;
class Character;

// Picture q shows the tray with q portions, picture 0 the empty tray, so a tray holds at most one
// portion less than it has pictures. A tray without pictures never has food (logged once).
class FoodTrayInteraction : public engine::Component {
public:
    // Played once when a portion is taken.
    engine::AudioClip* food = nullptr;
    // Sprite paths "Atlas/Sprite", loaded at start into TraySprites.
    std::vector<std::string> TraySpriteNames;
    std::vector<std::shared_ptr<engine::Sprite>> TraySprites;
    // Portions after a refill.
    int iStartingFoodQuantity = 0;
    int iFoodQuantity = 0;
    engine::Ref<ActivityInfo> m_AcInfo;

    bool HasFood() const { return iFoodQuantity > 0; }
    // One portion less, the sound and the picture; false when empty.
    bool TakeFood();
    // One portion more, while the picture for it exists.
    void AddFood();
    // iStartingFoodQuantity, kept within the pictures.
    void ResetFood();
    void ClearFood();
    // The tray's alternative interaction: a character without food takes a portion.
    void onInteractWithTray(Character* charInteracting);

    void Awake() override;
    void Start() override;
    void Update() override;

    static void DescribeFields(engine::FieldTable<FoodTrayInteraction>& f);

private:
    void ShowQuantity();
    void LoadSprites();
    bool m_SpritesLoaded = false;
    bool m_ReportedNoPictures = false;
};

// The credits overlay: a column of category titles and names, with pictures, built once from the
// text tables and scrolled up until its end marker has passed or the player goes back.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/UI2DSprite.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

class LastCreditItem;
class OptionsScreen;

class CreditsController : public engine::Component {
public:
    // One picture beside a name: an object template, else a sprite (a sprite of an atlas, or a
    // whole picture). An empty entry is no picture.
    struct CreditImage {
        engine::Template* m_Template = nullptr;
        std::string m_AtlasPath;
        std::string m_SpriteName;
        std::string m_TexturePath;
        static void DescribeFields(engine::FieldTable<CreditImage>& f);
    };
    struct CreditCategories {
        std::string NameKey;
        std::string NamesListKey;
        std::vector<CreditImage> Images;
        static void DescribeFields(engine::FieldTable<CreditCategories>& f);
    };

    // The title speed, in half view heights a second.
    static constexpr float kScrollSpeed = 0.15f;
    static constexpr int kTitleFontSize = 52;
    static constexpr int kNameFontSize = 37;

    engine::Ref<OptionsScreen> options;
    engine::Ref<engine::GameObject> m_credits_container;
    engine::Ref<engine::UILabel> m_creditsLabel;
    float m_category_title_spacing = 1.0f;
    float m_name_spacing = 1.0f;
    float m_title_spacing = 100.0f;
    float m_image_height = 300.0f;
    float m_image_spacing = 100.0f;
    std::vector<CreditCategories> m_CreditsTextKeys;
    std::vector<std::string> m_category_titles;
    std::vector<std::vector<std::string>> m_credits;
    engine::Vector3 m_prevItem;
    engine::Ref<LastCreditItem> m_last_item;
    bool m_bImagePosition = false;
    // Scene data: the overlay's back button (may be missing).
    engine::Ref<engine::UIButton> m_BackButton;

    // Doubled quote marks become single, then the text splits at every comma; blanks stay.
    static std::vector<std::string> SplitNames(const std::string& text);

    void PopulateCreditsStrings();
    template <class T>
    T* AddChild(const std::string& name, float position_offset);
    engine::Vector3 GetNextPosition(float distance);
    void SetupLabel(engine::UILabel* label);
    void PositionImage(engine::UILabel* name_label, engine::UI2DSprite* image);
    void ReachedEnd();
    void OnBackButton() { ReachedEnd(); }
    // The scroll speed in virtual pixels a second (half the view's height x the speed).
    float ScrollSpeed() const;

    static void DescribeFields(engine::FieldTable<CreditsController>& f);
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void ResetScroll();
    void AddPicture(const CreditImage& image, const std::string& name, engine::UILabel* nameLabel);
};

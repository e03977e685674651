// The credits: building the column once, scrolling it, and its four ways out.
#include "frontend/CreditsController.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/ArtLibrary.h"
#include "engine/ui/UIRoot.h"
#include "framework/Localization.h"
#include "frontend/LastCreditItem.h"
#include "frontend/OptionsScreen.h"
#include "input_ui/PlatformInput.h"

// Builds a column of titles, names and pictures under one container, then moves that container
// upwards each frame. Start builds the column only while no credits are held, and both Start and
// OnEnable rewind it. During the build m_prevItem is a shared cursor: each row moves it down and
// takes its position, so the order of calls decides the layout. Update ends the credits through
// ReachedEnd on cancel, on Escape or once the item at the column's end reports that it has
// finished.
ENGINE_REGISTER_COMPONENT(CreditsController)

void CreditsController::CreditImage::DescribeFields(engine::FieldTable<CreditImage>& f) {
    ENGINE_FIELD(f, m_Template);
    ENGINE_FIELD(f, m_AtlasPath);
    ENGINE_FIELD(f, m_SpriteName);
    ENGINE_FIELD(f, m_TexturePath);
}

void CreditsController::CreditCategories::DescribeFields(engine::FieldTable<CreditCategories>& f) {
    ENGINE_FIELD(f, NameKey);
    ENGINE_FIELD(f, NamesListKey);
    ENGINE_FIELD(f, Images);
}

void CreditsController::DescribeFields(engine::FieldTable<CreditsController>& f) {
    ENGINE_FIELD(f, options);
    ENGINE_FIELD(f, m_credits_container);
    ENGINE_FIELD(f, m_creditsLabel);
    ENGINE_FIELD(f, m_category_title_spacing);
    ENGINE_FIELD(f, m_name_spacing);
    ENGINE_FIELD(f, m_title_spacing);
    ENGINE_FIELD(f, m_image_height);
    ENGINE_FIELD(f, m_image_spacing);
    ENGINE_FIELD(f, m_CreditsTextKeys);
    ENGINE_FIELD(f, m_BackButton);
}

// Works in two passes: doubled quotes become single ones, then the text is cut at each comma. For
// example, Ann ""Bee"" Lee,Bob gives Ann "Bee" Lee and Bob. Spaces around commas are kept, quotes
// do not protect a comma, and an empty text gives one empty name.
std::vector<std::string> CreditsController::SplitNames(const std::string& text) {
    std::string unquoted;
    unquoted.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        unquoted += text[i];
        // Skips the second quote of a pair, so four quotes in a row become two.
        if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"') ++i;
    }
    std::vector<std::string> names;
    size_t start = 0;
    while (true) {
        const size_t comma = unquoted.find(',', start);
        names.push_back(
            unquoted.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return names;
}

void CreditsController::Awake() {
    if (m_BackButton) m_BackButton->SetOnClick([this] { OnBackButton(); }, this);
}

void CreditsController::Start() {
    if (m_credits.empty()) PopulateCreditsStrings();
    // Runs after the build, so that a newly created end item is reset too.
    ResetScroll();
    engine::Time::SetTimeScale(1.0f);
}

void CreditsController::OnEnable() {
    ResetScroll();
}

void CreditsController::ResetScroll() {
    // This is the world position, the same one Update advances, not the offset from the parent.
    if (m_credits_container) m_credits_container->GetTransform()->SetPosition(engine::Vector3{});
    if (m_last_item) m_last_item->Reset();
}

// Moves the cursor before returning it, so the distance is the gap above the new item. Rows go
// down by lowering y: from y = 0, distances of 30 and 20 give -30 and -50.
engine::Vector3 CreditsController::GetNextPosition(float distance) {
    m_prevItem.y -= distance;
    return m_prevItem;
}

template <class T>
T* CreditsController::AddChild(const std::string& name, float position_offset) {
    engine::GameObject* go = engine::GameObject::Create(name, GetTransform());
    go->SetLayer(GetGameObject()->GetLayer());
    T* widget = go->AddComponent<T>();
    go->GetTransform()->SetParent(m_credits_container->GetTransform(), false);
    // Set after the move to the container, because the cursor counts in the container's local
    // space.
    go->GetTransform()->SetLocalPosition(GetNextPosition(position_offset));
    return widget;
}

void CreditsController::SetupLabel(engine::UILabel* label) {
    if (!label) return;
    if (m_creditsLabel) {
        label->SetFont(m_creditsLabel->GetFont());
        label->SetColor(m_creditsLabel->GetColor());
        label->SetEffect(m_creditsLabel->GetEffect());
    }
    label->SetDepth(10);
    label->SetOverflow(engine::UILabel::Overflow::ResizeFreely);
}

// Places a picture beside its name, on alternating sides. With the label at x = 0, its rectangle
// from -100 to 100 and a picture 80 wide, x is 180 on the right or -180 on the left.
void CreditsController::PositionImage(engine::UILabel* name_label, engine::UI2DSprite* image) {
    if (!name_label || !image) return;
    name_label->ProcessText();  // a freely growing label takes its text's size now
    const engine::Rect bounds = name_label->GetLocalRect();
    const engine::Vector3 at = name_label->GetTransform()->GetLocalPosition();
    const float w = static_cast<float>(image->GetWidth());
    const float x = m_bImagePosition ? at.x + bounds.xMax() + w : at.x + bounds.xMin() - w;
    image->GetTransform()->SetLocalPosition({x, at.y, at.z});
    // Flipped only after a picture was placed here, so names without one, and template copies, do
    // not disturb the alternation.
    m_bImagePosition = !m_bImagePosition;
}

void CreditsController::AddPicture(const CreditImage& image, const std::string& name,
                                   engine::UILabel* nameLabel) {
    // A template wins over the sprite and texture paths. Its copy goes into the column below the
    // name, not beside it.
    if (image.m_Template) {
        engine::InstantiateOptions where;
        where.parent = m_credits_container->GetTransform();
        engine::GameObject* copy = engine::Instantiate(image.m_Template, where);
        if (!copy) return;
        copy->GetTransform()->SetLocalScale(engine::Vector3::one());
        // Moves the cursor by the spacing plus half a picture height, e.g. 20 + 100 / 2 = 70, and
        // leaves it at the copy's position, from which the next row is measured.
        GetNextPosition(m_image_spacing + m_image_height * 0.5f);
        copy->GetTransform()->SetLocalPosition(m_prevItem);
        return;
    }
    std::shared_ptr<engine::Sprite> sprite;
    // An atlas sprite needs both its path and its name; with either one empty the texture path is
    // tried.
    if (!image.m_AtlasPath.empty() && !image.m_SpriteName.empty()) {
        sprite = engine::ArtLibrary::GetSprite(image.m_AtlasPath, image.m_SpriteName);
    } else if (!image.m_TexturePath.empty()) {
        if (std::shared_ptr<engine::Texture> texture = engine::ArtLibrary::GetTexture(image.m_TexturePath)) {
            const engine::Rect whole{0.0f, 0.0f, static_cast<float>(texture->Width()),
                                     static_cast<float>(texture->Height())};
            sprite = engine::Sprite::Create(texture, whole);
        }
    } else {
        return;  // no picture for this name
    }
    // A height of zero must stop here, as the aspect below divides by it.
    if (!sprite || sprite->GetRect().h <= 0) {
        engine::Log::Warning("[CreditsController::PopulateCreditsStrings] the picture for \"" + name +
                                 "\" could not be loaded; skipped",
                             GetName());
        return;
    }
    // The zero offset keeps the cursor on the name's row; PositionImage then moves the picture
    // sideways from the label.
    auto* widget = AddChild<engine::UI2DSprite>(name + " avatar", 0.0f);
    const float aspect = static_cast<float>(sprite->GetRect().w) / static_cast<float>(sprite->GetRect().h);
    // The height is fixed and the width follows the aspect: a 200 x 100 sprite at height 60
    // becomes 120 wide. The minimum of 2 keeps a very narrow picture from shrinking to nothing.
    widget->SetWidth(std::max(2, static_cast<int>(aspect * m_image_height)));
    widget->SetHeight(std::max(2, static_cast<int>(m_image_height)));
    widget->SetSprite2D(sprite);
    widget->SetDepth(5);
    PositionImage(nameLabel, widget);
    GetNextPosition(m_image_spacing);
}

void CreditsController::PopulateCreditsStrings() {
    if (!m_credits_container) {
        engine::Log::Error("[CreditsController::PopulateCreditsStrings] no container for the credits",
                           GetName());
        return;
    }
    m_category_titles.clear();
    m_credits.clear();
    // Both lists are filled in the order of m_CreditsTextKeys, since the layout loop below uses
    // one index for all three.
    for (const CreditCategories& category : m_CreditsTextKeys) {
        m_category_titles.push_back(category.NameKey);
        m_credits.push_back(SplitNames(Localization::Get(category.NamesListKey)));
    }
    // The column starts at the sample label's local position, or at the origin without one.
    m_prevItem = m_creditsLabel ? m_creditsLabel->GetTransform()->GetLocalPosition() : engine::Vector3{};
    for (size_t c = 0; c < m_CreditsTextKeys.size(); ++c) {
        // A title lies m_title_spacing plus m_category_title_spacing below the previous row, e.g.
        // 40 + 30 = 70.
        m_prevItem.y -= m_title_spacing;
        auto* title = AddChild<engine::UILabel>(m_category_titles[c], m_category_title_spacing);
        title->SetText(Localization::Get(m_category_titles[c]));
        SetupLabel(title);
        title->SetFontSize(kTitleFontSize);
        // Added to the spacing each name brings itself, so the first name lies two name spacings
        // below its title.
        m_prevItem.y -= m_name_spacing;
        const std::vector<CreditImage>& images = m_CreditsTextKeys[c].Images;
        for (size_t n = 0; n < m_credits[c].size(); ++n) {
            const std::string& name = m_credits[c][n];
            auto* label = AddChild<engine::UILabel>(name, m_name_spacing);
            label->SetText(name);
            SetupLabel(label);
            label->SetFontSize(kNameFontSize);
            // Pictures belong to names by position in the list; names beyond the last picture get
            // none.
            if (n < images.size()) AddPicture(images[n], name, label);
        }
    }
    // The end marker is a child of the container, so it scrolls along below the last row.
    engine::GameObject* end =
        engine::GameObject::Create("LastCreditItem", m_credits_container->GetTransform());
    end->SetLayer(GetGameObject()->GetLayer());
    end->GetTransform()->SetLocalScale(engine::Vector3::one());
    end->GetTransform()->SetLocalPosition(GetNextPosition(m_name_spacing));
    m_last_item = end->AddComponent<LastCreditItem>();
}

float CreditsController::ScrollSpeed() const {
    const engine::UIRoot* root = GetGameObject()->GetComponentInParent<engine::UIRoot>();
    const int height = root ? root->GetActiveHeight() : 0;
    // The speed grows with the root's active height: 1080 gives 540 times kScrollSpeed. Without a
    // root or a positive height the factor is 360, as for a height of 720.
    return kScrollSpeed * (height > 0 ? height * 0.5f : 360.0f);
}

void CreditsController::Update() {
    if (PlatformInput::GetButtonUp("UIcancel") && options) ReachedEnd();
    if (m_credits_container) {
        engine::Transform* t = m_credits_container->GetTransform();
        engine::Vector3 p = t->GetPosition();
        p.y += ScrollSpeed() * engine::Time::SmoothDeltaTime();
        t->SetPosition(p);
    }
    if (m_last_item && m_last_item->HasFinished()) ReachedEnd();
    if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) ReachedEnd();
}

// Leaving is left to the options screen; without one the credits just keep scrolling.
void CreditsController::ReachedEnd() {
    if (options) options->HideCredits();
}

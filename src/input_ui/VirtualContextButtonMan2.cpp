// Context buttons: content per action, the fade and layout passes, showing, placement.
#include "input_ui/VirtualContextButtonMan2.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/Localization.h"
#include "input_ui/UICameraHelper.h"

// Fills a group of buttons with the content offered for their actions and fades them in and out.
// SetContextButton only stores offers by action name; Update picks one for each button, passes
// differences to SetButtonIcon, advances the fades and lays the buttons out again when something
// changed. m_ButtonContextData holds the content last applied and is built once, after Awake has
// collected the buttons. ShowButtons starts the fades for the whole group. In floating mode the
// group gives up its widget's anchors and is placed at a converted world position.
ENGINE_REGISTER_COMPONENT(VirtualContextButtonMan2)

namespace {
engine::Color WithAlpha(engine::Color c, float a) {
    c.a = a;
    return c;
}
}  // namespace

void VirtualContextButtonMan2::DescribeFields(engine::FieldTable<VirtualContextButtonMan2>& f) {
    ENGINE_FIELD(f, m_ButtonPositioners);
    ENGINE_FIELD(f, kMinAlpha);
    ENGINE_FIELD(f, kFadeInRate);
    ENGINE_FIELD(f, kFadeOutRate);
}

// ---------------------------------------------------------------- start

void VirtualContextButtonMan2::Start() {
    MakeButtonData();
}

void VirtualContextButtonMan2::MakeButtonData() {
    // Start and ShowButtons both call this, in either order; the flag keeps the later call from
    // wiping content and fades already under way.
    if (m_bButtonDataMade) return;
    m_bButtonDataMade = true;
    m_ButtonContextData.clear();
    for (const auto& ref : m_VirtualButtons) {
        ButtonData d;
        d.theButton = ref;
        VirtualButton* button = ref.Get();
        if (button) {
            // With a minimum alpha of 0 an idle button is invisible, so its object is switched
            // off; with a higher minimum it stays active and in view.
            if (kMinAlpha == 0.0f) button->GetGameObject()->SetActive(false);
            engine::GameObject* go = button->GetGameObject();
            d.theUIButton = button->GetUIButton();
            std::vector<engine::UISprite*> sprites;
            // Inactive objects are included because the button may just have been switched off.
            // The first sprite found becomes the background and the second the icon, so their
            // order matters; with fewer than two, neither is set.
            go->GetComponentsInChildren<engine::UISprite>(sprites, true);
            if (sprites.size() >= 2) {
                d.theUIBackground = sprites[0];
                d.theUIIcon = sprites[1];
                sprites[1]->SetSpriteName("");
            }
            if (auto* picture = go->GetComponentInChildren<engine::UI2DSprite>(true)) {
                d.theUIIcon2 = picture;
                picture->SetSprite2D(nullptr);
                picture->SetEnabled(false);
            }
            d.theUILabel = go->GetComponentInChildren<engine::UILabel>(true);
        }
        if (engine::UISprite* bg = d.theUIBackground.Get()) bg->SetAlpha(kMinAlpha);
        // Nothing fades until SetButtonIcon or ShowButtons marks the button dirty.
        d.bDirty = false;
        d.fadeRate = -kFadeOutRate;
        m_ButtonContextData.push_back(std::move(d));
    }
    m_TheWidget = GetComponent<engine::UIWidget>();
    SaveOrRestoreAnchors();
}

// ---------------------------------------------------------------- offers

void VirtualContextButtonMan2::SetContextButton(const std::string& theAction,
                                                const std::string& theContextIcon,
                                                const std::string& theContextLabel,
                                                std::shared_ptr<engine::Sprite> theContextIcon2,
                                                bool bEnabled) {
    // Nothing on screen changes here; the next Update compares the stored offer with what each
    // button holds.
    ActionData data{theContextIcon, theContextLabel, std::move(theContextIcon2), bEnabled};
    auto it = m_ButtonActionData.find(theAction);
    if (it == m_ButtonActionData.end()) {
        m_ButtonActionData.emplace(theAction, std::move(data));
    } else if (!(it->second == data)) {
        it->second = std::move(data);
    }
}

bool VirtualContextButtonMan2::IsButtonVisible(std::string_view theAction) const {
    // Judged from the stored offer alone: an enabled offer with a label counts even while the
    // group is hidden or the button is still fading.
    auto it = m_ButtonActionData.find(theAction);
    return it != m_ButtonActionData.end() && it->second.bEnabled && !it->second.theLabel.empty();
}

// ---------------------------------------------------------------- per frame

float VirtualContextButtonMan2::Normalised(float alpha) const {
    // Maps the background's range from kMinAlpha to 1 onto 0 to 1 for the content: with a minimum
    // of 0.2, an alpha of 0.6 gives 0.4 / 0.8 = 0.5. A minimum of 1 leaves no range to divide by,
    // so the result is then just 0 or 1.
    if (kMinAlpha >= 1.0f) return alpha >= 1.0f ? 1.0f : 0.0f;
    return engine::Mathf::Clamp01((alpha - kMinAlpha) / (1.0f - kMinAlpha));
}

void VirtualContextButtonMan2::Update() {
    bool changed = false;

    // Content: the first name of each button's list that has an icon or a picture.
    for (size_t i = 0; i < m_ButtonContextData.size(); ++i) {
        ButtonData& d = m_ButtonContextData[i];
        const VirtualButton* button = d.theButton.Get();
        // When no name yields content this stays empty, which differs from earlier content and so
        // leads SetButtonIcon to start the fade-out.
        ActionData want;
        if (button) {
            for (const std::string& name : button->m_RespondList) {
                auto it = m_ButtonActionData.find(name);
                if (it == m_ButtonActionData.end()) continue;
                // Storing an empty icon name and a null picture therefore withdraws an action, and
                // the button falls back to the next name in its list; a label alone is not enough.
                if (it->second.theIconName.empty() && !it->second.theIcon2) continue;
                want = it->second;
                break;
            }
        }
        if (want.theIconName != d.theIconName || want.theLabel != d.theLabel || want.theIcon2 != d.theIcon2 ||
            want.bEnabled != d.bEnabled) {
            SetButtonIcon(static_cast<int>(i), want.theIconName, want.theLabel, want.theIcon2, want.bEnabled);
            changed = true;
        }
    }

    // Fades, in unscaled time.
    const float dt = engine::Time::UnscaledDeltaTime();
    for (size_t i = 0; i < m_ButtonContextData.size(); ++i) {
        ButtonData& d = m_ButtonContextData[i];
        engine::UISprite* bg = d.theUIBackground.Get();
        // Reaching either end of a fade clears bDirty, so a settled button is left alone from then
        // on.
        if (!bg || !d.bDirty) continue;
        const float a = bg->GetAlpha() + d.fadeRate * dt;
        if (a <= kMinAlpha) {
            bg->SetAlpha(kMinAlpha);
            d.bDirty = false;
            SetButtonInactive(static_cast<int>(i));
            changed = true;
        } else if (a >= 1.0f) {
            bg->SetAlpha(1.0f);
            d.bDirty = false;
        } else {
            bg->SetAlpha(a);
        }
        // Read back from the sprite because the branches above hold it within the range, while a
        // may lie beyond it.
        const float n = Normalised(bg->GetAlpha());
        if (engine::UISprite* icon = d.theUIIcon.Get()) {
            icon->SetAlpha(n);
            // The old icon, text and picture are emptied only at 0, so a button fades out with its
            // last content instead of going blank at once.
            if (n == 0.0f) {
                icon->SetSpriteName("");
                changed = true;
            }
        }
        if (engine::UILabel* label = d.theUILabel.Get()) {
            label->SetAlpha(n);
            if (n == 0.0f) {
                label->SetText("");
                changed = true;
            }
        }
        if (engine::UI2DSprite* picture = d.theUIIcon2.Get()) {
            picture->SetAlpha(n);
            if (n == 0.0f) {
                picture->SetSprite2D(nullptr);
                picture->SetEnabled(false);
                changed = true;
            }
        }
        // The default colour carries the fade as well, because SetButtonState takes its alpha from
        // there.
        if (engine::UIButton* b = d.theUIButton.Get()) b->SetDefaultColor(WithAlpha(b->GetDefaultColor(), n));
    }

    // Runs after the fades, so a button without content whose background has just reached 0 gives
    // up its slot in the same frame.
    if (changed) LayoutButtons();
}

void VirtualContextButtonMan2::LayoutButtons() {
    // Counts only the buttons that show something, so the slots close up: if the second of three
    // buttons is empty, the first takes positioner 0 and the third positioner 1.
    size_t k = 0;
    for (const ButtonData& d : m_ButtonContextData) {
        const engine::UISprite* bg = d.theUIBackground.Get();
        // The background test keeps the slot of a button that has lost its content but is still
        // fading out. With a minimum alpha above 0 an idle button keeps its slot too.
        const bool showsSomething =
            !d.theIconName.empty() || !d.theLabel.empty() || d.theIcon2 || (bg && bg->GetAlpha() > 0.0f);
        if (!showsSomething) continue;
        const size_t slot = k++;
        VirtualButton* button = d.theButton.Get();
        // The slot is already counted, so a destroyed button or an unset positioner leaves a gap
        // and does not shift the others. Buttons beyond the last positioner stay where they are.
        if (!button || slot >= m_ButtonPositioners.size()) continue;
        const engine::UIWidget* positioner = m_ButtonPositioners[slot].Get();
        if (!positioner) continue;
        button->GetTransform()->SetLocalPosition(positioner->GetTransform()->GetLocalPosition());
        button->GetTransform()->SetLocalScale(positioner->GetTransform()->GetLocalScale());
    }
}

// ---------------------------------------------------------------- buttons

void VirtualContextButtonMan2::SetButtonIcon(int buttonIndex, const std::string& iconName,
                                             const std::string& label, std::shared_ptr<engine::Sprite> icon2,
                                             bool enabled) {
    if (!ValidIndex(buttonIndex)) return;
    ButtonData& d = m_ButtonContextData[static_cast<size_t>(buttonIndex)];
    // Stored even while the group is hidden, so that ShowButtons can apply it later and Update
    // finds no further difference.
    d.theIconName = iconName;
    d.theLabel = label;
    d.theIcon2 = std::move(icon2);
    d.bEnabled = enabled;
    d.bDirty = true;
    const bool hasIcon = !d.theIconName.empty();
    const bool hasPicture = d.theIcon2 != nullptr;

    // While the group is hidden the rate keeps the fade-out value set by MakeButtonData or
    // ShowButtons, so new content does not fade in.
    if (m_Active) {
        VirtualButton* button = d.theButton.Get();
        if (hasIcon || hasPicture) {
            d.fadeRate = kFadeInRate;
        } else {
            const engine::UISprite* bg = d.theUIBackground.Get();
            // An exact comparison is enough, as setup and the end of a fade-out both write
            // kMinAlpha itself.
            const bool idle = bg && bg->GetAlpha() == kMinAlpha;
            const bool inactive = !button || !button->GetGameObject()->ActiveSelf();
            // Such a button has nothing left to fade, and returning here keeps it from being
            // activated again below.
            if (idle || inactive) return;
            d.fadeRate = -kFadeOutRate;
        }
        if (button) button->GetGameObject()->SetActive(true);
        SetButtonState(d.theUIButton.Get(), d.bEnabled);
    }

    if (engine::UILabel* l = d.theUILabel.Get(); l && !d.theLabel.empty())
        l->SetText(Localization::Get(d.theLabel));
    // With neither icon nor picture no branch here or below runs, so the last image stays up
    // during the fade-out.
    if (engine::UISprite* icon = d.theUIIcon.Get()) {
        if (hasIcon) {
            icon->SetSpriteName(d.theIconName);
            icon->SetEnabled(true);
        } else if (hasPicture) {
            icon->SetEnabled(false);
        }
    }
    if (engine::UI2DSprite* picture = d.theUIIcon2.Get()) {
        if (hasPicture) {
            picture->SetEnabled(true);
            picture->SetSprite2D(d.theIcon2);
            // A picture wins when both are given: the icon sprite enabled just above is switched
            // off again.
            if (engine::UISprite* icon = d.theUIIcon.Get()) icon->SetEnabled(false);
        } else if (hasIcon) {
            picture->SetEnabled(false);
        }
    }
}

void VirtualContextButtonMan2::SetButtonInactive(int buttonIndex) {
    if (!ValidIndex(buttonIndex)) return;
    ButtonData& d = m_ButtonContextData[static_cast<size_t>(buttonIndex)];
    if (engine::UISprite* bg = d.theUIBackground.Get()) bg->SetAlpha(kMinAlpha);
    // As in MakeButtonData, the object is switched off only when idle means invisible. Otherwise
    // the button stays in view and disabling its toolkit button is what makes VirtualButton ignore
    // presses.
    if (kMinAlpha == 0.0f) {
        if (VirtualButton* button = d.theButton.Get()) button->GetGameObject()->SetActive(false);
    }
    if (engine::UIButton* b = d.theUIButton.Get()) {
        b->SetDefaultColor(WithAlpha(b->GetDefaultColor(), kMinAlpha));
        b->SetIsEnabled(false);
    }
    if (engine::UI2DSprite* picture = d.theUIIcon2.Get()) picture->SetEnabled(false);
}

void VirtualContextButtonMan2::SetButtonState(engine::UIButton* theButton, bool bEnable) {
    if (!theButton) return;
    theButton->SetState(bEnable ? engine::UIButton::State::Normal : engine::UIButton::State::Disabled, true);
    theButton->SetIsEnabled(bEnable);
    const engine::Color normal = theButton->GetDefaultColor();
    // The disabled colour takes over the alpha of the normal one, so a state change in the middle
    // of a fade does not make the button jump in opacity.
    const engine::Color colour =
        bEnable ? normal : WithAlpha(theButton->GetStateColor(engine::UIButton::State::Disabled), normal.a);
    std::vector<engine::UIWidget*> widgets;
    theButton->GetGameObject()->GetComponentsInChildren<engine::UIWidget>(widgets, true);
    for (engine::UIWidget* w : widgets) w->SetColor(colour);
}

// ---------------------------------------------------------------- showing and placement

void VirtualContextButtonMan2::ShowButtons(bool setVisible, bool immediately, engine::Vector3 position) {
    // A group shown for the first time in the frame it was activated has not started yet.
    if (HasAwoken()) MakeButtonData();
    // A repeated call with the same visibility returns before the placement below, so a floating
    // group already on show is moved through UpdatePosition instead.
    if (m_Active == setVisible || m_ButtonContextData.empty()) return;
    m_Active = setVisible;
    for (size_t i = 0; i < m_ButtonContextData.size(); ++i) {
        ButtonData& d = m_ButtonContextData[i];
        if (!setVisible) {
            // Hiding only sets up the fade, which Update carries out; immediately changes nothing
            // but the rate. The content fields are kept for the next showing.
            d.bDirty = true;
            d.fadeRate = immediately ? -kImmediateRate : -kFadeOutRate;
            continue;
        }
        if (!d.theIconName.empty() || !d.theLabel.empty() || d.theIcon2) {
            // The content has not changed, so Update would see no difference. This direct call
            // starts the fade-in and puts back the icon and picture that were emptied at alpha 0.
            SetButtonIcon(static_cast<int>(i), d.theIconName, d.theLabel, d.theIcon2, d.bEnabled);
            // Has to follow the call above, which sets the normal fade-in rate.
            if (immediately) d.fadeRate = kImmediateRate;
        }
    }
    if (m_CurrentInteractionMode == InteractionMode::Floating) {
        const engine::Vector3 p = UICameraHelper::WorldToUIPosition(position);
        // Only x and y come from the converted position; the group keeps its own depth.
        GetTransform()->SetPosition({p.x, p.y, GetTransform()->GetPosition().z});
        GetTransform()->SetLocalScale({kFloatingScale, kFloatingScale, kFloatingScale});
    } else {
        GetTransform()->SetLocalScale(engine::Vector3::one());
    }
}

void VirtualContextButtonMan2::UpdatePosition(engine::Vector3 position) {
    if (m_CurrentInteractionMode != InteractionMode::Floating) return;
    const engine::Vector3 p = UICameraHelper::WorldToUIPosition(position);
    GetTransform()->SetPosition({p.x, p.y, GetTransform()->GetPosition().z});
}

void VirtualContextButtonMan2::SetInteractionMode(InteractionMode mode) {
    // The mode has to be stored first, since SaveOrRestoreAnchors reads it to choose between
    // saving and restoring.
    m_CurrentInteractionMode = mode;
    SaveOrRestoreAnchors();
}

void VirtualContextButtonMan2::SaveOrRestoreAnchors() {
    engine::UIWidget* w = m_TheWidget.Get();
    // m_TheWidget is filled in by MakeButtonData, so a mode change before that has to look the
    // widget up here.
    if (!w) w = GetComponent<engine::UIWidget>();
    if (!w) return;
    using Side = engine::UIRect::Side;
    const Side sides[4] = {Side::Left, Side::Bottom, Side::Right, Side::Top};
    if (m_CurrentInteractionMode == InteractionMode::Floating) {
        // A second call in floating mode must not overwrite the saved anchors. A widget without
        // anchors leaves saved false, so nothing is put back later.
        if (m_Anchors.saved || !w->IsAnchored()) return;
        for (int s = 0; s < 4; ++s) {
            const engine::UIRect::Anchor a = w->GetAnchor(sides[s]);
            m_Anchors.sides[s] = {a.target, a.relative, a.absolute};
        }
        m_Anchors.saved = true;
        w->ClearAnchors();
        return;
    }
    if (!m_Anchors.saved) return;
    for (int s = 0; s < 4; ++s) {
        const SavedSide& a = m_Anchors.sides[s];
        // A target destroyed in the meantime is passed on as null, with the saved relative and
        // absolute values unchanged.
        w->SetAnchor(sides[s], a.target.Get(), a.relative, a.absolute);
    }
    m_Anchors.saved = false;
}

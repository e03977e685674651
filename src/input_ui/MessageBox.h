// The modal question or notice: made from a template for every call, answered through a callback.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "input_ui/BasePanel.h"
#include "input_ui/MessageBoxButtons.h"
#include "input_ui/MessageBoxResponse.h"

// A box is created by an entry point from one of the panel manager's four templates, put under
// the first UI root (scale 1, at the origin) and pushed on the panel stack; it pauses game time
// and input while stacked and is destroyed when it closes. Boxes are never queued: a box asked
// for while another is open is stacked on top of it.
//
// Answers (MessageBox::Response): the Yes and Okay buttons answer Yes (1), No and the Escape key
// (the Android Back key) answer No (-1), Maybe and a routed cancel answer OkayDismiss (0). The
// callback gets the answer once, after the box has left the stack and after its close sound. A
// box only ever closes itself: its buttons, its cancel and the Escape key pop this box wherever
// it is on the stack, so with two boxes showing one Escape release makes each answer No once.
//
// Layout: the shown buttons sit on the inner bottom border of the sliced background, right to
// left in order of their x in the template, with equal gaps between them and the inner edges.
// Each button's width is its hit area's. With key navigation the buttons are chained left and
// right; the leftmost is selected when the box shows, the rightmost whenever it is enabled again.
//
// A missing template, or a template without a MessageBox on its root, is logged as an error and
// nothing is shown (the callback is not called).
class MessageBox : public BasePanel {
public:
    enum class Response : int32_t { No = -1, OkayDismiss = 0, Yes = 1 };

    using BasePanel::Show;

    // Resource paths of the four templates, for scenes that set them on the panel manager.
    static constexpr const char* kTemplatePath = "Prefabs/UI/MessageBox";
    static constexpr const char* kTitledTemplatePath = "Prefabs/UI/MessageBoxTitled";
    static constexpr const char* kSmallTemplatePath = "Prefabs/UI/MessageBoxSmall";
    static constexpr const char* kTitleSceneTemplatePath = "Prefabs/UI/MessageBoxTitleScene";

    // The standard box, always exclusive. The message is a text key when bLocalizeMessage, else
    // shown as it is; shadow gives the message a shadow.
    static void Show(MessageBoxButtons Buttons, const std::string& message, MessageBoxResponse callback = {},
                     std::shared_ptr<engine::Sprite> image = nullptr, bool shadow = false,
                     bool bLocalizeMessage = true);
    // The titled box, exclusive as its template says. The title is always a text key.
    static void Show(MessageBoxButtons Buttons, const std::string& message, const std::string& title,
                     MessageBoxResponse callback, std::shared_ptr<engine::Sprite> image = nullptr,
                     bool message_shadow = false, bool bLocalizeMessage = true);
    static void ShowSmall(MessageBoxButtons Buttons, const std::string& message,
                          MessageBoxResponse callback = {}, std::shared_ptr<engine::Sprite> image = nullptr,
                          bool shadow = false, bool bLocalizeMessage = true, bool exclusive = true);
    // The title scene's box; returns it (null when it could not be made).
    static MessageBox* ShowOnTitleScene(MessageBoxButtons Buttons, const std::string& message,
                                        MessageBoxResponse callback = {},
                                        std::shared_ptr<engine::Sprite> image = nullptr, bool shadow = false,
                                        bool bLocalizeMessage = true, bool exclusive = true);

    // Button handlers: set the answer and pop this box (nothing once it has left the stack).
    void YesButtonPressed();
    void NoButtonPressed();
    void MaybeButtonPressed();

    bool DestroyOnClose() override { return true; }
    bool AlwaysShow() override { return false; }
    bool PausesGameInput() override { return true; }
    bool PausesGameTime() override { return true; }
    bool ShowsPlayersInventory() override { return false; }
    bool IsExclusive() override { return m_Exclusive; }
    // Its leftmost shown button, as SetupButtons selects it.
    engine::GameObject* GetDefaultSelection() override;
    bool Passive() override { return false; }

    // The base hook, the button layout, then the open sound.
    void OnShow() override;
    void OnResume() override;
    // The close sound, the base hook, then the callback with the answer.
    void OnClose() override;
    // Pops this box with the answer unchanged (OkayDismiss unless a button set it).
    void OnCancel() override;
    // Lays out the shown buttons on the background and chains their key navigation.
    void SetupButtons();

    int32_t GetResponse() const { return m_iResponse; }

    static void DescribeFields(engine::FieldTable<MessageBox>& f);

    // Wires the buttons' clicks to the handlers (Okay to Yes).
    void Awake() override;
    // The Escape key's release answers No.
    void Update() override;

    // Template fields.
    engine::Ref<engine::UILabel> m_label_message;
    engine::Ref<engine::UILabel> m_label_title;
    engine::Ref<engine::UITexture> m_ui_texture_image;
    engine::Ref<engine::UISprite> m_background_image;
    engine::Ref<engine::GameObject> m_yes_button;
    engine::Ref<engine::GameObject> m_maybe_button;
    engine::Ref<engine::GameObject> m_no_button;
    engine::Ref<engine::GameObject> m_okay_button;
    engine::AudioClip* m_OpenSound = nullptr;
    engine::AudioClip* m_CloseSound = nullptr;
    bool m_Exclusive = true;
    // The title scene's template (its buttons are measured like the others').
    bool m_ForTitleScene = false;

    // Per call.
    std::shared_ptr<engine::Sprite> m_sprite_image;
    MessageBoxResponse m_callback;
    int32_t m_iResponse = static_cast<int32_t>(Response::OkayDismiss);

private:
    enum class Kind { Standard, Titled, Small, TitleScene };
    static MessageBox* Create(Kind kind);
    void InitialiseBox(MessageBoxButtons Buttons, const std::string& message, MessageBoxResponse callback,
                       std::shared_ptr<engine::Sprite> image, bool shadow, bool bLocalizeMessage,
                       bool exclusive);
    void InitialiseTitledBox(MessageBoxButtons Buttons, const std::string& message, const std::string& title,
                             MessageBoxResponse callback, std::shared_ptr<engine::Sprite> image,
                             bool message_shadow, bool bLocalizeMessage);
    void ShowButtons(MessageBoxButtons Buttons);
    void SetMessage(const std::string& message, bool shadow, bool bLocalizeMessage);
    // Sets the answer and pops this box; false once it has left the stack.
    bool Answer(Response response);

    bool m_bClosed = false;
};

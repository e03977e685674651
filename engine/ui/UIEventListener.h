// UI events of an object as callback lists, for code that listens without a component of its own.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/UIEventReceiver.h"

namespace engine {

// Turns the UI calls made on a component into events that other code can subscribe to. Each
// override raises the matching member event with the same argument before it returns, so
// subscribers run inside the toolkit's call. The accessors return references to members of this
// component, so neither the references nor the events outlive the listener.
class UIEventListener : public Component, public UIEventReceiver {
public:
    // The object's listener, added when it has none; null for a null object.
    static UIEventListener* Get(GameObject* go);

    // Press, hover and selection each use one event for both directions, so a subscriber
    // interested only in the start must test the flag.
    Event<bool>& Pressed() { return m_Pressed; }
    Event<>& Clicked() { return m_Clicked; }
    Event<bool>& Hovered() { return m_Hovered; }
    Event<bool>& Selected() { return m_Selected; }
    // Here m_Key is the event that carries key codes, not a subscription key.
    Event<KeyCode>& KeyPressed() { return m_Key; }
    Event<>& DragStarted() { return m_DragStarted; }
    Event<Vector2>& Dragged() { return m_Dragged; }
    Event<>& DragEnded() { return m_DragEnded; }
    // For these three the argument is the object being dragged, not the one the listener sits on.
    Event<GameObject*>& DraggedOver() { return m_DraggedOver; }
    Event<GameObject*>& DraggedOut() { return m_DraggedOut; }
    Event<GameObject*>& Dropped() { return m_Dropped; }
    Event<float>& Scrolled() { return m_Scrolled; }

    void OnPress(bool pressed) override { m_Pressed.Raise(pressed); }
    void OnClick() override { m_Clicked.Raise(); }
    void OnHover(bool over) override { m_Hovered.Raise(over); }
    void OnSelect(bool selected) override { m_Selected.Raise(selected); }
    void OnKey(KeyCode key) override { m_Key.Raise(key); }
    void OnDragStart() override { m_DragStarted.Raise(); }
    void OnDrag(Vector2 delta) override { m_Dragged.Raise(delta); }
    void OnDragEnd() override { m_DragEnded.Raise(); }
    void OnDragOver(GameObject* dragged) override { m_DraggedOver.Raise(dragged); }
    void OnDragOut(GameObject* dragged) override { m_DraggedOut.Raise(dragged); }
    void OnDrop(GameObject* dragged) override { m_Dropped.Raise(dragged); }
    void OnScroll(float delta) override { m_Scrolled.Raise(delta); }

private:
    Event<bool> m_Pressed;
    Event<> m_Clicked;
    Event<bool> m_Hovered;
    Event<bool> m_Selected;
    Event<KeyCode> m_Key;
    Event<> m_DragStarted;
    Event<Vector2> m_Dragged;
    Event<> m_DragEnded;
    Event<GameObject*> m_DraggedOver;
    Event<GameObject*> m_DraggedOut;
    Event<GameObject*> m_Dropped;
    Event<float> m_Scrolled;
};

}  // namespace engine

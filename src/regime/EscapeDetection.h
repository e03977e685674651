// The plain escape zone, and the end of a prison when the player gets out.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Collider2D;
}

// A trigger area beyond the walls. The player's solid collider (not a trigger, on an object tagged
// "Player") entering it ends the level as escaped. The stay-zones derived from it react on every
// physics step instead; Escaped runs once for a level's player, so they end the level once.
class EscapeDetection : public engine::Component {
public:
    // "EscapePanel" under "EscapeDialog", found at start; may be absent.
    engine::Ref<engine::GameObject> EscapeDialog;

    // Ends the level as escaped, in this order: the known recipes to the profile, "WasInGame" 0
    // and a profile write, the recipes again, the map's escape scene asked for (the level goes at
    // the end of the frame; a map without one, or naming a scene that does not exist, stays), the
    // prison's name to the score, the map complete, the score, the escape statistics, the score
    // to the games service. A second call for the same player does nothing.
    static void Escaped();
    // The developer panel's button; nothing.
    static void DebugEscaped() {}
    // The map's escape scene, or empty when it names none or one that does not exist (logged on
    // request; the score manager asks so at level start).
    static std::string EscapeSceneOfCurrentMap(bool logMissing);
    // True for the player's body: a collider that is not a trigger, on an object tagged "Player".
    static bool IsPlayersSolidCollider(const engine::Collider2D* other);
    // The same once the level has loaded; the zones react only then.
    static bool IsPlayersSolidColliderInLevel(const engine::Collider2D* other);
    // Forget which player escaped (a new run in tests).
    static void ResetEscape();

    void Start() override;
    // Development builds: "UIcancel" hides the escape panel while it shows.
    void Update() override;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

protected:
    // Escaped after the given game time (a paused game waits).
    engine::Routine EscapeAfter(float seconds);

private:
    static inline engine::Ref<engine::Object> s_EscapedPlayer;
};

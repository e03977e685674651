// Tells once a frame whether the player is doing something the prison would punish right now.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "regime/MainEscapePoint.h"

// One plain component of the level. Its single finding of the frame feeds the HUD and the save
// system's safe-to-save test. The checks run in a fixed priority order; the first that finds
// something ends the frame's step: a guard's taken key, contraband in a desk awaiting search, a
// blocked toilet with contraband, a missed roll call, loose soil, a loose wall block, an open dug
// hole, a removed vent cover, a chipped wall, a cut fence, a lockdown, out of the cell at lights
// out, carrying somebody, fighting. Left evidence inside a safe area is not reported. The checks
// only look: the contraband queries wear no pouch.
class IllegalActivityMonitor : public engine::Component {
public:
    // One finding: where to show it, how much of the world the preview shows around it (2 close
    // to the player, 4.5 for a lockdown, 6 for roll call and lights out) and its text keys.
    struct ActivityInfo {
        ActivityInfo(engine::Vector2 position, float orthoSize, std::string title, std::string remedy)
            : m_Position(position),
              m_OrthoSize(orthoSize),
              m_TitleString(std::move(title)),
              m_RemedyString(std::move(remedy)) {}
        engine::Vector2 m_Position;
        float m_OrthoSize;
        std::string m_TitleString;
        std::string m_RemedyString;
    };

    // True when it found something; it has then stored its finding.
    using ActivityChecker = std::function<bool()>;

    // The live monitor. With none, logs an error ("No singleton instance of
    // IllegalActivityMonitor. ...") and gives null.
    static IllegalActivityMonitor* GetInstance();
    // The live monitor or null, without the error (for callers to which its absence is normal).
    static IllegalActivityMonitor* Find() { return m_Instance; }

    // This frame's finding, or none.
    const std::optional<ActivityInfo>& IllegalActivityInfo() const { return m_IllegalActivityInfo; }
    bool HasPerformedIllegalActivity() const { return m_IllegalActivityInfo.has_value(); }

    // Safe areas: rectangles in which left evidence counts as hidden. No removal.
    void AddSafeArea(engine::Rect area) { m_SafeAreas.push_back(area); }
    const std::vector<engine::Rect>& GetSafeAreas() const { return m_SafeAreas; }
    // Min edges inside, max edges outside.
    bool IsPositionInSafeArea(engine::Vector2 vPos) const;

    // The first marker stays; later ones and null are ignored.
    void SetMainEscapePoint(MainEscapePoint* mainEscapePoint);
    MainEscapePoint* GetMainEscapePoint() const { return m_MainEscapePoint.Get(); }

    void Awake() override;
    // Nothing until loading has finished; no findings in the tutorial level.
    void Update() override;
    void OnDestroy() override;

private:
    bool CheckForKeyTakenFromGuard();
    bool CheckForPlayerDescBeingSearched();
    bool CheckForBlockToilets();
    bool CheckFailedToAttendRollCall();
    bool CheckForGroundSoil();
    bool CheckForWallBockOnFloor();
    bool CheckGroundHoles();
    bool CheckVents();
    bool CheckWallHoles();
    bool CheckFenceHoles();
    bool CheckForLockdown();
    bool CheckOutsideCellAtLightsOut();
    bool CheckForPlayerCarryingNPC();
    bool CheckForPlayerFighting();
    // A finding of left evidence (size 2, title "Text.Illegal.LeftEvidence").
    bool Evidence(engine::Vector2 at, const char* remedy);
    bool LooseItem(const char* name, const char* remedy);
    // From the last entry back, the first outside every safe area.
    bool LastUnsafe(const std::vector<engine::Vector2>& list, const char* remedy);
    bool Found(engine::Vector2 at, float size, const char* title, const char* remedy);
    engine::Vector2 PlayerPosition() const;
    // The routine's place, else the player.
    engine::Vector2 RoutinePlace(int routine) const;

    static IllegalActivityMonitor* m_Instance;
    std::vector<ActivityChecker> m_ActivityCheckMethods;
    engine::Ref<MainEscapePoint> m_MainEscapePoint;
    std::vector<engine::Rect> m_SafeAreas;
    std::optional<ActivityInfo> m_IllegalActivityInfo;
};

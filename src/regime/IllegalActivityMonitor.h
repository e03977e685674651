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
// something ends the frame's step. So far the checks that need only the routine and the player
// exist (missed roll call, lockdown, out of the cell at lights out); the checks for keys, desk
// searches, toilets and left escape evidence join them with their subsystems.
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
    bool CheckFailedToAttendRollCall();
    bool CheckForLockdown();
    bool CheckOutsideCellAtLightsOut();
    engine::Vector2 PlayerPosition() const;

    static IllegalActivityMonitor* m_Instance;
    std::vector<ActivityChecker> m_ActivityCheckMethods;
    engine::Ref<MainEscapePoint> m_MainEscapePoint;
    std::vector<engine::Rect> m_SafeAreas;
    std::optional<ActivityInfo> m_IllegalActivityInfo;
};

// Building the loggers test scene.
#include "frontend/LoggersTestScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "platform/DebugStepLogger.h"
#include "platform/TrackedDebugLogger.h"

namespace {
constexpr engine::Color kOrange{1.0f, 0.5f, 0.0f, 1.0f};

// Keeps the tracked log's "Frame" line on the current frame.
class FrameTracker : public engine::Component {
public:
    // Uses the same key each frame, so the one line is updated rather than a new one added. The
    // logger is looked up each time and may be absent.
    void Update() override {
        if (TrackedDebugLogger* log = TrackedDebugLogger::Instance())
            log->AddTrackedDebugText("Frame", std::to_string(engine::Time::FrameCount()), LogLevel::DebugLog);
    }
};
}  // namespace

// Builds a small scene to look at, a camera and a desk sprite, and then feeds both loggers with
// messages of every kind they take: the four named levels, a level value outside them and a custom
// colour. The step logger gets a numbered series with repeats, the tracked one a fixed line per
// key plus a running frame count.
void LoggersTestScene::Build() {
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    auto* cam = camera->AddComponent<engine::Camera>();
    cam->SetOrthographicSize(4.0f);
    cam->SetBackgroundColor(engine::Color::FromRGBA32(0x2B3A4AFF));
    camera->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
    engine::GameObject* desk = engine::GameObject::Create("Desk");
    auto* sprite = desk->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(engine::ArtLibrary::GetSprite("Atlases/MapObjects", "Desk"));
    sprite->SetSortingLayerName("Prison");

    DebugStepLogger* steps = DebugStepLogger::Instance();
    TrackedDebugLogger* tracked = TrackedDebugLogger::Instance();
    // The camera and the desk already exist here, so without the loggers the scene still draws but
    // carries no messages.
    if (!steps || !tracked) return;
    // The last entry is none of the levels named before it, which shows how the loggers treat a
    // value they do not know.
    static constexpr LogLevel kLevels[] = {LogLevel::DebugLog, LogLevel::WarningLog, LogLevel::ErrorLog,
                                           LogLevel::ExceptionLog, static_cast<LogLevel>(7)};
    for (int i = 0; i < kStepMessages; ++i) {
        const std::string message = "Step " + std::to_string(i);
        // Steps 4, 13, 22 and so on take the colour overload instead of a level.
        if (i % 9 == 4) {
            steps->AddDebugText(message, kOrange);
        } else {
            // The levels go round in fives: step 1 is a warning, step 3 an exception, and step 9
            // has the unnamed level.
            steps->AddDebugText(message, kLevels[i % 5]);
        }
        // Every seventh message comes three times.
        if (i % 7 == 0) {
            steps->AddDebugText(message, kLevels[i % 5]);
            // The third copy moves on one level, so the same text comes with an equal level and
            // with a different one: step 7 is an error twice and then an exception.
            steps->AddDebugText(message, kLevels[(i + 1) % 5]);
        }
    }
    tracked->AddTrackedDebugText("Debug", "a debug line", LogLevel::DebugLog);
    tracked->AddTrackedDebugText("Warning", "a warning line", LogLevel::WarningLog);
    tracked->AddTrackedDebugText("Error", "an error line", LogLevel::ErrorLog);
    tracked->AddTrackedDebugText("Exception", "an exception line", LogLevel::ExceptionLog);
    tracked->AddTrackedDebugText("Custom", "an orange line", kOrange);
    tracked->AddTrackedDebugText("Other", "a line of no level", static_cast<LogLevel>(7));
    // Created last, so the frame line runs only when both loggers were found.
    engine::GameObject::Create("FrameTracker")->AddComponent<FrameTracker>();
}

// A map's floor put in the scene as the game draws it, for the tool's pictures and clips.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "engine/core/Application.h"
#include "engine/render/Image.h"
#include "world/Pellan/Map.h"

namespace tool {

// Side files and pictures of a map read from its folder, else from the data roots.
class PreviewAssets;

// Loads the map file and shows one floor (a number, or its tile layer's name) with what lies
// under it, tinted by `tint`; with `withCast` its people stand in place. An application must be
// running. On failure the message is printed after "cellbreak-tool <command>: " and false returned.
class MapScene {
public:
    MapScene();
    ~MapScene();
    bool Build(const std::string& command, const std::string& file, const std::string& floorWord,
               bool withCast, engine::Color tint = {1.0f, 1.0f, 1.0f, 1.0f});

    Pellan::Map map;
    int floor = -1;
    std::vector<Character*> cast;

private:
    std::unique_ptr<PreviewAssets> m_Assets;
};

// An application at a fixed frame time whose log shows only errors on stderr (the reader's and
// renderer's notes, about layers the project has not named yet, would drown a command's output).
class QuietApplication {
public:
    explicit QuietApplication(double frameTime);
    engine::Application& App() { return *m_App; }

private:
    struct Sink {
        int id;
        ~Sink();
    } m_Sink;
    std::unique_ptr<engine::Application> m_App;
};

// Whether a layer belongs to a floor (has a floor type).
bool HasFloorType(const Pellan::Layer& layer);

}  // namespace tool

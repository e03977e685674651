// The map reader's resumable work: one Begin, then Step until the file is read or an error stops it.
#pragma once

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/xml/XmlDocument.h"
#include "world/Pellan/Map.h"

namespace Pellan {

class MapParser {
public:
    enum class Status { Running, Finished, Failed };
    // How far beyond the map's edges (in tiles) an object may stand, at least; see ObjectsNearTheMap.
    static constexpr int kObjectMargin = 256;

    MapParser(Map& map, MapLoadSettings settings);

    // Takes the text: reads the root element and, when building, makes the root object.
    Status Begin(std::string text);
    // At most `passes` passes of work (see Map).
    Status Step(int passes);
    Status GetStatus() const { return m_Status; }

    // The map path of a side file by the map's rules, or "" (error set) when it is refused.
    static std::string TileSetPath(const std::string& source, std::string& error);
    static std::string PicturePath(const std::string& source, std::string& error);

private:
    struct Group {
        pugi::xml_node node;
        bool visible;
        float opacity;
    };

    Status Fail(const engine::XmlDocument& doc, const std::string& file, const ReadError& error);
    Status Fail(const ReadError& error) { return Fail(m_Doc, m_Source, error); }
    Status Fail(pugi::xml_node node, std::string message) {
        return Fail(ReadError{node, std::move(message)});
    }
    Status FailXml(const std::string& text, engine::SourceError xmlError);
    // The same, for readers that answer false.
    template <class... A>
    bool Refuse(A&&... args) {
        Fail(std::forward<A>(args)...);
        return false;
    }
    bool RefuseXml(const std::string& text, engine::SourceError xmlError) {
        FailXml(text, std::move(xmlError));
        return false;
    }

    pugi::xml_node NextElement();
    bool ReadTileSet(pugi::xml_node node);
    void LoadPictures(TileSet& set);
    void AddLayer(std::unique_ptr<Layer> layer);
    engine::GameObject* MakeLayerObject(const Layer& layer);
    bool BeginTileLayer(pugi::xml_node node);
    bool BeginObjectLayer(pugi::xml_node node);
    bool ObjectsNearTheMap(pugi::xml_node node, const MapObjectLayer& layer, ReadError& e) const;
    // The map's limits (Map::kMax...), each checked as the part it counts is read.
    bool FloorsWithinLimit(pugi::xml_node properties);
    bool RoomForLayer(pugi::xml_node node);
    bool PeopleWithinLimit(pugi::xml_node node, const MapObjectLayer& layer);
    bool ReadImageLayer(pugi::xml_node node);
    void SetUpMaterials();
    void BuildRows(int& passes);
    void BuildObjects(int& passes);
    float UnitX() const;
    float UnitY() const;

    Map& m_Map;
    MapLoadSettings m_Settings;
    std::string m_Source;
    engine::XmlDocument m_Doc;
    pugi::xml_node m_Next;
    std::vector<Group> m_Groups;
    Status m_Status = Status::Running;
    bool m_MaterialsReady = false;

    TileLayer* m_TileWork = nullptr;
    int m_NextRow = 0;
    int m_UnknownGids = 0;
    MapObjectLayer* m_ObjectWork = nullptr;
    const std::vector<std::shared_ptr<engine::Material>>* m_ObjectMaterials = nullptr;
    size_t m_NextObject = 0;

    // Counted against the map's limits.
    int64_t m_TileCells = 0;
    size_t m_TileRecords = 0;
    size_t m_Objects = 0;
    size_t m_People = 0;
};

}  // namespace Pellan

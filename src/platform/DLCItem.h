// The record of one extra prison set: product id, name, completed and new flags, bundle, picture.
#pragma once

#include <memory>
#include <string>

class ContentBundle;
namespace engine {
class Texture;
}

struct DLCItem {
    std::string productId;
    std::string name;
    bool bCompleted = false;
    bool bNew = true;
    // Folder of a delivered content bundle ("" = none), and the bundle once opened.
    std::string bundlePath;
    std::shared_ptr<ContentBundle> bundle;
    // Delivered description text; a placeholder map shows its first line.
    std::string description;
    // Delivered release date, kept as given (nothing reads it).
    std::string releaseDate;
    // MapID of the set's map: the last map of its configuration, or its placeholder's.
    int mapID = 0;
    // Local path; empty for every set so far.
    std::string path;
    // Address of a delivered preview picture ("" = none), and the picture once fetched and cut.
    std::string image_url;
    std::shared_ptr<engine::Texture> image_tex;

    // Stores the record in the profile ("DLCItems"); nothing without a profile store.
    void Save() const;
};

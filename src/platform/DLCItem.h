// The record of one extra prison map: product id, name, completed and new flags.
#pragma once

#include <memory>
#include <string>

class ContentBundle;

struct DLCItem {
    std::string productId;
    std::string name;
    bool bCompleted = false;
    bool bNew = true;
    // Folder of a delivered content bundle ("" = none), and the bundle once opened.
    std::string bundlePath;
    std::shared_ptr<ContentBundle> bundle;
};

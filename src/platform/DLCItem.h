// The record of one extra prison map: product id, name, completed and new flags.
#pragma once

#include <string>

struct DLCItem {
    std::string productId;
    std::string name;
    bool bCompleted = false;
    bool bNew = true;
};

// Text lookup: keys stand for themselves until text tables are read.
#include "framework/Localization.h"

std::string Localization::Get(std::string_view key) {
    return std::string(key);
}

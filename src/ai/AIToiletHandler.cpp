// The list of blocked toilets.
#include "ai/AIToiletHandler.h"

#include <algorithm>

void AIToiletHandler::AddBlockedToilet(engine::GameObject* toilet) {
    if (!toilet) return;
    auto& list = s_BlockedToilets;
    std::erase_if(list, [](const auto& r) { return !r.Get(); });
    if (std::none_of(list.begin(), list.end(), [&](const auto& r) { return r.Get() == toilet; }))
        list.emplace_back(toilet);
}

void AIToiletHandler::RemoveBlockedToilet(engine::GameObject* toilet) {
    if (!toilet) return;
    std::erase_if(s_BlockedToilets, [&](const auto& r) { return !r.Get() || r.Get() == toilet; });
}

const std::vector<engine::Ref<engine::GameObject>>& AIToiletHandler::BlockedToilets() {
    std::erase_if(s_BlockedToilets, [](const auto& r) { return !r.Get(); });
    return s_BlockedToilets;
}

// Device facts.
#include "engine/os/DeviceInfo.h"

namespace engine {
namespace {
std::string& Model() {
    static std::string model = DeviceInfo::kDefaultModel;
    return model;
}
}  // namespace

const std::string& DeviceInfo::GetModel() {
    return Model();
}

void DeviceInfo::SetModel(std::string model) {
    Model() = model.empty() ? std::string(kDefaultModel) : std::move(model);
}

}  // namespace engine

// The typed property readers every map element shares, over its Properties pointer.
#pragma once

#include <cstdint>
#include <string>

#include "world/Pellan/PropertyCollection.h"

namespace Pellan {

// Owner has a member Properties (a smart pointer to a PropertyCollection, possibly null). The
// readers follow PropertyCollection's rules: a missing property or collection reads as "", 0,
// 0.0f or false.
template <class Owner>
class PropertyReaders {
public:
    std::string GetPropertyAsString(int32_t nameHash) const {
        return PropertyCollection::GetString(Collection(), nameHash);
    }
    int GetPropertyAsInt(int32_t nameHash) const {
        return PropertyCollection::GetInt(Collection(), nameHash);
    }
    float GetPropertyAsFloat(int32_t nameHash) const {
        return PropertyCollection::GetFloat(Collection(), nameHash);
    }
    bool GetPropertyAsBoolean(int32_t nameHash) const {
        return PropertyCollection::GetBoolean(Collection(), nameHash);
    }

private:
    const PropertyCollection* Collection() const { return static_cast<const Owner&>(*this).Properties.get(); }
};

}  // namespace Pellan

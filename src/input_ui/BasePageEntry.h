// One slot of a notebook page, showing one data package.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "input_ui/BaseEntryDataPackage.h"

// What pages and volumes rely on from a subclass:
//  - SetEntryData refuses (false) a package of another kind or an invalid slot; otherwise it
//    copies the data into the slot's own package, shows it, marks the slot used and answers
//    true. It must copy: pages move data with SetEntryData(source.GetEntryData()), then clear
//    the source.
//  - Clear runs the base Clear (deactivates the slot), then, when the slot was used, hides its
//    widgets, clears its own package and marks the slot free.
//  - GetEntryData answers the slot's own package.
//  - CheckValid calls SetValid when the slot's widgets are present. Validity is worked out once,
//    the first time IsValid is asked.
class BasePageEntry : public engine::Component {
public:
    // Deactivates the slot's object.
    virtual void Clear();
    virtual bool SetEntryData(const BaseEntryDataPackage* /*data*/) { return false; }
    virtual const BaseEntryDataPackage* GetEntryData() const { return nullptr; }
    virtual void CheckValid() {}

    bool IsFree() const { return m_Free; }
    bool IsUsed() const { return !m_Free; }
    void SetAsFree() { m_Free = true; }
    void SetAsUsed() { m_Free = false; }
    void SetValid() {
        m_Valid = true;
        m_ValidChecked = true;
    }
    bool IsValid();

    static void DescribeFields(engine::FieldTable<BasePageEntry>& f);

    bool m_Free = true;
    bool m_Valid = false;
    bool m_ValidChecked = false;
};

// The data one notebook entry shows: the base of the journal, crafting-note and favour packages.
#pragma once

class BaseEntryDataPackage {
public:
    enum class PackageType { Journal = 0, Crafting = 1, Favour = 2, NoneOfTheAbove = 3 };

    virtual ~BaseEntryDataPackage() = default;
    // Copies another package's data into this one; subclasses copy only from their own kind.
    virtual void Copy(const BaseEntryDataPackage& /*data*/) {}
    // Resets the data.
    virtual void Clear() {}
    bool IsType(PackageType eType) const { return m_Type == eType; }

    // Subclasses set their own kind when constructed.
    PackageType m_Type = PackageType::NoneOfTheAbove;
};

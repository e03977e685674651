// A developer's delivery of one extra prison set from a folder, as a platform discovery would.
#pragma once

#include <string>

#include "platform/DLCItem.h"

// The folder is a content bundle (Resources/ inside) with "DLCItem.xml":
//   <DLCItem id="security-test" name="SecurityTest" panel="Prefabs/SecurityTestUpSell">
//     <description>First line shown on a placeholder.
//     More lines.</description>
//   </DLCItem>
// `panel` (optional) is the bundle's announcement panel template, listed for the set's map once
// the set is registered.
class DLCDeveloperDelivery {
public:
    static constexpr const char* kItemFile = "DLCItem.xml";

    // Reads the folder's item; false with `error` set for a missing folder or an unreadable file.
    static bool Read(const std::string& folder, DLCItem& item, std::string& panel, std::string& error);
    // Makes the folder the run's platform discovery (after Read succeeded on it).
    static void Install(const std::string& folder);
    // No delivery: the run discovers nothing.
    static void Uninstall();
};

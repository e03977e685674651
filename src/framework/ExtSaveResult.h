// The profile store's state; readers of stored profile values wait for kSuccess.
#pragma once

enum class ExtSaveResult {
    kNotReady = 0,        // no user yet, or the user signed out
    kPending = 1,         // a load or a write is due
    kSuccess = 2,         // the last load or write finished and nothing waits
    kFailure = 3,         // reading the profile file failed
    kFailureNoSpace = 4,  // never set
};

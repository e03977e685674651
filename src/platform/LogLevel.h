// Levels of the developers' on-screen logs; each gives its line a colour.
#pragma once

enum class LogLevel { DebugLog = 0, WarningLog = 1, ErrorLog = 2, ExceptionLog = 3, Custom = 4 };

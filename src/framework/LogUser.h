// Who writes a diagnostic message: picks its colour in LogUtil.
#pragma once

// Managers keep one in a field (currentLogUser or CurrentLogUser) that names their diagnostics.
enum class LogUser : int {
    Default = 0,
    Fenwah = 1,
    Harnic = 2,
    Cadel = 3,
    Alder = 4,
    Tovric = 5,
    TMX = 6,
    UI = 7,
    FloorObjects = 8,
    Localization = 9,
    SaveGame = 10,
    GamePlay = 11,
    GameFloor = 12,
    Quests = 13,
    Jobs = 14,
    Tutorials = 15,
    AStar = 16,
    TutorialLevel = 17,
    GameLoading = 18,
    SequentialDelegates = 19,
    DLC = 20,
    Essential = 21,
    MapError = 22,
    BasicJSon = 23,
    GeneralTesting = 24,
    EngineLog = 25,
    Assert = 26,
    NumLogUsers = 27,  // the count, not a writer
};

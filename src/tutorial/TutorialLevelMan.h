// The scripted tutorial level; so far only the question every subsystem asks of it.
#pragma once

// The stage machine, its objects and its panels come with the tutorial.
class TutorialLevelMan {
public:
    // The selected map is the tutorial prison (its settings record is marked IsTutorial). It
    // depends only on the selected map, so it can be asked before the level exists; false when
    // no map is selected.
    static bool IsTutorialLevel();
};

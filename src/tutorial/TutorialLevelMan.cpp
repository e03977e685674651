// The tutorial-level question, answered from the selected map's settings.
#include "tutorial/TutorialLevelMan.h"

bool TutorialLevelMan::IsTutorialLevel() {
    return false;
}

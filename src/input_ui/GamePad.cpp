// Rumble stubs: the switch is kept, pulses are dropped.
#include "input_ui/GamePad.h"

bool GamePad::m_bVibrationOn = true;

void GamePad::PulseLeftMotor(float /*startLevel*/, float /*endLevel*/, unsigned int /*duration*/) {}
void GamePad::PulseRightMotor(float /*startLevel*/, float /*endLevel*/, unsigned int /*duration*/) {}
void GamePad::PulseLeftTrigger(float /*startLevel*/, float /*endLevel*/, unsigned int /*duration*/) {}
void GamePad::PulseRightTrigger(float /*startLevel*/, float /*endLevel*/, unsigned int /*duration*/) {}

// Controller rumble: a class-wide switch and pulse requests, which produce nothing on this platform.
#pragma once

// The switch goes off when the pause button opens the pause menu and on again when the game is
// resumed; nothing reads it, and the pulses reach no device. The interface stays for its callers
// (the player's damage handler asks for 500 ms pulses).
class GamePad {
public:
    static void SetVibrationOn(bool bOn) { m_bVibrationOn = bOn; }
    static bool IsVibrationOn() { return m_bVibrationOn; }
    // A pulse from startLevel to endLevel (0..1) over duration milliseconds.
    static void PulseLeftMotor(float startLevel, float endLevel, unsigned int duration);
    static void PulseRightMotor(float startLevel, float endLevel, unsigned int duration);
    static void PulseLeftTrigger(float startLevel, float endLevel, unsigned int duration);
    static void PulseRightTrigger(float startLevel, float endLevel, unsigned int duration);

    // Rumble allowed; true at start.
    static bool m_bVibrationOn;
};

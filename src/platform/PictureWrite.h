// Files written into an album of the pictures folder on a worker thread, never over another file.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

// Start hands the bytes to a worker and returns at once; Done is polled once a frame and is false
// in the frame of the start. Headless runs take the outcome in the first poll of a later frame
// (waiting for the worker there), so they stay repeatable frame for frame. The files of one write share one
// stem: stem, else stem "_2",
// "_3" ... the first for which none of them exists yet, so a write never replaces a picture.
// The album folder is made when missing. Album and stem must be plain names (no separators, not
// "." or "..", no control characters): anything else is refused without writing.
class PictureWrite {
public:
    struct File {
        std::string extension;  // ".png", ".txt"
        std::vector<uint8_t> bytes;
    };
    struct Outcome {
        bool ok = false;
        std::vector<std::string> paths;  // in the order of the files
        std::string error;
    };

    static std::shared_ptr<PictureWrite> Start(std::string album, std::string stem, std::vector<File> files);
    // An outcome known at once (a platform that saves by itself, a refusal, a test).
    static std::shared_ptr<PictureWrite> Finished(Outcome outcome);

    // True once the outcome is known; never blocks windowed.
    bool Done();
    const Outcome& Result() const { return m_Outcome; }

    static bool IsPlainName(const std::string& name);

private:
    static Outcome Write(const std::string& album, const std::string& stem, const std::vector<File>& files);

    std::future<Outcome> m_Future;
    bool m_Done = false;
    bool m_WaitInPoll = false;
    int m_StartFrame = 0;
    Outcome m_Outcome;
};

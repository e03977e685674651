// Writing pictures and posts into an album on a worker thread.
#include "platform/PictureWrite.h"

#include <mutex>
#include <span>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Time.h"

namespace {
// Stems are chosen and files written one write at a time, so two writes never pick one name.
std::mutex& WriteLock() {
    // Built once, on first use, even when two workers arrive here together.
    static std::mutex lock;
    return lock;
}
}  // namespace

// Works byte by byte on unsigned values, so the bytes of UTF-8 letters (0x80 and up) pass; as
// signed chars they would be negative and fail the < 0x20 test. Dots are refused only when they
// are the whole name: "a.b" passes, ".." does not.
bool PictureWrite::IsPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') return false;
    }
    return true;
}

std::shared_ptr<PictureWrite> PictureWrite::Finished(Outcome outcome) {
    auto write = std::make_shared<PictureWrite>();
    write->m_Done = true;
    write->m_Outcome = std::move(outcome);
    return write;
}

std::shared_ptr<PictureWrite> PictureWrite::Start(std::string album, std::string stem,
                                                  std::vector<File> files) {
    // A refusal comes back as a finished write, not as null, so the caller polls Done and reads
    // the error just as after a real one.
    if (!IsPlainName(album) || !IsPlainName(stem))
        return Finished({false, {}, "\"" + album + "/" + stem + "\" is not a plain file name"});
    const std::string pictures = engine::Files::PicturesFolder();
    if (pictures.empty()) return Finished({false, {}, "this device has no pictures folder"});
    const std::string folder = engine::Files::Join(pictures, album);
    auto write = std::make_shared<PictureWrite>();
    const engine::Application* app = engine::Application::CurrentOrNull();
    // Running without an application counts as headless.
    write->m_WaitInPoll = !app || app->GetOptions().headless;
    write->m_StartFrame = engine::Time::FrameCount();
    try {
        // The future of std::async waits for its task when destroyed, so dropping the last pointer
        // to an unfinished write blocks until the worker is through.
        write->m_Future =
            std::async(std::launch::async, [folder, stem = std::move(stem), files = std::move(files)] {
                return Write(folder, stem, files);
            });
    } catch (const std::system_error&) {
        // No thread to be had: written here.
        write->m_Outcome = Write(folder, stem, files);
        write->m_Done = true;
    }
    return write;
}

bool PictureWrite::Done() {
    if (m_Done) return true;
    if (m_WaitInPoll) {
        // Headless: always the first later frame, whenever the worker finished.
        if (engine::Time::FrameCount() == m_StartFrame) return false;
    } else if (m_Future.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return false;
    }
    // get() may be called only once on a future, which is why m_Done is tested first and the
    // outcome kept. In headless runs this is the line that waits for the worker.
    m_Outcome = m_Future.get();
    m_Done = true;
    return true;
}

PictureWrite::Outcome PictureWrite::Write(const std::string& folder, const std::string& stem,
                                          const std::vector<File>& files) {
    std::lock_guard<std::mutex> hold(WriteLock());
    Outcome out;
    if (!engine::Files::CreateFolders(folder, &out.error)) return out;
    std::string chosen;
    for (int n = 1; chosen.empty() && n < 10000; ++n) {
        // Tries stem, then stem_2 up to stem_9999. A candidate counts only if it is free for every
        // extension: with stem.png taken and stem.txt free, both files become stem_2.
        const std::string candidate = n == 1 ? stem : stem + "_" + std::to_string(n);
        bool free = true;
        for (const File& f : files)
            free = free && !engine::Files::Exists(engine::Files::Join(folder, candidate + f.extension));
        if (free) chosen = candidate;
    }
    // Start refuses an empty stem, so an empty chosen can only mean that no candidate was free.
    if (chosen.empty()) {
        out.error = "every name for \"" + stem + "\" in " + folder + " is taken";
        return out;
    }
    for (const File& f : files) {
        const std::string path = engine::Files::Join(folder, chosen + f.extension);
        if (!engine::Files::WriteBytes(path, std::span<const uint8_t>(f.bytes), &out.error)) {
            // What this write made before the failure goes again: all or nothing.
            for (const std::string& made : out.paths) engine::Files::Delete(made);
            out.paths.clear();
            return out;
        }
        out.paths.push_back(path);
    }
    // Set only here, so each earlier return carries ok = false along with its error.
    out.ok = true;
    return out;
}

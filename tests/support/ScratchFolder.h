// A fresh temporary folder for one test, removed with everything in it afterwards.
#pragma once

#include <string>

namespace test {

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return m_Path; }
    // Path of a file or folder inside it.
    std::string operator/(const std::string& relative) const { return m_Path + "/" + relative; }

private:
    std::string m_Path;
};

}  // namespace test

// Files the generator writes besides atlases (the animator controllers of the characters).
//
// Adding one: in a .cpp of this folder
//   ARTGEN_OUTPUT(CharacterControllers) { return WriteTextFile(out + "/Animators/...", text); }
// where out is the output folder (the generated Resources/).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Canvas.h"

namespace artgen {

using OutputWriter = std::function<bool(const std::string& outDir)>;

struct OutputDef {
    std::string name;
    OutputWriter write;
};

std::vector<OutputDef>& Outputs();
bool RegisterOutput(OutputDef def);
// Writes through a temporary file and a rename, creating the folders; false on an error.
bool WriteTextFile(const std::string& path, const std::string& text);
// The animator controller of a job's machine, from the MapObjects atlas: <name> while idle,
// <name>Active_0 and _1 while "Active", <name>Finished while "Finished"; the "TurnOff" trigger
// sends it back to idle. about: what the controller's comment says of it.
std::string MachineController(const std::string& name, int activeFps, const std::string& about);
// A canvas as a PNG, the same way; the failure is reported on stderr.
bool SavePng(const std::string& path, const Canvas& c);

}  // namespace artgen

#define ARTGEN_OUTPUT(name)                                                  \
    static bool Write_##name(const std::string& out);                        \
    [[maybe_unused]] static const bool s_Output_##name =                     \
        ::artgen::RegisterOutput(::artgen::OutputDef{#name, &Write_##name}); \
    static bool Write_##name(const std::string& out)

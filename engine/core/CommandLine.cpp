// Runner option parsing: strict, numbers in the C locale.
#include "engine/core/CommandLine.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace engine {
namespace {
// Turns the runner's argument list into RunnerOptions and builds the matching help text. Parse
// walks the arguments from left to right, tries the engine's own option names before the game's
// list, and stops at the first bad one with a message in error. Numbers go through two helpers
// that accept a text only when the whole of it is a number they allow. Usage gives the one-line
// summary, which Help puts above its aligned option list.
bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
    const char* b = s.data();
    const char* e = b + s.size();
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e && out >= lo && out <= hi;
}
bool ParseDouble(const std::string& s, double& out) {
    const char* b = s.data();
    const char* e = b + s.size();
    auto r = std::from_chars(b, e, out);
    // from_chars also reads "inf" and "nan", so isfinite has to turn those away; the r.ptr == e
    // test refuses trailing text such as "0.5s".
    return r.ec == std::errc() && r.ptr == e && std::isfinite(out);
}
}  // namespace

// Options read before a failure stay written in out, so its contents are complete only when this
// returns true. A repeated engine option overwrites the earlier one, while game options pile up in
// extra.
bool CommandLine::Parse(const std::vector<std::string>& args, const std::vector<OptionSpec>& gameOptions,
                        RunnerOptions& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string name = a;
        std::string value;
        bool inlineValue = false;
        // Only the first '=' splits, so "--map=a=b" gives the name "--map" and the value "a=b".
        if (auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
            inlineValue = true;
        }
        auto needValue = [&](std::string& v) {
            if (inlineValue) {
                v = value;
                return true;
            }
            if (i + 1 >= args.size()) {
                error = "option " + name + " needs a value";
                return false;
            }
            // Moving i here makes the loop skip the value: in "--frames 60" the 60 is not looked
            // at as an option.
            v = args[++i];
            return true;
        };
        if (name == "--headless") {
            if (inlineValue) {
                error = "option --headless takes no value";
                return false;
            }
            out.headless = true;
        } else if (name == "--frames") {
            std::string v;
            long long n;
            if (!needValue(v)) return false;
            if (!ParseInt(v, 0, 1'000'000'000, n)) {
                error = "--frames needs a whole number of frames, got \"" + v + "\"";
                return false;
            }
            // The upper limit of 1'000'000'000 fits a 32-bit int, so the cast keeps the number.
            out.frames = static_cast<int>(n);
        } else if (name == "--dt") {
            std::string v;
            double d;
            if (!needValue(v)) return false;
            if (!ParseDouble(v, d) || d <= 0.0 || d > 10.0) {
                error = "--dt needs a frame time in seconds above 0 and at most 10, got \"" + v + "\"";
                return false;
            }
            out.dt = d;
        } else if (name == "--seed") {
            std::string v;
            long long n;
            if (!needValue(v)) return false;
            if (!ParseInt(v, 0, 4294967295LL, n)) {
                error = "--seed needs a number from 0 to 4294967295, got \"" + v + "\"";
                return false;
            }
            out.seed = static_cast<uint32_t>(n);
        } else if (name == "--data-dir") {
            if (!needValue(out.dataDir)) return false;
            if (out.dataDir.empty()) {
                error = "--data-dir needs a folder";
                return false;
            }
        } else {
            const OptionSpec* spec = nullptr;
            for (auto& o : gameOptions) {
                // The search runs to the end, so of two specs with the same name the later one
                // counts.
                if (o.name == name) spec = &o;
            }
            if (!spec) {
                error = "unknown option \"" + a + "\"";
                return false;
            }
            std::string v;
            if (spec->takesValue) {
                if (!needValue(v)) return false;
                if (v.empty()) {
                    error = "option " + name + " needs a value, not an empty one";
                    return false;
                }
            } else if (inlineValue) {
                error = "option " + name + " takes no value";
                return false;
            }
            // A flag is stored with an empty value; its presence in the list is the signal.
            out.extra.emplace_back(name, v);
        }
    }
    return true;
}

std::string CommandLine::Help(const std::string& program, const std::vector<OptionSpec>& gameOptions) {
    std::ostringstream os;
    os << Usage(program, gameOptions) << "\n";
    auto line = [&os](const std::string& option, const std::string& help) {
        // Help texts start at one column: "--headless" has 10 characters and gets 12 spaces. From
        // 22 characters on a single space follows, because the unsigned subtraction would wrap for
        // longer options.
        os << "  " << option << std::string(option.size() < 22 ? 22 - option.size() : 1, ' ') << help << "\n";
    };
    line("--headless", "no window: null video and audio, a fixed frame time of 1/60 s");
    line("--frames N", "stop after N frames (default: until the window closes)");
    line("--dt SECONDS", "a fixed frame time, above 0 and at most 10");
    line("--seed N", "the random seed, 0 to 4294967295");
    line("--data-dir DIR", "the folder for saves, the profile and pictures");
    for (const OptionSpec& o : gameOptions) line(o.name + (o.takesValue ? " VALUE" : ""), o.help);
    line("--help", "this text");
    return os.str();
}

std::string CommandLine::Usage(const std::string& program, const std::vector<OptionSpec>& gameOptions) {
    std::ostringstream os;
    os << "usage: " << program << " [--headless] [--frames N] [--dt SECONDS] [--seed N] [--data-dir DIR]";
    for (auto& o : gameOptions) os << " [" << o.name << (o.takesValue ? " VALUE" : "") << "]";
    return os.str();
}

}  // namespace engine

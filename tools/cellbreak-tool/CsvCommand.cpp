// "csv check": text tables checked for malformed rows and for keys the game uses but no table holds.
//
// Keys used are found by scanning source and data files for quoted key literals: a "Text." or
// "Names." followed by letters, digits, "_" and "." only. A literal ending in "." is a prefix the
// code completes ("Text.Item." + name) and is skipped, as are the values of the key-prefix fields
// m_textKey, m_textKeyTouch and m_textKeyController (a map id and a scheme suffix are added to
// them). Keys the game builds at run time are not seen; write such keys out where they are used,
// or check them in a test. A key is held when a table has a row written under it, a row filed
// under it as a stem, or (for a key ending in a number n) an n-th row under its stem: the lookup
// rule of Localization.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ToolCommand.h"
#include "engine/core/DataRoots.h"
#include "engine/core/Files.h"
#include "framework/Localization.h"
#include "framework/LocalizationTable.h"

namespace {

namespace fs = std::filesystem;

const char* const kUsage =
    "usage: cellbreak-tool csv check [--no-keys] [--scan DIR]... FILE...\n"
    "  FILE...     the text tables read together (the main table, then the others)\n"
    "  --scan DIR  where to look for the keys the game uses (default: the source tree's src/ and data/)\n"
    "  --no-keys   check the tables' rows only\n";

const std::set<std::string, std::less<>> kLanguageNames = {"English", "French",  "German", "Korean",
                                                           "Polish",  "Russian", "Spanish"};
const std::set<std::string, std::less<>> kScannedExtensions = {".h",   ".hpp", ".cpp", ".xml",
                                                               ".tmx", ".tsx", ".json"};
const char* const kPrefixFields[] = {"m_textKey", "m_textKeyTouch", "m_textKeyController"};

struct Use {
    std::string file;
    int line = 0;
};

bool IsKeyChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
}

// Whether the literal opening at quote is the value of a key-prefix field (name="...").
bool IsPrefixFieldValue(std::string_view text, size_t quote) {
    size_t end = quote;
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    if (end == 0 || text[end - 1] != '=') return false;
    --end;
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    for (std::string_view field : kPrefixFields) {
        if (end >= field.size() && text.substr(end - field.size(), field.size()) == field &&
            (end == field.size() || !IsKeyChar(text[end - field.size() - 1])))
            return true;
    }
    return false;
}

void ScanText(const std::string& file, std::string_view text, std::map<std::string, Use>& uses) {
    int line = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            continue;
        }
        if (text[i] != '"') continue;
        const std::string_view rest = text.substr(i + 1);
        if (!rest.starts_with("Text.") && !rest.starts_with("Names.")) continue;
        size_t end = i + 1;
        while (end < text.size() && IsKeyChar(text[end])) ++end;
        if (end >= text.size() || text[end] != '"') continue;
        std::string key(text.substr(i + 1, end - i - 1));
        const bool prefix = key.back() == '.' || IsPrefixFieldValue(text, i);
        if (!prefix) uses.try_emplace(std::move(key), Use{file, line});
        i = end;
    }
}

bool ScanFolder(const std::string& folder, std::map<std::string, Use>& uses) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        std::fprintf(stderr, "cellbreak-tool csv: \"%s\" is not a folder\n", folder.c_str());
        return false;
    }
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && kScannedExtensions.count(it->path().extension().string()))
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& p : files) {
        std::string text;
        if (engine::Files::ReadText(p.string(), text)) ScanText(p.string(), text, uses);
    }
    return true;
}

// What the tables hold, as the lookup rule sees it.
struct Held {
    std::set<std::string, std::less<>> exact;
    std::map<std::string, size_t, std::less<>> stems;

    bool Holds(std::string_view key) const {
        if (exact.count(key) || stems.count(key)) return true;
        std::string stem;
        int n = 0;
        if (!LocalizationTable::SplitVariant(key, stem, n)) return false;
        auto it = stems.find(stem);
        return it != stems.end() && n >= 1 && static_cast<size_t>(n) <= it->second;
    }
};

int RunCheck(const std::vector<std::string>& args) {
    bool checkKeys = true;
    std::vector<std::string> scan;
    std::vector<std::string> files;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--no-keys") {
            checkKeys = false;
        } else if (args[i] == "--scan") {
            if (i + 1 >= args.size()) {
                std::fputs(kUsage, stderr);
                return 2;
            }
            scan.push_back(args[++i]);
        } else if (args[i].starts_with("--")) {
            std::fprintf(stderr, "cellbreak-tool csv: unknown option \"%s\"\n", args[i].c_str());
            std::fputs(kUsage, stderr);
            return 2;
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    std::vector<std::string> problems;
    auto report = [&problems](const std::string& where, const std::string& message) {
        problems.push_back(where + ": " + message);
    };
    Held held;
    std::vector<std::string> firstLanguages;
    for (size_t f = 0; f < files.size(); ++f) {
        const std::string& path = files[f];
        std::string text;
        std::string error;
        if (!engine::Files::ReadText(path, text, &error)) {
            report(path, "cannot be read: " + error);
            continue;
        }
        // This file's problems, reported in line order.
        std::vector<LocalizationTable::Problem> found;
        const LocalizationTable table = LocalizationTable::Read(text);
        found = table.Problems();
        if (table.IsTextTable()) {
            const std::vector<std::string>& langs = table.Languages();
            std::set<std::string, std::less<>> seen;
            for (const std::string& lang : langs) {
                if (!kLanguageNames.count(lang)) found.push_back({1, "unknown language \"" + lang + "\""});
                if (!seen.insert(lang).second)
                    found.push_back({1, "language \"" + lang + "\" is listed twice"});
            }
            const auto english = std::find(langs.begin(), langs.end(), Localization::kEnglish);
            if (english == langs.end())
                found.push_back({1, "no English column: untranslated texts have nothing to fall back on"});
            if (f == 0) {
                firstLanguages = langs;
            } else if (langs != firstLanguages) {
                found.push_back({1, "the languages differ from those of " + files[0]});
            }
            const size_t englishColumn = static_cast<size_t>(english - langs.begin());
            for (const LocalizationTable::Row& row : table.Rows()) {
                held.exact.insert(row.key);
                ++held.stems[LocalizationTable::Stem(row.key)];
                if (english != langs.end() && row.texts[englishColumn].empty())
                    found.push_back({row.line, "key \"" + row.key + "\" has no English text"});
            }
        }
        std::stable_sort(found.begin(), found.end(),
                         [](const auto& a, const auto& b) { return a.line < b.line; });
        for (const LocalizationTable::Problem& p : found)
            report(path + ":" + std::to_string(p.line), p.message);
    }

    if (checkKeys) {
        if (scan.empty()) {
            const fs::path data = engine::DataRoots::GetSourceRoot();
            std::error_code ec;
            if (fs::is_directory(data.parent_path() / "src", ec))
                scan.push_back((data.parent_path() / "src").string());
            scan.push_back(data.string());
        }
        std::map<std::string, Use> uses;
        for (const std::string& folder : scan) {
            if (!ScanFolder(folder, uses)) return 2;
        }
        for (const auto& [key, use] : uses) {
            if (!held.Holds(key))
                report(use.file + ":" + std::to_string(use.line), "key \"" + key + "\" is in no table");
        }
    }

    for (const std::string& p : problems) std::printf("%s\n", p.c_str());
    return problems.empty() ? 0 : 1;
}

int RunCsv(const std::vector<std::string>& args) {
    if (args.empty() || args[0] != "check") {
        std::fputs(kUsage, stderr);
        return 2;
    }
    return RunCheck(std::vector<std::string>(args.begin() + 1, args.end()));
}

}  // namespace

TOOL_COMMAND(csv, "csv",
             "  csv check [--no-keys] [--scan DIR]... FILE...\n"
             "                           text tables: malformed rows, and keys the game uses that no\n"
             "                           table holds (exit 1, one line per problem)\n",
             RunCsv)

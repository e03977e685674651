// The data scrambler: the byte scrambler of typed-text saves and the profile, the map-text XOR.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Obfuscation, not security: it keeps players from casually editing saves and maps, nothing more.
// Anyone with the game has the constants, so nothing secret may ever depend on it.
//
// The constants live in the game's configuration, the resource "Config/Scrambler"; Settings{}
// holds the same values and is used (with an error logged) when that file is missing or invalid.
// Changing any of them makes every existing save, profile and scrambled map unreadable.
class Encryption {
public:
    struct Settings {
        // Combined by exclusive or with every byte of the byte scrambler.
        uint8_t byteMask = 0xA7;
        // Combined by exclusive or with every UTF-16 unit of a map text (see IsValidMapTextKey).
        uint16_t mapTextKey = 0x5A3C;
        // The byte scrambler's walk starts at n * startNumerator / startDenominator for n bytes
        // (always below n: the numerator must be below the denominator).
        uint32_t startNumerator = 5;
        uint32_t startDenominator = 8;

        bool operator==(const Settings&) const = default;
    };

    // Inserted into a map file's name for its scrambled copy.
    static constexpr const char* ENCRYPTED_SUFFIX = "_E";

    // The constants in use, read from "Config/Scrambler" on first use.
    static const Settings& GetSettings();
    // Reads the configuration's XML text (<Scrambler byteMask=".." mapTextKey=".." startNumerator=".."
    // startDenominator=".."/>, numbers in decimal or 0x hex; a missing attribute keeps its default).
    // False with a reason for anything else or for values outside their ranges.
    static bool ParseSettings(std::string_view xml, Settings& out, std::string& error);
    // A map-text key must turn every ASCII character into a non-ASCII one (so a scrambled map never
    // parses as XML) and never into a surrogate or U+FEFF (so the result stays well-formed text
    // that survives a UTF-8 file): 0x80..0xFFFF with (key & 0xFF80) outside 0xD800..0xDFFF and not
    // 0xFE80.
    static bool IsValidMapTextKey(uint32_t key);
    // The walk's start for n bytes; 0 for n = 0.
    static uint32_t StartPosition(uint32_t n);

    // Byte scrambler: the text's UTF-8 bytes, each shifted by s and masked, then summed from the end
    // (every byte holds the 8-bit sum of itself and all later bytes). s is the low byte of the first
    // draw with a non-zero low byte of a PRNG over the byte count, started at StartPosition. Changing
    // one scrambled byte changes only that byte and the one before it after unscrambling. The output
    // has the length of the input; empty gives empty.
    static std::vector<uint8_t> EncryptData(std::string_view Data);
    // The exact inverse of EncryptData, in place: Data holds the text's bytes afterwards. Bytes that
    // EncryptData did not make give some other bytes (possibly not UTF-8); callers' parsers reject
    // them.
    static std::string DecryptData(std::vector<uint8_t>& Data);

    // Map-text scrambler: every UTF-16 unit of the text exclusive-or the key. Applying it twice gives
    // the text back. Units that come out as unpaired surrogates (only from text outside the key's
    // safe range) are kept as their three-byte forms so that the round trip stays exact; bytes of
    // the input that are not UTF-8 read as U+FFFD (logged).
    static std::string XOR(std::string_view Data);
    // True when the text is not a well-formed XML document (for any reason); never fails.
    static bool IsDataEncrypted(std::string_view Data);
    // The same for a file; true as well when it cannot be read.
    static bool IsFileEncrypted(const std::string& File);

    // Map file tools: XOR of a whole text file, written atomically over the source or to
    // GetEncryptedFileName(FilePath). False (logged) when the file cannot be read or written.
    static bool CreateEncryptedFile(const std::string& FilePath, bool OverwriteSource);
    // The path with "_E" before the first "." of its file name ("Maps/a.tmx" -> "Maps/a_E.tmx");
    // appended when the name has no ".".
    static std::string GetEncryptedFileName(const std::string& FilePath);
    // Deletes the scrambled copy of that file when it exists; false (logged) when that fails.
    static bool DeleteEncryptedFile(const std::string& FilePath);
};

// Localised text by key in the current language, from the game's CSV text tables.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ContentBundle;

// Class-wide, main thread only. Tables (see LocalizationTable for the format) are CSV text
// assets: the main one ("UI/LocalizationAmazonTV" on a TV box, a device model containing "aft" in
// any case, else "UI/LocalizationNew"), "UI/Vezarareze2Upsell", then the tables of extra prisons
// in the order they were added. All are read on first use.
//
// Rows are filed under their stem (see LocalizationTable::Stem) in the order read, across tables,
// and under their exact key; the first row written under a key is the one that key names.
// Lookup rule for a key:
//   1. A row written under exactly this key is the key's row.
//   2. Otherwise a key ending in digits n names the n-th row (from 1, in file order) of its stem,
//      so Text.Tip2 and Text.Tip.2 name the same variant and a gap in a table's numbering shifts
//      the later ones; 0 or past the end names nothing.
//   3. Otherwise a key names the first row of its own stem.
// Rule 1 lets keys that end in digits without being variants (gift lines Rank0 to Rank3, per-map
// keys ending in a map id, per-character keys ending in an id) name their own rows.
//
// A row's text is its cell in the current language or, when that cell is empty, its English cell.
// When both are empty a key ending in digits gives the empty text and any other key gives itself.
// A key with no row gives itself, and so does every key while no language column is selected.
//
// Adding a key: a row in data/Resources/UI/LocalizationNew.csv and the same row, at the same
// place, in LocalizationAmazonTV.csv (worded for the remote where controls are named), with the
// English text filled in; other languages may stay empty. `cellbreak-tool csv check` (run by the
// tests) fails when a key literal in src/ or data/ is in no table.
class ItemObject;

class Localization {
public:
    // One text per language, in the order of the first table's header.
    using Row = std::vector<std::string>;
    // Stem -> rows in the order read.
    using HashTable = std::map<std::string, std::vector<const Row*>, std::less<>>;

    static constexpr const char* kLanguagePreference = "Language";
    static constexpr const char* kMainTable = "UI/LocalizationNew";
    static constexpr const char* kTVTable = "UI/LocalizationAmazonTV";
    static constexpr const char* kSequelTable = "UI/Vezarareze2Upsell";
    // The table inside an extra prison's content bundle.
    static constexpr const char* kBundleTable = "Localization";
    static constexpr const char* kEnglish = "English";
    static constexpr const char* kKorean = "Korean";
    // Sent to every UI root after a language was selected.
    static constexpr const char* kLocalizeMessage = "OnLocalize";

    // The key's text by the lookup rule above. On first use the stored preference "Language"
    // (default "English") is selected, which reads the tables.
    static std::string Get(std::string_view key);
    static std::string Localize(std::string_view key) { return Get(key); }
    // First use as for Get. True when the store holds key + " Mobile" or key, each as a stem or as
    // a row's exact key; no stem is cut from the key.
    static bool Exists(std::string_view key);
    // First use as for Get. One of the rows filed under the stem key, drawn uniformly from
    // engine::Random; without such rows the row written under exactly key. Its text as for Get,
    // the key itself when there is no row or no selected column.
    static std::string GetRandomValueFromKey(std::string_view key);
    // An item's name: the text of "Text.Item." + its LocalisedName; with colour coding wrapped in
    // red ("[FF0000]" .. "[-]") for contraband, green ("[00FF00]") for the rest. The template is
    // looked up by name, then by the name without blanks; none (or no item) logs "item is null"
    // and gives "".
    static std::string GetItem(const std::string& item_name, bool doColorCoding);
    static std::string GetItem(const ItemObject* item, bool doColorCoding);
    // The whole row Get would use; null when none. Valid until the store is read again.
    static const Row* GetAllLanguages(std::string_view key);

    // The current language name. When none is selected: the stored preference "Language", whose
    // default is the first known language ("English" when no table is known), is selected.
    static std::string language();
    // Selects a language; the current name again does nothing. A name that is a language of the
    // tables becomes the current column, is stored as the preference "Language" and "OnLocalize" is
    // broadcast to every UI root. A name that is not empties the store: every lookup gives its key
    // until a known language is selected, which reads the tables again and announces it. An empty
    // name deletes the preference and selects the default as the getter does. Reading the tables
    // for the very first time (first use) neither stores nor announces.
    static void language(std::string_view name);
    // The languages of the first table read; the tables are read first when they are not yet.
    static const std::vector<std::string>& knownLanguages();
    // The store, by stem, after first use.
    static const HashTable& hashtable();
    static bool isActive() { return true; }

    // Registers a table and merges its rows into the store now: a resource path of the game's,
    // or, with a bundle, the path inside that bundle's Resources folder. False (nothing read) for
    // a path already registered without a bundle, or a bundle already registered. A missing
    // table is skipped; a table whose languages differ from the first table's is read by column
    // name (a warning), missing languages reading as empty.
    static bool AddLanguageFile(std::string_view path,
                                const std::shared_ptr<ContentBundle>& bundle = nullptr);

    // The font a label authored with authoredFont uses in the current language: the Korean font
    // ("NanumGothic", or "NanumGothicBold" for a font whose name has "Bold") in Korean, else the
    // authored one.
    static std::string GetLanguageFont(std::string_view authoredFont);
    // A device model containing "aft" in any case.
    static bool IsRunningOnTVBox();

    // Forgets every table, registration and the selected language (tests, restarts).
    static void Reset();

private:
    struct LanguageFile {
        std::string path;
        std::weak_ptr<ContentBundle> bundle;
        bool hasBundle = false;
    };

    static void FirstUse();
    static void LoadAllTables();
    static bool Register(std::string_view path, const std::shared_ptr<ContentBundle>& bundle);
    static void ReadTable(const LanguageFile& file);
    static void MergeTable(std::string_view text, const std::string& name);
    static void AddRow(const std::string& key, Row row);
    static void ClearStore();
    static bool SelectLanguage(const std::string& name);
    static const Row* FindRow(std::string_view key, bool& numbered);
    // The row's text by the fallback rule; nullopt when no column is selected.
    static std::optional<std::string> TextOf(const Row& row);

    static bool localizationHasBeenSet;
    static std::vector<std::string> mLanguages;
    static int mLanguageIndex;
    static std::optional<std::string> mLanguage;
    static HashTable hashTable;
    static std::vector<LanguageFile> mLanguageFiles;
    // Exact key -> the first row written under it.
    static std::map<std::string, const Row*, std::less<>> mExactKeys;
    // Every stored row; a deque keeps them where the two maps point.
    static std::deque<Row> mRows;
    static int mEnglishIndex;
};

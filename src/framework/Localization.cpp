// Text tables, the lookup rules and language selection.
#include "framework/Localization.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/core/AsciiCase.h"
#include "engine/core/DataRoots.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/os/DeviceInfo.h"
#include "engine/ui/CsvReader.h"
#include "engine/ui/UIRoot.h"
#include "framework/LocalizationTable.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "platform/ContentBundle.h"

// Reads the language tables into one shared store and answers text lookups from it. First use
// selects the stored language, which loads the game's own tables and then the registered ones;
// MergeTable adds each table's rows to the store. A lookup goes through FindRow to get a row and
// TextOf to get the selected language's cell, and falls back to the key. All state is static, and
// both lookup maps point into mRows, so they are filled and cleared together.
bool Localization::localizationHasBeenSet = false;
std::vector<std::string> Localization::mLanguages;
int Localization::mLanguageIndex = -1;
// Without a value no language has been chosen yet; an empty string means the choice was cleared.
// language() treats both as a reason to choose again.
std::optional<std::string> Localization::mLanguage;
// Groups the rows by key stem in reading order, so one stem can hold several variants.
Localization::HashTable Localization::hashTable;
std::vector<Localization::LanguageFile> Localization::mLanguageFiles;
// Full key to the first row read under that key.
std::map<std::string, const Localization::Row*, std::less<>> Localization::mExactKeys;
// A deque because appending at its end leaves the addresses of existing rows valid; the maps keep
// those addresses.
std::deque<Localization::Row> Localization::mRows;
int Localization::mEnglishIndex = -1;

namespace {

constexpr const char* kHeaderKey = "KEY";
constexpr const char* kMobileSuffix = " Mobile";
constexpr size_t kMaxLoggedProblems = 20;

int IndexOf(const std::vector<std::string>& names, std::string_view name) {
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

// A bundle's own file at Resources/<path><ext>, read directly: several bundles may hold a table
// at the same resource path, and the shared resource cache would hand out the first one's.
bool ReadBundleFile(const ContentBundle& bundle, const std::string& path, std::string& text) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path root = fs::weakly_canonical(fs::path(bundle.Root()), ec);
    if (ec) return false;
    // A root such as "data/pack/" ends in an empty path component that would never match the
    // file's path below, so it is cut off.
    if (!root.has_filename()) root = root.parent_path();
    for (const std::string& ext : engine::Resources::ExtensionsOf(typeid(engine::TextAsset))) {
        const fs::path file = fs::path(bundle.Root()) / "Resources" / (path + ext);
        // The first extension with an existing file decides; if that file then cannot be read, the
        // others are not tried.
        if (!fs::is_regular_file(file, ec)) continue;
        const fs::path real = fs::weakly_canonical(file, ec);
        if (ec) continue;
        // Compares whole path components after links are resolved, so a root "data/pack" does not
        // match "data/pack2/a.txt". The file is accepted only if the whole root was matched.
        auto [r, f] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
        if (r != root.end()) {
            engine::Log::Error("text table \"" + file.string() + "\" leaves its content bundle");
            return false;
        }
        std::string error;
        if (engine::Files::ReadText(file.string(), text, engine::CsvReader::kMaxBytes, &error)) return true;
        engine::Log::Error("text table \"" + file.string() + "\": " + error);
        return false;
    }
    return false;
}

}  // namespace

std::string Localization::Get(std::string_view key) {
    FirstUse();
    bool numbered = false;
    const Row* row = FindRow(key, numbered);
    if (!row) return std::string(key);
    std::optional<std::string> text = TextOf(*row);
    // An empty text counts as missing for a plain key, which then shows itself. For a numbered key
    // the empty text is returned, as the variant does exist.
    if (!text || (text->empty() && !numbered)) return std::string(key);
    return std::move(*text);
}

bool Localization::Exists(std::string_view key) {
    FirstUse();
    auto holds = [](std::string_view k) {
        return hashTable.find(k) != hashTable.end() || mExactKeys.find(k) != mExactKeys.end();
    };
    // Either form is enough: a key also exists when only its " Mobile" row is in the tables.
    return holds(std::string(key) + kMobileSuffix) || holds(key);
}

std::string Localization::GetRandomValueFromKey(std::string_view key) {
    FirstUse();
    const Row* row = nullptr;
    if (auto it = hashTable.find(key); it != hashTable.end() && !it->second.empty()) {
        const int n = static_cast<int>(it->second.size());
        // Needs Range to leave out its upper bound: with 3 variants the index may be 0, 1 or 2.
        row = it->second[static_cast<size_t>(engine::Random::Range(0, n))];
    } else if (auto exact = mExactKeys.find(key); exact != mExactKeys.end()) {
        row = exact->second;
    }
    if (!row) return std::string(key);
    std::optional<std::string> text = TextOf(*row);
    return text ? std::move(*text) : std::string(key);
}

// Gives the row with the texts of all languages, or null. The pointer is into mRows and ends with
// the next ClearStore, so it should not be kept across a language change.
const Localization::Row* Localization::GetAllLanguages(std::string_view key) {
    FirstUse();
    bool numbered = false;
    return FindRow(key, numbered);
}

std::string Localization::language() {
    if (!mLanguage || mLanguage->empty()) {
        const std::vector<std::string>& known = knownLanguages();
        // With no stored preference the first language of the first table is taken, or English
        // when no table could be read.
        const std::string fallback = known.empty() ? std::string(kEnglish) : known.front();
        language(engine::PreferenceStore::GetString(kLanguagePreference, fallback));
    }
    return mLanguage ? *mLanguage : std::string();
}

void Localization::language(std::string_view name) {
    if (mLanguage && *mLanguage == name) return;
    // Set before anything is loaded, because the language() call at the end of this function and
    // the nested calls must already see the new name.
    mLanguage = std::string(name);
    if (name.empty()) {
        // The emptied store makes the language() call below choose afresh: the preference is gone,
        // so the first known language is selected and the tables are read again.
        ClearStore();
        engine::PreferenceStore::DeleteKey(kLanguagePreference);
        engine::PreferenceStore::Save();
    } else if (hashTable.empty()) {
        // The very first read neither stores nor announces; a read after a failed selection
        // does both, so the labels that showed their keys are told.
        const bool reread = localizationHasBeenSet;
        LoadAllTables();
        if (reread && !hashTable.empty()) SelectLanguage(std::string(name));
    } else {
        SelectLanguage(std::string(name));
    }
    // The very first read does not go through SelectLanguage, so this is where its index gets set.
    // A name that is not known leaves the index as it was.
    const int index = IndexOf(knownLanguages(), language());
    if (index >= 0) mLanguageIndex = index;
}

const std::vector<std::string>& Localization::knownLanguages() {
    // The flag is set only by a table with a valid header, so without one each call tries to load
    // again.
    if (!localizationHasBeenSet) LoadAllTables();
    return mLanguages;
}

const Localization::HashTable& Localization::hashtable() {
    FirstUse();
    return hashTable;
}

bool Localization::AddLanguageFile(std::string_view path, const std::shared_ptr<ContentBundle>& bundle) {
    // False means the table was already registered. True does not promise that it could be read,
    // since ReadTable only logs its failures.
    if (!Register(path, bundle)) return false;
    // Before first use the table is only registered: first use reads the game's tables first and
    // then every registered one.
    if (localizationHasBeenSet) ReadTable(mLanguageFiles.back());
    return true;
}

std::string Localization::GetLanguageFont(std::string_view authoredFont) {
    // Only Korean replaces the authored font. The match on "Bold" is case-sensitive: "TitleBold"
    // gives "NanumGothicBold", "Title" gives "NanumGothic".
    if (!mLanguage || *mLanguage != kKorean) return std::string(authoredFont);
    return authoredFont.find("Bold") != std::string_view::npos ? "NanumGothicBold" : "NanumGothic";
}

bool Localization::IsRunningOnTVBox() {
    const std::string model = engine::AsciiLower(engine::DeviceInfo::GetModel());
    return model.find("aft") != std::string::npos;
}

// Also forgets the registered files, so bundles must add their tables again. The stored language
// preference is kept.
void Localization::Reset() {
    localizationHasBeenSet = false;
    mLanguages.clear();
    mLanguageIndex = -1;
    mLanguage.reset();
    mLanguageFiles.clear();
    mEnglishIndex = -1;
    ClearStore();
}

void Localization::FirstUse() {
    if (!localizationHasBeenSet) language(engine::PreferenceStore::GetString(kLanguagePreference, kEnglish));
}

void Localization::LoadAllTables() {
    engine::Log::Info("Parsing language files");
    // The game's own tables come first whatever was registered before first use.
    const std::string main = IsRunningOnTVBox() ? kTVTable : kMainTable;
    size_t front = 0;
    for (const std::string& path : {main, std::string(kSequelTable)}) {
        if (Register(path, nullptr)) {
            // Moves the table just appended to its place at the front. With A registered earlier,
            // the list goes from A, main to main, A, and then from main, A, sequel to main,
            // sequel, A. On a reload Register refuses both and the order stays.
            std::rotate(mLanguageFiles.begin() + static_cast<std::ptrdiff_t>(front), mLanguageFiles.end() - 1,
                        mLanguageFiles.end());
            ++front;
        }
    }
    // Without the header key in the store, the next table read counts as the first one and sets
    // the language list again.
    ClearStore();
    for (const LanguageFile& file : mLanguageFiles) ReadTable(file);
}

bool Localization::Register(std::string_view path, const std::shared_ptr<ContentBundle>& bundle) {
    for (const LanguageFile& f : mLanguageFiles) {
        if (bundle) {
            // Neither pointer ordering before the other means both share one owner, a test that
            // also works after the bundle has closed. One bundle can thus register one table only,
            // whatever its path.
            if (f.hasBundle && !f.bundle.owner_before(bundle) && !bundle.owner_before(f.bundle)) return false;
        } else if (!f.hasBundle && f.path == path) {
            return false;
        }
    }
    // The separate flag is needed because an expired weak pointer looks like one that never had a
    // bundle.
    mLanguageFiles.push_back({std::string(path), bundle, bundle != nullptr});
    return true;
}

void Localization::ReadTable(const LanguageFile& file) {
    if (file.hasBundle) {
        // The lock keeps the bundle open while its file is read.
        std::shared_ptr<ContentBundle> bundle = file.bundle.lock();
        if (!bundle) {
            engine::Log::Warning("text table \"" + file.path + "\": its content bundle is closed");
            return;
        }
        if (!engine::DataRoots::IsSafeRelativePath(file.path)) {
            engine::Log::Error("text table \"" + file.path + "\" is not a path inside a content bundle");
            return;
        }
        std::string text;
        if (ReadBundleFile(*bundle, file.path, text)) MergeTable(text, bundle->Root() + ":" + file.path);
        return;
    }
    if (const engine::TextAsset* asset = engine::Resources::Load<engine::TextAsset>(file.path))
        MergeTable(asset->GetText(), file.path);
}

void Localization::MergeTable(std::string_view text, const std::string& name) {
    const LocalizationTable table = LocalizationTable::Read(text);
    const auto& problems = table.Problems();
    for (size_t i = 0; i < problems.size() && i < kMaxLoggedProblems; ++i) {
        engine::Log::Warning("text table \"" + name + "\" line " + std::to_string(problems[i].line) + ": " +
                             problems[i].message);
    }
    if (problems.size() > kMaxLoggedProblems) {
        engine::Log::Warning("text table \"" + name + "\": " +
                             std::to_string(problems.size() - kMaxLoggedProblems) + " more problems");
    }
    if (!table.IsTextTable()) {
        engine::Log::Error("text table \"" + name + "\" has no language header: no texts read");
        return;
    }
    localizationHasBeenSet = true;
    // Columns of this table for each known language; -1 where it has none.
    std::vector<int> columns;
    // The first table decides the language list and its order; later tables are fitted to it.
    if (hashTable.find(kHeaderKey) == hashTable.end()) {
        mLanguages = table.Languages();
        mEnglishIndex = IndexOf(mLanguages, kEnglish);
    } else if (table.Languages() != mLanguages) {
        engine::Log::Warning("text table \"" + name +
                             "\" lists other languages than the first table: read by name");
        // With known languages English, French, German and a table listing German, English, the
        // columns are 1, -1, 0. A row "Ja", "Yes" is then stored as "Yes", "", "Ja", and TextOf
        // fills the French gap with English.
        for (const std::string& lang : mLanguages) columns.push_back(IndexOf(table.Languages(), lang));
    }
    auto mapped = [&columns](const std::vector<std::string>& texts) {
        // No columns means that the languages agree, so the row is taken unchanged.
        if (columns.empty()) return texts;
        Row row;
        row.reserve(columns.size());
        for (int c : columns) row.push_back(c >= 0 ? texts[static_cast<size_t>(c)] : std::string());
        return row;
    };
    AddRow(kHeaderKey, columns.empty() ? table.Languages() : mLanguages);
    for (const LocalizationTable::Row& r : table.Rows()) AddRow(r.key, mapped(r.texts));
}

void Localization::AddRow(const std::string& key, Row row) {
    const Row* stored = &mRows.emplace_back(std::move(row));
    // A later table's rows join the stem's list as further variants, while try_emplace below keeps
    // the first row for a full key. A repeated key thus never replaces an exact lookup but can
    // turn up in a random pick.
    hashTable[LocalizationTable::Stem(key)].push_back(stored);
    mExactKeys.try_emplace(key, stored);
}

void Localization::ClearStore() {
    hashTable.clear();
    mExactKeys.clear();
    mRows.clear();
}

bool Localization::SelectLanguage(const std::string& name) {
    mLanguageIndex = -1;
    auto header = hashTable.find(kHeaderKey);
    const int index = header == hashTable.end() ? -1 : IndexOf(*header->second.front(), name);
    if (index < 0) {
        engine::Log::Warning("language \"" + name + "\" is not in the text tables: texts show their keys");
        // An empty store makes the next language() call with another name read all tables again.
        ClearStore();
        return false;
    }
    mLanguageIndex = index;
    engine::PreferenceStore::SetString(kLanguagePreference, name);
    engine::PreferenceStore::Save();
    // Comes last, so that labels refreshing on this message already read with the new index.
    engine::UIRoot::Broadcast(kLocalizeMessage);
    return true;
}

const Localization::Row* Localization::FindRow(std::string_view key, bool& numbered) {
    std::string stem;
    int number = 0;
    numbered = LocalizationTable::SplitVariant(key, stem, number);
    // The exact key goes before the position, so a table whose variant numbers have gaps still
    // finds its own row.
    if (auto exact = mExactKeys.find(key); exact != mExactKeys.end()) return exact->second;
    if (numbered) {
        auto it = hashTable.find(stem);
        // The number is a position counted from 1: with 3 rows under the stem, 3 gives index 2,
        // while 0 and 4 find nothing.
        if (it == hashTable.end() || number < 1 || static_cast<size_t>(number) > it->second.size())
            return nullptr;
        return it->second[static_cast<size_t>(number) - 1];
    }
    auto it = hashTable.find(key);
    return it == hashTable.end() || it->second.empty() ? nullptr : it->second.front();
}

std::optional<std::string> Localization::TextOf(const Row& row) {
    // No value means there is no usable language column, which callers keep apart from an empty
    // text.
    if (mLanguageIndex < 0 || static_cast<size_t>(mLanguageIndex) >= row.size()) return std::nullopt;
    const std::string& text = row[static_cast<size_t>(mLanguageIndex)];
    // An untranslated cell shows the English text, which may itself be empty.
    if (text.empty() && mEnglishIndex >= 0 && static_cast<size_t>(mEnglishIndex) < row.size())
        return row[static_cast<size_t>(mEnglishIndex)];
    return text;
}

std::string Localization::GetItem(const std::string& item_name, bool doColorCoding) {
    const ItemManager* registry = ItemManager::GetInstance();
    const ItemObject* item = nullptr;
    if (registry) {
        const engine::GameObject* go = registry->GetItemByName(item_name);
        if (!go) {
            // The second try drops the blanks, so "Metal Spoon" also finds an item registered as
            // "MetalSpoon".
            std::string compact = item_name;
            compact.erase(std::remove(compact.begin(), compact.end(), ' '), compact.end());
            go = registry->GetItemByName(compact);
        }
        item = go ? go->GetComponent<ItemObject>() : nullptr;
    }
    if (!item) {
        engine::Log::Error("item is null item_name: " + item_name);
        return {};
    }
    return GetItem(item, doColorCoding);
}

std::string Localization::GetItem(const ItemObject* item, bool doColorCoding) {
    if (!item) {
        engine::Log::Error("item is null");
        return {};
    }
    // Get returns the key when there is no text, so an untranslated item shows its "Text.Item."
    // key.
    std::string text = Get("Text.Item." + item->LocalisedName());
    // The color tag opens before the name and "[-]" ends it: red for contraband, green for other
    // items.
    if (doColorCoding) text = (item->IsContraband() ? "[FF0000]" : "[00FF00]") + text + "[-]";
    return text;
}

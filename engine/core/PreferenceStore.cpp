// Preference file: loaded lazily, written with the XML writer through an atomic write.
#include "engine/core/PreferenceStore.h"

#include <cstring>
#include <map>
#include <variant>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/xml/XmlDocument.h"
#include "engine/xml/XmlWriter.h"

namespace engine {
namespace {
// Version 1: <Preferences version="1"> with <Int|Float|String key="..." value="..."/> entries.
constexpr int kVersion = 1;
constexpr const char* kFileName = "preferences.xml";

using Value = std::variant<int, float, std::string>;

// One instance serves the whole process. The entries count as current only while loaded is set and
// loadedFrom equals the path in force; Loaded() checks both.
struct Store {
    std::string path;  // "" = default
    bool loaded = false;
    // The file the entries were read from: a run with another config folder reads its own.
    std::string loadedFrom;
    // The file could not be read nor moved aside: it is kept, and Save writes nothing over it.
    bool keepFile = false;
    // std::less<> lets find take a string_view without building a std::string. The map is sorted,
    // so Save writes the entries in key order.
    std::map<std::string, Value, std::less<>> entries;
};
// Hands out the store without reading the file. Code that needs the entries goes through Loaded()
// instead.
Store& S() {
    static Store s;
    return s;
}

// Worked out anew on each call, so a changed config folder is noticed at the next access.
std::string PathOf(const Store& s) {
    return s.path.empty() ? Files::Join(Files::ConfigFolder(), kFileName) : s.path;
}

// Reads the file into out; an error message when it is not a valid preference file.
std::string Parse(const std::string& path, std::map<std::string, Value, std::less<>>& out) {
    XmlDocument doc;
    if (SourceError error; !doc.LoadFile(path, error)) return error.ToString();
    pugi::xml_node root = doc.DocumentElement();
    if (std::string_view(root.name()) != "Preferences") return doc.Where(root) + ": not a preference file";
    int version = 0;
    if (!XmlConvert::TryParse(root.attribute("version").value(), version) || version < 1)
        return doc.Where(root) + ": missing or bad version";
    // A newer file is refused whole: Save rebuilds the file from the entries alone, so anything
    // not understood here would be dropped.
    if (version > kVersion)
        return doc.Where(root) + ": version " + std::to_string(version) + " is newer than this game";
    for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) {
        // Other nodes, such as comments, are skipped and do not survive the next Save.
        if (n.type() != pugi::node_element) {
            if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
                return doc.Where(n) + ": unexpected text";
            continue;
        }
        std::string_view kind = n.name();
        pugi::xml_attribute key = n.attribute("key");
        pugi::xml_attribute value = n.attribute("value");
        if (!key || !value) return doc.Where(n) + ": an entry needs key and value";
        // Checked before inserting: entry 10,000 still fits, the next one fails the whole file.
        if (out.size() >= PreferenceStore::kMaxEntries)
            return doc.Where(n) + ": more than " + std::to_string(PreferenceStore::kMaxEntries) + " entries";
        // The limits count bytes, not characters, and are the same ones Set applies.
        if (std::strlen(key.value()) > PreferenceStore::kMaxKeyBytes ||
            std::strlen(value.value()) > PreferenceStore::kMaxValueBytes)
            return doc.Where(n) + ": a key or value too long";
        Value v;
        if (kind == "Int") {
            int i = 0;
            if (!XmlConvert::TryParse(value.value(), i)) return doc.Where(n) + ": bad int value";
            v = i;
        } else if (kind == "Float") {
            float f = 0;
            if (!XmlConvert::TryParse(value.value(), f)) return doc.Where(n) + ": bad float value";
            v = f;
        } else if (kind == "String") {
            v = std::string(value.value());
        } else {
            return doc.Where(n) + ": unknown entry <" + std::string(kind) + ">";
        }
        // emplace leaves an existing key untouched and returns false, so a duplicate is an error
        // and neither value wins silently.
        if (!out.emplace(key.value(), std::move(v)).second)
            return doc.Where(n) + ": key \"" + key.value() + "\" appears twice";
    }
    return {};
}

// The way to the entries for getters, setters and Save. It reads the file on first use and again
// when the path has changed; unsaved changes for the old path are dropped then.
Store& Loaded() {
    Store& s = S();
    const std::string path = PathOf(s);
    if (s.loaded && s.loadedFrom == path) return s;
    // Set before the outcome is known, so a missing or broken file is handled once and not again
    // on every access.
    s.loaded = true;
    s.loadedFrom = path;
    s.keepFile = false;
    s.entries.clear();
    // No file yet is a normal start: the store is empty, nothing is logged and Save may create it.
    if (!Files::Exists(path)) return s;
    // Parse fills its map as it goes and may stop halfway, so it works on a local one; the store
    // gets all the entries or none.
    std::map<std::string, Value, std::less<>> entries;
    std::string error = Parse(path, entries);
    if (error.empty()) {
        s.entries = std::move(entries);
        return s;
    }
    const std::string aside = path + ".broken";
    std::string renameError;
    // Once the file is moved aside its path is free, and a later Save can write a new file there.
    if (Files::Rename(path, aside, &renameError)) {
        Log::Error("preferences ignored: " + error + "; the file was kept as \"" + aside + "\"");
    } else {
        s.keepFile = true;
        Log::Error("preferences ignored: " + error + "; " + renameError +
                   "; the file is kept and no preferences are saved in this run");
    }
    return s;
}

// The stored type must match exactly, with no conversion: after SetInt("Volume", 1),
// GetFloat("Volume", 0.5f) returns 0.5.
template <class T>
T Get(std::string_view key, T def) {
    Store& s = Loaded();
    auto it = s.entries.find(key);
    if (it == s.entries.end()) return def;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return def;
}

void Set(std::string_view key, Value v) {
    Store& s = Loaded();
    // Null for an int or float, so the value limit applies to strings only.
    const std::string* text = std::get_if<std::string>(&v);
    if (key.size() > PreferenceStore::kMaxKeyBytes ||
        (text && text->size() > PreferenceStore::kMaxValueBytes)) {
        Log::Error("preference \"" + std::string(key.substr(0, 64)) +
                   "\" not set: its key or value is too long");
        return;
    }
    auto it = s.entries.find(key);
    if (it == s.entries.end()) {
        // Only a new key can hit the limit; a full store still accepts new values for the keys it
        // has.
        if (s.entries.size() >= PreferenceStore::kMaxEntries) {
            Log::Error("preference \"" + std::string(key.substr(0, 64)) + "\" not set: the store is full");
            return;
        }
        s.entries.emplace(std::string(key), std::move(v));
    } else {
        it->second = std::move(v);
    }
}
}  // namespace

int PreferenceStore::GetInt(std::string_view key, int defaultValue) {
    return Get<int>(key, defaultValue);
}
float PreferenceStore::GetFloat(std::string_view key, float defaultValue) {
    return Get<float>(key, defaultValue);
}
std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue));
}
void PreferenceStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    // The explicit copy is needed: a string_view does not convert to Value by itself, and the
    // store must own its text.
    Set(key, std::string(value));
}
// True whatever the type, so a getter of another type may still return its default.
bool PreferenceStore::HasKey(std::string_view key) {
    Store& s = Loaded();
    return s.entries.find(key) != s.entries.end();
}
void PreferenceStore::DeleteKey(std::string_view key) {
    Store& s = Loaded();
    if (auto it = s.entries.find(key); it != s.entries.end()) s.entries.erase(it);
}
// Only memory is cleared; the file keeps its entries until Save.
void PreferenceStore::DeleteAll() {
    Loaded().entries.clear();
}

// Going through Loaded() matters even here: a Save made before any other access writes back the
// file's own entries, not an empty list.
bool PreferenceStore::Save() {
    Store& s = Loaded();
    const std::string path = PathOf(s);
    if (s.keepFile) {
        Log::Error("preferences not saved: \"" + path + "\" could not be read nor moved aside and is kept");
        return false;
    }
    XmlWriter w;
    w.WriteDeclaration();
    w.WriteStartElement("Preferences");
    w.WriteAttribute("version", kVersion);
    for (const auto& [key, value] : s.entries) {
        if (const int* i = std::get_if<int>(&value)) {
            w.WriteStartElement("Int");
            w.WriteAttribute("key", key);
            w.WriteAttribute("value", *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            w.WriteStartElement("Float");
            w.WriteAttribute("key", key);
            w.WriteAttribute("value", *f);
        } else {
            // The last branch takes whatever is neither int nor float. A type added to Value needs
            // its own branch here and in Parse, or std::get throws.
            w.WriteStartElement("String");
            w.WriteAttribute("key", key);
            w.WriteAttribute("value", std::get<std::string>(value));
        }
        w.WriteEndElement();
    }
    std::string folder = Files::FolderOf(path);
    if (!folder.empty() && !Files::IsFolder(folder) && !Files::CreateFolders(folder)) return false;
    return w.SaveFile(path);
}

void PreferenceStore::SetFilePath(std::string path) {
    Store& s = S();
    s.path = std::move(path);
    // Forces a new read even when the same path is set again; that read also resets keepFile.
    s.loaded = false;
    s.entries.clear();
}

std::string PreferenceStore::GetFilePath() {
    return PathOf(S());
}

}  // namespace engine

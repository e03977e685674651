// The profile store: settings and progress that outlive a prison, kept in the scrambled
// "ExtendedSave.xml" of the data folder.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "characters/CharacterData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "framework/ExtSaveResult.h"
#include "items/CraftedItemTracking.h"
#include "platform/DLCItem.h"

// A key/value store held in memory as an XML document: one child element of the root
// "ExtendedSave" per key, named by the key, in the order keys were first created. Reads and
// setters work on the document at once; the file is loaded and written only in LateUpdate, one
// operation per frame, so a frame's changes reach the file in one write.
//
// Layout of a key's element: int and float: its text (floats in the shortest form that reads back
// exactly); string: its text; bit array: attributes i0, i1, ... of "1" / "0"; recipe list:
// attribute "count" and children item0, item1, ... with "finalItem", "itemIn1", "itemIn2",
// "itemIn3" (absent for null) and "count"; customised characters: a child per character id with
// "name" and "animID"; extra maps: key "DLCItems", a child "id" + product id per map with "name",
// "completed" and "new" ("True" / "False").
//
// Keys, character ids and "id" + product ids become element names: a name that is not a valid XML
// name is refused with a logged error and the document is left unchanged. Getters of such keys
// give their defaults.
//
// Windowed, the file's bytes are written on a worker thread (the flushes to the device stay off
// the frame) and the outcome is taken in the first LateUpdate that finds the write done; until
// then no other load or write starts. Headless runs write in the frame, so they stay repeatable.
//
// Order in LateUpdate: a pending write goes before a pending load, except that nothing is written
// before the current document has had its first load (a write then would replace the stored
// profile with the few values set so far). Writes are atomic: a crash keeps the previous file.
// A file that cannot be read as a profile is moved aside to "ExtendedSave.xml.broken" (replacing
// an older one) and logged; the result is kFailure for that load, then the store starts afresh
// and writes its document. When the file cannot be moved aside, profile writes stay off for the
// run so the unreadable file is never overwritten.
class ExtendedSave : public engine::Component {
public:
    using ExtendedSaveEvent = engine::Event<>;
    using BitArray = std::vector<bool>;
    using ItemComboList = std::vector<CraftedItemTracking::ItemCombo>;

    static constexpr const char* sSaveFileName = "ExtendedSave.xml";
    static constexpr const char* sRootNodeKey = "ExtendedSave";
    static constexpr const char* sIndex = "i";
    static constexpr const char* sBrokenSuffix = ".broken";
    static constexpr const char* sDLCItemsKey = "DLCItems";

    ExtendedSave();
    ~ExtendedSave() override;

    // The first store created; null before it exists and after it is destroyed.
    static ExtendedSave* Instance() { return ms_instance; }

    ExtSaveResult result() const { return m_result; }

    // Asks for a write when saving is enabled, whatever auto-save says.
    void Save();
    // Asks for a write when auto-save and saving are both on (what every setter does).
    void InternalSave();
    // Batch writers turn auto-save off, set many values, turn it on and call Save.
    void SetAutoSave(bool value) { m_bAutoSave = value; }
    // Allows or forbids new load and write requests; a request already pending still runs.
    void SetSaveEnabled(bool bEnabled) { m_saveEnabled = bEnabled; }
    // Asks for a load when saving is enabled and the user is ready.
    void Load();
    // The user is ready: a fresh empty document, then a load.
    void NewUser();
    // The user signed out: kNotReady; pending requests wait for the next user.
    void UserRemoved();
    bool DoesSaveFileExist() const;
    // The profile file's path: the data folder + "/ExtendedSave.xml".
    static std::string SaveFilePath();

    // Raised after each write, and after each load attempt (failed ones included).
    ExtendedSaveEvent m_LoadFile;
    ExtendedSaveEvent m_SaveFile;

    // Setters replace the element's text (attributes stay, child elements go).
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    // Default when the key is missing or its text is not a decimal 32-bit integer (blanks around it
    // and a sign allowed).
    int32_t GetInt(std::string_view key, int32_t Default) const;
    // Default when the key is missing; 0 (not Default) when its text is not a number.
    float GetFloat(std::string_view key, float Default) const;
    // All text inside the element, joined; Default when the key is missing.
    std::string GetString(std::string_view key, std::string_view Default) const;

    // Replaces everything the element held with one attribute per bit.
    void SetBitArray(std::string_view key, const BitArray& value);
    // Default when the key is missing or holds no i0. Otherwise the stored bits (i0, i1, ... up to
    // the first missing one; set when the text is an integer above 0), followed by Default's bits
    // from the stored count on: never shorter than Default, longer when more bits were stored.
    BitArray GetBitArray(std::string_view name, const BitArray& Default) const;

    // Nothing for a null list or an empty key. Sets "count" and the children item0.. of the list's
    // records, and removes every other child (a shorter list drops the longer list's tail).
    void SetItemComboList(std::string_view key, const ItemComboList* item_combo_list);
    // False when the key is missing. Otherwise appends one record per child element, in document
    // order (strings null when absent, count 0 when absent or not a number), without clearing.
    bool GetItemComboList(std::string_view key, ItemComboList& item_combo_list) const;

    // Updates or adds the child named by the character id, with "name" and "animID".
    void SetCharacterData(std::string_view key, const CharacterData& data);

    // Updates or adds "id" + productId under "DLCItems".
    void SaveDLCItem(const DLCItem& dlc_item);
    // False (the record unchanged) when there is no record for the product. Otherwise fills the
    // record: name (empty when absent), bCompleted ("completed"; absent or unreadable: false) and
    // bNew ("new"; absent or unreadable: true).
    bool LoadDLCItem(DLCItem& dlc_item, std::string_view productID);

    // The attribute's text, or default_val when the element or attribute is missing.
    static std::string TryGetAttribute(pugi::xml_node element, std::string_view key,
                                       std::string_view default_val);
    // The first child element of that name under the root (or under root), appended when missing;
    // a null node (logged) for a name that is not a valid XML name or a null root.
    pugi::xml_node RetrieveOrCreateElement(std::string_view key);
    static pugi::xml_node RetrieveOrCreateElement(pugi::xml_node root, std::string_view key);

    // The whole document (read-only); its root element is "ExtendedSave".
    const pugi::xml_document& Document() const { return *m_xDoc; }

    // File form. ParseProfile unscrambles and reads the bytes of a profile file; ParseProfileText
    // reads its XML text. Both refuse (false with a reason) anything that is not a document with
    // the root "ExtendedSave" which ProfileText can write back: malformed XML, another root, an
    // invalid name, an attribute named twice, or beyond the limits of XmlDocument (size, depth).
    static bool ParseProfile(std::vector<uint8_t> bytes, pugi::xml_document& doc, std::string& error);
    static bool ParseProfileText(std::string_view text, pugi::xml_document& doc, std::string& error);
    // The document as indented XML text without a declaration; false when the XML writer refuses.
    static bool ProfileText(const pugi::xml_document& doc, std::string& out);

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Writes go to a worker thread (set in Awake for windowed runs).
    bool m_WriteOnWorker = false;

    // The file work of LateUpdate, one step each.
    void ExecuteSave();
    void ExecuteLoad();

private:
    void Init();
    pugi::xml_node Find(std::string_view key) const;
    // The element of a setter: found or created; null (logged) for an invalid key.
    pugi::xml_node ElementForSet(std::string_view key, const char* what);
    void SetText(pugi::xml_node element, std::string_view text);
    void MoveBrokenFileAside(const std::string& path, const std::string& reason);
    // The outcome of a write: empty, or the reason it failed.
    void WriteDone(const std::string& error);

    // The write running on its worker.
    std::future<std::string> m_Write;

    bool m_bAutoSave = true;
    bool m_savePending = false;
    bool m_loadPending = false;
    bool m_bUserReady = false;
    bool m_saveEnabled = true;
    std::unique_ptr<pugi::xml_document> m_xDoc;
    pugi::xml_node m_root_element;
    static ExtendedSave* ms_instance;
    ExtSaveResult m_result = ExtSaveResult::kNotReady;

    bool m_IsInstance = false;
    // The current document has had a load attempt (writes wait for it).
    bool m_bLoadedOnce = false;
    // An unreadable profile could not be moved aside: never write over it.
    bool m_bWritesBlocked = false;
    std::string m_LastWriteError;
};

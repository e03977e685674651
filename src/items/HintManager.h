// The payphone hints of every prison: which are unlocked, the three on offer, buying and free unlocks.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/SourceError.h"
#include "framework/BaseManager.h"
#include "framework/Saveable.h"
#include "items/Hint.h"

class SaveArchive;
enum class SaveFormat : int32_t;

// One in the level. The hints are read from the hint table (m_HintTable) when the manager is made;
// the game save keeps which are unlocked ("HintManager"). The lists below are built on the first
// frame after loading at which the player's recipe book is ready, and kept current by every unlock.
//
// Offers: the current map's hints by cost (equal costs in key order) fall into three tiers of
// n / 3 hints, cheapest first; each tier offers its first locked hint, or, once all of it is
// unlocked, one of its hints in turn (one counter for the three tiers, from 0 each level). The
// n mod 3 dearest hints are never offered. A map with one or two hints offers them all by cost,
// without turns; a map with none offers nothing.
class HintManager : public BaseManager, public Saveable {
public:
    static constexpr const char* kSaveID = "HintManager";
    static constexpr std::string_view kHintHeader = "key,cost,map,recipe,hideInJournal";
    static constexpr int kTiers = 3;

    // Why a purchase was refused; Bought when it was not.
    enum class PurchaseResult { Bought, NoSuchHint, AlreadyUnlocked, NotForSale, NoPlayer, NotEnoughMoney };

    // What reading a hint table gave: the good rows in order with their lines, one message per bad
    // row (the row skipped) and per repeated key (a warning; the first row wins), each naming the
    // file and line ("Config/Hints.csv:7: ...").
    struct HintTable {
        std::vector<Hint> hints;
        std::vector<int> lines;
        std::vector<engine::SourceError> errors;
        std::vector<engine::SourceError> warnings;
    };
    // Reads the table text; file names it in the messages. Logs nothing.
    static HintTable ReadHintTable(std::string_view text, const std::string& file);

    static HintManager* Instance() { return s_Instance; }

    // The hint of that key (exactly) when it is locked, for sale and affordable: it is unlocked,
    // its cost is taken from the player's money and the offers are chosen again; a revealed recipe
    // becomes known. True when bought.
    bool PurchaseHint(const std::string& key);
    PurchaseResult TryPurchaseHint(const std::string& key);
    // Unlocks the first locked hint (of any map) that reveals exactly this product.
    void UnlockHintForRecipe(const std::string& product);
    // The live lists: the hints on offer (at most three) and the unlocked hints of every map.
    const std::vector<Hint*>& GetPayphoneHints() const { return m_payphone_hints; }
    const std::vector<Hint*>& GetUnlockedHints() const { return m_unlocked_hints; }
    // Every hint, in key order once the lists are built.
    const std::vector<std::unique_ptr<Hint>>& GetHints() const { return m_hints; }
    // The hint of that key, or null.
    Hint* FindHint(const std::string& key) const;
    void RePopulatePayphoneHints();
    void PopulateHintLists();
    bool ListsPending() const { return m_bPopulatedHints; }
    // A hint of any map drawn at random, locked or unlocked; null when there is none.
    Hint* GetRandomLockedHint() const;
    Hint* GetRandomUnlockedHint() const;
    // Replaces the authored hints (tests and tools); the lists are to be built again.
    void SetHints(std::vector<Hint> hints);

    // Saveable.
    std::string GetSID() override { return kSaveID; }
    void DescribeRecord(SaveArchive& record) override;
    void RecordLoaded() override;

    static void DescribeFields(engine::FieldTable<HintManager>& f);

    void Awake() override;
    void OnDestroy() override;
    void StartManager() override;
    void UpdateManager() override;

    // Resource path of the hint table read at Awake ("" for none).
    std::string m_HintTable;

private:
    // A saved hint joins the list: an authored key takes only its unlocked flag, another key is
    // kept as saved.
    void Merge(const Hint& saved);
    // Warns once of every hint whose recipe names no product of the player's recipe book.
    void CheckRecipes();
    std::vector<Hint*> Where(bool unlocked) const;

    static inline HintManager* s_Instance = nullptr;
    std::vector<std::unique_ptr<Hint>> m_hints;
    std::vector<Hint*> m_cost_ordered_hint;
    std::vector<Hint*> m_payphone_hints;
    std::vector<Hint*> m_unlocked_hints;
    bool m_bPopulatedHints = true;
    int m_iNextHint = 0;
    // The keys of the hint table, with their lines.
    std::vector<std::pair<std::string, int>> m_authored;
    bool m_bRecipesChecked = false;
    // The format of the record read last, while its lists wait to be built.
    std::optional<SaveFormat> m_readFrom;
};

// The hints: the hint table, the lists, buying, free unlocks and the save record.
#include "items/HintManager.h"

#include <algorithm>
#include <utility>

#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/core/AsciiCase.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/ui/CsvReader.h"
#include "engine/xml/XmlConvert.h"
#include "framework/SaveArchive.h"
#include "items/CraftedItemTracking.h"
#include "items/ItemCrafting.h"
#include "world/MapsConfiguration.h"

// Reads the hint table, decides what the payphone offers, and unlocks hints for money or for free.
// m_hints owns the hints; the cost-ordered, payphone and unlocked lists hold plain pointers into
// it, so they are rebuilt or cleared whenever hints are replaced. Awake reads the table, and
// UpdateManager builds the lists once the player's recipe book is ready. Each unlock then
// refreshes the payphone's offer. A loaded save is merged into the table's hints first, and
// RecordLoaded has the lists built again.
ENGINE_REGISTER_COMPONENT(HintManager)

namespace {

constexpr const char* kLog = "HintManager";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

// A whole number from 0 that fits an int.
std::optional<int32_t> WholeNumber(std::string_view text) {
    int32_t value = 0;
    // The digit test refuses signs, blanks and empty text before parsing; the parse then fails on
    // numbers too large for an int, such as 3000000000.
    if (!AllDigits(text) || !engine::XmlConvert::TryParse(text, value)) return std::nullopt;
    return value;
}

std::optional<bool> ParseBool(std::string_view text) {
    if (engine::AsciiEqualsIgnoringCase(text, "true")) return true;
    if (engine::AsciiEqualsIgnoringCase(text, "false")) return false;
    return std::nullopt;
}

// A built-in map by name, or an extra map by number.
bool ParseMap(std::string_view text, Hint& hint) {
    if (AllDigits(text)) {
        std::optional<int32_t> id = WholeNumber(text);
        if (!id) return false;
        // INVALID makes GetMapID fall through to the number stored beside it.
        hint.m_LevelIndex = MapEnum::INVALID;
        hint.m_LevelIndexInt = *id;
        return true;
    }
    long long value = 0;
    if (!EngineEnumNames(static_cast<MapEnum*>(nullptr)).ValueOf(text, value)) return false;
    // A name can exist in the enum without being a map, NumMaps itself for one, so the value must
    // also lie in the range of real maps.
    if (value < 0 || value >= static_cast<long long>(MapEnum::NumMaps)) return false;
    hint.m_LevelIndex = static_cast<MapEnum>(value);
    hint.m_LevelIndexInt = static_cast<int32_t>(value);
    return true;
}

bool HasControlOrEdgeBlank(std::string_view text) {
    if (!text.empty() && (text.front() == ' ' || text.back() == ' ')) return true;
    // The parameter is an unsigned char so that bytes of UTF-8 letters, 0x80 and up, do not turn
    // negative and pass for control characters. Tabs count as control characters, so the test
    // above needs only the space.
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

// Why the row is no hint (the hint filled in as far as it got); "" for a good one.
std::string RowProblem(const std::vector<std::string>& cells, Hint& hint) {
    // The checks run from left to right and the first failure is the one reported. Apart from the
    // map, the hint is filled in only after all cells have passed. An empty recipe cell is
    // accepted and makes the hint a plain tip.
    if (cells.size() != 5) return "expected 5 columns, found " + std::to_string(cells.size());
    const std::string& key = cells[0];
    if (key.empty()) return "the key is empty";
    if (IsDigit(key.back()))
        return "the key \"" + key + "\" ends in digits, which the text tables read as a numbered variant";
    if (HasControlOrEdgeBlank(key))
        return "the key \"" + key + "\" has blanks around it or a control character";
    const std::optional<int32_t> cost = WholeNumber(cells[1]);
    if (!cost) return "the cost \"" + cells[1] + "\" is not a whole number from 0";
    if (!ParseMap(cells[2], hint))
        return "the map \"" + cells[2] + "\" is no prison (a map name, " +
               EngineEnumNames(static_cast<MapEnum*>(nullptr)).List() + ", or an extra prison's number)";
    if (HasControlOrEdgeBlank(cells[3]))
        return "the recipe \"" + cells[3] + "\" has blanks around it or a control character";
    const std::optional<bool> hide = ParseBool(cells[4]);
    if (!hide) return "hideInJournal \"" + cells[4] + "\" is neither true nor false";
    hint.m_str_key = key;
    hint.m_iCost = *cost;
    hint.m_recipe_given = cells[3];
    hint.m_hide_in_journal = *hide;
    return {};
}

Character* PlayerCharacter() {
    Player* player = Player::GetInstance();
    return player ? player->character.Get() : nullptr;
}

const ItemCrafting* PlayersRecipeBook() {
    const Player* player = Player::GetInstance();
    return player ? player->GetComponent<ItemCrafting>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- the table

HintManager::HintTable HintManager::ReadHintTable(std::string_view text, const std::string& file) {
    HintTable table;
    engine::CsvReader reader(text, engine::CsvReader::Options{.convertEscapedNewlines = false});
    std::vector<std::string> cells;
    if (!reader.ReadRow(cells)) {
        table.errors.push_back(engine::SourceError::At(file, std::max(reader.GetLine(), 1),
                                                       "no header \"" + std::string(kHintHeader) + "\""));
        return table;
    }
    std::string header;
    // The cells are joined with commas again, so that the whole header is compared as one string:
    // a missing, extra or reordered column refuses the table.
    for (size_t i = 0; i < cells.size(); ++i) header += (i ? "," : "") + cells[i];
    if (header != kHintHeader) {
        table.errors.push_back(engine::SourceError::At(
            file, reader.GetLine(),
            "the header is \"" + header + "\", not \"" + std::string(kHintHeader) + "\"; no hint read"));
        return table;
    }
    std::vector<std::pair<std::string, int>> keyLines;
    while (reader.ReadRow(cells)) {
        const int line = reader.GetLine();
        Hint hint;
        if (std::string problem = RowProblem(cells, hint); !problem.empty()) {
            table.errors.push_back(engine::SourceError::At(file, line, problem + "; row skipped"));
            continue;
        }
        // Only accepted rows are remembered, so a skipped faulty row does not block a later good
        // row with the same key.
        const auto first = std::find_if(keyLines.begin(), keyLines.end(),
                                        [&](const auto& k) { return k.first == hint.m_str_key; });
        if (first != keyLines.end()) {
            table.warnings.push_back(engine::SourceError::At(
                file, line,
                "a second hint \"" + hint.m_str_key + "\" (line " + std::to_string(first->second) +
                    "); line " + std::to_string(first->second) + " is used"));
            continue;
        }
        keyLines.emplace_back(hint.m_str_key, line);
        table.hints.push_back(std::move(hint));
        // hints and lines grow together: entry i of one belongs to entry i of the other, and Awake
        // relies on it.
        table.lines.push_back(line);
    }
    // Looked at after the loop, so the rows read before the reader's error are kept.
    if (reader.HasError())
        table.errors.push_back(
            engine::SourceError::At(file, reader.GetError().Line, reader.GetError().Message));
    return table;
}

// ---------------------------------------------------------------- lifecycle

void HintManager::DescribeFields(engine::FieldTable<HintManager>& f) {
    ENGINE_FIELD(f, m_HintTable);
}

void HintManager::Awake() {
    s_Instance = this;
    if (m_HintTable.empty()) return;
    const std::string file = m_HintTable + ".csv";
    const auto* asset = engine::Resources::Load<engine::TextAsset>(m_HintTable);
    if (!asset) {
        engine::Log::Error(file + ": the hint table is missing; the payphone offers nothing", kLog);
        return;
    }
    HintTable table = ReadHintTable(asset->GetText(), file);
    for (const engine::SourceError& error : table.errors) engine::Log::Error(error.ToString(), kLog);
    for (const engine::SourceError& warning : table.warnings) engine::Log::Warning(warning.ToString(), kLog);
    SetHints(std::move(table.hints));
    m_authored.clear();
    for (size_t i = 0; i < m_hints.size(); ++i)
        m_authored.emplace_back(m_hints[i]->m_str_key, table.lines[i]);
}

void HintManager::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
}

void HintManager::StartManager() {
    Register();
}

void HintManager::UpdateManager() {
    // The flag reads the other way round from its name: true means the lists are still to be
    // built, and PopulateHintLists sets it to false. With the lists built, the remaining work is
    // the recipe check, retried until the book is ready.
    if (!m_bPopulatedHints) {
        if (!m_bRecipesChecked) CheckRecipes();
        return;
    }
    const ItemCrafting* book = PlayersRecipeBook();
    if (book && book->CraftingItemsReady()) PopulateHintLists();
}

void HintManager::SetHints(std::vector<Hint> hints) {
    m_hints.clear();
    // These lists point into the hints just destroyed, so they must be emptied along with them.
    m_cost_ordered_hint.clear();
    m_payphone_hints.clear();
    m_unlocked_hints.clear();
    m_authored.clear();
    for (Hint& hint : hints) {
        m_authored.emplace_back(hint.m_str_key, 0);
        // Each hint has its own allocation, so its address survives both sorting m_hints and
        // appending to it; the pointer lists depend on that.
        m_hints.push_back(std::make_unique<Hint>(std::move(hint)));
    }
    m_bPopulatedHints = true;
    m_bRecipesChecked = false;
}

// ---------------------------------------------------------------- the lists

Hint* HintManager::FindHint(const std::string& key) const {
    for (const auto& hint : m_hints) {
        if (hint->m_str_key == key) return hint.get();
    }
    return nullptr;
}

void HintManager::PopulateHintLists() {
    // Sorting by key first gives the later cost sort its tie-break: that sort is stable, so hints
    // of equal price stay in key order.
    std::stable_sort(m_hints.begin(), m_hints.end(),
                     [](const auto& a, const auto& b) { return Hint::Compare(*a, *b) < 0; });
    m_cost_ordered_hint.clear();
    m_payphone_hints.clear();
    m_unlocked_hints.clear();
    MapsConfiguration* maps = MapsConfiguration::GetInstance();
    const int map = maps ? maps->GetCurrentMapID() : -1;
    for (const auto& hint : m_hints) {
        // Only hints of the current map can be offered, whereas the unlocked list takes in hints
        // of every map.
        if (hint->GetMapID() == map) m_cost_ordered_hint.push_back(hint.get());
        if (hint->m_bUnlocked) m_unlocked_hints.push_back(hint.get());
    }
    RePopulatePayphoneHints();
    m_bPopulatedHints = false;
    CheckRecipes();
}

void HintManager::RePopulatePayphoneHints() {
    if (m_cost_ordered_hint.empty()) {
        m_payphone_hints.clear();
        return;
    }
    std::stable_sort(m_cost_ordered_hint.begin(), m_cost_ordered_hint.end(),
                     [](const Hint* a, const Hint* b) { return a->m_iCost < b->m_iCost; });
    m_payphone_hints.clear();
    // Integer division gives the size of each price tier. If kTiers were 3, ten hints would make
    // tiers of 3 at indices 0 to 2, 3 to 5 and 6 to 8, and each tier fills one payphone slot.
    const size_t tier = m_cost_ordered_hint.size() / kTiers;
    if (tier == 0) {
        // Too few for tiers: every hint of the map, cheapest first.
        m_payphone_hints = m_cost_ordered_hint;
        return;
    }
    for (size_t k = 0; k < static_cast<size_t>(kTiers); ++k) {
        const auto begin = m_cost_ordered_hint.begin() + static_cast<std::ptrdiff_t>(k * tier);
        const auto end = begin + static_cast<std::ptrdiff_t>(tier);
        // The tier is in price order, so this finds its cheapest hint not yet unlocked.
        const auto locked = std::find_if(begin, end, [](const Hint* h) { return !h->m_bUnlocked; });
        if (locked != end) {
            m_payphone_hints.push_back(*locked);
            continue;
        }
        // A tier with nothing left to sell still fills its slot, with one of its unlocked hints.
        // The running counter picks it: at 4 with a tier of 3 the offset is 1. Raising the counter
        // afterwards makes the next such pick move on.
        m_payphone_hints.push_back(
            *(begin + static_cast<std::ptrdiff_t>(static_cast<size_t>(m_iNextHint) % tier)));
        ++m_iNextHint;
    }
}

void HintManager::CheckRecipes() {
    const ItemCrafting* book = PlayersRecipeBook();
    // Also reached from PopulateHintLists after a load, when the book may not be ready yet. The
    // flag stays false then, and UpdateManager tries again.
    if (m_bRecipesChecked || !book || !book->CraftingItemsReady()) return;
    m_bRecipesChecked = true;
    const std::string file = m_HintTable.empty() ? std::string("the hint table") : m_HintTable + ".csv";
    // Goes through the authored keys rather than m_hints, because only these have a line to
    // report; hints that came from a save alone are not checked.
    for (const auto& [key, line] : m_authored) {
        const Hint* hint = FindHint(key);
        if (!hint || hint->m_recipe_given.empty() || book->GetItemComboFromProductName(hint->m_recipe_given))
            continue;
        engine::Log::Warning(
            engine::SourceError::At(file, line,
                                    "the hint \"" + key + "\" reveals \"" + hint->m_recipe_given +
                                        "\", which no recipe makes; it is sold as a plain tip")
                .ToString(),
            kLog);
    }
}

std::vector<Hint*> HintManager::Where(bool unlocked) const {
    std::vector<Hint*> found;
    for (const auto& hint : m_hints) {
        if (hint->m_bUnlocked == unlocked) found.push_back(hint.get());
    }
    return found;
}

Hint* HintManager::GetRandomLockedHint() const {
    const std::vector<Hint*> hints = Where(false);
    // Without a candidate there is no index to draw, hence null. The draw covers hints of all
    // maps, not just the current one.
    return hints.empty()
               ? nullptr
               : hints[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(hints.size())))];
}

Hint* HintManager::GetRandomUnlockedHint() const {
    const std::vector<Hint*> hints = Where(true);
    return hints.empty()
               ? nullptr
               : hints[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(hints.size())))];
}

// ---------------------------------------------------------------- buying and unlocking

bool HintManager::PurchaseHint(const std::string& key) {
    return TryPurchaseHint(key) == PurchaseResult::Bought;
}

HintManager::PurchaseResult HintManager::TryPurchaseHint(const std::string& key) {
    // All refusals come before the first change, so a purchase that fails leaves the hint, the
    // lists and the money as they were.
    Hint* hint = FindHint(key);
    if (!hint) {
        engine::Log::Error("no hint \"" + key + "\" to buy", kLog);
        return PurchaseResult::NoSuchHint;
    }
    if (hint->m_bUnlocked) {
        engine::Log::Info("the hint \"" + key + "\" is unlocked already", kLog);
        return PurchaseResult::AlreadyUnlocked;
    }
    // The table admits no negative cost, but a hint from a save or handed to SetHints may have
    // one, and subtracting it below would pay the player.
    if (hint->m_iCost < 0) {
        engine::Log::Error(
            "the hint \"" + key + "\" costs " + std::to_string(hint->m_iCost) + " and is not sold", kLog);
        return PurchaseResult::NotForSale;
    }
    Character* character = PlayerCharacter();
    CharacterStats* stats = character ? character->stats.Get() : nullptr;
    if (!stats) {
        engine::Log::Error("no player to pay for the hint \"" + key + "\"", kLog);
        return PurchaseResult::NoPlayer;
    }
    // Exact money is enough: with 10 in hand a hint at 10 is sold and leaves 0.
    if (stats->money < hint->m_iCost) return PurchaseResult::NotEnoughMoney;
    hint->Unlock();
    m_unlocked_hints.push_back(hint);
    stats->money -= hint->m_iCost;
    // Must follow the unlock, so that the tier moves on to its next locked hint instead of
    // offering this one again.
    RePopulatePayphoneHints();
    if (!hint->m_recipe_given.empty()) {
        const ItemCrafting* book = PlayersRecipeBook();
        // The hint names only the product; the ingredients come from the recipe book. If the book
        // has no such recipe, the purchase still counts and nothing is added to the known recipes.
        const std::optional<ItemCrafting::ItemCombo> recipe =
            book ? book->GetItemComboFromProductName(hint->m_recipe_given) : std::nullopt;
        CraftedItemTracking* tracker = CraftedItemTracking::Instance();
        if (recipe && tracker) {
            // The final true marks the recipe as bought, which keeps AddCraftedItem from calling
            // back into UnlockHintForRecipe and unlocking another hint for the same product.
            tracker->AddCraftedItem(hint->m_recipe_given, recipe->itemIn1.value_or(""),
                                    recipe->itemIn2.value_or(""), recipe->itemIn3.value_or(""), true);
        }
    }
    return PurchaseResult::Bought;
}

void HintManager::UnlockHintForRecipe(const std::string& product) {
    // Plain tips have an empty m_recipe_given, so an empty product would match one and unlock it
    // for free.
    if (product.empty()) return;
    for (const auto& hint : m_hints) {
        // Hints already unlocked are passed over, and the loop ends at the first match: one call
        // unlocks one hint at most.
        if (hint->m_bUnlocked || hint->m_recipe_given != product) continue;
        hint->Unlock();
        m_unlocked_hints.push_back(hint.get());
        RePopulatePayphoneHints();
        return;
    }
}

// ---------------------------------------------------------------- the record

void HintManager::Merge(const Hint& saved) {
    if (saved.m_str_key.empty()) {
        engine::Log::Warning("a saved hint without a key is left out", kLog);
        return;
    }
    const bool authored = std::any_of(m_authored.begin(), m_authored.end(),
                                      [&](const auto& a) { return a.first == saved.m_str_key; });
    // There are three cases: a hint of the table takes only the unlocked state, a known hint
    // outside the table is overwritten in place, and an unknown one is appended. Overwriting in
    // place keeps the pointers in the lists valid.
    Hint* hint = FindHint(saved.m_str_key);
    if (hint && authored) {
        // The table says what the hint is; the save only whether it was bought.
        hint->m_bUnlocked = saved.m_bUnlocked;
    } else if (hint) {
        *hint = saved;
    } else {
        m_hints.push_back(std::make_unique<Hint>(saved));
    }
}

void HintManager::DescribeRecord(SaveArchive& record) {
    std::vector<Hint> hints;
    int32_t count = 0;
    if (record.IsWriting()) {
        for (const auto& hint : m_hints) hints.push_back(*hint);
        // In the order the lists sort them to, whether or not they are built yet: a game continued
        // from the save writes the same record.
        std::stable_sort(hints.begin(), hints.end(),
                         [](const Hint& a, const Hint& b) { return Hint::Compare(a, b) < 0; });
        count = static_cast<int32_t>(hints.size());
    }
    record.Value("HintCount", count, {.only = SaveFormat::Xml});
    const bool found = record.List("Hints", "Hint", hints, [](SaveArchive& e, Hint& h) {
        // The map travels as a plain integer, so that a number from the save is checked against
        // the range before it becomes a MapEnum. Out of range it turns into INVALID, and GetMapID
        // then uses LevelIndexInt.
        int32_t level = static_cast<int32_t>(h.m_LevelIndex);
        e.Value("TextKey", h.m_str_key);
        e.Value("RecipeGiven", h.m_recipe_given);
        e.Value("Cost", h.m_iCost, {.fallback = 0, .textFallback = -1});
        e.Value("Unlocked", h.m_bUnlocked);
        e.Value("LevelIndex", level, {.fallback = 0, .textFallback = -1});
        e.Value("HideInJournal", h.m_hide_in_journal, {.fallback = false});
        e.Value("LevelIndexInt", h.m_LevelIndexInt, {.fallback = 0, .textFallback = -1});
        if (e.IsReading())
            h.m_LevelIndex = level >= 0 && level < static_cast<int32_t>(MapEnum::NumMaps)
                                 ? static_cast<MapEnum>(level)
                                 : MapEnum::INVALID;
    });
    if (!record.IsReading()) return;
    // Stored before the test for a missing list, because RecordLoaded needs the format even when
    // there was nothing to merge.
    m_readFrom = record.GetFormat();
    if (!found) return;
    for (const Hint& saved : hints) Merge(saved);
}

void HintManager::RecordLoaded() {
    // Taking the format out empties the member, so a later load cannot act on this one's format.
    const std::optional<SaveFormat> from = std::exchange(m_readFrom, std::nullopt);
    if (from == SaveFormat::TypedText) {
        // Built by the next frame's step, once the recipes are ready.
        m_bPopulatedHints = true;
        return;
    }
    // Other formats get their lists at once, without waiting for the recipe book; only the recipe
    // check inside may be put off to UpdateManager.
    PopulateHintLists();
}

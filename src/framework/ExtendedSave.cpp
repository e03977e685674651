// Profile store: the in-memory document, its value forms and the once-a-frame file work.
#include "framework/ExtendedSave.h"

#include <chrono>
#include <set>
#include <system_error>
#include <unordered_map>

#include "engine/core/Application.h"
#include "engine/core/AsciiCase.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/xml/XmlConvert.h"
#include "engine/xml/XmlDocument.h"
#include "engine/xml/XmlWriter.h"
#include "framework/Encryption.h"
#include "framework/PlatformDataPath.h"
#include "platform/StatSystem.h"

namespace {
using engine::Log;
using engine::XmlConvert;

// Keeps whitespace-only text that is an element's only content (a string value of blanks).
constexpr unsigned kParseFlags = pugi::parse_default | pugi::parse_ws_pcdata_single;

// A fixed set of six characters: unlike std::isspace it does not depend on the locale and takes
// negative char values.
bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The result points into the caller's text, so that text must outlive it. Text of blanks alone
// gives an empty view.
std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsAsciiSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsAsciiSpace(s.back())) s.remove_suffix(1);
    return s;
}

// "True" / "False" in any case, blanks around allowed.
bool ReadBool(std::string_view text, bool& out) {
    text = TrimBlanks(text);
    if (engine::AsciiEqualsIgnoringCase(text, "true")) {
        out = true;
        return true;
    }
    if (engine::AsciiEqualsIgnoringCase(text, "false")) {
        out = false;
        return true;
    }
    // For any other text out keeps the caller's value; LoadDLCItem tests the return value as well,
    // so that each flag gets its own fallback.
    return false;
}

const char* BoolText(bool b) {
    return b ? "True" : "False";
}

bool ReadInt(std::string_view text, int32_t& out) {
    return XmlConvert::TryParse(TrimBlanks(text), out);
}

// Walks depth first in document order, so <k>a<b>c</b>d</k> gives "acd"; comments add nothing. The
// recursion is bounded for a loaded profile, because CheckWritable has refused deeper nesting.
void AppendText(pugi::xml_node node, std::string& out) {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
            out += c.value();
        } else if (c.type() == pugi::node_element) {
            AppendText(c, out);
        }
    }
}

// An attribute already there is changed in place and keeps its position. The view is copied into a
// string because pugixml needs a terminating zero, which a string_view need not have.
void SetAttribute(pugi::xml_node element, const char* name, std::string_view value) {
    pugi::xml_attribute a = element.attribute(name);
    if (!a) a = element.append_attribute(name);
    a.set_value(std::string(value).c_str());
}

// Iterative: the document's depth is bounded, but never by the call stack.
bool WriteNode(engine::XmlWriter& w, pugi::xml_node root) {
    // Opens an element with all its attributes at once: they belong in the start tag, so they must
    // go out before any child or text.
    auto start = [&](pugi::xml_node node) {
        if (!w.WriteStartElement(node.name())) return false;
        for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
            if (!w.WriteAttribute(a.name(), a.value())) return false;
        }
        return true;
    };
    if (!start(root)) return false;
    // The next child to write of each open element.
    std::vector<pugi::xml_node> next{root.first_child()};
    // For <r><a/><b/></r> the stack starts as [a]. Taking a leaves [b] and pushes a's empty child
    // list; that null entry closes a, then b is handled the same way, and the last null closes r.
    while (!next.empty()) {
        pugi::xml_node c = next.back();
        // A null node means that this element's children are used up. Each started element has
        // exactly one entry here, so each gets exactly one end tag.
        if (!c) {
            next.pop_back();
            if (!w.WriteEndElement()) return false;
            continue;
        }
        // Step to the sibling before pushing: push_back adds a new top entry, and this one must
        // already name what follows c when the walk comes back to it.
        next.back() = c.next_sibling();
        if (c.type() == pugi::node_element) {
            if (!start(c)) return false;
            next.push_back(c.first_child());
        } else if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
            // CDATA goes out as ordinary text. Node kinds not handled here, such as comments, are
            // dropped from the written file.
            if (!w.WriteString(c.value())) return false;
        }
    }
    return true;
}

// Every name valid, no attribute named twice and within the XML reader's limits: what the XML
// writer needs to write it back, and what the game's reader reads.
std::string CheckWritable(pugi::xml_node root) {
    struct Item {
        pugi::xml_node node;
        int depth;
    };
    // The root counts as depth 1 and each child as its parent's depth plus one, so an element at
    // exactly kMaxDepth still passes.
    std::vector<Item> stack{{root, 1}};
    while (!stack.empty()) {
        const auto [n, depth] = stack.back();
        stack.pop_back();
        if (depth > engine::XmlDocument::kMaxDepth) {
            return "elements nested deeper than " + std::to_string(engine::XmlDocument::kMaxDepth) +
                   " levels";
        }
        if (!engine::XmlWriter::IsValidName(n.name())) return "bad element name";
        // The views point at names held by the document, which does not change during this check.
        // A fresh set per element lets different elements share attribute names.
        std::set<std::string_view> names;
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
            if (!engine::XmlWriter::IsValidName(a.name())) return "bad attribute name";
            // The parser accepts <a x="1" x="2"/> and keeps both attributes, so repeats have to be
            // found here: the second insert of "x" reports false.
            if (!names.insert(a.name()).second)
                return "attribute \"" + std::string(a.name()) + "\" given twice on <" + n.name() + ">";
        }
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
            if (c.type() == pugi::node_element) stack.push_back({c, depth + 1});
        }
    }
    // An empty string means the document passed; ParseProfileText takes it as its error text.
    return {};
}

// The bit number of a bit array's attribute name: sIndex and a decimal without leading zeros.
bool BitIndexOf(std::string_view name, size_t& bit) {
    // "i12" gives digits "12", and bit goes 0, 1, 12. "i", "i07" and "i1x" are refused.
    const std::string_view prefix = ExtendedSave::sIndex;
    if (!name.starts_with(prefix)) return false;
    const std::string_view digits = name.substr(prefix.size());
    // Nine digits stay below 1,000,000,000, which fits even a 32-bit size_t. Without the leading
    // zero rule "i1" and "i01" would name the same bit.
    if (digits.empty() || digits.size() > 9 || (digits[0] == '0' && digits.size() > 1)) return false;
    // bit is overwritten even when a later character is refused, so callers may use it only after
    // a true result.
    bit = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        bit = bit * 10 + static_cast<size_t>(c - '0');
    }
    return true;
}

// The text in what only tells the log which kind of name was refused; the test is the same for
// all.
bool ValidName(std::string_view name, const char* what) {
    if (engine::XmlWriter::IsValidName(name)) return true;
    Log::Error("profile: refused " + std::string(what) + " \"" + std::string(name) +
               "\": not a valid XML name");
    return false;
}
}  // namespace

ExtendedSave* ExtendedSave::ms_instance = nullptr;

// The root element exists from construction on, so getters and setters work before Awake has run.
// Init later replaces this document.
ExtendedSave::ExtendedSave() : m_xDoc(std::make_unique<pugi::xml_document>()) {
    m_root_element = m_xDoc->append_child(sRootNodeKey);
}

// Only the store that holds the instance pointer clears it, so destroying a duplicate leaves the
// first one registered.
ExtendedSave::~ExtendedSave() {
    if (ms_instance == this) ms_instance = nullptr;
}

// ---------------------------------------------------------------- life cycle

void ExtendedSave::Awake() {
    // A second store stops here with m_IsInstance false. LateUpdate then does nothing for it, so
    // two stores never work on the same file.
    if (ms_instance) return;
    ms_instance = this;
    m_IsInstance = true;
    m_WriteOnWorker = !engine::Application::Current().GetOptions().headless;
    engine::Application::Current().DontDestroyOnLoad(GetGameObject());
    Init();
}

void ExtendedSave::OnDestroy() {
    // Quitting waits for a profile still being written, then writes here what changed meanwhile:
    // a change asked for while the worker wrote would otherwise be lost.
    if (m_Write.valid()) WriteDone(m_Write.get());
    // Headless runs never enter this branch, since m_WriteOnWorker is false for them.
    if (m_WriteOnWorker && m_IsInstance && m_bUserReady && m_savePending) {
        // Forces ExecuteSave to write in this call: no later frame would collect the outcome of
        // another worker.
        m_WriteOnWorker = false;
        ExecuteSave();
    }
    if (ms_instance == this) ms_instance = nullptr;
}

// Discards all values in memory. The document and m_root_element must change together, because the
// node is a handle into that document; handles given out earlier become invalid.
void ExtendedSave::Init() {
    m_xDoc = std::make_unique<pugi::xml_document>();
    m_root_element = m_xDoc->append_child(sRootNodeKey);
    // A new document needs its own first load, which puts LateUpdate back into the
    // load-before-write order.
    m_bLoadedOnce = false;
    m_bUserReady = true;
    // With saving disabled no load is queued, and m_result keeps the value it had.
    if (m_saveEnabled) {
        m_loadPending = true;
        m_result = ExtSaveResult::kPending;
    }
}

// Only marks the work; LateUpdate does it. The result turns kPending at once, so a reader in the
// same frame does not take the store for settled.
void ExtendedSave::Save() {
    if (!m_saveEnabled) return;
    m_savePending = true;
    m_result = ExtSaveResult::kPending;
}

void ExtendedSave::InternalSave() {
    if (m_bAutoSave) Save();
}

// Unlike Save, a request without a ready user is dropped, not kept. m_bLoadedOnce stays as it is,
// so a write already pending goes first and this load reads it back.
void ExtendedSave::Load() {
    if (!m_saveEnabled || !m_bUserReady) return;
    m_loadPending = true;
    m_result = ExtSaveResult::kPending;
}

void ExtendedSave::NewUser() {
    m_bUserReady = true;
    Init();
    Load();
}

// Values stay in memory until NewUser replaces the document. A write still on its worker runs on,
// but LateUpdate does not collect its outcome while no user is ready.
void ExtendedSave::UserRemoved() {
    m_bUserReady = false;
    m_result = ExtSaveResult::kNotReady;
}

std::string ExtendedSave::SaveFilePath() {
    return engine::Files::Join(PlatformDataPath::Path(), sSaveFileName);
}

bool ExtendedSave::DoesSaveFileExist() const {
    return engine::Files::IsFile(SaveFilePath());
}

void ExtendedSave::LateUpdate() {
    if (!m_IsInstance || !m_bUserReady) return;
    // The future is valid from the start of a worker write until get() takes its result, so it
    // doubles as the "write running" flag.
    if (m_Write.valid()) {
        // A wait of zero seconds only asks whether the worker has finished; the frame is never
        // held up.
        if (m_Write.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        WriteDone(m_Write.get());
        return;
    }
    // Example: Awake asks for a load and a setter asks for a write in the same frame. The load
    // runs in that frame's LateUpdate, the write in the next. After the first load the order turns
    // round, so a reload cannot discard unwritten changes.
    if (m_loadPending && !m_bLoadedOnce) {
        ExecuteLoad();
    } else if (m_savePending) {
        ExecuteSave();
    } else if (m_loadPending) {
        ExecuteLoad();
    }
}

// ---------------------------------------------------------------- file work

bool ExtendedSave::ProfileText(const pugi::xml_document& doc, std::string& out) {
    engine::XmlWriter w(true);
    pugi::xml_node root = doc.document_element();
    // Only the root element and its content are written; anything beside it at the top level of
    // the document is left out.
    if (!root || !WriteNode(w, root)) return false;
    return w.ToString(out);
}

bool ExtendedSave::ParseProfileText(std::string_view text, pugi::xml_document& doc, std::string& error) {
    // Tested before parsing, so an oversized text costs no parse. The document is emptied here as
    // on every other refusal.
    if (text.size() > engine::XmlDocument::kMaxBytes) {
        doc.reset();
        error = "the profile is " + std::to_string(text.size()) + " bytes, more than " +
                std::to_string(engine::XmlDocument::kMaxBytes);
        return false;
    }
    // Naming the encoding keeps pugixml from guessing it from the first bytes.
    pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size(), kParseFlags, pugi::encoding_utf8);
    if (!r) {
        error = std::string("not XML (") + r.description() + " at byte " + std::to_string(r.offset) + ")";
    } else if (!doc.document_element()) {
        error = "not XML (no root element)";
    } else if (std::string_view(doc.document_element().name()) != sRootNodeKey) {
        error = "the root element is <" + std::string(doc.document_element().name()) + ">, not <" +
                sRootNodeKey + ">";
    } else {
        error = CheckWritable(doc.document_element());
    }
    // Each failed check above leaves a reason and CheckWritable gives an empty string on success,
    // so this one test decides for all of them.
    if (error.empty()) return true;
    // pugixml can keep the part it parsed before an error; emptying the document stops a caller
    // from using half a profile.
    doc.reset();
    return false;
}

bool ExtendedSave::ParseProfile(std::vector<uint8_t> bytes, pugi::xml_document& doc, std::string& error) {
    const std::string text = Encryption::DecryptData(bytes);
    return ParseProfileText(text, doc, error);
}

void ExtendedSave::ExecuteSave() {
    // The request is dropped, so the error is logged once per request and not in every frame. The
    // next setter asks again and gets the same answer.
    if (m_bWritesBlocked) {
        Log::Error("profile: not written, the unreadable profile file could not be moved aside");
        m_savePending = false;
        m_result = ExtSaveResult::kFailure;
        return;
    }
    // Changes made from here on (while a worker writes) ask for the next write.
    m_savePending = false;
    std::string text;
    std::string error;
    const std::string folder = PlatformDataPath::Path();
    // Either error skips the file work and goes straight to WriteDone, which keeps the request for
    // the next frame.
    if (folder.empty()) {
        error = "profile: there is no data folder to write \"" + std::string(sSaveFileName) + "\" to";
    } else if (!ProfileText(*m_xDoc, text)) {
        error = "profile: the XML writer refused the profile document";
    }
    // The text is built and encrypted here, on the calling thread, and the lambda owns copies of
    // all it needs. It touches no member, so setters may change the document while a worker
    // writes.
    auto write = [folder, path = SaveFilePath(), bytes = Encryption::EncryptData(text)] {
        std::string why;
        // The file is tried only when the folder exists. A failed step leaves its reason in why;
        // an empty string tells WriteDone that both succeeded.
        if (engine::Files::CreateFolders(folder, &why) && engine::Files::WriteBytes(path, bytes, &why))
            why.clear();
        return why;
    };
    if (error.empty() && m_WriteOnWorker) {
        try {
            // The async policy matters: a deferred task would start only at get(), wait_for would
            // never report ready, and LateUpdate would wait for it for ever.
            m_Write = std::async(std::launch::async, std::move(write));
            return;
        } catch (const std::system_error&) {
            // No thread to be had: written here.
        }
    }
    if (error.empty()) error = write();
    WriteDone(error);
}

// Runs on the thread that calls LateUpdate, ExecuteSave or OnDestroy, never on the worker, so the
// members and the event need no lock.
void ExtendedSave::WriteDone(const std::string& error) {
    if (!error.empty()) {
        // Tried again next frame; the same failure is logged once.
        if (error != m_LastWriteError) Log::Error(error);
        m_LastWriteError = error;
        m_result = ExtSaveResult::kPending;
        m_savePending = true;
        return;
    }
    // Forgetting the text after a success means that the same failure is logged again if it comes
    // back later.
    m_LastWriteError.clear();
    // A setter called while the worker wrote has set m_savePending again; the result then stays
    // kPending until that change is written too.
    if (!m_savePending) m_result = ExtSaveResult::kSuccess;
    if (StatSystem* stats = StatSystem::TheInstance()) stats->ResetSaveTime();
    // Raised last, so listeners see the final result, and a setter called by one of them counts as
    // a new request.
    m_SaveFile.Raise();
}

void ExtendedSave::ExecuteLoad() {
    // The list includes ".xml", the profile's own extension, so this has to come before the test
    // for the file.
    PlatformDataPath::MoveAllFromExternalToInternal({".xml", ".Debug", ".bjsn"});
    m_loadPending = false;
    // An attempt counts even when the file is missing or unreadable: from here on a pending write
    // goes before a later load.
    m_bLoadedOnce = true;
    const std::string path = SaveFilePath();
    // No file is a normal first start, not a failure. The current document stays, with any values
    // already set, and no file is created until a write is asked for.
    if (!engine::Files::IsFile(path)) {
        m_result = ExtSaveResult::kSuccess;
        m_LoadFile.Raise();
        return;
    }
    std::vector<uint8_t> bytes;
    std::string error;
    // Parsing goes into a separate document, so a failed read leaves the current one and its node
    // handles intact.
    auto doc = std::make_unique<pugi::xml_document>();
    if (engine::Files::ReadBytes(path, bytes, engine::XmlDocument::kMaxBytes, &error) &&
        ParseProfile(std::move(bytes), *doc, error)) {
        // The loaded document replaces the current one whole. Values set before are not merged in,
        // and nodes obtained earlier must not be used again.
        m_xDoc = std::move(doc);
        m_root_element = m_xDoc->document_element();
        m_result = ExtSaveResult::kSuccess;
        m_LoadFile.Raise();
        return;
    }
    // Set before the event, so listeners see kFailure; the Save that follows turns it into
    // kPending when saving is enabled.
    m_result = ExtSaveResult::kFailure;
    MoveBrokenFileAside(path, error);
    m_LoadFile.Raise();
    // A fresh profile in place of the one moved aside.
    if (!m_bWritesBlocked) Save();
}

void ExtendedSave::MoveBrokenFileAside(const std::string& path, const std::string& reason) {
    const std::string aside = path + sBrokenSuffix;
    std::string error;
    if (engine::Files::Rename(path, aside, &error)) {
        Log::Error("profile: \"" + path + "\" cannot be read (" + reason + "); kept as \"" + aside +
                   "\", starting a fresh profile");
        return;
    }
    // Nothing resets this flag, not even Init for a new user, so ExecuteSave refuses for the rest
    // of this store's life.
    m_bWritesBlocked = true;
    Log::Error("profile: \"" + path + "\" cannot be read (" + reason + ") nor moved aside (" + error +
               "); the profile will not be written in this run");
}

// ---------------------------------------------------------------- elements

pugi::xml_node ExtendedSave::Find(std::string_view key) const {
    if (key.empty()) return {};
    // When a loaded file holds two elements of the same name, the first one counts, for getters
    // and setters alike.
    return m_root_element.child(std::string(key).c_str());
}

pugi::xml_node ExtendedSave::RetrieveOrCreateElement(pugi::xml_node root, std::string_view key) {
    // A null root returns before the name test and logs nothing. Calls can therefore be chained on
    // a result that may be null.
    if (!root || !ValidName(key, "key")) return {};
    const std::string name(key);
    pugi::xml_node n = root.child(name.c_str());
    if (!n) n = root.append_child(name.c_str());
    return n;
}

pugi::xml_node ExtendedSave::RetrieveOrCreateElement(std::string_view key) {
    return RetrieveOrCreateElement(m_root_element, key);
}

// Tests the name ahead of RetrieveOrCreateElement only so that the log can say which setter was
// called.
pugi::xml_node ExtendedSave::ElementForSet(std::string_view key, const char* what) {
    if (!engine::XmlWriter::IsValidName(key)) {
        Log::Error("profile: " + std::string(what) + " with the key \"" + std::string(key) +
                   "\" refused: not a valid XML name");
        return {};
    }
    return RetrieveOrCreateElement(key);
}

std::string ExtendedSave::TryGetAttribute(pugi::xml_node element, std::string_view key,
                                          std::string_view default_val) {
    if (!element) return std::string(default_val);
    pugi::xml_attribute a = element.attribute(std::string(key).c_str());
    // An attribute that is present but empty gives an empty string, not the default.
    return a ? std::string(a.value()) : std::string(default_val);
}

void ExtendedSave::SetText(pugi::xml_node element, std::string_view text) {
    while (pugi::xml_node c = element.first_child()) element.remove_child(c);
    // Appends the only child left, so a getter reads back just this text and nothing from an
    // earlier value.
    element.append_child(pugi::node_pcdata).set_value(std::string(text).c_str());
}

// ---------------------------------------------------------------- values

void ExtendedSave::SetInt(std::string_view key, int32_t value) {
    pugi::xml_node e = ElementForSet(key, "SetInt");
    // A refused key also skips InternalSave, so it causes no write. The other setters follow the
    // same pattern.
    if (!e) return;
    SetText(e, XmlConvert::ToString(value));
    // Asked for even when the value is the same as before; nothing compares old and new.
    InternalSave();
}

void ExtendedSave::SetFloat(std::string_view key, float value) {
    pugi::xml_node e = ElementForSet(key, "SetFloat");
    if (!e) return;
    SetText(e, XmlConvert::ToString(value));
    InternalSave();
}

void ExtendedSave::SetString(std::string_view key, std::string_view value) {
    pugi::xml_node e = ElementForSet(key, "SetString");
    if (!e) return;
    SetText(e, value);
    InternalSave();
}

int32_t ExtendedSave::GetInt(std::string_view key, int32_t Default) const {
    pugi::xml_node e = Find(key);
    if (!e) return Default;
    std::string text;
    AppendText(e, text);
    int32_t v = 0;
    // " 42 " gives 42, while "12.5" is no integer and gives Default.
    return ReadInt(text, v) ? v : Default;
}

float ExtendedSave::GetFloat(std::string_view key, float Default) const {
    pugi::xml_node e = Find(key);
    if (!e) return Default;
    std::string text;
    AppendText(e, text);
    float v = 0.0f;
    // With a Default of 1.5 a missing key gives 1.5, but a key whose text is "abc" gives 0.
    return XmlConvert::TryParse(TrimBlanks(text), v) ? v : 0.0f;
}

std::string ExtendedSave::GetString(std::string_view key, std::string_view Default) const {
    pugi::xml_node e = Find(key);
    if (!e) return std::string(Default);
    std::string text;
    AppendText(e, text);
    // Nothing is trimmed here, unlike in the number getters: blanks around a string are part of
    // its value.
    return text;
}

void ExtendedSave::SetBitArray(std::string_view key, const BitArray& value) {
    pugi::xml_node e = ElementForSet(key, "SetBitArray");
    if (!e) return;
    // Old attributes must go as well, or a shorter array would keep the tail of a longer one. An
    // empty array leaves a bare element, which GetBitArray answers with Default.
    e.remove_children();
    e.remove_attributes();
    for (size_t i = 0; i < value.size(); ++i) {
        e.append_attribute((sIndex + std::to_string(i)).c_str()).set_value(value[i] ? "1" : "0");
    }
    InternalSave();
}

ExtendedSave::BitArray ExtendedSave::GetBitArray(std::string_view name, const BitArray& Default) const {
    pugi::xml_node e = Find(name);
    if (!e) return Default;
    // One pass over the attributes (a look-up by name per bit would scan them all for each bit).
    size_t count = 0;
    for (pugi::xml_attribute a = e.first_attribute(); a; a = a.next_attribute()) ++count;
    // An unbroken run from i0 cannot be longer than the number of attributes, so larger indexes
    // can be ignored and cannot inflate the vector. With i0, i1 and i5 the count is 3: i5 is
    // dropped, slot 2 stays null and two bits are read.
    std::vector<const char*> byIndex(count, nullptr);
    for (pugi::xml_attribute a = e.first_attribute(); a; a = a.next_attribute()) {
        size_t bit = 0;
        if (BitIndexOf(a.name(), bit) && bit < count && !byIndex[bit]) byIndex[bit] = a.value();
    }
    BitArray stored;
    for (const char* value : byIndex) {
        if (!value) break;
        int32_t v = 0;
        stored.push_back(ReadInt(value, v) && v > 0);
    }
    if (stored.empty()) return Default;
    // Stored bits 1,0 with a Default of 0,0,1,1 give 1,0,1,1.
    for (size_t i = stored.size(); i < Default.size(); ++i) stored.push_back(Default[i]);
    return stored;
}

void ExtendedSave::SetItemComboList(std::string_view key, const ItemComboList* item_combo_list) {
    if (!item_combo_list || key.empty()) return;
    pugi::xml_node e = ElementForSet(key, "SetItemComboList");
    if (!e) return;
    // For the file only: GetItemComboList goes by the child elements and does not read this
    // number.
    SetAttribute(e, "count", XmlConvert::ToString(item_combo_list->size()));
    // The records already there, by name, so a long list is not searched once per record.
    std::unordered_map<std::string_view, pugi::xml_node> existing;
    for (pugi::xml_node c = e.first_child(); c; c = c.next_sibling()) {
        // emplace keeps the first of several elements with one name; the others end up in stale
        // below. The keys point at names in the document, which stay valid while this map is used.
        if (c.type() == pugi::node_element) existing.emplace(c.name(), c);
    }
    std::set<pugi::xml_node> written;
    for (size_t i = 0; i < item_combo_list->size(); ++i) {
        const CraftedItemTracking::ItemCombo& combo = (*item_combo_list)[i];
        const std::string itemName = "item" + std::to_string(i);
        const auto found = existing.find(itemName);
        pugi::xml_node item = found != existing.end() ? found->second : e.append_child(itemName.c_str());
        // A reused record may still carry a value from the earlier list, so a null has to remove
        // the attribute. An empty string is stored and reads back as empty, not as null.
        auto setOrRemove = [&](const char* name, const std::optional<std::string>& v) {
            if (v) {
                SetAttribute(item, name, *v);
            } else {
                item.remove_attribute(name);
            }
        };
        setOrRemove("finalItem", combo.finalItem);
        setOrRemove("itemIn1", combo.itemIn1);
        setOrRemove("itemIn2", combo.itemIn2);
        setOrRemove("itemIn3", combo.itemIn3);
        SetAttribute(item, "count", XmlConvert::ToString(combo.count));
        written.insert(item);
    }
    // Reading takes every child: anything else (a longer list's tail) would come back.
    std::vector<pugi::xml_node> stale;
    // Collected first and removed afterwards, since removing a node during the walk would lose its
    // link to the next one. Going from five records to three removes item3 and item4.
    for (pugi::xml_node c = e.first_child(); c; c = c.next_sibling()) {
        if (!written.count(c)) stale.push_back(c);
    }
    for (pugi::xml_node c : stale) e.remove_child(c);
    InternalSave();
}

bool ExtendedSave::GetItemComboList(std::string_view key, ItemComboList& item_combo_list) const {
    pugi::xml_node e = Find(key);
    if (!e) return false;
    for (pugi::xml_node c = e.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        CraftedItemTracking::ItemCombo combo;
        auto read = [&](const char* name) -> std::optional<std::string> {
            pugi::xml_attribute a = c.attribute(name);
            return a ? std::optional<std::string>(a.value()) : std::nullopt;
        };
        combo.finalItem = read("finalItem");
        combo.itemIn1 = read("itemIn1");
        combo.itemIn2 = read("itemIn2");
        combo.itemIn3 = read("itemIn3");
        int32_t count = 0;
        // A missing attribute reads as empty text in pugixml, which is no integer, so it gives 0
        // like any unreadable count.
        combo.count = ReadInt(c.attribute("count").value(), count) ? count : 0;
        item_combo_list.push_back(std::move(combo));
    }
    return true;
}

void ExtendedSave::SetCharacterData(std::string_view key, const CharacterData& data) {
    // Tested before the key's element is created, so a refused id does not leave an empty element
    // behind.
    if (!ValidName(data.characterID, "character id")) return;
    pugi::xml_node e = ElementForSet(key, "SetCharacterData");
    if (!e) return;
    pugi::xml_node c = RetrieveOrCreateElement(e, data.characterID);
    SetAttribute(c, "name", data.name);
    SetAttribute(c, "animID", XmlConvert::ToString(data.animation_index));
    InternalSave();
}

void ExtendedSave::SaveDLCItem(const DLCItem& dlc_item) {
    // The prefix lets ids that start with a digit become element names: "123" is not a valid XML
    // name, "id123" is.
    const std::string id = "id" + dlc_item.productId;
    if (!ValidName(id, "extra-map record")) return;
    pugi::xml_node items = RetrieveOrCreateElement(sDLCItemsKey);
    pugi::xml_node e = RetrieveOrCreateElement(items, id);
    SetAttribute(e, "name", dlc_item.name);
    SetAttribute(e, "completed", BoolText(dlc_item.bCompleted));
    SetAttribute(e, "new", BoolText(dlc_item.bNew));
    InternalSave();
}

bool ExtendedSave::LoadDLCItem(DLCItem& dlc_item, std::string_view productID) {
    // Adds an empty "DLCItems" element when there is none, which is why this method is not const;
    // it asks for no write.
    pugi::xml_node items = RetrieveOrCreateElement(sDLCItemsKey);
    const std::string id = "id" + std::string(productID);
    // An invalid name is treated as a record that does not exist, without a log entry.
    pugi::xml_node e = engine::XmlWriter::IsValidName(id) ? items.child(id.c_str()) : pugi::xml_node();
    if (!e) return false;
    dlc_item.productId = std::string(productID);
    dlc_item.name = TryGetAttribute(e, "name", "");
    bool completed = false;
    dlc_item.bCompleted = ReadBool(TryGetAttribute(e, "completed", "False"), completed) && completed;
    bool isNew = true;
    // "False" gives !true || false, so false; unreadable text gives !false, so true. A missing
    // attribute is read as "True".
    dlc_item.bNew = !ReadBool(TryGetAttribute(e, "new", "True"), isNew) || isNew;
    return true;
}

ENGINE_REGISTER_COMPONENT(ExtendedSave)

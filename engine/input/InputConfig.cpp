// Reader of the action-mapping data file.
#include "engine/input/InputConfig.h"

#include "engine/core/Resources.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <sstream>

#include "engine/core/Files.h"
#include "engine/input/KeyCode.h"

namespace engine {
namespace {

// Turns the action-mapping XML into an InputConfig, collecting messages instead of stopping at the
// first bad entry. Parse checks the XML, the root and the version, then has Reader read the
// actions and after them the maps, because a binding stores the index of its action. When an
// action, map or binding is refused, its method records "file:line: message" and returns before
// the entry is pushed, so the config holds complete entries. Reader keeps views of the text and
// source name and a reference to the error list, so all three must outlive it.
class Reader {
public:
    Reader(std::string_view text, std::string_view source, std::vector<std::string>& errors)
        : m_Text(text), m_Source(source), m_Errors(errors) {}

    int LineOf(const pugi::xml_node& n) const { return LineAt(n.offset_debug()); }
    int LineAt(std::ptrdiff_t offset) const {
        if (offset < 0) return 0;
        size_t end = std::min(static_cast<size_t>(offset), m_Text.size());
        int line = 1;
        for (size_t i = 0; i < end; ++i) line += m_Text[i] == '\n';
        return line;
    }
    void Error(int line, const std::string& message) {
        m_Errors.push_back(std::string(m_Source) + ":" + std::to_string(line) + ": " + message);
    }
    void Error(const pugi::xml_node& n, const std::string& message) { Error(LineOf(n), message); }

    // Reports attributes outside the allowed list; false when there was one.
    bool CheckAttributes(const pugi::xml_node& n, std::initializer_list<const char*> allowed) {
        // The loop goes on after a bad attribute, so one pass reports every unknown name on the
        // element.
        bool ok = true;
        for (auto a : n.attributes()) {
            bool known = false;
            for (const char* name : allowed) known = known || std::string_view(a.name()) == name;
            if (!known) {
                Error(n, std::string("unknown attribute \"") + a.name() + "\" on <" + n.name() + ">");
                ok = false;
            }
        }
        return ok;
    }

    bool Float(const pugi::xml_node& n, const char* attr, float lo, float hi, float& out) {
        pugi::xml_attribute a = n.attribute(attr);
        // A missing attribute counts as success and leaves out untouched, so the default the
        // caller put there stands. The same holds in Bool.
        if (!a) return true;
        std::string_view s = a.value();
        float v = 0.0f;
        auto r = std::from_chars(s.data(), s.data() + s.size(), v);
        // The whole text must be a number: "0.2x" stops at the x and is refused, as is an empty
        // value. The finite test is needed because from_chars accepts "nan", which would pass both
        // range comparisons.
        if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v) || v < lo || v > hi) {
            std::ostringstream os;
            os << attr << " must be a number from " << lo << " to " << hi << ", got \"" << s << "\"";
            Error(n, os.str());
            return false;
        }
        out = v;
        return true;
    }

    bool Bool(const pugi::xml_node& n, const char* attr, bool& out) {
        pugi::xml_attribute a = n.attribute(attr);
        if (!a) return true;
        std::string_view s = a.value();
        // The spelling is exact, so "True" or "yes" is an error rather than false.
        if (s == "true" || s == "1") {
            out = true;
        } else if (s == "false" || s == "0") {
            out = false;
        } else {
            Error(n, std::string(attr) + " must be true or false, got \"" + std::string(s) + "\"");
            return false;
        }
        return true;
    }

    void ReadAction(const pugi::xml_node& n, InputConfig& cfg) {
        if (!CheckAttributes(n, {"name", "type", "sensitivity", "gravity", "snap"})) return;
        ActionDef a;
        a.name = n.attribute("name").value();
        // A missing attribute reads as an empty string in pugixml, so this catches both a missing
        // and an empty name.
        if (a.name.empty()) return Error(n, "an action needs a name");
        std::string_view type = n.attribute("type").as_string("button");
        if (type == "button") {
            a.type = ActionType::Button;
        } else if (type == "axis") {
            a.type = ActionType::Axis;
        } else {
            return Error(n, "action type must be button or axis, got \"" + std::string(type) + "\"");
        }
        if (!Float(n, "sensitivity", 0.0f, 1000.0f, a.sensitivity) ||
            !Float(n, "gravity", 0.0f, 1000.0f, a.gravity) || !Bool(n, "snap", a.snap))
            return;
        // The first definition wins. A later one is dropped whole, which keeps names unique and
        // the indices already given out unchanged.
        if (cfg.FindAction(a.name) >= 0) return Error(n, "action \"" + a.name + "\" is defined twice");
        cfg.actions.push_back(std::move(a));
    }

    // Stores the index of the named action in the binding. The action must already be in cfg,
    // which is why Parse reads all actions before any map.
    bool ActionOf(const pugi::xml_node& n, const InputConfig& cfg, BindingDef& b) {
        std::string name = n.attribute("action").value();
        b.action = cfg.FindAction(name);
        if (b.action < 0) Error(n, "unknown action \"" + name + "\"");
        return b.action >= 0;
    }

    void ReadBinding(const pugi::xml_node& n, const InputConfig& cfg, ControllerMapDef& map, float deadzone) {
        std::string_view el = n.name();
        BindingDef b;
        // The map's dead zone is the starting value; an axis element with its own deadzone
        // replaces it below. With 0.2 on the map and 0.5 on the axis, the binding gets 0.5.
        b.deadzone = deadzone;
        // The element must suit the map's controller as well as have a known name: a <button> in a
        // keyboard map matches no branch and ends as an unknown element.
        if (map.controller == ControllerType::Keyboard && el == "key") {
            if (!CheckAttributes(n, {"action", "key", "value"}) || !ActionOf(n, cfg, b)) return;
            auto key = ParseKeyName(n.attribute("key").value());
            if (!key) return Error(n, std::string("unknown key \"") + n.attribute("key").value() + "\"");
            b.source = BindingSource::Key;
            b.code = *key;
        } else if (map.controller == ControllerType::Joystick && el == "button") {
            if (!CheckAttributes(n, {"action", "button", "value"}) || !ActionOf(n, cfg, b)) return;
            auto button = ParseControllerButton(n.attribute("button").value());
            if (!button)
                return Error(
                    n, std::string("unknown controller button \"") + n.attribute("button").value() + "\"");
            b.source = BindingSource::ControllerButton;
            b.code = *button;
        } else if (map.controller == ControllerType::Joystick && el == "axis") {
            if (!CheckAttributes(n, {"action", "axis", "invert", "pole", "deadzone"}) || !ActionOf(n, cfg, b))
                return;
            auto axis = ParseControllerAxis(n.attribute("axis").value());
            if (!axis)
                return Error(n,
                             std::string("unknown controller axis \"") + n.attribute("axis").value() + "\"");
            b.source = BindingSource::ControllerAxis;
            b.code = *axis;
            std::string_view pole = n.attribute("pole").as_string("full");
            if (pole == "full") {
                b.pole = AxisPole::Full;
            } else if (pole == "positive") {
                b.pole = AxisPole::Positive;
            } else if (pole == "negative") {
                b.pole = AxisPole::Negative;
            } else {
                return Error(n, "pole must be full, positive or negative, got \"" + std::string(pole) + "\"");
            }
            if (!Bool(n, "invert", b.invert) || !Float(n, "deadzone", 0.0f, 0.95f, b.deadzone)) return;
        } else {
            return Error(n, "unknown element <" + std::string(el) + "> in a " +
                                ControllerTypeName(map.controller) + " map");
        }
        // Axis elements take no value attribute, and CheckAttributes has already refused one
        // there. For keys and buttons, 0 lies inside the range Float accepts, so it needs its own
        // test.
        if (b.source != BindingSource::ControllerAxis) {
            if (!Float(n, "value", -1.0f, 1.0f, b.value)) return;
            if (b.value == 0.0f) return Error(n, "value must not be 0");
        }
        map.bindings.push_back(b);
    }

    void ReadMap(const pugi::xml_node& n, InputConfig& cfg) {
        if (!CheckAttributes(n, {"controller", "category", "layout", "deadzone"})) return;
        ControllerMapDef map;
        std::string_view controller = n.attribute("controller").value();
        if (controller == "keyboard") {
            map.controller = ControllerType::Keyboard;
        } else if (controller == "joystick") {
            map.controller = ControllerType::Joystick;
        } else {
            return Error(
                n, "map controller must be keyboard or joystick, got \"" + std::string(controller) + "\"");
        }
        map.category = n.attribute("category").value();
        map.layout = n.attribute("layout").value();
        if (map.category.empty() || map.layout.empty())
            return Error(n, "a map needs a category and a layout");
        // The controller kind is part of the identity, so a keyboard and a joystick map may both
        // be Default/Default.
        if (cfg.FindMap(map.controller, map.category, map.layout))
            return Error(n, "map " + map.category + "/" + map.layout + " is defined twice");
        float deadzone = 0.2f;
        // The limit stays below 1 so that some travel is left outside the dead zone to rescale.
        if (!Float(n, "deadzone", 0.0f, 0.95f, deadzone)) return;
        for (auto child : n.children()) {
            // Comments and stray text are nodes too and are passed over. A refused binding costs
            // just itself; the map is still added, even with no bindings left.
            if (child.type() == pugi::node_element) ReadBinding(child, cfg, map, deadzone);
        }
        cfg.maps.push_back(std::move(map));
    }

private:
    std::string_view m_Text;
    std::string_view m_Source;
    std::vector<std::string>& m_Errors;
};

}  // namespace

// The index stays right while actions are only appended; removing or reordering them would break
// the bindings that store it.
int InputConfig::FindAction(std::string_view name) const {
    for (size_t i = 0; i < actions.size(); ++i) {
        if (actions[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const ControllerMapDef* InputConfig::FindMap(ControllerType controller, std::string_view category,
                                             std::string_view layout) const {
    for (const auto& m : maps) {
        // The result points into the maps vector, so adding a map or replacing the config can
        // invalidate it.
        if (m.controller == controller && m.category == category && m.layout == layout) return &m;
    }
    return nullptr;
}

bool InputConfig::Parse(std::string_view xml, std::string_view sourceName, InputConfig& out,
                        std::vector<std::string>& errors) {
    // Cleared first, so each early return below leaves an empty config rather than the caller's
    // old one.
    out = InputConfig{};
    Reader reader(xml, sourceName, errors);
    pugi::xml_document doc;
    pugi::xml_parse_result r = doc.load_buffer(xml.data(), xml.size());
    if (!r) {
        reader.Error(reader.LineAt(r.offset), std::string("not valid XML: ") + r.description());
        return false;
    }
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "input") {
        reader.Error(root ? reader.LineOf(root) : 1, "the root element must be <input>");
        return false;
    }
    // A missing or non-numeric version reads as 0 and is refused by the range test.
    int version = root.attribute("version").as_int(0);
    if (version < 1 || version > kVersion) {
        reader.Error(root, "unsupported version \"" + std::string(root.attribute("version").value()) +
                               "\" (this build reads version " + std::to_string(kVersion) + ")");
        return false;
    }
    // The result is ignored on purpose: an extra attribute on the root is reported, but the file
    // is still read.
    reader.CheckAttributes(root, {"version"});
    InputConfig cfg;
    // Actions first, so maps may come before or after them.
    for (auto n : root.children("action")) reader.ReadAction(n, cfg);
    for (auto n : root.children()) {
        if (n.type() != pugi::node_element) continue;
        std::string_view name = n.name();
        if (name == "map") {
            reader.ReadMap(n, cfg);
        } else if (name != "action") {
            // Actions were handled by the first pass, so they are skipped here without a message.
            reader.Error(n, "unknown element <" + std::string(name) + ">");
        }
    }
    // Reaching this point is success even when entries were skipped, so callers must look at
    // errors as well as the result.
    out = std::move(cfg);
    return true;
}

bool InputConfig::LoadFile(const std::string& path, InputConfig& out, std::vector<std::string>& errors) {
    std::string text, reason;
    if (!Files::ReadText(path, text, &reason)) {
        out = InputConfig{};
        errors.push_back(path + ": cannot open the file (" + reason + ")");
        return false;
    }
    return Parse(text, path, out, errors);
}

std::string DefaultInputConfigPath() {
    auto found = Resources::ResolveFile("Input/InputActions", {".xml"});
    // When nothing is found the path is empty; no error is raised here.
    return found ? *found : std::string();
}

}  // namespace engine

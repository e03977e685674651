// Reader of animator controller files and their resource loader.
#include "engine/anim/AnimatorController.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/ArtLibrary.h"
#include "engine/xml/XmlConvert.h"
#include "engine/xml/XmlDocument.h"

namespace engine {

// Linear search by exact, case-sensitive name; the index of the first match is the answer, -1
// without one. ReadLayer refuses a second state of the same name, so in a loaded layer the first
// match is the only one.
int AnimatorLayer::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Looks the name up in the index that ReadParameters fills; the result is a position in
// m_Parameters, or -1. Conditions store this position rather than the name, so m_Parameters must
// not be reordered once conditions have been read.
int AnimatorController::FindParameter(std::string_view name) const {
    auto it = m_ParameterIndex.find(name);
    return it == m_ParameterIndex.end() ? -1 : it->second;
}

// Reads one file; the first error stops it.
class AnimatorControllerReader {
public:
    // Keeps references to both arguments, so the document and the controller must outlive the
    // reader.
    AnimatorControllerReader(const XmlDocument& doc, AnimatorController& out) : m_Doc(doc), m_Out(out) {}

    bool Read(std::string& error);

private:
    // Keeps only the first message, prefixed with the place of the node, and ignores later ones.
    // It returns false in either case so that callers can write "return Fail(...)".
    bool Fail(pugi::xml_node at, const std::string& message) {
        if (m_Error.empty()) m_Error = m_Doc.Where(at) + ": " + message;
        return false;
    }
    // Every attribute of n is one of allowed.
    bool Attributes(pugi::xml_node n, std::initializer_list<const char*> allowed) {
        // With an empty list the first attribute found is already an error, which is how
        // <Parameters> and <AnyState> refuse attributes.
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
            bool known = false;
            for (const char* name : allowed) known = known || std::strcmp(a.name(), name) == 0;
            if (!known)
                return Fail(n, "unknown attribute \"" + std::string(a.name()) + "\" on <" + n.name() + ">");
        }
        return true;
    }
    bool Unknown(pugi::xml_node n, pugi::xml_node parent) {
        return Fail(n, "unknown element <" + std::string(n.name()) + "> in <" + parent.name() + ">");
    }
    // A missing attribute and an empty one are the same error. The out string is written only on
    // success.
    bool Required(pugi::xml_node n, const char* attr, std::string& out) {
        pugi::xml_attribute a = n.attribute(attr);
        if (!a || !*a.value()) return Fail(n, "<" + std::string(n.name()) + "> needs " + attr + "=\"...\"");
        out = a.value();
        return true;
    }
    // An absent attribute counts as success and leaves out as it was, so the caller's initial
    // value serves as the default. A caller that needs the attribute to be there has to check that
    // itself, as ReadTransition does for a condition's value.
    template <class T>
    bool Number(pugi::xml_node n, const char* attr, T& out) {
        pugi::xml_attribute a = n.attribute(attr);
        if (!a) return true;
        // Infinities and NaN are refused for floating-point targets, so later range checks deal
        // with finite numbers. For int and bool only the parse counts.
        if (!XmlConvert::TryParse(a.value(), out) || (std::is_floating_point_v<T> && !std::isfinite(out))) {
            return Fail(n, std::string(attr) + "=\"" + a.value() + "\" is not a valid value");
        }
        return true;
    }
    // The nearest atlas attribute wins: with "a" on the root, none on the layer and "b" on the
    // state, the state's frames use "b". An attribute that is present but empty also wins, so it
    // cancels the inherited atlas, and a frame below it then fails unless it names its own.
    std::string Atlas(pugi::xml_node n, const std::string& inherited) {
        pugi::xml_attribute a = n.attribute("atlas");
        return a ? a.value() : inherited;
    }

    bool ReadParameters(pugi::xml_node n);
    bool ReadLayer(pugi::xml_node n, const std::string& atlas);
    bool ReadState(pugi::xml_node n, AnimatorState& state, const std::string& atlas);
    bool ReadTransition(pugi::xml_node n, AnimatorTransition& t);
    bool ResolveTargets(AnimatorLayer& layer);

    const XmlDocument& m_Doc;
    // Filled in place while reading, so after a failure it can hold part of the file; Parse throws
    // it away in that case.
    AnimatorController& m_Out;
    std::string m_Error;
    // Destination names per transition, resolved once a layer's states are known.
    std::vector<std::pair<AnimatorTransition*, std::pair<std::string, pugi::xml_node>>> m_Pending;
};

// Checks the root, its version and stray text, then makes two passes over the root's children:
// parameters, then layers in file order. Each stage runs only while ok is still true, so the first
// failure skips the rest. error is written on failure only.
bool AnimatorControllerReader::Read(std::string& error) {
    pugi::xml_node root = m_Doc.DocumentElement();
    bool ok = true;
    if (std::strcmp(root.name(), "AnimatorController") != 0) {
        ok = Fail(root, "an animator controller starts with <AnimatorController>, not <" +
                            std::string(root.name()) + ">");
    }
    // Starts at the newest version, so a file without a version attribute is read as the current
    // format.
    int version = AnimatorController::kVersion;
    ok = ok && Attributes(root, {"version", "atlas"}) && Number(root, "version", version);
    if (ok && (version < 1 || version > AnimatorController::kVersion)) {
        ok = Fail(root, "version " + std::to_string(version) + " is not supported (newest " +
                            std::to_string(AnimatorController::kVersion) + ")");
    }
    // Text has no meaning anywhere in the file; a stray word is a typo worth reporting.
    for (pugi::xml_node n = root; ok && n;) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
            ok = Fail(n.parent(), "text is not allowed in <" + std::string(n.parent().name()) + ">");
        }
        // Depth-first walk without recursion: down to the first child if there is one, otherwise
        // up until a node has a next sibling. For a root holding B (with child C) and D the order
        // is root, B, C, D; after C it climbs to B and steps to D.
        if (n.first_child()) {
            n = n.first_child();
        } else {
            while (n && n != root && !n.next_sibling()) n = n.parent();
            // Back at the root the walk is over. Without this test it would go on to whatever
            // follows the root element in the document.
            n = n == root ? pugi::xml_node() : n.next_sibling();
        }
    }
    // Parameters first, wherever they stand, so conditions can name them.
    for (pugi::xml_node n = root.first_child(); ok && n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        if (std::strcmp(n.name(), "Parameters") == 0) ok = ReadParameters(n);
    }
    const std::string atlas = Atlas(root, "");
    for (pugi::xml_node n = root.first_child(); ok && n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        if (std::strcmp(n.name(), "Parameters") == 0) continue;
        if (std::strcmp(n.name(), "Layer") == 0) {
            ok = ReadLayer(n, atlas);
        } else {
            ok = Unknown(n, root);
        }
    }
    if (ok && m_Out.m_Layers.empty()) ok = Fail(root, "the controller has no <Layer>");
    if (!ok) error = m_Error;
    return ok;
}

// Appends to the controller's list, so several <Parameters> blocks add up and a name repeated
// across two of them is still found as a duplicate. A trigger takes no default; for the other
// kinds the attribute is optional.
bool AnimatorControllerReader::ReadParameters(pugi::xml_node list) {
    if (!Attributes(list, {})) return false;
    for (pugi::xml_node n = list.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        AnimatorParameter p;
        const std::string kind = n.name();
        if (kind == "Float") {
            p.type = AnimatorParameterType::Float;
        } else if (kind == "Int") {
            p.type = AnimatorParameterType::Int;
        } else if (kind == "Bool") {
            p.type = AnimatorParameterType::Bool;
        } else if (kind == "Trigger") {
            p.type = AnimatorParameterType::Trigger;
        } else {
            return Fail(n, "unknown parameter kind <" + kind + "> (Float, Int, Bool, Trigger)");
        }
        if (!Attributes(n, p.type == AnimatorParameterType::Trigger
                               ? std::initializer_list<const char*>{"name"}
                               : std::initializer_list<const char*>{"name", "default"}) ||
            !Required(n, "name", p.name)) {
            return false;
        }
        bool ok = true;
        if (p.type == AnimatorParameterType::Float) ok = Number(n, "default", p.defaultFloat);
        if (p.type == AnimatorParameterType::Int) ok = Number(n, "default", p.defaultInt);
        if (p.type == AnimatorParameterType::Bool) ok = Number(n, "default", p.defaultBool);
        if (!ok) return false;
        if (m_Out.m_ParameterIndex.count(p.name))
            return Fail(n, "parameter \"" + p.name + "\" is declared twice");
        // The size before the push is the index the parameter is about to get: with two stored,
        // the third gets 2. This has to come before the push, which moves p and its name away.
        m_Out.m_ParameterIndex.emplace(p.name, static_cast<int>(m_Out.m_Parameters.size()));
        m_Out.m_Parameters.push_back(std::move(p));
    }
    return true;
}

// Builds the layer in a local object and adds it to the controller only when its states, entry and
// transition targets are all in order. The order of child elements is free: <AnyState> may stand
// before the states it leads to.
bool AnimatorControllerReader::ReadLayer(pugi::xml_node n, const std::string& inheritedAtlas) {
    AnimatorLayer layer;
    if (!Attributes(n, {"name", "target", "weight", "entry", "atlas"}) || !Required(n, "name", layer.name) ||
        !Number(n, "weight", layer.weight)) {
        return false;
    }
    for (const AnimatorLayer& other : m_Out.m_Layers) {
        if (other.name == layer.name) return Fail(n, "layer \"" + layer.name + "\" is declared twice");
    }
    layer.target = n.attribute("target").value();
    const std::string atlas = Atlas(n, inheritedAtlas);
    // Pending entries point into the layer being read, so each layer starts with an empty list.
    m_Pending.clear();
    // States are stored before transitions point into them, so the vector never moves afterwards.
    size_t stateCount = 0;
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element && std::strcmp(c.name(), "State") == 0) ++stateCount;
    }
    layer.states.reserve(stateCount);
    bool sawAny = false;
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        if (std::strcmp(c.name(), "State") == 0) {
            AnimatorState& s = layer.states.emplace_back();
            if (!ReadState(c, s, atlas)) return false;
            // Compares the new state with those before it, leaving out the last element, which is
            // the new state itself. For the first state the loop does not run.
            for (size_t i = 0; i + 1 < layer.states.size(); ++i) {
                if (layer.states[i].name == s.name)
                    return Fail(c, "state \"" + s.name + "\" is declared twice");
            }
        } else if (std::strcmp(c.name(), "AnyState") == 0) {
            if (sawAny) return Fail(c, "a layer has one <AnyState>");
            sawAny = true;
            if (!Attributes(c, {})) return false;
            // m_Pending keeps the address of each transition, so this vector must not reallocate
            // while it fills. The count is sufficient because an element other than <Transition>
            // ends the read.
            layer.anyStateTransitions.reserve(
                std::distance(c.children("Transition").begin(), c.children("Transition").end()));
            for (pugi::xml_node t = c.first_child(); t; t = t.next_sibling()) {
                if (t.type() != pugi::node_element) continue;
                if (std::strcmp(t.name(), "Transition") != 0) return Unknown(t, c);
                if (!ReadTransition(t, layer.anyStateTransitions.emplace_back())) return false;
            }
        } else {
            return Unknown(c, n);
        }
    }
    if (layer.states.empty()) return Fail(n, "layer \"" + layer.name + "\" has no <State>");
    // Looked up after the loop so that the entry may name any state of the layer. Without the
    // attribute, entryState keeps its initial value.
    if (pugi::xml_attribute entry = n.attribute("entry")) {
        layer.entryState = layer.FindState(entry.value());
        if (layer.entryState < 0)
            return Fail(n,
                        "the entry state \"" + std::string(entry.value()) + "\" is not a state of the layer");
    }
    // Has to follow the loop above, when the states are complete and their indices final.
    if (!ResolveTargets(layer)) return false;
    m_Out.m_Layers.push_back(std::move(layer));
    return true;
}

bool AnimatorControllerReader::ReadState(pugi::xml_node n, AnimatorState& state,
                                         const std::string& inheritedAtlas) {
    if (!Attributes(n, {"name", "fps", "loop", "atlas"}) || !Required(n, "name", state.name) ||
        !Number(n, "fps", state.frameRate) || !Number(n, "loop", state.loop)) {
        return false;
    }
    // Also checks the initial rate when fps is left out. The rate must be positive because a
    // clip's length is its frame count divided by it.
    if (!(state.frameRate > 0.0f)) return Fail(n, "fps must be above 0");
    const std::string atlas = Atlas(n, inheritedAtlas);
    size_t transitions = 0;
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element && std::strcmp(c.name(), "Transition") == 0) ++transitions;
    }
    // Reserved for the same reason as the any-state list: ReadTransition hands out addresses of
    // these elements.
    state.transitions.reserve(transitions);
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        if (std::strcmp(c.name(), "Frame") == 0) {
            AnimationFrame frame;
            if (!Attributes(c, {"sprite", "atlas"}) || !Required(c, "sprite", frame.spriteName)) return false;
            const std::string frameAtlas = Atlas(c, atlas);
            if (frameAtlas.empty()) return Fail(c, "no atlas for the frame (atlas=\"...\" on it or above)");
            // A missing atlas or sprite is logged but does not fail the load. The frame is added
            // all the same, so the clip keeps its length and the later frames keep their index.
            if (auto a = ArtLibrary::GetAtlas(frameAtlas)) {
                frame.sprite = a->GetSprite(frame.spriteName);
                if (!frame.sprite) {
                    Log::Error(
                        m_Doc.Where(c) + ": the atlas " + frameAtlas + " has no sprite " + frame.spriteName,
                        "Animator");
                }
            } else {
                Log::Error(m_Doc.Where(c) + ": no atlas " + frameAtlas + " for sprite " + frame.spriteName,
                           "Animator");
            }
            state.frames.push_back(std::move(frame));
        } else if (std::strcmp(c.name(), "Transition") == 0) {
            if (!ReadTransition(c, state.transitions.emplace_back())) return false;
        } else {
            return Unknown(c, n);
        }
    }
    return true;
}

// Reads the transition's own values and its conditions, but leaves the destination open: the
// target state may stand further down in the file. t must stay at its address until ResolveTargets
// has run.
bool AnimatorControllerReader::ReadTransition(pugi::xml_node n, AnimatorTransition& t) {
    std::string to;
    if (!Attributes(n, {"to", "exitTime", "duration"}) || !Required(n, "to", to) ||
        !Number(n, "duration", t.duration)) {
        return false;
    }
    // Presence is recorded separately from the value, so exitTime="0" is an exit time while a
    // missing attribute means there is none.
    if (n.attribute("exitTime")) {
        t.hasExitTime = true;
        if (!Number(n, "exitTime", t.exitTime)) return false;
        if (t.exitTime < 0.0f) return Fail(n, "exitTime must not be negative");
    }
    if (t.duration < 0.0f) return Fail(n, "duration must not be negative");
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        if (std::strcmp(c.name(), "Condition") != 0) return Unknown(c, n);
        AnimatorCondition cond;
        std::string param;
        if (!Attributes(c, {"parameter", "mode", "value"}) || !Required(c, "parameter", param)) return false;
        // Works only because Read has handled all <Parameters> blocks before the first layer.
        cond.parameter = m_Out.FindParameter(param);
        if (cond.parameter < 0) return Fail(c, "unknown parameter \"" + param + "\"");
        const AnimatorParameterType type = m_Out.m_Parameters[cond.parameter].type;
        const std::string mode = c.attribute("mode").value();
        const bool numeric = type == AnimatorParameterType::Int || type == AnimatorParameterType::Float;
        // A missing mode and an empty one are treated alike. Numbers must name a comparison; a
        // bool then means "is true" and a trigger "is set".
        if (mode.empty()) {
            if (numeric)
                return Fail(c,
                            "a condition on \"" + param + "\" needs mode=\"Greater|Less|Equals|NotEquals\"");
            cond.mode = type == AnimatorParameterType::Trigger ? AnimatorConditionMode::Trigger
                                                               : AnimatorConditionMode::True;
        } else if (numeric && mode == "Greater") {
            cond.mode = AnimatorConditionMode::Greater;
        } else if (numeric && mode == "Less") {
            cond.mode = AnimatorConditionMode::Less;
        } else if (numeric && mode == "Equals") {
            cond.mode = AnimatorConditionMode::Equals;
        } else if (numeric && mode == "NotEquals") {
            cond.mode = AnimatorConditionMode::NotEquals;
        } else if (type == AnimatorParameterType::Bool && mode == "True") {
            cond.mode = AnimatorConditionMode::True;
        } else if (type == AnimatorParameterType::Bool && mode == "False") {
            cond.mode = AnimatorConditionMode::False;
        } else if (type == AnimatorParameterType::Trigger && mode == "Trigger") {
            cond.mode = AnimatorConditionMode::Trigger;
        } else {
            return Fail(c, "mode \"" + mode + "\" does not suit the parameter \"" + param + "\"");
        }
        // Presence is tested first because Number accepts a missing attribute, which would leave
        // the threshold at its initial value unnoticed.
        if (numeric) {
            pugi::xml_attribute v = c.attribute("value");
            if (!v) return Fail(c, "a condition on \"" + param + "\" needs value=\"...\"");
            // An Int threshold goes through an int, so its text has to parse as one, and is then
            // stored in the float that both numeric kinds share.
            if (type == AnimatorParameterType::Int) {
                int i = 0;
                if (!Number(c, "value", i)) return false;
                cond.threshold = static_cast<float>(i);
            } else if (!Number(c, "value", cond.threshold)) {
                return false;
            }
        } else if (c.attribute("value")) {
            return Fail(c, "a condition on \"" + param + "\" takes no value");
        }
        t.conditions.push_back(cond);
    }
    // Such a transition would have nothing to wait for.
    if (t.conditions.empty() && !t.hasExitTime)
        return Fail(n, "a transition without conditions needs an exitTime");
    // The node is kept along with the name so that an unknown target is reported at its own
    // <Transition>.
    m_Pending.push_back({&t, {to, n}});
    return true;
}

// Turns the collected names into state indices within this layer; a transition cannot lead to
// another layer, but it may lead back to its own state. The list is emptied on success, so no
// pointers into the layer are kept after it is moved into the controller.
bool AnimatorControllerReader::ResolveTargets(AnimatorLayer& layer) {
    for (auto& [t, named] : m_Pending) {
        t->destination = layer.FindState(named.first);
        if (t->destination < 0)
            return Fail(named.second, "no state \"" + named.first + "\" in layer \"" + layer.name + "\"");
    }
    m_Pending.clear();
    return true;
}

// Gives a complete controller, or null with error filled in; a partly read one is destroyed on
// return. The XML document lives only for this call, so the controller must not hold on to its
// nodes or text pointers.
std::unique_ptr<AnimatorController> AnimatorController::Parse(std::string text, const std::string& sourceName,
                                                              std::string& error) {
    XmlDocument doc;
    if (SourceError xmlError; !doc.LoadString(std::move(text), sourceName, xmlError)) {
        error = xmlError.ToString();
        return nullptr;
    }
    auto out = std::make_unique<AnimatorController>();
    AnimatorControllerReader reader(doc, *out);
    if (!reader.Read(error)) return nullptr;
    return out;
}

namespace {
// Reads the whole file and parses it, passing the path as the source name so that messages point
// at the file. Both kinds of failure give null, with the reason in error.
std::unique_ptr<AnimatorController> LoadController(const ResourceFile& file, std::string& error) {
    std::string text;
    if (!Files::ReadText(file.filePath, text, &error)) return nullptr;
    return AnimatorController::Parse(std::move(text), file.filePath, error);
}
// The registration is a side effect of initialising this constant during static initialisation.
// Nothing reads the value, hence the attribute against the unused warning.
[[maybe_unused]] const bool s_ControllerLoader =
    Resources::RegisterLoader<AnimatorController>({".controller"}, &LoadController);
}  // namespace

}  // namespace engine

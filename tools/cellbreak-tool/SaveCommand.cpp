// "save dump": prints a game save of either format as an indented tree, typed text unscrambled.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ToolCommand.h"
#include "engine/core/Files.h"
#include "engine/xml/XmlConvert.h"
#include "engine/xml/XmlReader.h"
#include "framework/BasicJSon.h"
#include "framework/SaveGame.h"

namespace {

// Prints a save as readable text, finding out its format by trying each in turn: XML first, then
// scrambled typed text, then typed text as it stands. DumpXml writes while it reads, whereas
// ReadTypedText parses the whole text and hands the tree to DumpTree; both share Indent and Quoted
// for the layout. The output is gathered in one string and written at the end, so a file that fits
// no format leaves stdout empty.
const char* const kUsage = "usage: cellbreak-tool save dump FILE\n";

std::string Quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        // Quotes and backslashes get a backslash before them and a line break becomes the two
        // characters \n, so a value always stays on one line. Other control characters pass
        // unchanged.
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

std::string ValueText(const BasicJSon& o) {
    using engine::XmlConvert;
    // The type picks the matching getter, so each value is read as the kind it was stored as.
    switch (o.GetType()) {
        case BasicJSon::JSon_Bool:
            return o.GetBool("", false) ? "true" : "false";
        case BasicJSon::JSon_Int:
            return XmlConvert::ToString(o.GetInt("", 0));
        case BasicJSon::JSon_Long:
            return XmlConvert::ToString(o.GetLong("", 0));
        case BasicJSon::JSon_String:
            return Quoted(o.GetString("", ""));
        case BasicJSon::JSon_Float:
            return XmlConvert::ToString(o.GetFloat("", 0));
        case BasicJSon::JSon_Double:
            return XmlConvert::ToString(o.GetDouble("", 0));
        case BasicJSon::JSon_Vector2: {
            const auto v = o.GetVector2("");
            return "(" + XmlConvert::ToString(v.x) + ", " + XmlConvert::ToString(v.y) + ")";
        }
        case BasicJSon::JSon_Vector3: {
            const auto v = o.GetVector3("");
            return "(" + XmlConvert::ToString(v.x) + ", " + XmlConvert::ToString(v.y) + ", " +
                   XmlConvert::ToString(v.z) + ")";
        }
        case BasicJSon::JSon_Quaternion: {
            const auto q = o.GetQuaternion("");
            return "(" + XmlConvert::ToString(q.x) + ", " + XmlConvert::ToString(q.y) + ", " +
                   XmlConvert::ToString(q.z) + ", " + XmlConvert::ToString(q.w) + ")";
        }
        // Reached for kinds without a case above; DumpTree deals with nodes and arrays itself and
        // never passes them here.
        default:
            return "?";
    }
}

// Two blanks a level up to kMaxIndent levels; a deeper line has that indentation and its depth
// in brackets ("[20000] "), so a very deep save prints in output linear in its size.
constexpr int kMaxIndent = 32;

// Depth 3 gives 6 blanks; depth 40 gives 64 blanks and then "[40] ".
void Indent(int depth, std::string& out) {
    out.append(static_cast<size_t>(std::min(depth, kMaxIndent)) * 2, ' ');
    if (depth > kMaxIndent) out += "[" + std::to_string(depth) + "] ";
}

// One line per object: "name: Kind = value", containers followed by their children indented.
// Iterative: a tree of any depth the reader accepts prints without deep recursion.
void DumpTree(const BasicJSon& root, std::string& out) {
    // A stack of objects still to print, each with its depth. The pointers are borrowed from the
    // tree, which must stay alive and unchanged until the loop ends.
    std::vector<std::pair<const BasicJSon*, int>> pending{{&root, 0}};
    while (!pending.empty()) {
        // Copied out rather than bound by reference, since pop_back destroys the entry.
        const auto [o, depth] = pending.back();
        pending.pop_back();
        Indent(depth, out);
        out += o->GetName();
        const BasicJSon::ObjectList* children = nullptr;
        if (o->IsNode()) {
            // A node shows its name alone, or " {}" when it has no children, so an empty one can
            // be told from one whose children follow.
            children = o->GetNodesChildren("");
            out += children->empty() ? " {}\n" : "\n";
        } else if (o->IsArray()) {
            children = o->GetArrayElements("");
            out += ": Array of " + std::string(BasicJSon::TypeStringsExtended[o->GetArrayType()]) + " [" +
                   std::to_string(children->size()) + "]\n";
        } else {
            out += ": " + std::string(BasicJSon::TypeStringsExtended[o->GetType()]) + " = " + ValueText(*o) +
                   "\n";
            // A plain value has no children, and `children` is still null here.
            continue;
        }
        // Pushed last to first, so the first child is on top of the stack and the lines come out
        // in file order, each child's whole subtree before its next sibling.
        for (auto it = children->rbegin(); it != children->rend(); ++it)
            pending.emplace_back(it->get(), depth + 1);
    }
}

// Elements with their attributes in file order, comments, and text; one line each.
bool DumpXml(engine::XmlReader& r, std::string& out) {
    // One pass with no tree kept: the reader's depth gives the indentation.
    while (r.Read()) {
        switch (r.NodeType()) {
            case engine::XmlNodeType::Element: {
                Indent(r.Depth(), out);
                out += std::string(r.Name());
                for (int i = 0; i < r.AttributeCount(); ++i)
                    out += " " + std::string(r.AttributeName(i)) + "=" + Quoted(r.GetAttribute(i));
                out += "\n";
                break;
            }
            case engine::XmlNodeType::Comment:
                Indent(r.Depth(), out);
                out += "<!--" + std::string(r.Value()) + "-->\n";
                break;
            case engine::XmlNodeType::Text:
                Indent(r.Depth(), out);
                out += Quoted(std::string(r.Value())) + "\n";
                break;
            // Other node kinds, such as closing tags, print nothing; the indentation already shows
            // where an element ends.
            default:
                break;
        }
    }
    return true;
}

bool ReadTypedText(std::string_view text, std::string& out, std::string& error) {
    std::unique_ptr<BasicJSon> tree = BasicJSon::CreateFromText(text);
    // The parser keeps its error state in the class, not in the result, so it is read right after
    // this parse and before another can replace it. No error and no tree is a failure too, with a
    // message of its own.
    if (BasicJSon::WasThereAnError() || !tree) {
        error = BasicJSon::WasThereAnError() ? BasicJSon::GetErrorString() : "no single top-level object";
        return false;
    }
    // `out` is added to only here, after the parse succeeded, so a failed try leaves it as it was.
    DumpTree(*tree, out);
    return true;
}

int RunSave(const std::vector<std::string>& args) {
    if (args.size() != 2 || args[0] != "dump") {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string& path = args[1];
    std::vector<uint8_t> bytes;
    std::string error;
    if (!engine::Files::ReadBytes(path, bytes, SaveGame::kMaxSaveFileBytes, &error)) {
        std::fprintf(stderr, "cellbreak-tool save: %s\n", error.c_str());
        return 1;
    }
    std::string out;
    engine::XmlReader reader;
    // The format is decided by whether the XML reader can open the bytes, not by the file's name.
    if (reader.OpenString(std::string(bytes.begin(), bytes.end()), path)) {
        out = "XML save " + path + "\n";
        DumpXml(reader, out);
    } else {
        // Taken now so that the final message can say why the file is not XML, after the other
        // formats have been tried.
        const std::string xmlError = reader.GetError().ToString();
        std::string typedError;
        // Unscrambled text is tried before the raw bytes. The heading is put in front afterwards,
        // because the tree's lines are already in `out`.
        if (ReadTypedText(SaveGame::UnscrambleSaveBytes(bytes), out, typedError)) {
            out = "typed-text save (scrambled) " + path + "\n" + out;
        } else if (std::string plain;
                   ReadTypedText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                 plain, error)) {
            out = "typed-text save (not scrambled) " + path + "\n" + plain;
        } else {
            std::fprintf(stderr,
                         "cellbreak-tool save: \"%s\" is no save\nas XML: %s\nas scrambled typed text: %s\n",
                         path.c_str(), xmlError.c_str(), typedError.c_str());
            return 1;
        }
    }
    // Written by length, so a zero byte inside a value does not cut the output short.
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

}  // namespace

TOOL_COMMAND(save, "save", "  save dump FILE       a game save of either format, typed text unscrambled\n",
             RunSave)

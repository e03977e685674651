// Why a map could not be read: the file, the element, its line when known, and the reason.
#pragma once

#include <pugixml.hpp>
#include <string>

namespace Pellan {

struct MapError {
    std::string File;
    // The element's name without brackets ("layer"); "" when no element is to blame.
    std::string Element;
    // 1-based; 0 when unknown.
    int Line = 0;
    std::string Message;

    // "Maps/a.tmx:12: <layer>: Unknown layer name: foo"; parts that are unknown are left out.
    std::string ToString() const {
        std::string s = File;
        if (Line > 0) s += ":" + std::to_string(Line);
        if (!Element.empty()) s += ": <" + Element + ">";
        return s + ": " + Message;
    }
};

// What a reader of one element reports before the file is known: the node to blame and why.
struct ReadError {
    pugi::xml_node Node;
    std::string Message;

    bool Set(pugi::xml_node node, std::string message) {
        Node = node;
        Message = std::move(message);
        return false;
    }
};

}  // namespace Pellan

// What a reader of one map element reports before the file is known: the node to blame and why.
#pragma once

#include <pugixml.hpp>
#include <string>

namespace Pellan {

// The map reader turns it into an engine::SourceError through the document the node belongs to
// (XmlDocument::ErrorAt), which knows the file and the node's line.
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

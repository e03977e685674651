// Read guard for XML save records: read forward without climbing out of the record's parent.
#pragma once

#include "engine/xml/XmlReader.h"

// Made on the node a record reader starts from; Read then advances while the reader stays at or
// below that node's depth. A guard made on an element lets the reader pass the element's end and
// go on through its following siblings: it stops only when the reader leaves the element's
// parent, so a reader looking for a child its element lacks runs on into the following elements
// of the same parent.
class SafeRead {
public:
    explicit SafeRead(const engine::XmlReader& reader) : iStartingDepth(reader.Depth()) {}

    // Advances by one node. False when the input has ended or the new node is shallower than
    // the starting depth (the reader then stands on that node).
    bool Read(engine::XmlReader& reader) const {
        if (!reader.Read()) return false;
        return reader.Depth() >= iStartingDepth;
    }

    int iStartingDepth;
};

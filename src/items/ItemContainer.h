// The one holder of items: a character's pocket, a desk, a bed, a floor's loose items.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class BasicJSon;
class SaveArchive;
namespace engine {
class XmlReader;
class XmlWriter;
}  // namespace engine

// So far capacity, contents, owner, adding and removing, and the contents record; observers,
// slots and the rules of what a container accepts come with the item containers.
class ItemContainer : public engine::Component {
public:
    static constexpr const char* kContentsName = "ItemContainerContents";

    // Capacity: 6 for a character's pocket, 300 for a floor, authored for the rest.
    int iMaxNumItems = 0;
    // The contents in the order added.
    std::vector<engine::Ref<engine::GameObject>> Items;

    // Owner id: a character id or a role name.
    void SetOwnerID(const std::string& owner) { sOwner = owner; }
    const std::string& GetOwnerID() const { return sOwner; }

    // Appends an item object; false (nothing changed) for null, an object already held or a full
    // container.
    bool AddItem(engine::GameObject* item);
    // Takes the item out (it is not destroyed); false when it is not held.
    bool RemoveItem(engine::GameObject* item);
    // Destroys every held item and empties the list.
    void DestroyAllItems();
    // Held items still alive, in order.
    std::vector<engine::GameObject*> GetItems() const;

    // The contents record in the scope of its owner's record: XML element "ItemContainerContents"
    // with "NumItems" and one item record per held item (a reader takes no more than NumItems);
    // typed text, the node array "ItemContainerContents" with one node "Item" per item. Reading
    // empties the container first, makes each item from the item registry by name (unknown or
    // empty names are skipped, logged) at its saved position (with positions) or at the
    // container's, and gives it its health, life timer and container id. XML changes nothing
    // without an item registry or a contents element; typed text empties the container then.
    void DescribeContents(SaveArchive& scope, bool bWithPositions);
    // The same through the XML writer and reader (standing on the element that holds the contents
    // element; it is left on that element's end) and typed text under the owner's node.
    void SaveContents(engine::XmlWriter& writer, bool bWithPositions);
    void SaveContents_BasicJSon(BasicJSon& node, bool bWithPositions);
    void LoadContents(engine::XmlReader& reader, bool bWithPositions);
    void LoadContents_BasicJSon(BasicJSon& node, bool bWithPositions);

    static void DescribeFields(engine::FieldTable<ItemContainer>& f);

private:
    std::string sOwner;
};

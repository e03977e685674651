// The item save record in both formats: the "(Clone)" rename, positions only when asked, the
// readers' defaults and the guard that keeps a reader inside its part of the file.
#include <gtest/gtest.h>

#include <string>

#include "TestApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"
#include "framework/BasicJSon.h"
#include "framework/ItemObject_XML_Helper.h"
#include "items/ItemObject.h"

namespace {

// Fixture that makes items with fixed values and writes them into a small XML text. The
// application is a member, so it exists before a test creates its first object.
class ItemRecord : public ::testing::Test {
protected:
    // All numbers here are exact in binary, so positions can be compared for equality after a trip
    // through text.
    ItemObject* MakeItem(const std::string& name) {
        auto* item = engine::GameObject::Create(name)->AddComponent<ItemObject>();
        item->iItemHealth = 42;
        item->ItemLifeTimer = 7.5f;
        item->trackedItemContainerSID = "Desk_Prisoner04";
        item->GetTransform()->SetPosition({3.5f, -12.5f, 0.25f});
        return item;
    }
    std::string WriteXml(ItemObject* item, bool positions) {
        engine::XmlWriter w(false);
        // The item needs an element around it: its end is where the reader has to stop looking for
        // items.
        w.WriteStartElement("Box");
        ItemObject_XML_Helper::SaveItemInfo(w, item, positions);
        w.WriteEndElement();
        std::string out;
        EXPECT_TRUE(w.ToString(out));
        return out;
    }
    test::TestApp m_App;
};

// Saving has a side effect on the live object, which is renamed from "Key(Clone)" to "Key" and not
// just written that way.
TEST_F(ItemRecord, WritingDropsCloneFromTheObjectsOwnName) {
    ItemObject* item = MakeItem("Key(Clone)");
    const std::string xml = WriteXml(item, false);
    EXPECT_NE(xml.find("<Item Name=\"Key\" HP=\"42\" LifeTimer=\"7.5\" InventorysID=\"Desk_Prisoner04\""),
              std::string::npos)
        << xml;
    EXPECT_EQ(xml.find("X=\""), std::string::npos) << "no position without positions: " << xml;
    EXPECT_EQ(item->GetGameObject()->GetName(), "Key") << "the object keeps the shortened name";
    // The blank before "(Clone)" goes too.
    EXPECT_EQ(ItemObject_XML_Helper::CleanName("Comb (Clone)"), "Comb");
}

TEST_F(ItemRecord, XmlRoundTripWithPositions) {
    const std::string xml = WriteXml(MakeItem("Comb"), true);
    engine::XmlReader r;
    ASSERT_TRUE(r.OpenString(xml));
    // Leaves the reader on the opening tag; LoadItemInfo moves on to the item by itself.
    ASSERT_TRUE(r.Read());  // <Box>
    ItemObject_XML_Helper::ItemInfo info;
    ASSERT_TRUE(ItemObject_XML_Helper::LoadItemInfo(r, info, true));
    EXPECT_EQ(info.name, "Comb");
    EXPECT_EQ(info.hp, 42);
    EXPECT_FLOAT_EQ(info.lifeTimer, 7.5f);
    EXPECT_EQ(info.containerSID, "Desk_Prisoner04");
    EXPECT_EQ(info.position, engine::Vector3(3.5f, -12.5f, 0.25f));
    // The reader is now past the only item, so the next search meets the end of the box.
    EXPECT_FALSE(ItemObject_XML_Helper::LoadItemInfo(r, info, true)) << "no second item in the box";
}

TEST_F(ItemRecord, XmlReaderDefaultsAndGuard) {
    engine::XmlReader r;
    ASSERT_TRUE(r.OpenString("<Save><A><Empty/><B/><Item Name=\"Sock\" HP=\"x\"/></A></Save>"));
    ASSERT_TRUE(r.Read() && r.Read() && r.Read());  // Save, A, Empty
    ItemObject_XML_Helper::ItemInfo info;
    // A marker: it shows below whether the reader wrote to the structure.
    info.name = "unchanged";
    // From the empty element the reader goes on through its following siblings to the item.
    ASSERT_TRUE(ItemObject_XML_Helper::LoadItemInfo(r, info, true));
    EXPECT_EQ(info.name, "Sock");
    EXPECT_EQ(info.hp, 0) << "no number reads as 0";
    EXPECT_EQ(info.position, engine::Vector3()) << "missing positions read as 0";

    // The same start on an empty element, but now the item lies behind the end of A and so outside
    // the part the reader may search.
    engine::XmlReader inner;
    ASSERT_TRUE(inner.OpenString("<Save><A><Empty/></A><Item Name=\"Sock\"/></Save>"));
    ASSERT_TRUE(inner.Read() && inner.Read() && inner.Read());
    info.name = "unchanged";
    EXPECT_FALSE(ItemObject_XML_Helper::LoadItemInfo(inner, info, false));
    EXPECT_EQ(info.name, "unchanged") << "the guard stops at the end of the parent; the outputs stay";
}

// Written without positions and read with them, so the reader has to supply the missing one.
TEST_F(ItemRecord, TypedTextRoundTripAndDefaults) {
    BasicJSon node("Item");
    ItemObject_XML_Helper::SaveItemInfo_BasicJSon(node, MakeItem("Spoon(Clone)"), false);
    ItemObject_XML_Helper::ItemInfo info;
    ItemObject_XML_Helper::LoadItemInfo_BasicJSon(node, info, true);
    EXPECT_EQ(info.name, "Spoon");
    EXPECT_EQ(info.hp, 42);
    EXPECT_EQ(info.position, engine::Vector3()) << "no vPos reads as the zero vector";

    BasicJSon empty("Item");
    // The structure still holds the spoon's values, so the defaults must be written over them.
    // Missing numbers read as -1 here, whereas an unreadable HP in XML gives 0.
    ItemObject_XML_Helper::LoadItemInfo_BasicJSon(empty, info, false);
    EXPECT_EQ(info.hp, -1);
    EXPECT_FLOAT_EQ(info.lifeTimer, -1.0f);
    EXPECT_EQ(info.name, "");
}

}  // namespace

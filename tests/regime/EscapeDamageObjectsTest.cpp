// Breakable map objects and vent covers: which hits count, what they run, the cover's states and
// both objects' records.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "QuietLog.h"
#include "TestApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"
#include "framework/BasicJSon.h"
#include "regime/DamageableItem.h"
#include "regime/SolitaryManager.h"
#include "regime/VentCover.h"

namespace {

using F = ItemFunctionEnum;
using State = VentCover::VentStateEnum;

// Moves the reader onto the next start element of that name; false when there is none.
bool ReadTo(engine::XmlReader& r, std::string_view name) {
    // The reader only moves forward, so records have to be looked for in the order they were
    // written. On success it stays on the start element, where the Load methods are then called.
    while (r.Read()) {
        if (r.NodeType() == engine::XmlNodeType::Element && r.Name() == name) return true;
    }
    return false;
}

// Gives every test its own app and log. Members are destroyed in reverse order, so the log sink
// goes before the app it listens to.
class EscapeDamageObjectsTest : public ::testing::Test {
protected:
    // A grille as the vent cover template makes it: renderer, damageable bound to the cover.
    VentCover* Cover(const char* name = "VentCover") {
        engine::GameObject* go = engine::GameObject::Create(name);
        // Both coordinates end in a half, which makes the ids show the rounding: 4.5 becomes 4 and
        // -7.5 becomes -8. Cutting off the fraction would give -7 instead.
        go->GetTransform()->SetPosition({4.5f, -7.5f, 0.0f});
        go->AddComponent<engine::SpriteRenderer>();
        auto* damageable = go->AddComponent<DamageableItem>();
        damageable->m_WhatCanDamageMe = {F::Chip};
        damageable->m_CreateDamageoverlay = false;
        // The damageable reaches the cover by this method name. It is how a hit that uses up the
        // health turns into a removed cover.
        damageable->m_OnZeroHealth = {"OnZeroHealth"};
        auto* cover = go->AddComponent<VentCover>();
        cover->m_NormalVent = "Atlases/MapObjects/VentCover";
        cover->m_DestroyedVent = "Atlases/MapObjects/VentOpen";
        cover->m_FakeVent = "Atlases/MapObjects/VentFake";
        return cover;
    }
    // Needs the cover to have found its damageable already, so the tests run a frame after Cover()
    // before they call this.
    static DamageableItem& Damage(VentCover* c) { return *c->m_DamageableComponent.Get(); }

    test::QuietLog m_Quiet;
    test::TestApp m_App;
    engine::MemoryLogSink m_Log;
};

// Force gets past the source list, the zero amount and the damageable switch, but not past the
// limits of health. The health runs 100, 70, still 70 after the forced hit of nothing, then 0,
// since 70 - 500 is held at zero.
TEST_F(EscapeDamageObjectsTest, OnlyListedSourcesHurtUnlessForcedAndForcedHitsAlwaysRunTheCallbacks) {
    auto* d = engine::GameObject::Create("Crate")->AddComponent<DamageableItem>();
    d->m_WhatCanDamageMe = {F::Chip, F::WireCutters};
    d->m_CreateDamageoverlay = false;
    int damaged = 0, zero = 0;
    d->m_OnDamageCallbacks.push_back([&] { ++damaged; });
    d->m_OnZeroHealthCallbacks.push_back([&] { ++zero; });

    EXPECT_FALSE(d->WouldThisDamageUs(F::None));
    EXPECT_FALSE(d->DamageBeingDone(F::Dig, 30, false)) << "not listed";
    EXPECT_FALSE(d->DamageBeingDone(F::Chip, 0, false)) << "a hit of nothing needs force";
    EXPECT_EQ(damaged, 0);
    EXPECT_FALSE(d->m_HasBeenDamaged);
    EXPECT_EQ(d->GetHealth(), 100);

    EXPECT_TRUE(d->DamageBeingDone(F::Chip, 30, false));
    EXPECT_EQ(d->GetHealth(), 70);
    EXPECT_TRUE(d->m_HasBeenDamaged);
    EXPECT_TRUE(d->DamageBeingDone(F::Dig, 0, true)) << "forced, even for nothing";
    // One ordinary hit and one forced hit of 0 have landed. The two refused hits before them ran
    // no callback.
    EXPECT_EQ(damaged, 2);
    d->SetDamageable(false);
    EXPECT_FALSE(d->DamageBeingDone(F::Chip, 10, false));
    EXPECT_TRUE(d->DamageBeingDone(F::Chip, 500, true));
    EXPECT_EQ(d->GetHealth(), 0) << "never below 0";
    EXPECT_EQ(zero, 1);
    EXPECT_TRUE(d->DamageBeingDone(F::Chip, 5, true));
    EXPECT_EQ(zero, 2) << "zero health again on a forced hit at 0";
    // Switched on again so that the refusal on the next line can only come from the empty health.
    d->SetDamageable(true);
    EXPECT_FALSE(d->WouldThisDamageUs(F::Chip)) << "nothing left to hurt";
    d->SetHealth(250);
    EXPECT_EQ(d->GetHealth(), 100) << "health is capped at the maximum";
}

// Follows one cover through all its states: normal, removed by a tool, fake, worn out by climbing,
// and reset to normal. Tools work only on the normal cover, climbing damage only on the fake one.
TEST_F(EscapeDamageObjectsTest, AFakeCoverTakesFiveClimbsAtTwentyThenIsEvidenceAgain) {
    VentCover* cover = Cover();
    m_App.Frames(1);
    auto* renderer = cover->GetComponent<engine::SpriteRenderer>();
    EXPECT_TRUE(renderer->IsEnabled());
    EXPECT_TRUE(Damage(cover).WouldThisDamageUs(F::Chip));
    cover->DamageFakeVent(20);
    EXPECT_EQ(Damage(cover).GetHealth(), 100) << "only a fake cover takes the climbing damage";

    ASSERT_TRUE(Damage(cover).DamageBeingDone(F::Chip, 100, false));
    EXPECT_TRUE(cover->IsRemoved());
    EXPECT_TRUE(cover->CanWePlaceFakeVent());
    EXPECT_FALSE(Damage(cover).WouldThisDamageUs(F::Chip)) << "an open vent takes no tool";

    engine::GameObject* fake = engine::GameObject::Create("FakeVentCover");
    cover->AttachFakeVent(fake, nullptr);
    EXPECT_TRUE(cover->IsRemoved()) << "no owner, nothing attached";
    cover->SetVentState(State::Fake, false);
    // The tool hit left the health at 0, so the fake cover needs a full amount before the climbs
    // are counted.
    Damage(cover).SetHealth(100);
    EXPECT_FALSE(Damage(cover).WouldThisDamageUs(F::Chip)) << "nor does a fake one";
    // Four climbs cost 80 and leave 20. The fifth brings the health to 0, and the cover is removed
    // again through its zero health handler.
    for (int climb = 1; climb <= 4; ++climb) cover->DamageFakeVent(20);
    EXPECT_TRUE(cover->IsFake());
    EXPECT_EQ(Damage(cover).GetHealth(), 20);
    cover->DamageFakeVent(20);
    EXPECT_TRUE(cover->IsRemoved()) << "the fifth climb breaks it";

    cover->Reset();
    EXPECT_EQ(cover->GetVentState(), State::Normal);
    EXPECT_EQ(Damage(cover).GetHealth(), 100);
    EXPECT_TRUE(Damage(cover).WouldThisDamageUs(F::Chip));
}

// The covers enter themselves during the frame, so the explicit second entry of one and the null
// pointer must both leave the count at 2. Each cover then gets a different state, and RestoreVents
// has to bring both back to normal.
TEST_F(EscapeDamageObjectsTest, CoversRegisterOnceWithTheSolitaryManagerAndAreRestoredByIt) {
    auto* solitary = engine::GameObject::Create("Managers")->AddComponent<SolitaryManager>();
    VentCover* a = Cover("A");
    VentCover* b = Cover("B");
    m_App.Frames(1);
    solitary->AddVentCover(a);
    solitary->AddVentCover(nullptr);
    ASSERT_EQ(solitary->GetVentCovers().size(), 2u);
    a->SetVentState(State::Destroyed, false);
    b->SetVentState(State::Fake, false);
    solitary->RestoreVents();
    EXPECT_EQ(a->GetVentState(), State::Normal);
    EXPECT_EQ(b->GetVentState(), State::Normal);
}

TEST_F(EscapeDamageObjectsTest, RecordsRoundTripAndABadStateKeepsTheCovers) {
    VentCover* cover = Cover();
    m_App.Frames(1);
    EXPECT_EQ(cover->GetSID(), "VentCoverItem_4_-8");
    EXPECT_EQ(Damage(cover).GetSID(), "DamageableItem_VentCover4_-8") << "no separator before x";
    // Leaves 100 - 35 = 65, a value no fresh cover has, so the loaded health can only come from
    // the record.
    Damage(cover).DamageBeingDone(F::Chip, 35, false);
    cover->SetVentState(State::Fake, false);

    engine::XmlWriter w;
    w.WriteStartElement("Save");
    cover->Save(cover->GetSID(), w);
    Damage(cover).Save(Damage(cover).GetSID(), w);
    w.WriteEndElement();
    std::string xml;
    ASSERT_TRUE(w.ToString(xml));
    EXPECT_NE(xml.find(R"(<TheState State="2" />)"), std::string::npos) << xml;
    EXPECT_NE(xml.find(R"(<Damageable Health="65" HasBeenDamaged="True" />)"), std::string::npos) << xml;
    BasicJSon root("Root");
    cover->Save_BasicJSon(root);
    Damage(cover).Save_BasicJSon(root);

    // Stands at the same position and so has the same ids, which is why it can read the first
    // cover's record. It starts normal and undamaged.
    VentCover* other = Cover();
    m_App.Frames(1);
    engine::XmlReader r;
    ASSERT_TRUE(r.OpenString(xml));
    ASSERT_TRUE(ReadTo(r, other->GetSID()));
    other->Load(other->GetSID(), r);
    ASSERT_TRUE(ReadTo(r, Damage(other).GetSID()));
    Damage(other).Load(Damage(other).GetSID(), r);
    EXPECT_TRUE(other->IsFake());
    EXPECT_EQ(Damage(other).GetHealth(), 65);
    EXPECT_TRUE(Damage(other).m_HasBeenDamaged);

    VentCover* typed = Cover();
    m_App.Frames(1);
    typed->Load_BasicJSon(root);
    Damage(typed).Load_BasicJSon(root);
    EXPECT_TRUE(typed->IsFake());
    EXPECT_EQ(Damage(typed).GetHealth(), 65);

    struct Case {
        const char* text;
        const char* log;
    } cases[] = {
        {R"(<VentCoverItem_4_-8><TheState State="7" /></VentCoverItem_4_-8>)", "unknown vent cover state 7"},
        {R"(<VentCoverItem_4_-8><TheState State="-1" /></VentCoverItem_4_-8>)", "state -1"},
        {R"(<VentCoverItem_4_-8 />)", "no state"}};
    // The cover enters the loop fake from the good record, so falling back to normal on a bad
    // state would be noticed. The cases are a number above the known states, one below them, and
    // no state element at all.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Without this, a message from the case before could satisfy the check.
        m_Log.Clear();
        engine::XmlReader bad;
        ASSERT_TRUE(bad.OpenString(c.text));
        ASSERT_TRUE(ReadTo(bad, other->GetSID()));
        other->Load(other->GetSID(), bad);
        EXPECT_TRUE(other->IsFake()) << "the cover keeps its state";
        EXPECT_TRUE(other->GetComponent<engine::SpriteRenderer>()->IsEnabled()) << "and its grille";
        EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, c.log));
    }
}

}  // namespace

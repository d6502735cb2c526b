/*
 * Checks the lookup-by-name containers and the interface set that is switched on and off as a
 * whole. Lookups take the first record of a name, and a missing name gives a neutral value: null,
 * an empty optional, or 1 for numbers. GetNumber differs from the other number reads: it adds the
 * entry it cannot find and so changes what later reads return.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "game/foundation/ObjectsPacksGrop.h"
#include "game/foundation/PackGroup.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/presentation/UiController.h"

namespace {

class Marker final : public engine::Component {
  RB_COMPONENT(Marker)
};

// The two records of a repeated name hold different values, so a result shows which one was taken.
// Marker sits on first alone, which leaves "Plain" as an object without it.
struct RegistryFixture : ::testing::Test {
  engine::World world;
  engine::SceneObject* first = world.scene().CreateObject("First");
  engine::SceneObject* second = world.scene().CreateObject("Second");
  PackGroup group;

  void SetUp() override {
    first->AddComponent<Marker>();
    group.ItemPacks = {{"Hero", first}, {"Hero", second}, {"Plain", second}};
    group.NumberPacks = {{"Speed", 7, 2.5f}, {"Speed", 9, 4.0f}};
    // A null clip is enough here: GetVoice reports whether a record exists, not whether it has a
    // sound.
    engine::AudioClip* clip = nullptr;
    group.VoicePacks = {{"Click", clip, 0.5f, false}, {"Click", clip, 0.9f, true}};
  }
};

TEST_F(RegistryFixture, FirstRecordOfANameWinsEveryLookup) {
  EXPECT_EQ(group.GetItem("Hero"), first);
  EXPECT_EQ(group.GetintNumber("Speed"), 7);
  EXPECT_FLOAT_EQ(group.GetfloatNumber("Speed"), 2.5f);
  EXPECT_EQ(group.GetNumber("Speed").intNumber, 7);
  ASSERT_TRUE(group.GetVoice("Click").has_value());
  EXPECT_FLOAT_EQ(group.GetVoice("Click")->Volume, 0.5f);
}

TEST_F(RegistryFixture, MissingNamesGiveTheirNeutralValues) {
  EXPECT_EQ(group.GetItem("hero"), nullptr) << "names are case-sensitive";
  EXPECT_EQ(group.GetItem<Marker>("Nobody"), nullptr);
  EXPECT_EQ(group.GetItemsPack("Nobody"), nullptr);
  EXPECT_EQ(group.GetSprite("Nobody"), nullptr);
  EXPECT_EQ(group.GetMaterial("Nobody"), nullptr);
  EXPECT_FALSE(group.GetVoice("Nobody").has_value());
  // A missing number reads as 1, not 0, so the result alone cannot show whether the entry exists.
  EXPECT_EQ(group.GetintNumber("MenuCamera"), 1);
  EXPECT_FLOAT_EQ(group.GetfloatNumber("MenuCamera"), 1.0f);
  EXPECT_EQ(group.NumberPacks.size(), 2u) << "reading numbers never adds one";
}

TEST_F(RegistryFixture, TypedLookupGivesTheComponentOrNone) {
  EXPECT_NE(group.GetItem<Marker>("Hero"), nullptr);
  EXPECT_EQ(group.GetItem<Marker>("Plain"), nullptr);
  EXPECT_EQ(group.GetItem<engine::Transform>("Plain"), second->transform());
  EXPECT_EQ(ItemPack::GetValue<Marker>(group.ItemPacks, "Hero"), first->GetComponent<Marker>());
}

// The same read gives 1 before GetNumber("X") and 0 after it, because the created entry holds
// zeros and takes the place of the default.
TEST_F(RegistryFixture, GetNumberAddsAZeroEntryThatLaterLookupsFind) {
  EXPECT_EQ(group.GetintNumber("X"), 1);
  // This refers to an element of a vector, so adding another number can leave it dangling; look
  // the entry up again instead of keeping it.
  NumberPack& created = group.GetNumber("X");
  EXPECT_EQ(created.Name, "X");
  EXPECT_EQ(created.intNumber, 0);
  EXPECT_FLOAT_EQ(created.floatNumber, 0);
  EXPECT_EQ(group.NumberPacks.size(), 3u);
  EXPECT_EQ(group.GetintNumber("X"), 0);
  EXPECT_FLOAT_EQ(group.GetfloatNumber("X"), 0);
  group.GetNumber("X").intNumber = 5;
  EXPECT_EQ(group.GetintNumber("X"), 5) << "changes through the reference are seen later";
  EXPECT_EQ(group.NumberPacks.size(), 3u);
}

TEST(ItemsPackTest, SearchesItsOwnList) {
  engine::World world;
  engine::SceneObject* row = world.scene().CreateObject("Row");
  PackGroup group;
  group.ItemsPacks.push_back({"Rows", {{"Row", row}}});
  ItemsPack* pack = group.GetItemsPack("Rows");
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(pack->GetItem("Row"), row);
  EXPECT_EQ(pack->GetItem("Other"), nullptr);
}

// buttons and the pack are filled in step, so an index means the same object in both. The pack
// must be added before GetPack's result is used.
struct ObjectsPacksFixture : ::testing::Test {
  engine::World world;
  std::vector<engine::SceneObject*> buttons;
  ObjectsPacksGrop packs;

  void SetUp() override {
    packs.AddPack("MapButtons");
    for (const char* name : {"Map0", "Map1", "Map2"}) {
      buttons.push_back(world.scene().CreateObject(name));
      packs.GetPack("MapButtons")->objectPack.emplace_back(name, buttons.back());
    }
  }
};

// Index -1 stands for the last object, here buttons[2]. A missing pack gives null for -1 as well
// as for 0.
TEST_F(ObjectsPacksFixture, IndexLookupsFollowTheirRules) {
  struct Case {
    const char* pack;
    int index;
    int expected;  // index into buttons, -1 for none
  };
  const Case cases[] = {
      {"MapButtons", 0, 0}, {"MapButtons", 2, 2}, {"MapButtons", -1, 2},
      {"Missing", 0, -1},   {"Missing", -1, -1},
  };
  for (const Case& c : cases) {
    engine::SceneObject* expected = c.expected < 0 ? nullptr : buttons[c.expected];
    EXPECT_EQ(packs.GetObjectByIndex(c.pack, c.index), expected) << c.pack << " " << c.index;
  }
}

TEST_F(ObjectsPacksFixture, PackIndexPastTheEndGivesNone) {
  ObjectsPack* pack = packs.GetPack("MapButtons");
  EXPECT_EQ(pack->GetObjectByIndex(2), buttons[2]);
  EXPECT_EQ(pack->GetObjectByIndex(3), nullptr);
  EXPECT_EQ(pack->GetObjectByIndex<engine::Transform>(3), nullptr);
}

// AddPack does nothing for a name already present: after the repeated calls there are 2 packs and
// MapButtons still has its 3 objects.
TEST_F(ObjectsPacksFixture, NameLookupsAndAddPack) {
  EXPECT_EQ(packs.GetObjectByName("MapButtons", "Map1"), buttons[1]);
  EXPECT_EQ(packs.GetObjectByName("MapButtons", "Map9"), nullptr);
  EXPECT_EQ(packs.GetObjectByName("Missing", "Map1"), nullptr);
  packs.AddPack("MapButtons");
  packs.AddPack("SkinButtons");
  packs.AddPack("SkinButtons");
  ASSERT_EQ(packs.objectsPacks.size(), 2u);
  EXPECT_EQ(packs.GetPack("MapButtons")->objectPack.size(), 3u)
      << "adding an existing pack keeps it";
  EXPECT_TRUE(packs.GetPack("SkinButtons")->objectPack.empty());
}

// On and Off switch the object that carries uiController, and leave the canvas alone while the
// pointer is null, which is its value until something assigns it.
TEST(ViceGameManagerTest, OnAndOffShowAndHideItsInterfaceSet) {
  engine::World world;
  engine::SceneObject* canvas = world.scene().CreateObject("Canvas_Portrait", nullptr, true);
  auto* ui = canvas->AddComponent<UiController>();
  auto* set = world.scene().CreateObject("Vice_Portrait")->AddComponent<Vice_GameManager>();
  set->Off();
  EXPECT_EQ(set->uiController, nullptr);
  EXPECT_TRUE(canvas->activeSelf()) << "a set without interface changes nothing";
  set->uiController = ui;
  set->Off();
  EXPECT_FALSE(canvas->activeSelf());
  set->On();
  EXPECT_TRUE(canvas->activeSelf());
}

}  // namespace

/*
 * Checks that what SceneDump writes can be read back by SceneLoader. One test sends a scene built
 * in code through text and back, then compares both the text and the live values. Another looks at
 * how numbers, colours and asset names are spelled. The last dumps a single object and loads it
 * beside the original, to see which references move to the copy and which stay on objects outside
 * it. The first two share BuildSample.
 */
#include <gtest/gtest.h>

#include "engine/content/SceneDump.h"
#include "engine/scene/RectTransform.h"
#include "tests/engine/content/ContentFixture.h"

namespace content_test {
namespace {

using SceneDumping = ContentTest;

// Objects made in code with odd values: rotations about several axes,
// fractions with no short decimal, two components of one type referring to
// each other, a reference held by a template-free copy.
void BuildSample(Scene& scene, const AssetRegistry& assets) {
  scene.settings.layers.names = {"Default", "FlyThing"};
  // Only the second mask has a bit cleared, bit 0; the first is all ones. The reloaded scene is
  // still expected to keep layers 0 and 1 apart, so a bit cleared on one side is enough.
  scene.settings.layers.collides = {0xFFFFFFFFu, 0xFFFFFFFEu};
  scene.settings.fixedStep = 1.0f / 60.0f;
  SceneObject* arena = scene.CreateObject("Arena");
  arena->SetTag("Ground");
  arena->SetLayer(1);
  arena->transform()->SetLocalPosition({0.1f, -2.5f, 1.0f / 3.0f});
  arena->transform()->SetLocalEulerAngles({10, 20, 33.3f});
  arena->transform()->SetLocalScale({2, 0.7f, 1});
  SceneObject* hand = scene.CreateObject("Hand", arena);
  hand->SetActive(false);
  auto* first = hand->AddComponent<Probe>();
  auto* second = hand->AddComponent<Probe>();
  second->SetEnabled(false);
  // An object's id alone leads to its first Probe, so this link survives a reload only if the dump
  // gives the second Probe an id of its own.
  first->peer = second;
  second->peer = first;
  first->partner = arena;
  first->anchor = hand->transform();
  first->count = -3;
  first->big = -123456789012345LL;
  first->speed = 0.1f;
  first->precise = 1.0 / 7.0;
  first->label = "引号 \"quoted\"\n";
  first->size = {1e-7f, 3e8f};
  first->tint = Color(0.3f, 0.2f, 1, 0.5f);
  // In code a colour key is colour then time; the JSON form puts the time first.
  first->fade.SetKeys({{Color::Red(), 0}, {Color(0.25f, 0.5f, 0.75f), 0.6f}}, {{1, 0}, {0.1f, 1}});
  first->width.SetKeys({{0, 0.5f}, {1, 2}});
  first->mood = Mood::Angry;
  first->sprite = assets.FindSprite("ballRed");
  first->clip = assets.FindClip("hit");
  first->font = assets.FindFont("main");
  first->numbers = {1, 2, 3};
  // The null has to keep its place: if it were dropped, hand would move from index 2 to index 1.
  first->crowd = {arena, nullptr, hand};
  first->bindings = {{second, "Play", 1}, {nullptr, "", 0}};
  SceneObject* canvas = scene.CreateObject("Canvas", nullptr, true);
  // The unchecked cast relies on the true passed above, which gives the object a RectTransform.
  auto* rect = static_cast<RectTransform*>(canvas->transform());
  rect->anchorMin = {0, 0.25f};
  rect->anchorMax = {1, 1};
  rect->pivot = {0.5f, 0};
  rect->anchoredPosition = {3, -4};
  rect->sizeDelta = {-20, 10};
  rect->localZ = -1;
  canvas->AddComponent<Square>()->side = 2.5f;
  first->shape = canvas->GetComponent<Square>();
}

// Equal texts alone would miss a value that both dumps leave out, so the test goes on to check the
// live objects.
TEST_F(SceneDumping, ADumpLoadsBackIntoTheSameScene) {
  BuildSample(world.scene(), *assets);
  const std::string text = SceneDump::ToText(SceneDump::Dump(world.scene()));

  ContentTest::Write("dump.json", text);
  World reloaded;
  RegisterTestComponents(reloaded.registry());
  // Shared, not owned: the fixture's world keeps the registry and outlives this local world, and
  // both scenes get their assets from the same place.
  reloaded.SetService<AssetRegistry>(assets);
  ASSERT_TRUE(SceneLoader::Load(reloaded, reloaded.scene(), (dir / "dump.json").string(), report))
      << report.Text() << "\n"
      << text;
  EXPECT_EQ(SceneDump::ToText(SceneDump::Dump(reloaded.scene())), text);

  // The reloaded objects hold the same values, not just the same text.
  SceneObject* hand = reloaded.scene().Find("Hand");
  ASSERT_NE(hand, nullptr);
  std::vector<Probe*> probes;
  hand->GetComponents(probes);
  ASSERT_EQ(probes.size(), 2u);
  EXPECT_EQ(probes[0]->peer, probes[1]) << "the second of two components is named by its id";
  EXPECT_EQ(probes[1]->peer, probes[0]);
  EXPECT_FALSE(probes[1]->enabled());
  EXPECT_FALSE(hand->activeSelf());
  EXPECT_EQ(probes[0]->bindings[0].target, probes[1]);
  // The side of 2.5 gives 2.5 * 2.5 = 6.25, read through the base pointer.
  EXPECT_FLOAT_EQ(probes[0]->shape->Area(), 6.25f);
  EXPECT_EQ(probes[0]->label, "引号 \"quoted\"\n");
  // Compared exactly, with no tolerance: the short decimal in the text must parse back to the very
  // same float.
  EXPECT_EQ(probes[0]->speed, 0.1f);
  EXPECT_EQ(probes[0]->tint, Color(0.3f, 0.2f, 1, 0.5f));
  SceneObject* arena = reloaded.scene().Find("Arena");
  EXPECT_EQ(arena->transform()->localRotation(),
            world.scene().Find("Arena")->transform()->localRotation());
  EXPECT_EQ(arena->layer(), 1);
  EXPECT_FALSE(reloaded.scene().settings.layers.Meet(0, 1));
  EXPECT_FLOAT_EQ(reloaded.scene().settings.fixedStep, 1.0f / 60.0f);
}

TEST_F(SceneDumping, WritesShortNumbersAndReadableColours) {
  BuildSample(world.scene(), *assets);
  const std::string text = SceneDump::ToText(SceneDump::Dump(world.scene()));
  // Widened to double, 0.1f would print as 0.10000000149011612, so the writer has to find the
  // shortest form. The comma in the pattern proves that no more digits follow.
  EXPECT_NE(text.find("\"speed\": 0.1,"), std::string::npos) << text;
  // Red has only channels of 0 and 1, which hex holds exactly. A channel of 0.3 would be 76.5
  // steps of 255, which hex cannot hold.
  EXPECT_NE(text.find("\"#FF0000\""), std::string::npos) << "exact colours are written in hex";
  EXPECT_NE(text.find("\"sprite\": \"ballRed\""), std::string::npos);
}

TEST_F(SceneDumping, ASubtreeNamesOutsideObjectsByPath) {
  // The id "floor" belongs to Shadow under Enemy, while the path Arena/Floor names a different
  // object, so confusing ids with names would wire the wrong one.
  ASSERT_TRUE(
      Load(R"({"objects": [{"id": "arena", "name": "Arena", "children": [{"name": "Floor"}]},
      {"name": "Enemy", "components": [{"type": "Probe", "fields": {"partner": {"ref": "floor"}}}],
       "children": [{"id": "floor", "name": "Shadow"}]},
      {"name": "Hero", "components": [{"type": "Probe", "fields": {
        "partner": {"path": "Arena/Floor"}, "peer": {"ref": "hero2"}, "crowd": [{"ref": "heroHand"}]}}],
       "children": [{"id": "heroHand", "name": "Hand"}]},
      {"id": "hero2", "name": "Hero2", "components": [{"type": "Probe"}]}]})"))
      << report.Text();
  JsonValue dump = SceneDump::DumpObject(*Find("Hero"));
  const JsonValue& fields = dump["objects"][0]["components"][0]["fields"];
  EXPECT_EQ(fields["partner"], JsonValue({{"path", "Arena/Floor"}}));
  EXPECT_EQ(fields["peer"], JsonValue({{"path", "Hero2"}, {"component", "Probe"}}));
  // Hand lies inside the dumped subtree, so it gets an id made for the dump instead of a path; its
  // old id heroHand is not kept.
  EXPECT_EQ(fields["crowd"][0], JsonValue({{"ref", "o2"}}));

  // Loaded next to the original, the copy points at the same outside objects.
  Find("Hero")->SetName("Original");
  // Without this key the text brings objects only.
  dump.erase("settings");
  LoadReport second;
  ASSERT_TRUE(SceneLoader::LoadText(world, world.scene(), dump.dump(), "hero.json", second))
      << second.Text();
  Probe* copy = Get<Probe>("Hero");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->partner, Find("Arena")->Find("Floor"));
  EXPECT_EQ(copy->peer, Get<Probe>("Hero2"));
  EXPECT_EQ(copy->crowd[0], Find("Hero")->Find("Hand"));
  EXPECT_NE(copy->crowd[0], Find("Original")->Find("Hand"));
}

}  // namespace
}  // namespace content_test

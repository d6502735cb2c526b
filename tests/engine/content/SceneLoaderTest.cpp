/*
 * Feeds JSON scene text to the loader and checks the object tree, settings, wired references and
 * error report that come out. A test first puts any companion files on disk with Write, then
 * passes the main text to Load, which loads it under the name menu.json, so error fragments and
 * cyclic includes can name it. After a good load, the tests look objects up in the world and
 * compare their fields. The journal shows what had been wired when components woke. After a failed
 * load they search the report for fragments and, in most cases, count objects to show that nothing
 * was left behind. Two tables of faulty files run through parameterized fixtures that share the
 * same steps.
 */
#include <gtest/gtest.h>

#include "engine/content/LoadValidators.h"
#include "engine/scene/RectTransform.h"
#include "tests/engine/content/ContentFixture.h"

namespace content_test {
namespace {

using SceneLoading = ContentTest;

// One Probe carries a field of each supported type, so a reader that breaks for one type fails on
// its own line below. Load is asserted with the report's text, because the later lookups mean
// nothing if it failed.
TEST_F(SceneLoading, ReadsEveryKindOfField) {
  ASSERT_TRUE(Load(R"({"objects": [{"name": "Hero", "components": [{"type": "Probe", "fields": {
      "flag": true, "count": -7, "big": 9000000000, "speed": 2.5, "precise": 0.125,
      "label": "开始 start", "size": [3, 4], "offset": [1, 2], "tint": "#FF000080",
      "fade": {"colors": [[0, "#000000"], [1, [1, 1, 1]]], "alphas": [[0, 1], [1, 0]], "mode": "fixed"},
      "width": [[0, 1], [1, 3]], "mood": 2,
      "sprite": "ballRed", "clip": "hit", "material": "line", "font": "main",
      "numbers": [3, 1, 4], "main": {"method": "Play", "arg": 5}}}]}]})"))
      << report.Text();
  Probe* p = Get<Probe>("Hero");
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->count, -7);
  // Nine billion does not fit in 32 bits, so this fails if the value passes through a 32-bit
  // integer on its way.
  EXPECT_EQ(p->big, 9000000000LL);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_DOUBLE_EQ(p->precise, 0.125);
  EXPECT_EQ(p->label, "开始 start");
  EXPECT_EQ(p->size, Vec2(3, 4));
  // The file gives two numbers for a three-part vector; the missing z is read as 0.
  EXPECT_EQ(p->offset, Vec3(1, 2, 0));
  // The last two hex digits are alpha: 0x80 is 128, hence 128/255 rather than exactly one half.
  EXPECT_EQ(p->tint, Color(1, 0, 0, 128 / 255.0f));
  EXPECT_EQ(p->fade.mode, Gradient::Mode::Fixed);
  ASSERT_EQ(p->fade.colorKeys().size(), 2u);
  // This key's colour is written as a list of three numbers, where the first key uses a hex
  // string. Both forms are accepted, and a list without a fourth number is opaque.
  EXPECT_EQ(p->fade.colorKeys()[1].color, Color::White());
  EXPECT_FLOAT_EQ(p->fade.alphaKeys()[1].alpha, 0);
  // The keys are (0, 1) and (1, 3), so halfway between them the curve gives 1 + 0.5 * (3 - 1) = 2.
  EXPECT_FLOAT_EQ(p->width.Evaluate(0.5f), 2);
  // The file gives the enum as its number, 2, not as a name.
  EXPECT_EQ(p->mood, Mood::Angry);
  // Assets are written by name in the file. Comparing with the fixture's own lookup shows that the
  // field refers to the shared asset and not to a second one built for the field.
  EXPECT_EQ(p->sprite, assets->FindSprite("ballRed"));
  EXPECT_EQ(p->clip, assets->FindClip("hit"));
  EXPECT_EQ(p->material, assets->FindMaterial("line"));
  EXPECT_EQ(p->font, assets->FindFont("main"));
  EXPECT_EQ(p->numbers, (std::vector<int32_t>{3, 1, 4}));
  EXPECT_EQ(p->main.method, "Play");
  EXPECT_EQ(p->main.arg, 5);
}

// Covers plain and rect transforms, nesting, and the flags that turn off an object or a component.
// Layers are numbered by their place in the settings list: Default is 0, FlyThing 1 and Wall 2,
// and the checks below use those numbers.
TEST_F(SceneLoading, BuildsTheTreeWithTransformsLayersAndFlags) {
  ASSERT_TRUE(Load(R"({
    "settings": {"fixedStep": 0.01, "targetFrameRate": 30, "layers": ["Default", "FlyThing", "Wall"],
                 "ignoreCollisions": [["FlyThing", "FlyThing"], ["FlyThing", "Wall"]]},
    "objects": [
      {"id": "arena", "name": "Arena", "tag": "Ground", "layer": "Wall",
       "transform": {"position": [1, 2, 3], "rotation": 90, "scale": [2, 3]},
       "children": [{"name": "Knife", "active": false, "layer": "FlyThing",
                     "components": [{"type": "Marker", "enabled": false}]}]},
      {"name": "Canvas", "rect": true, "transform": {"anchorMin": [0, 0], "anchorMax": [1, 1],
       "pivot": [0, 1], "anchoredPosition": [5, 6], "sizeDelta": [-10, -20], "z": 4}}]})"))
      << report.Text();
  const SceneSettings& s = world.scene().settings;
  EXPECT_FLOAT_EQ(s.fixedStep, 0.01f);
  EXPECT_EQ(s.targetFrameRate, 30);
  EXPECT_FALSE(s.layers.Meet(1, 1));
  // The file lists this pair as FlyThing, Wall, that is 1 then 2. Asking in the opposite order
  // shows that the rule holds both ways.
  EXPECT_FALSE(s.layers.Meet(2, 1));
  // Pairs not listed under ignoreCollisions still meet, including a layer with itself, as the next
  // line shows for Wall.
  EXPECT_TRUE(s.layers.Meet(1, 0));
  EXPECT_TRUE(s.layers.Meet(2, 2));

  SceneObject* arena = Find("Arena");
  ASSERT_NE(arena, nullptr);
  EXPECT_EQ(arena->tag(), "Ground");
  EXPECT_EQ(arena->layer(), 2);
  EXPECT_EQ(arena->transform()->localPosition(), Vec3(1, 2, 3));
  // A single number for rotation turns the object about z. The angle is compared with a tolerance
  // because converting a rotation back to degrees may not give exactly 90.
  EXPECT_NEAR(arena->transform()->localEulerAngles().z, 90, 1e-3);
  // A two-number scale leaves z at 1, unlike position, where a missing z becomes 0. A zero here
  // would flatten the object.
  EXPECT_EQ(arena->transform()->localScale(), Vec3(2, 3, 1));
  SceneObject* knife = Find("Knife");
  ASSERT_EQ(knife->parent(), arena);
  EXPECT_FALSE(knife->activeSelf());
  EXPECT_EQ(knife->layer(), 1);
  EXPECT_FALSE(knife->GetComponent<Marker>()->enabled());

  // The key "rect" selects the kind of transform. The cast gives null if the object got a plain
  // one, so it is asserted before the rect fields are read.
  auto* rect = dynamic_cast<RectTransform*>(Find("Canvas")->transform());
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->anchorMax, Vec2(1, 1));
  EXPECT_EQ(rect->pivot, Vec2(0, 1));
  EXPECT_EQ(rect->anchoredPosition, Vec2(5, 6));
  EXPECT_EQ(rect->sizeDelta, Vec2(-10, -20));
  EXPECT_FLOAT_EQ(rect->localZ, 4);
}

// The hero stands before the target in the file yet refers to it by id, so references can be
// resolved only once the later objects exist. The fields cover an object, a transform, a
// component, a base kind, a list and a binding's target.
TEST_F(SceneLoading, WiresEveryFormOfReferenceBeforeAnyoneWakes) {
  ASSERT_TRUE(Load(R"({"objects": [
    {"id": "hero", "name": "Hero", "components": [
      {"type": "Probe", "fields": {
        "partner": {"ref": "target"},
        "anchor": {"ref": "target"},
        "peer": {"ref": "secondProbe"},
        "shape": {"ref": "target", "component": "Shape"},
        "crowd": [{"ref": "target"}, null, {"path": "Target/Deep"}],
        "main": {"target": {"ref": "target", "component": "Marker"}}}},
      {"type": "Probe", "id": "secondProbe", "fields": {"peer": {"ref": "hero"}}}]},
    {"id": "target", "name": "Target",
     "components": [{"type": "Marker"}, {"type": "Square", "fields": {"side": 3}}],
     "children": [{"name": "Deep"}]}]})"))
      << report.Text();
  SceneObject* hero = Find("Hero");
  SceneObject* target = Find("Target");
  std::vector<Probe*> probes;
  hero->GetComponents(probes);
  ASSERT_EQ(probes.size(), 2u);
  // The two probes come in file order, so index 0 is the one with the many references and index 1
  // is secondProbe.
  Probe& first = *probes[0];
  EXPECT_EQ(first.partner, target);
  EXPECT_EQ(first.anchor, target->transform());
  EXPECT_EQ(first.peer, probes[1]) << "a component id names that very component";
  EXPECT_EQ(probes[1]->peer, probes[0])
      << "an object id names its first component of the field's kind";
  ASSERT_NE(first.shape, nullptr);
  // The target has a Square with side 3, and the field asks for Shape; 3 * 3 = 9 shows that the
  // derived component was the one found.
  EXPECT_FLOAT_EQ(first.shape->Area(), 9) << "a base kind finds the derived component";
  // A null entry keeps its place in the list instead of being dropped, so later entries do not
  // shift. The third entry is found by its path of names from a root, since Deep has no id.
  EXPECT_EQ(first.crowd, (std::vector<SceneObject*>{target, nullptr, Find("Deep")}));
  EXPECT_EQ(first.main.target, target->GetComponent<Marker>());
  // Awake ran after the wiring, in creation order.
  ASSERT_GE(journal->lines.size(), 2u);
  // The peer prints as Hero because secondProbe sits on the same object. Had Awake run before the
  // wiring, the partner and peer could not both appear here.
  EXPECT_EQ(journal->lines[0], "Awake Hero partner=Target peer=Hero");
  EXPECT_EQ(journal->lines[1], "OnEnable Hero");
}

// The template "enemy" is copied twice: directly as Enemy 1, and through the Leader inside
// "squad", which is itself copied as Squad 1. Each copy must point at its own Hand, while
// references to the arena, outside the template, stay shared.
TEST_F(SceneLoading, InstancesCopyTemplatesAndRemapTheirInnerReferences) {
  ASSERT_TRUE(Load(R"({"objects": [
    {"id": "arena", "name": "Arena"},
    {"name": "Templates", "active": false, "children": [
      {"id": "enemy", "name": "Enemy", "transform": {"position": [9, 9], "scale": 2},
       "components": [{"type": "Probe", "fields": {
         "count": 1, "label": "template",
         "partner": {"ref": "enemyHand"}, "anchor": {"ref": "arena"}, "peer": {"ref": "handProbe"}}}],
       "children": [{"id": "enemyHand", "name": "Hand",
                     "components": [{"type": "Probe", "id": "handProbe"}]}]},
      {"id": "squad", "name": "Squad", "children": [
        {"id": "leader", "name": "Leader", "instanceOf": "enemy", "overrides": {"Probe": {"count": 5}}}]}]},
    {"id": "e1", "name": "Enemy 1", "instanceOf": "enemy", "transform": {"position": [1, 2]},
     "overrides": {"Probe": {"label": "copy", "crowd": [{"ref": "enemyHand"}, {"ref": "e1"}, {"ref": "arena"}]},
                   "handProbe": {"count": 42}},
     "children": [{"name": "Badge"}]},
    {"name": "Squad 1", "instanceOf": "squad"}]})"))
      << report.Text();
  SceneObject* arena = Find("Arena");
  SceneObject* templ = Find("Enemy");
  SceneObject* copy = Find("Enemy 1");
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, templ);
  EXPECT_TRUE(copy->activeInHierarchy()) << "a copy placed outside the inactive root is live";
  EXPECT_FALSE(templ->activeInHierarchy());
  EXPECT_EQ(copy->transform()->localPosition(), Vec3(1, 2, 0))
      << "the instance's transform keys win";
  // A single number for scale applies to all three axes, so z is 2 here and not the 1 that a
  // two-number list gives.
  EXPECT_EQ(copy->transform()->localScale(), Vec3(2, 2, 2)) << "the template's others stay";

  SceneObject* hand = copy->Find("Hand");
  ASSERT_NE(hand, nullptr);
  ASSERT_NE(hand, templ->Find("Hand"));
  Probe* p = copy->GetComponent<Probe>();
  EXPECT_EQ(p->partner, hand) << "a reference into the template points into the copy";
  EXPECT_EQ(p->peer, hand->GetComponent<Probe>());
  EXPECT_EQ(p->anchor, arena->transform()) << "a reference outside the template stays";
  // The override names the component by its type, Probe, and sets label and crowd. Fields it
  // leaves out keep the template's values, so count is still 1.
  EXPECT_EQ(p->count, 1);
  EXPECT_EQ(p->label, "copy");
  // Three cases in one list: enemyHand is a template id and turns into this copy's Hand, e1 is the
  // copy's own id, and arena lies outside and is left as it is.
  EXPECT_EQ(p->crowd, (std::vector<SceneObject*>{hand, copy, arena}))
      << "overrides are remapped too";
  EXPECT_EQ(hand->GetComponent<Probe>()->count, 42) << "an override by component id";
  // Children written on the instance come after those copied from the template: Hand is 0 and
  // Badge is 1.
  EXPECT_EQ(copy->GetChild(1)->name(), "Badge");

  Probe* original = templ->GetComponent<Probe>();
  EXPECT_EQ(original->label, "template") << "overrides never touch the template";
  EXPECT_EQ(original->partner, templ->Find("Hand"));
  EXPECT_EQ(templ->Find("Hand")->GetComponent<Probe>()->count, 0);

  // A template holding an instance of another: the copy of the copy is remapped.
  SceneObject* squad = Find("Squad 1");
  ASSERT_NE(squad, nullptr);
  SceneObject* leader = squad->GetChild(0);
  ASSERT_NE(leader, nullptr);
  EXPECT_EQ(leader->name(), "Leader");
  Probe* lp = leader->GetComponent<Probe>();
  // The 5 comes from the override on the Leader inside the squad template, so a copy of an
  // instance keeps the overrides made on that instance.
  EXPECT_EQ(lp->count, 5);
  EXPECT_EQ(lp->partner, leader->Find("Hand"));
  // The Leader in the squad template has a Hand of its own. Remapping only at the first level of
  // copying would leave this partner pointing there.
  EXPECT_NE(lp->partner, Find("Squad")->GetChild(0)->Find("Hand"));
  EXPECT_EQ(lp->anchor, arena->transform());
}

// The main file reaches base.json only through enemies.json, yet ids from both can be used across
// files: the enemy refers to "ground", and Boss is an instance of "enemy".
TEST_F(SceneLoading, FollowsIncludesWithSharedIds) {
  Write("parts/enemies.json", R"({"include": ["base.json"], "objects": [
      {"name": "Templates", "active": false, "children": [
        {"id": "enemy", "name": "Enemy", "components": [{"type": "Probe", "fields": {"partner": {"ref": "ground"}}}]}]}]})");
  // The include in enemies.json says just "base.json", and the file lies beside it in parts, so a
  // path is taken relative to the file that includes it and not to the main scene.
  Write("parts/base.json", R"({"objects": [{"id": "ground", "name": "Ground"}]})");
  ASSERT_TRUE(Load(R"({"include": ["parts/enemies.json"], "objects": [
      {"name": "Boss", "instanceOf": "enemy"}]})"))
      << report.Text();
  ASSERT_EQ(world.scene().roots().size(), 3u);
  EXPECT_EQ(world.scene().roots()[0]->name(), "Ground") << "included files come first, depth first";
  EXPECT_EQ(world.scene().roots()[1]->name(), "Templates");
  EXPECT_EQ(Get<Probe>("Boss")->partner, Find("Ground"));
}

// A scene built on another: the base's objects and settings, a few of its
// components' fields set anew by id, and objects of its own.
TEST_F(SceneLoading, ExtendsAWholeSceneAndSetsFieldsOfItsComponentsById) {
  // The base has an include of its own, so the extending scene takes in two files. Settings are
  // allowed in a base, whereas in an included file they are an error.
  Write("base.json", R"({"settings": {"fixedStep": 0.05, "layers": ["Default", "Wall"]},
      "include": ["part.json"],
      "objects": [{"id": "hero", "name": "Hero", "components": [
        {"type": "Probe", "id": "heroProbe", "fields": {"count": 5, "label": "base", "partner": {"ref": "ground"}}}]}]})");
  Write("part.json", R"({"objects": [{"id": "ground", "name": "Ground", "layer": "Wall"}]})");
  ASSERT_TRUE(Load(R"({"extends": "base.json", "settings": {"targetFrameRate": 30},
      "overrides": {"heroProbe": {"count": 9}},
      "objects": [{"name": "Extra"}]})"))
      << report.Text();
  // The roots are Ground from the base's include, then Hero from the base, then Extra.
  ASSERT_EQ(world.scene().roots().size(), 3u);
  EXPECT_EQ(world.scene().roots()[2]->name(), "Extra") << "the base comes first";
  EXPECT_FLOAT_EQ(world.scene().settings.fixedStep, 0.05f) << "the base's settings stand";
  EXPECT_EQ(world.scene().settings.targetFrameRate, 30) << "and the scene's own join them";
  // The part names the layer Wall, but the list that gives it the number 1 is in the base's
  // settings, so those must be known before the part's objects are built.
  EXPECT_EQ(Find("Ground")->layer(), 1);
  Probe* probe = Get<Probe>("Hero");
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->count, 9);
  EXPECT_EQ(probe->label, "base") << "fields not overridden keep the base's";
  EXPECT_EQ(probe->partner, Find("Ground"));
  // Hero has the only component in these files, so its Awake is the first line of the journal.
  EXPECT_EQ(journal->lines.front(), "Awake Hero partner=Ground peer=none")
      << "overrides are in before anyone wakes";
}

struct SceneFileCase {
  const char* title;
  const char* mainText;
  const char* partText;
  std::vector<std::string> fragments;
};

// The fragments also fix which file is blamed. A missing base is reported against menu.json, the
// file that names it. A bad override is reported there too, even when the component it changes was
// declared in part.json.
const SceneFileCase kExtendCases[] = {
    {"extends in an included file",
     R"({"include": ["part.json"]})",
     R"({"extends": "other.json"})",
     {"part.json", "extends", "not in an included file"}},
    {"extends itself at one remove",
     R"({"extends": "part.json"})",
     R"({"extends": "menu.json"})",
     {"part.json", "include cycle", "menu.json"}},
    {"extends a missing file",
     R"({"extends": "nothing.json"})",
     R"({})",
     {"menu.json", "no such file"}},
    {"extends no file name",
     R"({"extends": ["part.json"]})",
     R"({})",
     {"menu.json", "expected a scene file name"}},
    {"overrides an unknown id",
     R"({"overrides": {"ghost": {"count": 1}}, "objects": [{"name": "Main"}]})",
     R"({})",
     {"menu.json", "overrides.ghost", "no component has the id"}},
    {"overrides an object",
     R"({"overrides": {"hero": {"count": 1}}, "objects": [{"id": "hero", "name": "Hero"}]})",
     R"({})",
     {"menu.json", "overrides.hero", "no component has the id"}},
    {"overrides a field the component lacks",
     R"({"extends": "part.json", "overrides": {"p": {"nothing": 1}}})",
     R"({"objects": [{"name": "Hero", "components": [{"type": "Probe", "id": "p"}]}]})",
     {"menu.json", "Hero", "Probe.nothing"}},
};

// ContentTest supplies the world, report and file helpers, and the second base supplies GetParam,
// so a table row can use the same steps as the plain tests.
class ExtendErrors : public ContentTest, public ::testing::WithParamInterface<SceneFileCase> {};

TEST_P(ExtendErrors, AreReportedAndLoadNothing) {
  const SceneFileCase& c = GetParam();
  Write("part.json", c.partText);
  EXPECT_FALSE(Load(c.mainText));
  EXPECT_TRUE(report.Contains(c.fragments)) << report.Text();
  // Several rows hold well-formed objects beside the fault, such as Hero in "overrides an object".
  // A count of 0 shows that these are not kept when something else in the scene is wrong.
  EXPECT_EQ(world.scene().objectCount(), 0u);
}

// GoogleTest accepts only letters, digits and underscores in parameter names, so the spaced titles
// go through CaseName. Titles must give distinct names within the table.
INSTANTIATE_TEST_SUITE_P(Table, ExtendErrors, ::testing::ValuesIn(kExtendCases),
                         [](const auto& info) { return CaseName(info.param.title); });

// Here mainIncludes is the raw JSON value of the "include" key and not a whole file, which lets a
// row supply something other than a list.
struct IncludeCase {
  const char* title;
  const char* mainIncludes;
  const char* partText;
  std::vector<std::string> fragments;
};

// In "included twice" the second entry is "./part.json": the two spellings count as one file, so
// paths are compared after being put in a common form. In the cycle row, part.json leads back to
// menu.json, the main file itself.
const IncludeCase kIncludeCases[] = {
    {"cycle",
     R"(["part.json"])",
     R"({"include": ["menu.json"]})",
     {"part.json", "include cycle", "menu.json"}},
    {"included twice", R"(["part.json", "./part.json"])", R"({})", {"menu.json", "included twice"}},
    {"missing file",
     R"(["nothing.json"])",
     R"({})",
     {"menu.json", "include", "nothing.json", "no such file"}},
    {"settings in an included file",
     R"(["part.json"])",
     R"({"settings": {"fixedStep": 1}})",
     {"part.json", "settings", "not in an included file"}},
    {"broken included file",
     R"(["part.json"])",
     R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})",
     {"part.json", "X", "unknown component type"}},
    {"not a list", R"("part.json")", R"({})", {"menu.json", "include", "expected an array"}},
};

class IncludeErrors : public ContentTest, public ::testing::WithParamInterface<IncludeCase> {};

TEST_P(IncludeErrors, AreReportedAndLoadNothing) {
  const IncludeCase& c = GetParam();
  Write("part.json", c.partText);
  // The row's value is spliced into a full scene, for example {"include": ["part.json"],
  // "objects": [{"name": "Main"}]}. Main is valid in each row, so the count of 0 below shows that
  // the include's fault alone stops it from being created.
  EXPECT_FALSE(Load(std::string(R"({"include": )") + c.mainIncludes +
                    R"(, "objects": [{"name": "Main"}]})"));
  EXPECT_TRUE(report.Contains(c.fragments)) << report.Text();
  EXPECT_EQ(world.scene().objectCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, IncludeErrors, ::testing::ValuesIn(kIncludeCases),
                         [](const auto& info) { return CaseName(info.param.title); });

// A load takes effect as a whole or not at all. The text has valid settings and a valid object A,
// and its one fault is the reference in B, which can be found only when ids are resolved.
TEST_F(SceneLoading, AFailedLoadKeepsWhatTheSceneHeldBefore) {
  SceneObject* existing = world.scene().CreateObject("Existing");
  world.scene().settings.fixedStep = 0.05f;
  EXPECT_FALSE(Load(R"({"settings": {"fixedStep": 0.01}, "objects": [{"name": "A"},
      {"name": "B", "components": [{"type": "Probe", "fields": {"partner": {"ref": "x"}}}]}]})"));
  EXPECT_EQ(world.scene().objectCount(), 1u);
  EXPECT_EQ(world.scene().roots(), std::vector<SceneObject*>{existing});
  // The file asked for 0.01; the value set before the load must survive, so settings are not
  // applied ahead of the checks on the objects.
  EXPECT_FLOAT_EQ(world.scene().settings.fixedStep, 0.05f);
  EXPECT_TRUE(log.Contains("unknown id \"x\"")) << "errors are logged too";
}

// Three faults in two objects, two of them in the same component: reading goes on after an unknown
// type and after a field of the wrong type, so an author sees them all in one run.
TEST_F(SceneLoading, ReportsEveryErrorOfAFileNotJustTheFirst) {
  EXPECT_FALSE(Load(R"({"objects": [
      {"name": "A", "components": [{"type": "Nope"}]},
      {"name": "B", "components": [{"type": "Probe", "fields": {"count": "x", "label": 1}}]}]})"));
  EXPECT_TRUE(report.Contains({"A", "Nope"}));
  EXPECT_TRUE(report.Contains({"B", "Probe.count"}));
  EXPECT_TRUE(report.Contains({"B", "Probe.label"}));
}

TEST_F(SceneLoading, AFaultInATemplateIsReportedOnceNotPerCopy) {
  EXPECT_FALSE(Load(R"({"objects": [
      {"id": "t", "name": "T", "components": [{"type": "Probe", "fields": {"count": "x"}}]},
      {"name": "I1", "instanceOf": "t"}, {"name": "I2", "instanceOf": "t"}]})"));
  // The bad count is in the template and would also reach both copies. Checking it again for each
  // copy would give three errors instead of one.
  ASSERT_EQ(report.errors().size(), 1u) << report.Text();
  EXPECT_EQ(report.errors()[0].object, "T");
}

// Each pass wraps the text in one more parent, so the leaf ends up beneath 300 objects named N.
// The limit must be hit before any object is kept in the scene.
TEST_F(SceneLoading, RefusesObjectsNestedTooDeeply) {
  std::string nested = R"({"name": "Leaf"})";
  for (int i = 0; i < 300; ++i) nested = R"({"name": "N", "children": [)" + nested + "]}";
  EXPECT_FALSE(Load(R"({"objects": [)" + nested + "]}"));
  EXPECT_TRUE(report.Contains({"N/N/N", "nested too deeply"})) << report.errors().front().Text();
  EXPECT_EQ(world.scene().objectCount(), 0u);
}

TEST_F(SceneLoading, RefusesTextNestedTooDeepToWalk) {
  // The brackets balance, so the text is well-formed JSON and depth alone is the reason to refuse
  // it. Walking such a value by recursion without a limit could exhaust the stack.
  const std::string deep = std::string(50000, '[') + std::string(50000, ']');
  EXPECT_FALSE(
      Load(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"count": )" +
           deep + "}}]}]}"));
  EXPECT_TRUE(report.Contains({"nested deeper"})) << report.Text();
  EXPECT_EQ(world.scene().objectCount(), 0u);
}

// Validators belong to a world and run as part of a load, after references are wired. An error
// they raise through the context counts like any other loading error.
TEST_F(SceneLoading, ValidatorsCheckWiredFieldsAndFailTheLoad) {
  std::vector<std::string> seenTargets;
  LoadValidators::Of(world).Add<Probe>([&](Probe& p, ValidationContext& ctx) {
    // A probe without a binding has nothing to check, so it is passed over and adds no entry to
    // seenTargets.
    if (p.main.method.empty()) return;
    seenTargets.push_back(p.main.target ? p.main.target->name() : "none");
    if (p.main.method != "Play")
      ctx.Error("main.method", "unknown binding \"" + p.main.method + "\"");
  });
  ASSERT_TRUE(
      Load(R"({"objects": [{"id": "t", "name": "Target", "components": [{"type": "Marker"}]},
      {"name": "Button", "components": [{"type": "Probe", "fields": {
        "main": {"target": {"ref": "t", "component": "Marker"}, "method": "Play"}}}]}]})"))
      << report.Text();
  // Exactly one entry also shows that the check ran once for the component.
  EXPECT_EQ(seenTargets, std::vector<std::string>{"Target"}) << "checks see wired references";

  // A fresh world starts without the validator added above. It also has its own registry, so the
  // test components must be registered before Probe can be loaded into it.
  World other;
  RegisterTestComponents(other.registry());
  LoadValidators::Of(other).Add<Probe>([](Probe& p, ValidationContext& ctx) {
    if (p.main.method != "Play")
      ctx.Error("main.method", "unknown binding \"" + p.main.method + "\"");
  });
  LoadReport otherReport;
  EXPECT_FALSE(
      SceneLoader::LoadText(other, other.scene(),
                            R"({"objects": [{"name": "Canvas", "children": [{"name": "Start",
                                       "components": [{"type": "Probe", "fields": {"main": {"method": "Stop"}}}]}]}]})",
                            "ui.json", otherReport));
  // The validator gave only "main.method". The report adds the file name passed to LoadText, the
  // object's path and the component type in front of it.
  EXPECT_TRUE(otherReport.Contains(
      {"ui.json", "Canvas/Start", "Probe.main.method", "unknown binding \"Stop\""}))
      << otherReport.Text();
  EXPECT_EQ(other.scene().objectCount(), 0u);
}

// The name "arena" becomes content/scenes/arena.json: a scene is named without its folder or
// extension, and Install gives the world the content root to look under, so it must come before
// the first load by name.
TEST_F(SceneLoading, TheWorldLoadsScenesByNameFromTheContentRoot) {
  Write("content/scenes/arena.json",
        R"({"objects": [{"name": "Ring", "components": [{"type": "Probe"}]}]})");
  SceneLoader::Install(world, (dir / "content").string());
  std::string error;
  ASSERT_TRUE(world.LoadSceneNow("arena", &error)) << error;
  EXPECT_EQ(world.scene().name(), "arena");
  ASSERT_NE(Get<Probe>("Ring"), nullptr);
  EXPECT_TRUE(Get<Probe>("Ring")->isActiveAndEnabled());

  EXPECT_FALSE(world.LoadSceneNow("missing", &error));
  EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
  EXPECT_NE(error.find("no such file"), std::string::npos) << error;
  // A name with path parts is refused as a name, with a different error from that of a missing
  // file, so a scene name cannot be used to step out of the scenes folder.
  EXPECT_FALSE(world.LoadSceneNow("../content/scenes/arena", &error));
  EXPECT_NE(error.find("not a scene name"), std::string::npos) << error;
}

}  // namespace
}  // namespace content_test

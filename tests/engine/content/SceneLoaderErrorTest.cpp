/*
 * Feeds broken scene files to the loader and checks that each is refused with a message that leads
 * to the fault. Two tables hold the cases: kCases breaks the components of one nested button,
 * which Panel wraps in an otherwise valid scene, while kStructureCases supplies the whole text of
 * the file. Each table drives one parameterised test, which loads the row, looks for its fragments
 * in the report and checks that the scene is still empty. A new case is one more row with a title
 * of its own.
 */
#include <string>
#include <vector>

#include "tests/engine/content/ContentFixture.h"

namespace content_test {
namespace {

// The title becomes part of the test's name through CaseName, so it must be unique within the
// table. Only fragments of the message are compared, which leaves the wording around them free to
// change.
struct ErrorCase {
  const char* title;
  // Holds just the components array of the Start object; Panel builds the surrounding objects
  // array from it.
  const char* objects;  // the "objects" array of menu.json
  std::vector<std::string> fragments;
};

// A start button inside a panel: every case breaks one thing about it.
std::string Panel(const std::string& startComponents, const std::string& extra = "") {
  // Start sits two levels down, so its errors have to carry the full path Canvas/MenuPanel/Start.
  // Plain and its Marker are valid and serve as wrong targets: "markerComp" names a component of
  // another kind, and "plain" names an object without a Probe.
  return R"([{"id": "canvas", "name": "Canvas", "rect": true, "children": [
             {"id": "panel", "name": "MenuPanel", "rect": true, "children": [
               {"id": "start", "name": "Start", "rect": true, "components": )" +
         startComponents + R"(}]}]},
           {"id": "plain", "name": "Plain",
            "components": [{"type": "Marker", "id": "markerComp"}]})" +
         extra + "]";
}

// Values must fit their field exactly and are not converted: 1.5 is refused for an int32_t instead
// of being cut to 1, 30000000000 is above its maximum of 2147483647, and 1e300 is a valid double
// but far beyond the largest float, about 3.4e38. List positions in paths count from zero, so
// bindings[1] and crowd[1] are second entries, each placed after a good one to show that the index
// is right. A misspelt key is an error too, so a typing slip cannot quietly leave a field at its
// default.
const ErrorCase kCases[] = {
    {"missing reference",
     R"([{"type": "Probe", "fields": {"partner": {"ref": "nowhere"}}}])",
     {"menu.json", "Canvas/MenuPanel/Start", "Probe.partner", "unknown id \"nowhere\""}},
    {"unknown component",
     R"([{"type": "Rocket"}])",
     {"menu.json", "Canvas/MenuPanel/Start", "unknown component type \"Rocket\""}},
    {"abstract component", R"([{"type": "Shape"}])", {"Canvas/MenuPanel/Start", "abstract"}},
    {"string for an integer",
     R"([{"type": "Probe", "fields": {"count": "three"}}])",
     {"menu.json", "Canvas/MenuPanel/Start", "Probe.count", "expected an integer", "a string"}},
    {"fraction for an integer",
     R"([{"type": "Probe", "fields": {"count": 1.5}}])",
     {"Probe.count", "expected an integer"}},
    {"integer out of range",
     R"([{"type": "Probe", "fields": {"count": 30000000000}}])",
     {"Probe.count", "out of range"}},
    {"number too large for a float",
     R"([{"type": "Probe", "fields": {"speed": 1e300}}])",
     {"Probe.speed", "fits a float"}},
    {"number for a string",
     R"([{"type": "Probe", "fields": {"label": 5}}])",
     {"Probe.label", "expected a string"}},
    {"wrong type inside a list of records",
     R"([{"type": "Probe", "fields": {"bindings": [{"method": "Go"}, {"method": 7}]}}])",
     {"Canvas/MenuPanel/Start", "Probe.bindings[1].method", "expected a string", "an integer"}},
    {"object for a list",
     R"([{"type": "Probe", "fields": {"numbers": {"a": 1}}}])",
     {"Probe.numbers", "expected an array"}},
    {"misspelt field",
     R"([{"type": "Probe", "fields": {"cuont": 1}}])",
     {"Probe.cuont", "unknown field"}},
    {"misspelt field in a record",
     R"([{"type": "Probe", "fields": {"main": {"metod": "Go"}}}])",
     {"Probe.main.metod", "unknown field"}},
    {"bad colour", R"([{"type": "Probe", "fields": {"tint": "#12"}}])", {"Probe.tint", "colour"}},
    {"bad curve key",
     R"([{"type": "Probe", "fields": {"width": [[0, 1], [1]]}}])",
     {"Probe.width", "curve keys"}},
    {"bad gradient key",
     R"([{"type": "Probe", "fields": {"fade": {"colors": [[0, "red"]]}}}])",
     {"Probe.fade", "gradient colour keys"}},
    {"unknown sprite",
     R"([{"type": "Probe", "fields": {"sprite": "ghost"}}])",
     {"Probe.sprite", "unknown sprite \"ghost\""}},
    {"unknown font",
     R"([{"type": "Probe", "fields": {"font": "comic"}}])",
     {"Probe.font", "unknown font"}},
    {"component of another kind",
     R"([{"type": "Probe", "fields": {"peer": {"ref": "markerComp"}}}])",
     {"Probe.peer", "expected a Probe", "names a Marker"}},
    {"object without the component",
     R"([{"type": "Probe", "fields": {"peer": {"ref": "plain"}}}])",
     {"Probe.peer", "\"Plain\" has no Probe"}},
    {"component where an object belongs",
     R"([{"type": "Probe", "fields": {"partner": {"ref": "markerComp"}}}])",
     {"Probe.partner", "expected an object"}},
    {"missing component type in a reference",
     R"([{"type": "Probe", "fields": {"shape": {"ref": "plain", "component": "Square"}}}])",
     {"Probe.shape", "\"Plain\" has no Square"}},
    {"malformed reference",
     R"([{"type": "Probe", "fields": {"partner": {"id": "plain"}}}])",
     {"Probe.partner", "a reference is"}},
    {"reference as a bare string",
     R"([{"type": "Probe", "fields": {"partner": "plain"}}])",
     {"Probe.partner", "a reference is", "a string"}},
    {"path to nothing",
     R"([{"type": "Probe", "fields": {"partner": {"path": "Canvas/Nope"}}}])",
     {"Probe.partner", "no object at path \"Canvas/Nope\""}},
    {"bad reference inside a list",
     R"([{"type": "Probe", "fields": {"crowd": [{"ref": "plain"}, {"ref": "gone"}]}}])",
     {"Probe.crowd[1]", "unknown id \"gone\""}},
    {"fields that are no object",
     R"([{"type": "Probe", "fields": [1]}])",
     {"Probe.fields", "expected an object"}},
    {"unknown component key",
     R"([{"type": "Probe", "enable": false}])",
     {"Probe.enable", "unknown key"}},
};

// ContentTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class SceneLoaderErrors : public ContentTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(SceneLoaderErrors, NameFileObjectAndFieldAndLeaveNothingBehind) {
  const ErrorCase& c = GetParam();
  // Everything around the row's components is valid, so a refusal can only come from them.
  EXPECT_FALSE(Load(R"({"objects": )" + Panel(c.objects) + "}"));
  EXPECT_TRUE(report.Contains(c.fragments))
      << "missing " << ::testing::PrintToString(c.fragments) << " in:\n"
      << report.Text();
  EXPECT_EQ(world.scene().objectCount(), 0u) << "a failed load must not leave objects";
  // Of the test components only Probe writes to the journal, so this shows that no Probe woke; it
  // says nothing about a Marker.
  EXPECT_TRUE(journal->lines.empty()) << "no lifecycle call may run for a failed load";
  // The log has to name the object's path or the file; either is enough here, while the report is
  // held to the stricter fragments above.
  EXPECT_TRUE(log.Contains("Canvas/MenuPanel/Start") || log.Contains("menu.json"));
}

// The last argument names each test after its title instead of its index, so adding a row does not
// rename the others.
INSTANTIATE_TEST_SUITE_P(Table, SceneLoaderErrors, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return CaseName(info.param.title); });

// Unlike ErrorCase, a row here is passed to Load with nothing wrapped around it, so it can break
// the top level or not be JSON at all.
struct StructureCase {
  const char* title;
  const char* file;  // the whole of menu.json
  std::vector<std::string> fragments;
};

// Objects and components share one set of ids, so an object "a" holding a component "a" is a
// duplicate. Instances may not lead back to themselves by any route: directly, through a child, or
// through a second template. If A holds a copy of B and B holds a copy of A, expanding either
// would never end. A rect is placed by anchors and refuses position, while a plain object refuses
// anchors. The "bad settings" row has three faults but asks only for the fixedStep message; the
// repeated layer and the unknown setting have rows of their own.
const StructureCase kStructureCases[] = {
    {"not JSON", R"({"objects": [)", {"menu.json", "not valid JSON"}},
    {"not an object", R"([1, 2])", {"menu.json", "a scene file is a JSON object"}},
    {"unknown top-level key", R"({"object": []})", {"menu.json", "object", "unknown key"}},
    {"duplicate id",
     R"({"objects": [{"id": "a", "name": "First"}, {"id": "a", "name": "Second"}]})",
     {"Second", "duplicate id \"a\""}},
    {"duplicate id between object and component",
     R"({"objects": [{"id": "a", "components": [{"type": "Marker", "id": "a"}]}]})",
     {"duplicate id \"a\""}},
    {"unknown object key",
     R"({"objects": [{"name": "A", "colour": 1}]})",
     {"A", "colour", "unknown key"}},
    {"wrong type of active",
     R"({"objects": [{"name": "A", "active": "yes"}]})",
     {"A", "active", "expected true or false"}},
    {"children that are no list",
     R"({"objects": [{"name": "A", "children": {}}]})",
     {"A", "children", "expected an array"}},
    {"unknown layer",
     R"({"objects": [{"name": "A", "layer": "Water"}]})",
     {"A", "layer", "unknown layer \"Water\""}},
    {"position of a rect",
     R"({"objects": [{"name": "A", "rect": true, "transform": {"position": [1, 2]}}]})",
     {"A", "transform.position", "anchors"}},
    {"anchors of a plain object",
     R"({"objects": [{"name": "A", "transform": {"anchorMin": [0, 0]}}]})",
     {"A", "transform.anchorMin", "unknown key"}},
    {"bad rotation",
     R"({"objects": [{"name": "A", "transform": {"rotation": [1, 2]}}]})",
     {"A", "transform.rotation"}},
    {"unknown template",
     R"({"objects": [{"name": "A", "instanceOf": "ghost"}]})",
     {"A", "instanceOf", "unknown template \"ghost\""}},
    {"template that is a component",
     R"({"objects": [{"name": "A", "components": [{"type": "Marker", "id": "m"}]}, {"name": "B", "instanceOf": "m"}]})",
     {"B", "instanceOf", "is a component"}},
    {"instance inside its own template",
     R"({"objects": [{"id": "t", "name": "T", "children": [{"name": "Loop", "instanceOf": "t"}]}]})",
     {"T/Loop", "would contain itself"}},
    {"templates containing each other",
     R"({"objects": [{"id": "a", "name": "A", "children": [{"name": "HasB", "instanceOf": "b"}]},
                     {"id": "b", "name": "B", "children": [{"name": "HasA", "instanceOf": "a"}]}]})",
     {"would contain itself"}},
    {"instance of itself",
     R"({"objects": [{"id": "a", "name": "A", "instanceOf": "a"}]})",
     {"A", "instanceOf", "would contain itself"}},
    {"instances of each other",
     R"({"objects": [{"id": "a", "name": "A", "instanceOf": "b"}, {"id": "b", "name": "B", "instanceOf": "a"}]})",
     {"instanceOf", "would contain itself"}},
    {"components on an instance",
     R"({"objects": [{"id": "t", "name": "T"}, {"name": "I", "instanceOf": "t", "components": []}]})",
     {"I", "components", "overrides, not components"}},
    {"override of a missing component",
     R"({"objects": [{"id": "t", "name": "T"}, {"name": "I", "instanceOf": "t", "overrides": {"Marker": {"value": 1}}}]})",
     {"I", "overrides.Marker", "no component \"Marker\""}},
    {"override with a wrong field type",
     R"({"objects": [{"id": "t", "name": "T", "components": [{"type": "Marker"}]},
                     {"name": "I", "instanceOf": "t", "overrides": {"Marker": {"value": "x"}}}]})",
     {"menu.json", "I", "Marker.value", "expected an integer"}},
    {"bad settings",
     R"({"settings": {"fixedStep": 0, "layers": ["Default", "Default"], "speed": 2}, "objects": []})",
     {"settings.fixedStep", "above 0"}},
    {"layer listed twice",
     R"({"settings": {"layers": ["Default", "Default"]}})",
     {"settings.layers", "twice"}},
    {"unknown setting", R"({"settings": {"speed": 2}})", {"settings.speed", "unknown setting"}},
    {"ignored pair of unknown layers",
     R"({"settings": {"ignoreCollisions": [["Default", "Lava"]]}})",
     {"settings.ignoreCollisions", "known layer names"}},
};

class SceneStructureErrors : public ContentTest,
                             public ::testing::WithParamInterface<StructureCase> {};

TEST_P(SceneStructureErrors, AreReportedWithTheirPlace) {
  const StructureCase& c = GetParam();
  EXPECT_FALSE(Load(c.file));
  EXPECT_TRUE(report.Contains(c.fragments))
      << "missing " << ::testing::PrintToString(c.fragments) << " in:\n"
      << report.Text();
  // Some rows have a good object ahead of the bad one, such as First before the duplicate Second;
  // it must not remain either.
  EXPECT_EQ(world.scene().objectCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, SceneStructureErrors, ::testing::ValuesIn(kStructureCases),
                         [](const auto& info) { return CaseName(info.param.title); });

}  // namespace
}  // namespace content_test

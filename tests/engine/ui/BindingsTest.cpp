// Listeners set in the scene: operations called by name with an argument,
// and the check the scene loader runs on them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

using namespace engine;

namespace {

// Exercises calls stored in UI events by target and method name. Panel records what reaches it as
// strings, and the fixture binds its methods in the world's registry under the names that the
// stored calls use. A press or a text change then goes through the event, which looks up the
// operation and passes it an argument, and the tests compare Panel's record with the expected
// order. The same stored calls are also given to ValidateUiBindings for a whole scene and to
// CheckUiBindings for one component, which must report faults without running anything.
class Panel final : public Component {
  RB_COMPONENT(Panel)
 public:
  std::vector<std::string> calls;
  void Close() { calls.push_back("Close"); }
  void Open(bool active) { calls.push_back(active ? "Open:true" : "Open:false"); }
  // Whole tenths keep the record free of float formatting: 0.5 becomes "Wait:5".
  void Wait(float seconds) { calls.push_back("Wait:" + std::to_string(int(seconds * 10))); }
  void Rename(const std::string& name) { calls.push_back("Rename:" + name); }
  void Page(int32_t index) { calls.push_back("Page:" + std::to_string(index)); }
  // Two overloads share this name so that one operation can be bound both without an argument and
  // with a string.
  void Shut() { calls.push_back("Shut"); }
  void Shut(const std::string& how) { calls.push_back("Shut:" + how); }
};

// Sets only the kind of the argument; the caller fills the matching value field afterwards, such
// as intArgument for Int.
PersistentCall Call(Component* target, const char* method,
                    BindingArg::Kind kind = BindingArg::Kind::None) {
  PersistentCall c;
  c.target = target;
  c.method = method;
  c.argumentKind = kind;
  return c;
}

class BindingsTest : public UiFixture {
 protected:
  void SetUp() override {
    // The casts on Shut are needed because the address of an overloaded method is ambiguous
    // without a target type. Binding the name twice adds a second form and does not replace the
    // first.
    world.registry()
        .Register<Panel>()
        .Bind("Close", &Panel::Close)
        .Bind("Open", &Panel::Open)
        .Bind("Wait", &Panel::Wait)
        .Bind("Rename", &Panel::Rename)
        .Bind("Page", &Panel::Page)
        .Bind("Shut", static_cast<void (Panel::*)()>(&Panel::Shut))
        .Bind("Shut", static_cast<void (Panel::*)(const std::string&)>(&Panel::Shut));
    canvas = MakeCanvas();
    panel = canvas->gameObject()->AddComponent<Panel>();
    SceneObject* o = MakeRect("CloseButton", canvas->gameObject(), {});
    button = o->AddComponent<Button>();
  }
  Canvas* canvas = nullptr;
  Panel* panel = nullptr;
  Button* button = nullptr;
};

TEST_F(BindingsTest, SceneCallsRunFirstWithTheirArgumentsThenCodeListeners) {
  PersistentCall page = Call(panel, "Page", BindingArg::Kind::Int);
  page.intArgument = 2;
  PersistentCall open = Call(panel, "Open", BindingArg::Kind::Bool);
  open.boolArgument = true;
  PersistentCall wait = Call(panel, "Wait", BindingArg::Kind::Float);
  wait.floatArgument = 0.5f;
  button->onClick.persistentCalls = {Call(panel, "Close"), page, open, wait};
  // Runs last, although it is added to the same event: the stored calls go first, in their list
  // order.
  button->onClick.AddListener([&] { panel->calls.push_back("code"); });

  button->Press();
  EXPECT_EQ(panel->calls,
            (std::vector<std::string>{"Close", "Page:2", "Open:true", "Wait:5", "code"}));

  panel->calls.clear();
  button->onClick.RemoveAllListeners();
  // Invoke raises the event directly, without going through the button's press.
  button->onClick.Invoke();
  EXPECT_EQ(panel->calls.size(), 4u) << "removing listeners keeps the scene's calls";
  // The count covers listeners added by code only, so it is zero while four stored calls remain.
  EXPECT_EQ(button->onClick.listenerCount(), 0u);
}

TEST_F(BindingsTest, ValueChangedPassesTheNewTextToStringOperations) {
  auto* field = button->gameObject()->AddComponent<InputField>();
  PersistentCall fixed = Call(panel, "Rename", BindingArg::Kind::String);
  fixed.stringArgument = "fixed";
  // The first call has no argument of its own and so receives the event's new text; the second
  // keeps its fixed string whatever was typed.
  field->onValueChanged.persistentCalls = {Call(panel, "Rename"), fixed};
  std::string error;
  EXPECT_TRUE(ValidateUiBindings(world.scene(), world.registry(), &error)) << error;
  field->SetText("Quarnel");
  EXPECT_EQ(panel->calls, (std::vector<std::string>{"Rename:Quarnel", "Rename:fixed"}));
}

TEST_F(BindingsTest, AnOperationBoundOncePerArgumentKindIsChosenByTheListenersArgument) {
  PersistentCall withText = Call(panel, "Shut", BindingArg::Kind::String);
  withText.stringArgument = "share";
  // Both calls name Shut. The argument kind alone decides which of the two bound forms runs.
  button->onClick.persistentCalls = {Call(panel, "Shut"), withText};
  std::string error;
  EXPECT_TRUE(ValidateUiBindings(world.scene(), world.registry(), &error)) << error;
  button->Press();
  EXPECT_EQ(panel->calls, (std::vector<std::string>{"Shut", "Shut:share"}));
  // A kind bound to neither is still an error.
  button->onClick.persistentCalls = {Call(panel, "Shut", BindingArg::Kind::Int)};
  EXPECT_FALSE(ValidateUiBindings(world.scene(), world.registry(), &error));
}

TEST_F(BindingsTest, ListenerAddedDuringAClickRunsFromTheNextOne) {
  int later = 0;
  // Each press adds one more inner listener. The first press adds one that does not run yet, and
  // the second runs it once while adding another, so later is 1 and not 2.
  button->onClick.AddListener([&] { button->onClick.AddListener([&] { ++later; }); });
  button->Press();
  EXPECT_EQ(later, 0);
  button->Press();
  EXPECT_EQ(later, 1);
}

struct BadCase {
  const char* name;
  const char* method;
  BindingArg::Kind kind;
  bool noTarget;
  // Text the error must contain: the method's name, the type the operation takes, or the missing
  // part.
  const char* mention;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the fixture's.
class BadBindingTest : public BindingsTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadBindingTest, IsALoadErrorNamingTheObjectAndOperation) {
  const BadCase& c = GetParam();
  // The sound call at index 0 makes the faulty one index 1, so the message has to give the real
  // position.
  button->onClick.persistentCalls = {Call(panel, "Close"),
                                     Call(c.noTarget ? nullptr : panel, c.method, c.kind)};
  std::string error;
  EXPECT_FALSE(ValidateUiBindings(world.scene(), world.registry(), &error));
  // rfind with position 0 matches only at the start, so the message must begin with the object's
  // path, component and event.
  EXPECT_EQ(error.rfind("Canvas/CloseButton: Button.onClick[1].", 0), 0u) << error;
  EXPECT_NE(error.find(c.mention), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Errors, BadBindingTest,
    ::testing::Values(BadCase{"UnknownMethod", "Explode", BindingArg::Kind::None, false, "Explode"},
                      BadCase{"WrongArgument", "Page", BindingArg::Kind::String, false, "int"},
                      BadCase{"MissingArgument", "Open", BindingArg::Kind::None, false, "bool"},
                      BadCase{"NoTarget", "Close", BindingArg::Kind::None, true, "target"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BindingsTest, CopiesOfATemplateCallTheirOwnComponents) {
  SceneObject* templ = MakeRect("SkinButton", canvas->gameObject(), {});
  auto* own = templ->AddComponent<Panel>();
  auto* templButton = templ->AddComponent<Button>();
  PersistentCall page = Call(own, "Page", BindingArg::Kind::Int);
  page.intArgument = 4;
  // One target lies inside the template and the other outside it. Instantiate must redirect the
  // first to the copy's own Panel and leave the second pointing at the shared one.
  templButton->onClick.persistentCalls = {page, Call(panel, "Close")};

  int codeCalls = 0;
  templButton->onClick.AddListener([&] { ++codeCalls; });

  SceneObject* copy = world.scene().Instantiate(templ, canvas->gameObject());
  copy->GetComponent<Button>()->Press();
  EXPECT_EQ(copy->GetComponent<Panel>()->calls, std::vector<std::string>{"Page:4"});
  EXPECT_EQ(codeCalls, 0) << "listeners added by code stay with the original";
  EXPECT_TRUE(own->calls.empty());
  EXPECT_EQ(panel->calls, std::vector<std::string>{"Close"}) << "outside references stay";
}

TEST_F(BindingsTest, ValidSceneBindingsPass) {
  button->onClick.persistentCalls = {Call(panel, "Close")};
  std::string error;
  EXPECT_TRUE(ValidateUiBindings(world.scene(), world.registry(), &error)) << error;
}

TEST_F(BindingsTest, EveryFaultyListenerIsReportedByField) {
  // Page takes an int, so a float argument is a fault of the kind and not of the name.
  PersistentCall wrongKind = Call(panel, "Page", BindingArg::Kind::Float);
  // A click has no text to pass to an operation taking one.
  button->onClick.persistentCalls = {Call(panel, "Rename"), Call(panel, "Close"), wrongKind,
                                     Call(nullptr, "Close")};
  // Three faults around a sound call at index 1 show that checking goes on after the first fault
  // and keeps the list's own indices.
  std::vector<std::string> fields;
  EXPECT_FALSE(CheckUiBindings(
      *button, world.registry(),
      [&](const std::string& field, const std::string&) { fields.push_back(field); }));
  EXPECT_EQ(fields, (std::vector<std::string>{"onClick[0].argumentKind", "onClick[2].argumentKind",
                                              "onClick[3].target"}));
  EXPECT_TRUE(CheckUiBindings(*panel, world.registry(), [](const std::string&, const std::string&) {
    ADD_FAILURE() << "a component without listeners has nothing to report";
  }));
}

TEST_F(BindingsTest, UnknownOperationMetAtRunTimeIsLoggedAndSkipped) {
  button->onClick.persistentCalls = {Call(panel, "Explode"), Call(panel, "Close")};
  // The capture has to exist before the press, as the message is logged while the event runs.
  LogCapture captured;
  button->Press();
  // The unknown operation comes first in the list, so Close proves that the rest of the list still
  // runs.
  EXPECT_EQ(panel->calls, std::vector<std::string>{"Close"});
  EXPECT_TRUE(captured.Contains("Explode"));
}

}  // namespace

// Looking components up by kind: final kinds match only themselves, other
// kinds match everything derived from them, in the order they were added.
#include <gtest/gtest.h>

#include "engine/scene/World.h"

using namespace engine;

namespace {

// No test adds a Shape itself; it is here so that a lookup by Shape has to match Square and Round
// through derivation.
class Shape : public Component {
  RB_ABSTRACT_COMPONENT(Shape)
};
class Round final : public Shape {
  RB_COMPONENT(Round)
};
class Square final : public Shape {
  RB_COMPONENT(Square)
};
class Label final : public Component {
  RB_COMPONENT(Label)
};

// The initialisers run in declaration order, so world must stay above object, and object above the
// components. The order Label, Square, Round, Square is what the expected values below rest on.
struct ComponentLookup : ::testing::Test {
  World world;
  SceneObject* object = world.scene().CreateObject("Object");
  Label* label = object->AddComponent<Label>();
  Square* firstSquare = object->AddComponent<Square>();
  Round* round = object->AddComponent<Round>();
  Square* secondSquare = object->AddComponent<Square>();
};

TEST_F(ComponentLookup, FirstOfEachKindIsFound) {
  EXPECT_EQ(object->GetComponent<Label>(), label);
  EXPECT_EQ(object->GetComponent<Square>(), firstSquare);
  EXPECT_EQ(object->GetComponent<Round>(), round);
  // Label was added first but does not derive from Shape, so the first match is firstSquare, the
  // second component added.
  EXPECT_EQ(object->GetComponent<Shape>(), firstSquare);
  EXPECT_EQ(object->GetComponent<const Round>(), round);
}

TEST_F(ComponentLookup, EveryComponentOfAKindIsListedInOrder) {
  std::vector<Shape*> shapes;
  object->GetComponents(shapes);
  // The Round sits between the two Squares, so a result grouped by kind would fail here.
  EXPECT_EQ(shapes, (std::vector<Shape*>{firstSquare, round, secondSquare}));
  std::vector<Square*> squares;
  object->GetComponents(squares);
  EXPECT_EQ(squares, (std::vector<Square*>{firstSquare, secondSquare}));
}

TEST_F(ComponentLookup, KindsTheObjectLacksAreNull) {
  SceneObject* bare = world.scene().CreateObject("Bare");
  // With a Label present, the null results come from a mismatch of kind and not from an object
  // without added components.
  bare->AddComponent<Label>();
  EXPECT_EQ(bare->GetComponent<Round>(), nullptr);
  EXPECT_EQ(bare->GetComponent<Shape>(), nullptr);
  std::vector<Square*> none;
  bare->GetComponents(none);
  EXPECT_TRUE(none.empty());
}

}  // namespace

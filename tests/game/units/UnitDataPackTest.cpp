/*
 * Checks how WriteInformation fills an information box: it switches the box on, writes the pack's
 * name into the text, and sets and shows or hides the level picture, placed by the width of the
 * name. The fixture builds the box in its own world and hands it to the pack; the tests call the
 * pack and read the scene objects back.
 */
#include <gtest/gtest.h>

#include "engine/content/Assets.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/units/UnitDataPack.h"

namespace {

// An information box: name text and level picture under one rectangle.
struct InformationBox : ::testing::Test {
  // Must stay the first member, because the initialisers below create their objects in it.
  engine::World world;
  engine::SceneObject* box = world.scene().CreateObject("InformationCase", nullptr, true);
  engine::SceneObject* levelPic = world.scene().CreateObject("Level_Pic", box, true);
  engine::SceneObject* nameText = world.scene().CreateObject("Name_Text", box, true);
  engine::Text* label = nameText->AddComponent<engine::Text>();
  engine::Image* picture = levelPic->AddComponent<engine::Image>();
  engine::Sprite badge;
  UnitDataPack pack;

  InformationBox() {
    label->fontSize = 20;
    // Starts hidden, so an active box later proves that the call switched it on.
    box->SetActive(false);
    pack.InformationCase = box;
  }
};

TEST_F(InformationBox, ShowsTheNameWithTheLevelPictureLeftOfIt) {
  pack.Name = "abcd";  // 4 glyphs of half an em: 40 pixels without a font service
  pack.WriteInformation(&badge, true);
  EXPECT_TRUE(box->activeSelf());
  EXPECT_TRUE(levelPic->activeSelf());
  EXPECT_EQ(picture->sprite, &badge);
  EXPECT_EQ(label->text, "abcd");
  const auto* rect = static_cast<engine::RectTransform*>(levelPic->transform());
  // Half of the 40 pixel name plus 42 puts the picture at x = -62.
  EXPECT_FLOAT_EQ(rect->anchoredPosition.x, -(40 * 0.5f + 42));
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 128);
}

TEST_F(InformationBox, HidesTheLevelPictureOnRequest) {
  pack.Name = "ab";
  pack.WriteInformation(nullptr, false);
  EXPECT_TRUE(box->activeSelf());
  EXPECT_FALSE(levelPic->activeSelf());
  EXPECT_EQ(picture->sprite, nullptr);
}

TEST_F(InformationBox, WithoutABoxNothingHappens) {
  pack.InformationCase = nullptr;
  pack.Name = "ab";
  pack.WriteInformation(&badge, true);
  EXPECT_FALSE(box->activeSelf());
  EXPECT_EQ(label->text, "");
}

}  // namespace

#pragma once
// The fighter looks: a round face in several expressions, a ball and a
// knife per look, plus the colours and line settings the skin catalogue
// copies. Look i's sprites are "Unit_<i>_Face_<k>", "Unit_<i>_Ball" and
// "Unit_<i>_Knife" (see content/art/README.md).
#include <cstdint>
#include <string>
#include <vector>

#include "Color.h"
#include "Image.h"

namespace artgen {

constexpr int kLookCount = 80;
constexpr int kFaceSize = 128;     // pixels, body centred
constexpr float kFaceRadius = 44;  // body radius in pixels
constexpr int kSoundFamilies = 6;  // sound families "_0" .. "_5"

// Face picture order: the four states the game indexes, then idle extras.
enum class Expression { Default, Stun, Scare, Happy, Wink, Tongue, Sleepy, Angry, Surprised };

enum class Headwear {
  None,
  Cat,
  Bear,
  Bunny,
  Horns,
  Antenna,
  Sprout,
  Tuft,
  Crown,
  Helmet,
  Visor,
  Bolt
};
enum class Eyes { Dot, Big, Oval, Sparkle, Compound };
enum class Marking { Plain, Belly, Spots, Band, Mask, TwoTone };
enum class Extra { None, Glasses, Headband, Freckles, Mustache, Bow, Mandibles };
enum class BallDesign { Plain, Band, Star, Spikes, Swirl, Dots, Ring };
enum class Blade { Dagger, Kunai, Cleaver, Slim };

struct Look {
  int index = 0;
  std::string kind;  // "fighter", "grunt", "boss", "super", "bug", "robot", "hero"
  Color body, accent, outline;
  Headwear headwear = Headwear::None;
  Eyes eyes = Eyes::Dot;
  Marking marking = Marking::Plain;
  Extra extra = Extra::None;
  bool blush = false;
  std::vector<Expression> expressions;  // one face picture each
  BallDesign ball = BallDesign::Plain;
  Blade blade = Blade::Dagger;
  int soundFamily = 0;
  std::string lineMaterial;
  float lineWidthStart = 0.12f, lineWidthEnd = 0.06f;
};

Look MakeLook(uint64_t seed, int index);
std::vector<Look> MakeLooks(uint64_t seed);

Image DrawFace(const Look& look, Expression expression);
Image DrawBall(const Look& look);
Image DrawDefaultBall();
Image DrawKnife(const Look& look);

std::string FaceSpriteName(int look, int face);
std::string BallSpriteName(int look);
std::string KnifeSpriteName(int look);
std::string SoundClass(int family);  // the `Class` text: "_<family>"

}  // namespace artgen

// The fighter catalogue of the game scene: every look is complete and no
// two looks draw the same face in the same colours, so a round never shows
// two fighters a player cannot tell apart.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/content/Assets.h"
#include "game/GameComponents.h"
#include "game/flow/GameManager_0.h"
#include "game/progression/PlayerData_0.h"
#include "game/units/UnitDataPack.h"
#include "sdl/SdlImage.h"
#include "tests/support/TestWorld.h"

namespace {

// A decoded picture file, RGBA rows from the top.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

// Decodes each file once.
class Pictures {
 public:
  const Picture* Get(const std::string& path) {
    auto it = cache_.find(path);
    if (it == cache_.end()) it = cache_.emplace(path, Decode(path)).first;
    return it->second.get();
  }

 private:
  static std::unique_ptr<Picture> Decode(const std::string& path) {
    engine::SdlImage image = engine::SdlImage::Load(path);
    if (!image.valid()) return nullptr;
    auto p = std::make_unique<Picture>();
    p->width = image.width();
    p->height = image.height();
    p->rgba.reserve(size_t(p->width) * size_t(p->height) * 4);
    for (int y = 0; y < p->height; ++y) {
      for (int x = 0; x < p->width; ++x) {
        engine::DrawColor c = image.Pixel(x, y);
        p->rgba.insert(p->rgba.end(), {c.r, c.g, c.b, c.a});
      }
    }
    return p;
  }
  std::map<std::string, std::unique_ptr<Picture>> cache_;
};

// The pixels a sprite draws, or empty when its picture cannot be read.
std::vector<uint8_t> SpritePixels(const engine::Sprite& sprite, Pictures& pictures) {
  const Picture* p = sprite.texture ? pictures.Get(sprite.texture->path) : nullptr;
  if (!p || sprite.width <= 0 || sprite.height <= 0 || sprite.x + sprite.width > p->width ||
      sprite.y + sprite.height > p->height)
    return {};
  std::vector<uint8_t> out;
  for (int y = sprite.y; y < sprite.y + sprite.height; ++y) {
    auto row = p->rgba.begin() + (ptrdiff_t(y) * p->width + sprite.x) * 4;
    out.insert(out.end(), row, row + sprite.width * 4);
  }
  return out;
}

// Colours as bytes, so that looks compare exactly as they are drawn.
uint32_t Bytes(const engine::Color& c) {
  auto b = [](float v) { return uint32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return b(c.r) << 24 | b(c.g) << 16 | b(c.b) << 8 | b(c.a);
}

// What sets one look apart on screen: its resting face and its colours.
using Appearance = std::tuple<std::vector<uint8_t>, uint32_t, uint32_t, uint32_t>;

Appearance AppearanceOf(const UnitDataPack& look, Pictures& pictures) {
  return {SpritePixels(*look.FacePices.front(), pictures), Bytes(look.MarkColor),
          Bytes(look.LineColor.Evaluate(0)), Bytes(look.LineColor.Evaluate(1))};
}

class Catalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerData_0::ResetInstance();
    ASSERT_TRUE(world.LoadScene("Main"));
    ASSERT_NE(GameManager_0::Instance, nullptr);
  }
  void TearDown() override { PlayerData_0::ResetInstance(); }

  const std::vector<UnitDataPack>& looks() const { return GameManager_0::Instance->UnitDataPacks; }

  TestWorld world{&RegisterGameComponents};
  Pictures pictures;
};

TEST_F(Catalogue, HasAtLeastSeventyFiveLooksEachWithFacesBallKnifeAndSoundFamily) {
  EXPECT_GE(looks().size(), 75u);
  for (size_t i = 0; i < looks().size(); ++i) {
    const UnitDataPack& look = looks()[i];
    SCOPED_TRACE("look " + std::to_string(i));
    // Default, stunned, scared and happy at least.
    ASSERT_GE(look.FacePices.size(), 4u);
    for (const engine::Sprite* face : look.FacePices) {
      ASSERT_NE(face, nullptr);
      EXPECT_FALSE(SpritePixels(*face, pictures).empty()) << face->name << " cannot be drawn";
    }
    ASSERT_NE(look.BallPic, nullptr);
    EXPECT_FALSE(SpritePixels(*look.BallPic, pictures).empty()) << look.BallPic->name;
    ASSERT_NE(look.KnifePic, nullptr);
    EXPECT_FALSE(SpritePixels(*look.KnifePic, pictures).empty()) << look.KnifePic->name;
    EXPECT_FALSE(look.Class.empty()) << "no sound family";
    EXPECT_GT(look.LineWidthStart, 0) << "an invisible chain";
  }
}

TEST_F(Catalogue, NoTwoLooksDrawTheSameFaceInTheSameColours) {
  std::map<Appearance, size_t> seen;
  for (size_t i = 0; i < looks().size(); ++i) {
    if (looks()[i].FacePices.empty() || !looks()[i].FacePices.front()) continue;  // reported above
    auto [at, fresh] = seen.emplace(AppearanceOf(looks()[i], pictures), i);
    EXPECT_TRUE(fresh) << "looks " << at->second << " and " << i << " are drawn alike";
  }
}

TEST_F(Catalogue, TheFourFaceStatesOfALookDiffer) {
  for (size_t i = 0; i < looks().size(); ++i) {
    const std::vector<const engine::Sprite*>& faces = looks()[i].FacePices;
    if (faces.size() < 4) continue;  // reported above
    std::map<std::vector<uint8_t>, size_t> seen;
    for (size_t f = 0; f < 4; ++f) {
      if (!faces[f]) continue;
      auto [at, fresh] = seen.emplace(SpritePixels(*faces[f], pictures), f);
      EXPECT_TRUE(fresh) << "look " << i << ": faces " << at->second << " and " << f
                         << " are the same picture";
    }
  }
}

}  // namespace

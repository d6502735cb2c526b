// The generated pictures, sounds and manifest: files that decode, names the
// game looks up, distinct looks, clean levels, a clean music loop, and the
// same bytes from the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "Atlas.h"
#include "Canvas.h"
#include "Generator.h"
#include "Looks.h"
#include "Png.h"
#include "Wav.h"

namespace artgen {
namespace {

using Json = nlohmann::ordered_json;
constexpr uint64_t kSeed = 20261223;

// A picture in which all four channels vary, alpha included, so a reader that mixes up channels or
// rows cannot pass by luck. The i / 7 term breaks the plain step of 37: byte 6 is 222, byte 7 is
// 259 + 1 = 260, which wraps to 4.
Bitmap Pattern(int width, int height) {
  Bitmap b{width, height, std::vector<uint8_t>(size_t(width) * height * 4)};
  for (size_t i = 0; i < b.rgba.size(); ++i) b.rgba[i] = uint8_t((i * 37 + i / 7) % 256);
  return b;
}

TEST(PngFile, WrittenPicturesReadBackExactly) {
  // One pixel, widths that are not powers of two, and pictures both wider and taller than a few
  // pixels, so row lengths and row ends are exercised.
  for (auto [w, h] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{17, 5}, std::pair{64, 33}}) {
    Bitmap original = Pattern(w, h);
    PngResult read = DecodePng(EncodePng(original));
    ASSERT_TRUE(read.bitmap) << w << "x" << h << ": " << read.error;
    EXPECT_EQ(*read.bitmap, original) << w << "x" << h;
  }
}

TEST(PngFile, DamagedFilesAreRefusedWithAReason) {
  std::vector<uint8_t> good = EncodePng(Pattern(8, 8));
  std::vector<uint8_t> badCrc = good;
  badCrc[40] ^= 0x55;  // inside the image data
  // A PNG starts with an 8-byte signature and a 25-byte header chunk, 33 bytes together, so a cut
  // at 30 ends inside the header chunk.
  std::vector<uint8_t> truncated(good.begin(), good.begin() + 30);
  std::vector<uint8_t> notPng{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0};
  for (const auto& [name, bytes] :
       {std::pair{"bad crc", badCrc}, std::pair{"truncated", truncated},
        std::pair{"not a png", notPng}, std::pair{"empty", std::vector<uint8_t>{}}}) {
    // Refusal has two halves: no bitmap, and an error text that says why. The empty input must
    // take the same path and not be read from.
    PngResult read = DecodePng(bytes);
    EXPECT_FALSE(read.bitmap) << name;
    EXPECT_FALSE(read.error.empty()) << name;
  }
}

TEST(WavFile, SamplesReadBackAndOtherFilesAreRefused) {
  std::vector<float> samples{0.f, 0.5f, -0.5f, 1.f, -1.f, 2.f};
  std::optional<WavData> wav = DecodeWav(EncodeWav(samples));
  ASSERT_TRUE(wav);
  EXPECT_EQ(wav->sampleRate, kSampleRate);
  // Full scale is 32767 on both sides: 0.5 becomes 16383.5 and rounds away from zero to 16384, -1
  // becomes -32767, and the out-of-range 2 is clamped to 32767 instead of wrapping round to a
  // negative sample.
  EXPECT_EQ(wav->samples, (std::vector<int16_t>{0, 16384, -16384, 32767, -32767, 32767}));
  // The first input has the right opening letters but ends before any format or data; the second
  // is a complete file of another kind.
  EXPECT_FALSE(DecodeWav({'R', 'I', 'F', 'F', 0, 0}));
  EXPECT_FALSE(DecodeWav(EncodePng(Pattern(2, 2))));
}

TEST(Canvas, EdgesAreSmoothAndInsidesSolid) {
  Canvas canvas(32, 32);
  canvas.Fill(Circle({16, 16}, 10), Color{1, 0, 0, 1});
  Bitmap b = canvas.Finish().ToBitmap();
  EXPECT_EQ(b.At(16, 16)[3], 255);
  EXPECT_EQ(b.At(16, 16)[0], 255);
  EXPECT_EQ(b.At(1, 1)[3], 0);
  // Row 16 runs through the circle's middle and so crosses the rim twice, once on each side.
  int partial = 0;  // pixels the rim only partly covers
  for (int x = 0; x < 32; ++x) {
    const uint8_t* p = b.At(x, 16);
    // Only the rim matters here: a pixel with alpha 0 shows no colour, and one with alpha 255 is
    // inside the shape.
    if (p[3] == 0 || p[3] == 255) continue;
    ++partial;
    // Colour is stored apart from alpha, not multiplied by it. A half covered red pixel must read
    // 255 with alpha near 128; a red of 128 would show as a dark fringe.
    EXPECT_EQ(p[0], 255) << "a partly covered pixel keeps its colour, x " << x;
  }
  // At least one soft pixel where the row enters the circle and one where it leaves.
  EXPECT_GE(partial, 2);
}

TEST(Atlas, TrimmingKeepsThePivotOnTheSamePoint) {
  struct Case {
    int x, y, w, h;  // the visible block, top-down
  };
  // A single pixel, a block in the corner, a block with empty space on all sides, and a picture
  // with nothing to trim.
  for (Case c : {Case{15, 4, 1, 1}, Case{0, 0, 3, 2}, Case{5, 12, 6, 8}, Case{0, 0, 20, 20}}) {
    Image image(20, 20);
    for (int y = c.y; y < c.y + c.h; ++y)
      for (int x = c.x; x < c.x + c.w; ++x) image.At(x, y) = {1, 1, 1, 1};
    // The pivot on the block's top-left pixel centre.
    Vec2 pivot{(float(c.x) + 0.5f) / 20.f, 1.f - (float(c.y) + 0.5f) / 20.f};
    // Pixels count from the top but the pivot's y counts from the bottom, hence the 1 minus. Block
    // 5,12 of size 6 by 8 has its pivot at (5.5 / 20, 1 - 12.5 / 20) = (0.275, 0.375).
    SpriteArt trimmed = Trimmed({"block", image, pivot, 100});
    ASSERT_EQ(trimmed.image.width(), c.w);
    ASSERT_EQ(trimmed.image.height(), c.h);
    // Scaled back to pixels of the trimmed picture, the pivot must still be half a pixel in from
    // the block's left and top edge. For the 6 by 8 block that is (0.0833, 0.9375) as a fraction.
    EXPECT_NEAR(trimmed.pivot.x * float(c.w), 0.5f, 1e-4f) << c.x << "," << c.y;
    EXPECT_NEAR((1.f - trimmed.pivot.y) * float(c.h), 0.5f, 1e-4f) << c.x << "," << c.y;
  }
  // With no visible pixel there are no bounds to cut to; shrinking to nothing would leave a
  // picture without a size.
  SpriteArt empty = Trimmed({"empty", Image(4, 4), {0.5f, 0.5f}, 100});
  EXPECT_EQ(empty.image.width(), 4) << "a blank picture stays whole";
}

TEST(Looks, AnotherSeedRestylesTheSameLook) {
  Look a = MakeLook(1, 5), b = MakeLook(2, 5);
  EXPECT_NE(DrawFace(a, Expression::Default).ToBitmap(),
            DrawFace(b, Expression::Default).ToBitmap());
  // The look is made anew from the same seed and index, so this also shows that neither making nor
  // drawing it depends on what was drawn before.
  EXPECT_EQ(DrawFace(a, Expression::Default).ToBitmap(),
            DrawFace(MakeLook(1, 5), Expression::Default).ToBitmap());
}

// One generation shared by the checks on its output.
class GeneratedContent : public testing::Test {
 protected:
  // googletest calls this once before the first test of the suite, so all tests share one result
  // and must only read it.
  static void SetUpTestSuite() { content_ = new Generated(Generate(kSeed)); }
  static void TearDownTestSuite() { delete content_; }

  static const Json& manifest() { return content_->manifest; }
  // Null when no file has that path. The pointer leads into the shared content and holds until the
  // suite is torn down.
  static const OutputFile* File(const std::string& path) {
    for (const OutputFile& f : content_->files)
      if (f.path == path) return &f;
    return nullptr;
  }
  // A set folds repeated names into one, which the uniqueness check below relies on when it
  // compares this size with the number of entries.
  static std::set<std::string> Names(const char* kind) {
    std::set<std::string> names;
    for (const Json& entry : manifest()[kind]) names.insert(entry["name"].get<std::string>());
    return names;
  }
  // The first entry of that name, or null. Callers that dereference the result at once need a name
  // known to be listed.
  static const Json* Entry(const char* kind, const std::string& name) {
    for (const Json& entry : manifest()[kind])
      if (entry["name"] == name) return &entry;
    return nullptr;
  }
  static const Bitmap& Texture(const std::string& name) {
    // Many sprites lie on the same page, so each page is decoded once and kept. Adding to a
    // std::map leaves its other elements in place, so references handed out earlier stay valid.
    static std::map<std::string, Bitmap> decoded;
    auto it = decoded.find(name);
    if (it == decoded.end()) {
      // Nothing is checked on the way: the texture must be listed, its file present and decodable.
      // Other tests in the suite report those cases by name.
      const OutputFile* file = File(Entry("textures", name)->at("file").get<std::string>());
      it = decoded.emplace(name, *DecodePng(file->bytes).bitmap).first;
    }
    return it->second;
  }
  // The RGBA bytes of a sprite's region.
  static std::vector<uint8_t> Region(const std::string& sprite) {
    const Json& s = *Entry("sprites", sprite);
    const Bitmap& page = Texture(s["texture"].get<std::string>());
    std::vector<uint8_t> out;
    // A page is wider than most of its sprites, so the region is copied row by row. The result is
    // width * height * 4 bytes without gaps, which lets two regions be compared as plain vectors.
    for (int y = s["y"].get<int>(); y < s["y"].get<int>() + s["height"].get<int>(); ++y)
      out.insert(out.end(), page.At(s["x"].get<int>(), y),
                 page.At(s["x"].get<int>() + s["width"].get<int>(), y));
    return out;
  }
  static WavData Clip(const std::string& name) {
    return *DecodeWav(File(Entry("clips", name)->at("file").get<std::string>())->bytes);
  }

  static Generated* content_;
};
// Null until SetUpTestSuite runs, so the helpers work only inside this suite's tests.
Generated* GeneratedContent::content_ = nullptr;

TEST_F(GeneratedContent, TheSameSeedGivesTheSameBytes) {
  Generated again = Generate(kSeed);
  // Stops here on a different count, because the loop indexes both lists with the same i. The
  // order of the files is part of what must repeat.
  ASSERT_EQ(again.files.size(), content_->files.size());
  for (size_t i = 0; i < again.files.size(); ++i) {
    EXPECT_EQ(again.files[i].path, content_->files[i].path);
    // Comparing inside EXPECT_TRUE names the file on a mismatch without printing the byte vectors
    // as well.
    EXPECT_TRUE(again.files[i].bytes == content_->files[i].bytes) << again.files[i].path;
  }
}

TEST_F(GeneratedContent, EveryTextureDecodesAtItsListedSize) {
  for (const Json& t : manifest()["textures"]) {
    const OutputFile* file = File(t["file"].get<std::string>());
    ASSERT_NE(file, nullptr) << t["file"];
    PngResult read = DecodePng(file->bytes);
    // Fatal, since the size checks below dereference the bitmap.
    ASSERT_TRUE(read.bitmap) << t["file"] << ": " << read.error;
    EXPECT_EQ(read.bitmap->width, t["width"].get<int>()) << t["name"];
    EXPECT_EQ(read.bitmap->height, t["height"].get<int>()) << t["name"];
    EXPECT_LE(read.bitmap->width, 2048);
    EXPECT_LE(read.bitmap->height, 2048);
  }
}

TEST_F(GeneratedContent, SpritesLieInsideTheirTexturesAndShowSomething) {
  std::set<std::string> textures = Names("textures");
  for (const Json& s : manifest()["sprites"]) {
    std::string name = s["name"].get<std::string>();
    // Fatal, since the next line dereferences the entry of that texture.
    ASSERT_TRUE(textures.count(s["texture"].get<std::string>())) << name;
    const Json& t = *Entry("textures", s["texture"].get<std::string>());
    EXPECT_GE(s["x"].get<int>(), 0) << name;
    EXPECT_GE(s["y"].get<int>(), 0) << name;
    // The right and bottom edges are exclusive, so x + width may equal the texture's width.
    EXPECT_LE(s["x"].get<int>() + s["width"].get<int>(), t["width"].get<int>()) << name;
    EXPECT_LE(s["y"].get<int>() + s["height"].get<int>(), t["height"].get<int>()) << name;
    std::vector<uint8_t> pixels = Region(name);
    int opaque = 0;
    // Every fourth byte from index 3 is an alpha value; 16 or less of 255 counts as not visible.
    for (size_t i = 3; i < pixels.size(); i += 4) opaque += pixels[i] > 16;
    // More than a twentieth of the pixels must show. A 64 by 64 sprite has 4096 pixels, 4096 / 20
    // is 204, so it needs at least 205.
    EXPECT_GT(opaque, int(pixels.size() / 4) / 20) << name << " is nearly empty";
  }
}

TEST_F(GeneratedContent, SpritesOnAPageDoNotOverlap) {
  const Json& sprites = manifest()["sprites"];
  for (size_t i = 0; i < sprites.size(); ++i)
    for (size_t j = i + 1; j < sprites.size(); ++j) {
      const Json &a = sprites[i], &b = sprites[j];
      // Coordinates are relative to a page, so sprites on different pages can share them.
      if (a["texture"] != b["texture"]) continue;
      // Two rectangles are apart when one ends at or before the start of the other on either axis.
      // The <= allows them to touch: x 0 with width 10 beside x 10 is fine, beside x 9 it needs a
      // gap in y.
      bool apart = a["x"].get<int>() + a["width"].get<int>() <= b["x"].get<int>() ||
                   b["x"].get<int>() + b["width"].get<int>() <= a["x"].get<int>() ||
                   a["y"].get<int>() + a["height"].get<int>() <= b["y"].get<int>() ||
                   b["y"].get<int>() + b["height"].get<int>() <= a["y"].get<int>();
      EXPECT_TRUE(apart) << a["name"] << " overlaps " << b["name"];
    }
}

TEST_F(GeneratedContent, TheMarkerHasATextureOfItsOwnSize) {
  // The game keeps the off-screen marker inside the screen by its texture's size.
  const Json& marker = *Entry("sprites", "UI_Marker");
  const Json& texture = *Entry("textures", marker["texture"].get<std::string>());
  // Equal sizes mean that the sprite fills its texture. Packed on a page with others, the page
  // would be larger and these checks would fail.
  EXPECT_EQ(texture["width"], marker["width"]);
  EXPECT_EQ(texture["height"], marker["height"]);
}

TEST_F(GeneratedContent, NamesAreUniqueAndEveryFileIsListed) {
  // A repeated name would make the set smaller than the list.
  for (const char* kind : {"textures", "sprites", "clips", "materials"})
    EXPECT_EQ(Names(kind).size(), manifest()[kind].size()) << kind;
  for (const char* kind : {"textures", "clips"})
    for (const Json& entry : manifest()[kind])
      EXPECT_NE(File(entry["file"].get<std::string>()), nullptr) << entry["file"];
  // A material may come without a texture; only one that names a texture must name a listed one.
  for (const Json& m : manifest()["materials"])
    if (m.contains("texture")) {
      EXPECT_TRUE(Names("textures").count(m["texture"].get<std::string>())) << m["name"];
    }
}

TEST_F(GeneratedContent, EveryPictureTheGameNamesIsThere) {
  std::vector<std::string> wanted{"Defaultball",
                                  "Logo_Cn",
                                  "Logo_En",
                                  "White",
                                  "Mute",
                                  "UnMute",
                                  "1OptionButtonPic",
                                  "-1OptionButtonPic",
                                  "DaySignInButtonDefault",
                                  "DaySignInButtonSelectCase",
                                  "DaySignInButtonSelect",
                                  "DaySignInButtonUnLock",
                                  "UI_RandomMap",
                                  "UpperStrong_On",
                                  "UpperStrong_Off",
                                  "Ad_Pic_0",
                                  "Upper_Pic",
                                  "AddLength_Button",
                                  "AddLength_Pic",
                                  "AddKnife_Button",
                                  "AddKnife_Pic",
                                  "UI_Coin",
                                  "UI_Lock",
                                  "UI_Star_Yellow",
                                  "UI_Star_Grey",
                                  "UI_Stick_Base",
                                  "UI_Stick_Knob",
                                  "UI_Panel",
                                  "UI_Dialog",
                                  "UI_Button_Green",
                                  "UI_Marker",
                                  "UI_Crown",
                                  "Sand",
                                  "Whirlpool",
                                  "TrapBall",
                                  "BattleGround",
                                  "Background",
                                  "Shadow",
                                  "Particle_Dot"};
  for (int tier = 0; tier <= 10; ++tier) wanted.push_back(std::to_string(tier) + "_RankPic");
  for (int level = 1; level <= 15; ++level) wanted.push_back(std::to_string(level));
  for (int k = 0; k <= 4; ++k) wanted.push_back("KillHint_" + std::to_string(k));
  // Seven maps with four pictures each, 28 names such as Floor_0 and MapPic_6.
  for (int map = 0; map <= 6; ++map)
    for (const char* part : {"Floor_", "Wall_", "WallCorner_", "MapPic_"})
      wanted.push_back(part + std::to_string(map));
  // Six names for each of 75 looks: four faces, the ball and the knife. They come from the
  // generator's own naming functions, so a change of the naming scheme alone passes here.
  for (int look = 0; look < 75; ++look) {
    for (int face = 0; face < 4; ++face) wanted.push_back(FaceSpriteName(look, face));
    wanted.push_back(BallSpriteName(look));
    wanted.push_back(KnifeSpriteName(look));
  }
  std::set<std::string> sprites = Names("sprites");
  for (const std::string& name : wanted)
    EXPECT_TRUE(sprites.count(name)) << "missing sprite " << name;
  EXPECT_TRUE(Names("materials").count("Unit_Line"));
}

TEST_F(GeneratedContent, EverySoundTheGameNamesIsThere) {
  std::set<std::string> clips = Names("clips");
  for (const char* name : {"Attack", "Kill", "BeAttacked", "BeKilled", "Dead", "Button_Click",
                           "KillHintCaseShow", "Win", "Lose", "Gaming"})
    EXPECT_TRUE(clips.count(name)) << "missing clip " << name;
  // A look's Class is the ending of its two sound names, so each class in use needs both an Attack
  // and a Kill clip.
  for (const Json& look : content_->looks["looks"]) {
    std::string family = look["Class"].get<std::string>();
    EXPECT_TRUE(clips.count("Attack" + family))
        << "look " << look["index"] << " has no attack sound";
    EXPECT_TRUE(clips.count("Kill" + family)) << "look " << look["index"] << " has no kill sound";
  }
}

TEST_F(GeneratedContent, LooksAreManyAndEachFaceIsItsOwn) {
  const Json& looks = content_->looks["looks"];
  ASSERT_GE(looks.size(), 75u);
  std::set<std::string> sprites = Names("sprites");
  std::set<std::vector<uint8_t>> faces;
  for (const Json& look : looks) {
    // Fatal, because the first face is taken by index below.
    ASSERT_GE(look["FacePices"].size(), 5u) << "the four states and at least one idle expression";
    for (const Json& face : look["FacePices"])
      EXPECT_TRUE(sprites.count(face.get<std::string>())) << face;
    EXPECT_TRUE(sprites.count(look["BallPic"].get<std::string>()));
    EXPECT_TRUE(sprites.count(look["KnifePic"].get<std::string>()));
    EXPECT_TRUE(Names("materials").count(look["LineMaterial"].get<std::string>()));
    // insert reports false in second when the same bytes are already in the set. Only the first
    // face is compared between looks.
    EXPECT_TRUE(faces.insert(Region(look["FacePices"][0].get<std::string>())).second)
        << "look " << look["index"] << " repeats another look's face";
    // Starts empty for each look: here all its expressions are compared with one another, not with
    // those of other looks.
    std::set<std::vector<uint8_t>> own;
    for (const Json& face : look["FacePices"]) own.insert(Region(face.get<std::string>()));
    EXPECT_EQ(own.size(), look["FacePices"].size())
        << "look " << look["index"] << " repeats an expression";
  }
}

TEST_F(GeneratedContent, ALooksPicturesShareOneTexture) {
  for (const Json& look : content_->looks["looks"]) {
    // The ball's texture is the reference that the knife and every face must match.
    std::string texture =
        Entry("sprites", look["BallPic"].get<std::string>())->at("texture").get<std::string>();
    EXPECT_EQ(Entry("sprites", look["KnifePic"].get<std::string>())->at("texture"), texture);
    for (const Json& face : look["FacePices"])
      EXPECT_EQ(Entry("sprites", face.get<std::string>())->at("texture"), texture) << face;
  }
}

TEST_F(GeneratedContent, NoClipPeaksAboveMinusOneDecibel) {
  // Decibels to amplitude: 10 to the power -1/20 is about 0.891, so the limit is 29203 of 32767.
  const int limit = int(32767 * std::pow(10.0, -1.0 / 20));
  for (const Json& entry : manifest()["clips"]) {
    WavData wav = Clip(entry["name"].get<std::string>());
    ASSERT_EQ(wav.sampleRate, kSampleRate) << entry["name"];
    int peak = 0;
    // Widened to int first, since the absolute value of -32768 does not fit 16 bits.
    for (int16_t s : wav.samples) peak = std::max(peak, std::abs(int(s)));
    EXPECT_LT(peak, limit) << entry["name"];
    EXPECT_GT(peak, limit / 4) << entry["name"] << " is nearly silent";
    // The listed length is in seconds, the sample count divided by the rate.
    EXPECT_NEAR(entry["length"].get<double>(), double(wav.samples.size()) / kSampleRate, 1e-6)
        << entry["name"];
  }
}

TEST_F(GeneratedContent, TheMusicLoopStartsAndEndsNearSilence) {
  WavData music = Clip("Gaming");
  double seconds = double(music.samples.size()) / kSampleRate;
  EXPECT_GE(seconds, 16);
  EXPECT_LE(seconds, 30);
  // One percent of full scale, 327.
  const int quiet = 32767 / 100;
  // When the loop restarts, the last sample is followed by the first. With both below 327 in size
  // the jump between them is at most 652, too small for a loud click.
  for (size_t i = 0; i < 32; ++i) {
    EXPECT_LT(std::abs(int(music.samples[i])), quiet) << "sample " << i;
    EXPECT_LT(std::abs(int(music.samples[music.samples.size() - 1 - i])), quiet)
        << "sample " << i << " from the end";
  }
}

}  // namespace
}  // namespace artgen

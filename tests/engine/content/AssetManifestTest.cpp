/*
 * Checks that JSON manifests of textures, sprites, clips, materials and fonts fill a registry, and
 * that faulty entries are reported. Tests write manifest text into the fixture's folder, load it,
 * then look assets up by name or search the error messages. Registry and error list last for a
 * whole test, so a second load there meets the assets of the first. A table of broken manifests
 * drives one parameterized test.
 */
#include <gtest/gtest.h>

#include "engine/content/AssetManifest.h"
#include "tests/engine/content/ContentFixture.h"

namespace content_test {
namespace {

class AssetManifests : public ContentTest {
 protected:
  AssetRegistry registry;  // a fresh one, not the fixture's
  std::vector<std::string> errors;

  // The folder part of relative matters, because file entries resolve against the manifest's own
  // folder: with "art/assets.json", "ball.png" becomes art/ball.png under dir.
  bool LoadManifest(const std::string& relative, const std::string& text) {
    return AssetManifest::Load(Write(relative, text), registry, errors);
  }
  std::string AllErrors() const {
    std::string all;
    for (const std::string& e : errors) all += e + "\n";
    return all;
  }
};

TEST_F(AssetManifests, LoadEveryKindWithPathsFromTheManifestFolder) {
  ASSERT_TRUE(LoadManifest("art/assets.json", R"({
    "textures": [{"name": "ball", "file": "ball.png", "width": 64, "height": 32},
                 {"name": "knife", "file": "sub/knife.png", "width": 16, "height": 8}],
    "sprites": [{"name": "ballRed", "texture": "ball", "x": 32, "y": 0, "width": 32, "height": 32,
                 "pivot": [0.5, 0], "pixelsPerUnit": 64}],
    "clips": [{"name": "hit", "file": "../sound/hit.wav", "length": 0.25}],
    "materials": [{"name": "line", "texture": "knife", "color": "#FF000080"}, {"name": "plain"}],
    "fonts": [{"name": "main", "file": "fonts/main.ttf", "faceIndex": 1}, {"name": "system"}]})"))
      << AllErrors();
  const Texture* ball = registry.FindTexture("ball");
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->path, (dir / "art/ball.png").string());
  EXPECT_EQ(ball->width, 64);
  const Sprite* red = registry.FindSprite("ballRed");
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->texture, ball);
  EXPECT_EQ(red->x, 32);
  EXPECT_EQ(red->pivot, Vec2(0.5f, 0));
  // World size is pixels divided by pixelsPerUnit: 32 / 64 = 0.5 on both axes.
  EXPECT_EQ(red->worldSize(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(registry.FindSprite("ball"), nullptr)
      << "a texture with sprites gets no whole-texture sprite";
  const Sprite* knife = registry.FindSprite("knife");
  ASSERT_NE(knife, nullptr) << "a texture without sprites gets one of its own name";
  EXPECT_EQ(knife->texture, registry.FindTexture("knife"));
  // The implied sprite covers the full 16x8 texture and gets the defaults checked below: a centred
  // pivot and 100 pixels per unit.
  EXPECT_EQ(knife->pixelSize(), Vec2(16, 8));
  EXPECT_EQ(knife->pivot, Vec2(0.5f, 0.5f));
  EXPECT_EQ(knife->pixelsPerUnit, 100);
  // The path is compared in normalized form: "../sound/hit.wav" seen from art/ must leave no
  // "art/.." behind.
  EXPECT_EQ(registry.FindClip("hit")->path, (dir / "sound/hit.wav").string());
  EXPECT_FLOAT_EQ(registry.FindClip("hit")->length, 0.25f);
  // The last two hex digits are alpha: 0x80 is 128, so 128 / 255, about 0.5.
  EXPECT_EQ(registry.FindMaterial("line")->color, Color(1, 0, 0, 128 / 255.0f));
  EXPECT_EQ(registry.FindMaterial("line")->texture, registry.FindTexture("knife"));
  // Texture and colour are both optional; without them a material has no texture and is white.
  EXPECT_EQ(registry.FindMaterial("plain")->texture, nullptr);
  EXPECT_EQ(registry.FindMaterial("plain")->color, Color::White());
  EXPECT_EQ(registry.FindFont("main")->faceIndex, 1);
  EXPECT_EQ(registry.FindFont("system")->path, "") << "no file means the system default";
  // Of the two fonts the default is "main", which is listed first and has a file. An empty name
  // finds the same font.
  EXPECT_EQ(registry.DefaultFont(), registry.FindFont("main"));
  EXPECT_EQ(registry.FindFont(""), registry.FindFont("main"));
}

TEST_F(AssetManifests, WithoutFontsTheDefaultIsTheSystemFont) {
  // An empty object is a valid manifest, and a default font must exist even then.
  ASSERT_TRUE(LoadManifest("a.json", R"({})"));
  ASSERT_NE(registry.DefaultFont(), nullptr);
  EXPECT_EQ(registry.DefaultFont()->path, "");
  EXPECT_EQ(registry.FindFont(""), registry.DefaultFont());
  // Only the empty name falls back to the default; an unknown one gives nullptr.
  EXPECT_EQ(registry.FindFont("other"), nullptr);
}

TEST_F(AssetManifests, LaterManifestsUseEarlierAssetsButMayNotRedefineThem) {
  ASSERT_TRUE(LoadManifest(
      "a.json", R"({"textures": [{"name": "ball", "file": "a.png", "width": 8, "height": 8}]})"));
  // The load fails because of "ball", yet "dot" is still added. Its 8x8 region fits the 8x8
  // texture from a.json but would leave the rejected 4x4 one, so it also shows which "ball" the
  // sprite was checked against.
  EXPECT_FALSE(LoadManifest("b.json", R"({
    "textures": [{"name": "ball", "file": "b.png", "width": 4, "height": 4}],
    "sprites": [{"name": "dot", "texture": "ball", "x": 0, "y": 0, "width": 8, "height": 8}]})"));
  ASSERT_EQ(errors.size(), 1u) << AllErrors();
  EXPECT_NE(errors[0].find("b.json"), std::string::npos);
  // An entry is located by its list, its index from zero and its name.
  EXPECT_NE(errors[0].find("textures[0] \"ball\""), std::string::npos);
  EXPECT_NE(errors[0].find("exists already"), std::string::npos);
  EXPECT_EQ(registry.FindTexture("ball")->path, (dir / "a.png").string()) << "the first stays";
  EXPECT_EQ(registry.FindSprite("dot")->texture, registry.FindTexture("ball"));
}

struct ManifestCase {
  // Becomes part of the test's name through CaseName, so titles must stay distinct.
  const char* title;
  const char* manifest;
  // Pieces of text that must all occur in one and the same error message.
  std::vector<std::string> fragments;
};

// Each row breaks one rule. In the region case the sprite starts at x 4 and is 8 wide, so it ends
// at 12 in a texture 8 wide. In the last case sprite "b" is cut from texture "a", which leaves
// texture "b" without sprites; it would then get an implied sprite called "b", but that name is
// taken. Where an entry has no usable name, the expected text gives only list and index, as in
// "fonts[0]".
const ManifestCase kManifestCases[] = {
    {"not JSON", R"({"textures": )", {"m.json", "not valid JSON"}},
    {"not an object", R"([])", {"m.json", "a manifest is a JSON object"}},
    {"unknown list", R"({"sounds": []})", {"m.json", "unknown key \"sounds\""}},
    {"list that is no array", R"({"clips": {}})", {"clips", "expected an array"}},
    {"entry that is no object", R"({"fonts": [3]})", {"fonts[0]", "expected an object"}},
    {"missing size",
     R"({"textures": [{"name": "t", "file": "t.png", "width": 4}]})",
     {"textures[0] \"t\"", "field 'height': missing"}},
    {"zero width",
     R"({"textures": [{"name": "t", "file": "t.png", "width": 0, "height": 4}]})",
     {"field 'width'", "at least 1"}},
    {"unknown texture",
     R"({"sprites": [{"name": "s", "texture": "nope", "x": 0, "y": 0, "width": 1, "height": 1}]})",
     {"sprites[0] \"s\"", "field 'texture'", "unknown texture \"nope\""}},
    {"region outside the texture",
     R"({"textures": [{"name": "t", "file": "t.png", "width": 8, "height": 8}],
        "sprites": [{"name": "s", "texture": "t", "x": 4, "y": 0, "width": 8, "height": 8}]})",
     {"sprites[0] \"s\"", "leaves the texture (8x8)"}},
    {"negative clip length",
     R"({"clips": [{"name": "c", "file": "c.wav", "length": -1}]})",
     {"clips[0] \"c\"", "field 'length'"}},
    {"bad colour",
     R"({"materials": [{"name": "m", "color": "red"}]})",
     {"materials[0] \"m\"", "field 'color'"}},
    {"misspelt field",
     R"({"fonts": [{"name": "f", "fase": 1}]})",
     {"fonts[0] \"f\"", "field 'fase': unknown field"}},
    {"name that is no string",
     R"({"fonts": [{"name": 5}]})",
     {"fonts[0]", "field 'name'", "non-empty string"}},
    {"whole-texture sprite clashing with a sprite",
     R"({"textures": [{"name": "a", "file": "a.png", "width": 8, "height": 8},
                      {"name": "b", "file": "b.png", "width": 8, "height": 8}],
        "sprites": [{"name": "b", "texture": "a", "x": 0, "y": 0, "width": 8, "height": 8}]})",
     {"textures \"b\"", "clashes"}},
};

// Joins the manifest fixture with gtest's parameter interface, so TEST_P can use LoadManifest and
// GetParam together.
class ManifestErrors : public AssetManifests, public ::testing::WithParamInterface<ManifestCase> {};

TEST_P(ManifestErrors, NameTheManifestTheEntryAndTheField) {
  const ManifestCase& c = GetParam();
  EXPECT_FALSE(LoadManifest("m.json", c.manifest));
  // Fragments spread over several messages do not count, since place and problem must be told
  // together. Further errors beside the matching one do not fail the case.
  bool found = std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
    return std::all_of(c.fragments.begin(), c.fragments.end(),
                       [&](const std::string& f) { return e.find(f) != std::string::npos; });
  });
  EXPECT_TRUE(found) << "missing " << ::testing::PrintToString(c.fragments) << " in:\n"
                     << AllErrors();
}

INSTANTIATE_TEST_SUITE_P(Table, ManifestErrors, ::testing::ValuesIn(kManifestCases),
                         [](const auto& info) { return CaseName(info.param.title); });

TEST_F(AssetManifests, AFaultyEntrySkipsOnlyItself) {
  // The width of -1 is below the minimum of 1 and rejects "bad" alone: the texture before it and
  // the clip list after it must still load.
  EXPECT_FALSE(LoadManifest("m.json", R"({
    "textures": [{"name": "good", "file": "g.png", "width": 8, "height": 8},
                 {"name": "bad", "file": "b.png", "width": -1, "height": 8}],
    "clips": [{"name": "hit", "file": "h.wav", "length": 1}]})"));
  EXPECT_EQ(errors.size(), 1u) << AllErrors();
  EXPECT_NE(registry.FindTexture("good"), nullptr);
  // The implied sprite is also made when another entry of the same manifest has failed.
  EXPECT_NE(registry.FindSprite("good"), nullptr);
  EXPECT_EQ(registry.FindTexture("bad"), nullptr);
  EXPECT_NE(registry.FindClip("hit"), nullptr);
}

TEST_F(AssetManifests, AMissingManifestIsAnError) {
  // Calls the loader directly, because LoadManifest would first create the file.
  EXPECT_FALSE(AssetManifest::Load((dir / "none.json").string(), registry, errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("none.json: no such file"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace content_test

/*
 * Builds the art, sounds and descriptions for a seed in memory, then writes them to a folder.
 * Generate turns looks, interface and arena into recipes, paints them in parallel, packs the three
 * sheets into atlases and collects the PNG encoding as a second batch of jobs. Manifest entries
 * and empty file slots are made on the calling thread in a fixed order, and the jobs then fill the
 * slots by index, so thread timing does not change the result. The two JSON texts are added last,
 * and WriteAll stores the finished list.
 */
#include "Generator.h"

#include <atomic>
#include <cmath>
#include <fstream>
#include <functional>
#include <thread>

#include "Arena.h"
#include "Atlas.h"
#include "Interface.h"
#include "Looks.h"
#include "Png.h"
#include "Sound.h"
#include "Wav.h"

namespace artgen {
namespace {

using Json = nlohmann::ordered_json;

constexpr float kFacePixelsPerUnit = kFaceRadius * 2;  // a body is one unit across

// Runs the jobs on every core; each job writes only its own result, so the
// output does not depend on the order they finish in.
void RunAll(const std::vector<std::function<void()>>& jobs) {
  // The atomic increment hands out an index once, so two workers cannot run the same job.
  std::atomic<size_t> next{0};
  auto worker = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++) jobs[i]();
  };
  // hardware_concurrency may return 0 and the job list may be empty, hence the floor of 1. The
  // calling thread works too: 8 cores and 3 jobs give count 3 and two extra threads.
  unsigned count =
      std::max(1u, std::min(std::thread::hardware_concurrency(), unsigned(jobs.size())));
  std::vector<std::thread> threads;
  for (unsigned i = 1; i < count; ++i) threads.emplace_back(worker);
  worker();
  for (std::thread& t : threads) t.join();
}

// The recipes hold a reference to look, so the vector it lives in must stay in place until Paint
// has run them. Faces, ball and knife form one group, which Pack keeps together; the faces alone
// are trimmed and use the body scale.
RecipeGroup LookRecipes(const Look& look) {
  RecipeGroup group;
  for (size_t k = 0; k < look.expressions.size(); ++k)
    group.push_back([&look, k] {
      return Trimmed({FaceSpriteName(look.index, int(k)),
                      DrawFace(look, look.expressions[k]),
                      {0.5f, 0.5f},
                      kFacePixelsPerUnit});
    });
  group.push_back([&look] {
    return SpriteArt{BallSpriteName(look.index), DrawBall(look), {0.5f, 0.5f}, 100};
  });
  group.push_back([&look] {
    return SpriteArt{KnifeSpriteName(look.index), DrawKnife(look), {0.5f, 0.5f}, 100};
  });
  return group;
}

// Paints every recipe of every sheet at once; the groups keep their shape.
std::vector<std::vector<SpriteGroup>> Paint(const std::vector<std::vector<RecipeGroup>>& sheets) {
  // The result vectors get their full size before RunAll starts, so a job can assign its own
  // element without any vector moving under the others.
  std::vector<std::vector<SpriteGroup>> painted(sheets.size());
  std::vector<std::function<void()>> jobs;
  for (size_t s = 0; s < sheets.size(); ++s) {
    painted[s].resize(sheets[s].size());
    for (size_t g = 0; g < sheets[s].size(); ++g) {
      painted[s][g].resize(sheets[s][g].size());
      for (size_t i = 0; i < sheets[s][g].size(); ++i)
        jobs.push_back([&, s, g, i] { painted[s][g][i] = sheets[s][g][i](); });
    }
  }
  RunAll(jobs);
  return painted;
}

Json GradientJson(std::vector<std::pair<float, Color>> colors,
                  std::vector<std::pair<float, float>> alphas) {
  Json c = Json::array(), a = Json::array();
  // The first seven characters of "#RRGGBBAA" leave out the alpha, which has its own list of keys.
  for (auto& [t, color] : colors) c.push_back({t, color.ToHex().substr(0, 7)});
  for (auto& [t, alpha] : alphas) a.push_back({t, alpha});
  return {{"colors", c}, {"alphas", a}};
}

// Indexed by the integer value of an expression, so the entries must keep the order of those
// values.
const char* kExpressionNames[] = {"Default", "Stun",   "Scare", "Happy",    "Wink",
                                  "Tongue",  "Sleepy", "Angry", "Surprised"};

// faces and expressions run parallel, one entry per expression. The sprite names come from the
// same functions as in LookRecipes, which ties this description to the sprites in the manifest.
Json LookJson(const Look& look) {
  Json faces = Json::array(), expressions = Json::array();
  for (size_t k = 0; k < look.expressions.size(); ++k) {
    faces.push_back(FaceSpriteName(look.index, int(k)));
    expressions.push_back(kExpressionNames[int(look.expressions[k])]);
  }
  return {
      {"index", look.index},
      {"kind", look.kind},
      {"Class", SoundClass(look.soundFamily)},
      {"FacePices", faces},
      {"expressions", expressions},
      {"BallPic", BallSpriteName(look.index)},
      {"KnifePic", KnifeSpriteName(look.index)},
      {"MarkColor", look.body.ToHex()},
      {"LineColor", GradientJson({{0, look.body}, {1, look.accent}}, {{0, 1}, {1, 1}})},
      {"DeathParticalColor",
       GradientJson({{0, look.body.Lighter(0.3f)}, {1, look.accent}}, {{0, 1}, {1, 0}})},
      {"BallTrail", GradientJson({{0, Color{1, 1, 1, 1}}, {1, look.body}}, {{0, 0.8f}, {1, 0}})},
      {"LineMaterial", look.lineMaterial},
      {"LineData", Json::array({Json::array({0, 1}), Json::array({1, 1})})},
      {"LineWidthStart", look.lineWidthStart},
      {"LineWidthEnd", look.lineWidthEnd},
      {"LineNotRepeat", false},
      {"BallIsRotate", look.ball != BallDesign::Plain}};
}

// The game measures the off-screen marker by its texture's size, and the
// backdrop is stretched far beyond its edges, so neither may share one.
std::vector<SpriteArt> TakeOwnTexturePictures(std::vector<SpriteGroup>& groups) {
  std::vector<SpriteArt> taken;
  for (SpriteGroup& group : groups)
    for (auto it = group.begin(); it != group.end();) {
      if (it->name == "UI_Marker" || it->name == "Backdrop") {
        taken.push_back(std::move(*it));
        // erase returns the element after the removed one, so advancing here as well would skip a
        // picture.
        it = group.erase(it);
      } else {
        ++it;
      }
    }
  return taken;
}

struct Sheet {
  std::string prefix;
  std::vector<SpriteGroup> groups;
};

// Appends to manifest and files at once but leaves the PNG bytes to jobs in encodes. files must
// outlive those jobs and must not grow while they run.
void AddAtlas(Sheet sheet, Json& manifest, std::vector<std::function<void()>>& encodes,
              std::vector<OutputFile>& files) {
  Atlas atlas = Pack(std::move(sheet.groups));
  std::vector<std::string> names;
  for (size_t page = 0; page < atlas.pages.size(); ++page) {
    std::string name = sheet.prefix + "_" + std::to_string(page);
    names.push_back(name);
    manifest["textures"].push_back({{"name", name},
                                    {"file", "art/" + name + ".png"},
                                    {"width", atlas.pages[page].width()},
                                    {"height", atlas.pages[page].height()}});
  }
  // Four decimals in double keep float noise out of the JSON: one third is written as 0.3333.
  auto rounded = [](float v) { return std::round(double(v) * 1e4) / 1e4; };
  for (const Placement& p : atlas.placements)
    manifest["sprites"].push_back({{"name", p.sprite},
                                   {"texture", names[size_t(p.page)]},
                                   {"x", p.x},
                                   {"y", p.y},
                                   {"width", p.width},
                                   {"height", p.height},
                                   {"pivot", {rounded(p.pivot.x), rounded(p.pivot.y)}},
                                   {"pixelsPerUnit", p.pixelsPerUnit}});
  // The page images are moved away here, so their sizes have to be read for the manifest before
  // this loop.
  for (size_t page = 0; page < atlas.pages.size(); ++page) {
    files.push_back({"art/" + names[page] + ".png", {}});
    // A slot number stays valid when later push_backs reallocate files; a pointer to the element
    // would not.
    size_t slot = files.size() - 1;
    encodes.push_back([&files, slot, image = std::move(atlas.pages[page])] {
      files[slot].bytes = EncodePng(image.ToBitmap());
    });
  }
}

}  // namespace

Generated Generate(uint64_t seed) {
  std::vector<Look> looks = MakeLooks(seed);
  std::vector<RecipeGroup> lookRecipes;
  for (const Look& look : looks) lookRecipes.push_back(LookRecipes(look));
  // A group of one recipe: the default ball joins the units sheet without belonging to a look.
  lookRecipes.push_back({[] {
    return SpriteArt{"Defaultball", DrawDefaultBall(), {0.5f, 0.5f}, 100};
  }});
  std::vector<TilingArt> tiling;
  std::vector<ClipArt> clips;
  // Tiling textures and sounds are made while the sheets are being painted; their vectors must not
  // be read before the join.
  std::thread others([&] {
    tiling = TilingTextures(seed);
    clips = SoundArt(seed);
  });
  // The order fixes the indexes used below: 0 units, 1 interface, 2 arena.
  std::vector<std::vector<SpriteGroup>> sheets =
      Paint({lookRecipes, InterfaceArt(), ArenaArt(seed)});
  others.join();

  Generated out;
  Json& manifest = out.manifest;
  manifest = {{"textures", Json::array()},
              {"sprites", Json::array()},
              {"clips", Json::array()},
              {"materials", Json::array()}};
  std::vector<std::function<void()>> encodes;
  out.files.reserve(64);
  // Must come before sheets[1] is moved into AddAtlas, or the marker and backdrop would be packed
  // with the rest.
  std::vector<SpriteArt> ownTextures = TakeOwnTexturePictures(sheets[1]);
  AddAtlas({"Atlas_Units", std::move(sheets[0])}, manifest, encodes, out.files);
  AddAtlas({"Atlas_Interface", std::move(sheets[1])}, manifest, encodes, out.files);
  AddAtlas({"Atlas_Arena", std::move(sheets[2])}, manifest, encodes, out.files);
  auto addOwnTexture = [&](const std::string& name, Image image, float pixelsPerUnit) {
    std::string file = "art/" + name + ".png";
    manifest["textures"].push_back(
        {{"name", name}, {"file", file}, {"width", image.width()}, {"height", image.height()}});
    manifest["sprites"].push_back({{"name", name},
                                   {"texture", name},
                                   {"x", 0},
                                   {"y", 0},
                                   {"width", image.width()},
                                   {"height", image.height()},
                                   {"pivot", {0.5, 0.5}},
                                   {"pixelsPerUnit", pixelsPerUnit}});
    out.files.push_back({file, {}});
    size_t slot = out.files.size() - 1;
    encodes.push_back([&out, slot, image = std::move(image)] {
      out.files[slot].bytes = EncodePng(image.ToBitmap());
    });
  };
  for (SpriteArt& s : ownTextures) addOwnTexture(s.name, std::move(s.image), s.pixelsPerUnit);
  for (TilingArt& t : tiling) addOwnTexture(t.name, std::move(t.image), t.pixelsPerUnit);
  for (const ClipArt& clip : clips) {
    std::string file = "sound/" + clip.name + ".wav";
    // The length is the sample count over the rate, so kSampleRate / 2 samples give 0.5.
    manifest["clips"].push_back({{"name", clip.name},
                                 {"file", file},
                                 {"length", double(clip.samples.size()) / double(kSampleRate)}});
    out.files.push_back({file, EncodeWav(clip.samples)});
  }
  for (auto [name, texture] :
       {std::pair{"Unit_Line", "ChainLine"}, std::pair{"Unit_Line_Rope", "RopeLine"},
        std::pair{"Unit_Line_Beads", "BeadLine"}})
    manifest["materials"].push_back({{"name", name}, {"texture", texture}, {"color", "#FFFFFFFF"}});
  // The plain line has a colour but no texture key, which is why it stands outside the loop.
  manifest["materials"].push_back({{"name", "Unit_Line_Plain"}, {"color", "#FFFFFFFF"}});
  // Runs once the last picture is queued and before the JSON files are appended, so out.files does
  // not move under a running job.
  RunAll(encodes);

  out.looks = {{"defaultBall", "Defaultball"}, {"looks", Json::array()}};
  for (const Look& look : looks) out.looks["looks"].push_back(LookJson(look));
  // The manifest has received its last entry by now, so its text is complete.
  for (auto& [name, json] :
       {std::pair{"manifest.json", &out.manifest}, std::pair{"looks.json", &out.looks}}) {
    std::string text = json->dump(1) + "\n";
    out.files.push_back({name, std::vector<uint8_t>(text.begin(), text.end())});
  }
  return out;
}

// Stops at the first file that fails, names it in error and leaves the earlier ones on disk; on
// success error is untouched. Clearing is limited to the art and sound subfolders, so other files
// in folder stay unless a generated one replaces them.
bool WriteAll(const Generated& generated, const std::filesystem::path& folder, std::string& error) {
  // Pictures and sounds of an earlier run that this one no longer makes must not linger.
  std::error_code ignored;
  std::filesystem::remove_all(folder / "art", ignored);
  std::filesystem::remove_all(folder / "sound", ignored);
  for (const OutputFile& file : generated.files) {
    std::filesystem::path path = folder / file.path;
    // ec is not examined: if the folder could not be made, opening the stream fails and the check
    // below reports it.
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(file.bytes.data()),
                 std::streamsize(file.bytes.size()));
    if (!stream) {
      error = "cannot write " + path.string();
      return false;
    }
  }
  return true;
}

}  // namespace artgen

#pragma once
// Named assets the scene refers to. Pixel sizes are known from the manifest,
// so headless runs can size pictures without decoding them.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

struct Texture {
  std::string name;
  std::string path;  // absolute file path of the PNG
  int width = 0;
  int height = 0;
};

struct Sprite {
  std::string name;
  const Texture* texture = nullptr;
  // Region in the texture in pixels, origin at the texture's top-left.
  int x = 0, y = 0, width = 0, height = 0;
  Vec2 pivot{0.5f, 0.5f};  // normalised, from the region's bottom-left
  float pixelsPerUnit = 100;
  Vec2 pixelSize() const { return {float(width), float(height)}; }
  Vec2 worldSize() const { return pixelSize() / pixelsPerUnit; }
};

struct AudioClip {
  std::string name;
  std::string path;  // absolute file path (WAV or OGG)
  float length = 0;  // seconds
};

struct Material {
  std::string name;
  const Texture* texture = nullptr;  // none: plain colour
  Color color = Color::White();
};

struct Font {
  std::string name;
  std::string path;  // font file; empty means the system default found by fontconfig
  int faceIndex = 0;
};

// Every asset by name; pointers stay valid for the registry's lifetime.
// Names are unique per kind: adding a name already present returns null and
// keeps the first. Kept by the World as a service
// (world.Service<AssetRegistry>()).
class AssetRegistry {
 public:
  const Texture* FindTexture(std::string_view name) const;
  const Sprite* FindSprite(std::string_view name) const;
  const AudioClip* FindClip(std::string_view name) const;
  const Material* FindMaterial(std::string_view name) const;
  const Font* FindFont(std::string_view name) const;  // empty name: the default font
  const Font* DefaultFont() const;

  Texture* AddTexture(Texture t);
  Sprite* AddSprite(Sprite s);
  AudioClip* AddClip(AudioClip c);
  Material* AddMaterial(Material m);
  Font* AddFont(Font f);

  const std::vector<std::unique_ptr<Texture>>& textures() const { return textures_; }
  const std::vector<std::unique_ptr<Sprite>>& sprites() const { return sprites_; }
  const std::vector<std::unique_ptr<AudioClip>>& clips() const { return clips_; }
  const std::vector<std::unique_ptr<Material>>& materials() const { return materials_; }
  const std::vector<std::unique_ptr<Font>>& fonts() const { return fonts_; }

 private:
  template <class T>
  using Index = std::map<std::string, const T*, std::less<>>;

  Index<Texture> textureIndex_;
  Index<Sprite> spriteIndex_;
  Index<AudioClip> clipIndex_;
  Index<Material> materialIndex_;
  Index<Font> fontIndex_;
  Font systemFont_{"", "", 0};  // the default when no font is registered
  std::vector<std::unique_ptr<Texture>> textures_;
  std::vector<std::unique_ptr<Sprite>> sprites_;
  std::vector<std::unique_ptr<AudioClip>> clips_;
  std::vector<std::unique_ptr<Material>> materials_;
  std::vector<std::unique_ptr<Font>> fonts_;
};

}  // namespace engine

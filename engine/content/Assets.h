#pragma once
// Named assets the scene refers to.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AudioClip.h"
#include "engine/core/Font.h"
#include "engine/core/Material.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"

namespace engine {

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

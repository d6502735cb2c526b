/*
 * Keeps each kind of asset in an owning vector with a name index beside it, both filled together
 * by AddTo and the index searched by FindIn.
 */
#include "engine/content/Assets.h"

namespace engine {

namespace {

template <class T, class Index>
const T* FindIn(const Index& index, std::string_view name) {
  auto it = index.find(name);
  return it == index.end() ? nullptr : it->second;
}

template <class T, class Index>
T* AddTo(std::vector<std::unique_ptr<T>>& owned, Index& index, T asset) {
  // Tested before the move, so a duplicate leaves the vector and the index as they were.
  if (index.count(asset.name)) return nullptr;
  // Each asset has its own allocation, so its address survives growth of the vector.
  owned.push_back(std::make_unique<T>(std::move(asset)));
  T* raw = owned.back().get();
  // The key comes from raw because asset has been moved from. It is a copy, so changing the name
  // through the returned pointer would not move the entry.
  index.emplace(raw->name, raw);
  return raw;
}

}  // namespace

const Texture* AssetRegistry::FindTexture(std::string_view name) const {
  return FindIn<Texture>(textureIndex_, name);
}

const Sprite* AssetRegistry::FindSprite(std::string_view name) const {
  return FindIn<Sprite>(spriteIndex_, name);
}

const AudioClip* AssetRegistry::FindClip(std::string_view name) const {
  return FindIn<AudioClip>(clipIndex_, name);
}

const Material* AssetRegistry::FindMaterial(std::string_view name) const {
  return FindIn<Material>(materialIndex_, name);
}

const Font* AssetRegistry::FindFont(std::string_view name) const {
  if (name.empty()) return DefaultFont();
  return FindIn<Font>(fontIndex_, name);
}

const Font* AssetRegistry::DefaultFont() const {
  // The font added first is the default, so the order of registration matters.
  return fonts_.empty() ? &systemFont_ : fonts_.front().get();
}

Texture* AssetRegistry::AddTexture(Texture t) {
  return AddTo(textures_, textureIndex_, std::move(t));
}

Sprite* AssetRegistry::AddSprite(Sprite s) {
  return AddTo(sprites_, spriteIndex_, std::move(s));
}

AudioClip* AssetRegistry::AddClip(AudioClip c) {
  return AddTo(clips_, clipIndex_, std::move(c));
}

Material* AssetRegistry::AddMaterial(Material m) {
  return AddTo(materials_, materialIndex_, std::move(m));
}

Font* AssetRegistry::AddFont(Font f) {
  return AddTo(fonts_, fontIndex_, std::move(f));
}

}  // namespace engine

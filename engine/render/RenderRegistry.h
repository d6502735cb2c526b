#pragma once
#include <vector>

namespace engine {

class Camera;
class Renderer;
class World;

// The cameras and renderers that are active and enabled, in the order they
// became so. Kept by the World as a service, made on first use, so cameras
// answer conversions in every kind of run.
class RenderRegistry {
 public:
  static RenderRegistry& Of(World& world);

  void Add(Camera* camera);
  void Remove(Camera* camera);
  void Add(Renderer* renderer);
  void Remove(Renderer* renderer);

  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Renderer*>& renderers() const { return renderers_; }

 private:
  std::vector<Camera*> cameras_;
  std::vector<Renderer*> renderers_;
};

}  // namespace engine

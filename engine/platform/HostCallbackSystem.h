#pragma once
#include <functional>
#include <utility>

#include "engine/platform/HostBridge.h"
#include "engine/scene/World.h"

namespace engine {

// Moves the host's clock and delivers its callbacks at the start of each
// frame, in the order they were posted, to every component of the scene
// object they name. Callbacks posted during delivery wait for the next frame.
class HostCallbackSystem : public WorldSystem {
 public:
  explicit HostCallbackSystem(HostBridge& host) : host_(host) {}
  FrameOrder order() const override { return FrameOrder::HostCallbacks; }
  void BeginFrame(World& world) override;
  // Told of every callback just before it is delivered (a replay keeps them).
  using Watcher = std::function<void(const HostBridge::Callback&)>;
  void SetWatcher(Watcher watcher) { watcher_ = std::move(watcher); }

 private:
  static void Deliver(World& world, const HostBridge::Callback& callback);

  HostBridge& host_;
  Watcher watcher_;
};

}  // namespace engine

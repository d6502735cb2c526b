/*
 * Bundles a clip, which it does not own, with a name, volume and loop flag, and shows them to
 * field visitors.
 */
#pragma once
#include <string>

#include "engine/core/AudioClip.h"
#include "engine/scene/Reflect.h"

struct VoicePack {
  std::string Name;
  const engine::AudioClip* Clip = nullptr;
  float Volume = 1;
  bool isLoop = false;

  void Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "Name", Name);
    engine::Field(v, "Clip", Clip);
    engine::Field(v, "Volume", Volume);
    engine::Field(v, "isLoop", isLoop);
  }
};

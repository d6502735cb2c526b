#pragma once
#include <string>
#include <vector>

#include "game/presentation/TextData.h"

// A named group of interface texts.
struct TextDatasPack {
  std::string Name;
  std::vector<TextData> textDatas;

  void Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "Name", Name);
    engine::Field(v, "textDatas", textDatas);
  }
};

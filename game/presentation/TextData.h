/*
 * Pairs a lookup key with a Chinese and an English wording; a lookup takes one, even if empty.
 */
#pragma once
#include <string>

#include "engine/scene/Reflect.h"

// One interface text in both languages.
struct TextData {
  std::string Name;
  std::string CnContens;
  std::string EnContens;

  void Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "Name", Name);
    engine::Field(v, "CnContens", CnContens);
    engine::Field(v, "EnContens", EnContens);
  }
};

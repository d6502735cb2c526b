/*
 * Finds timers by a linear scan that skips removed entries; Slot revives a removed entry of the
 * same name before it adds a new one.
 */
#include "game/foundation/TimerTable.h"

#include <algorithm>

float* TimerTable::Find(std::string_view name) {
  for (Entry& e : entries)
    if (e.live && e.name == name) return &e.value;
  return nullptr;
}

const float* TimerTable::Find(std::string_view name) const {
  return const_cast<TimerTable*>(this)->Find(name);
}

float& TimerTable::Slot(std::string_view name, bool& added) {
  added = false;
  Entry* dead = nullptr;
  for (Entry& e : entries) {
    if (e.name != name) continue;
    if (e.live) return e.value;
    dead = &e;
  }
  // Growing the vector can move its entries, so a pointer from Find must not be kept across an
  // Add.
  if (!dead) dead = &entries.emplace_back(Entry{std::string(name)});
  added = true;
  dead->live = true;
  dead->value = 0;
  return dead->value;
}

float TimerTable::Add(std::string_view name, bool isReset, float step) {
  bool added = false;
  float& value = Slot(name, added);
  // A timer added by this call stays at 0, so with a step of 0.5 three calls give 0, 0.5 and 1.
  if (!added) value = isReset ? 0.0f : value + step;
  return value;
}

void TimerTable::Remove(std::string_view name) {
  for (Entry& e : entries)
    if (e.name == name) e.live = false;
}

void TimerTable::Clear() {
  for (Entry& e : entries) e.live = false;
}

bool TimerTable::empty() const {
  return std::none_of(entries.begin(), entries.end(), [](const Entry& e) { return e.live; });
}

#pragma once
#include <string>
#include <string_view>
#include <vector>

// Named timers, shared by the hub and the fighters (each keeps its own rule
// for reading one). Removed names keep their slot, so the timers that come
// and go every frame never allocate.
class TimerTable {
 public:
  float* Find(std::string_view name);
  const float* Find(std::string_view name) const;
  // A missing timer starts at 0; a live one goes back to 0 on a reset or
  // moves on by the step.
  float Add(std::string_view name, bool isReset, float step);
  void Remove(std::string_view name);
  void Clear();
  bool contains(std::string_view name) const { return Find(name) != nullptr; }
  bool empty() const;

 private:
  struct Entry {
    std::string name;
    float value = 0;
    bool live = false;
  };
  // The live timer of that name, added with 0 when missing.
  float& Slot(std::string_view name, bool& added);

  std::vector<Entry> entries;
};

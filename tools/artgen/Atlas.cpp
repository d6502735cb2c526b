/*
 * Arranges groups of pictures on shelf-packed pages and copies them there. Pack sorts inside the
 * groups, tries a group on a copy of the newest page's shelf, and opens another page when the
 * trial fails. Positions are settled before the page images are made, because a page's size
 * depends on what landed on it.
 */
#include "Atlas.h"

#include <algorithm>

namespace artgen {
namespace {

// Shelf packing: rows left to right, a new row under the tallest picture
// of the last one.
struct Shelf {
  int x = 0, y = 0, rowHeight = 0, usedHeight = 0;

  // Tests the current row first, then a new row below it, without moving anything: with x = 2000
  // and w = 100 the row is full, so the height left under rowHeight decides.
  bool Fits(int w, int h) const {
    if (x + w <= kMaxPageSize && y + h <= kMaxPageSize) return true;
    return y + rowHeight + h <= kMaxPageSize && w <= kMaxPageSize;
  }
  std::pair<int, int> Put(int w, int h) {
    if (x + w > kMaxPageSize) {
      y += rowHeight;
      x = 0;
      rowHeight = 0;
    }
    std::pair<int, int> at{x, y};
    x += w;
    rowHeight = std::max(rowHeight, h);
    usedHeight = std::max(usedHeight, y + h);
    return at;
  }
};

// The shelf comes in by value, so these trial placements leave the caller's shelf untouched.
bool GroupFits(Shelf shelf, const SpriteGroup& group) {
  for (const SpriteArt& s : group) {
    int w = s.image.width() + kPadding, h = s.image.height() + kPadding;
    if (!shelf.Fits(w, h)) return false;
    shelf.Put(w, h);
  }
  return true;
}

// Tallest first inside a group, so the rows of a shelf waste little space.
std::vector<SpriteGroup> SortedByHeight(std::vector<SpriteGroup> groups) {
  for (SpriteGroup& g : groups)
    std::stable_sort(g.begin(), g.end(), [](const SpriteArt& a, const SpriteArt& b) {
      return a.image.height() > b.image.height();
    });
  return groups;
}

}  // namespace

SpriteArt Trimmed(SpriteArt sprite) {
  const Image& image = sprite.image;
  int x0 = image.width(), y0 = image.height(), x1 = 0, y1 = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.At(x, y).a * 255.f >= 0.5f) {
        x0 = std::min(x0, x), y0 = std::min(y0, y);
        x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
      }
  if (x1 <= x0 || y1 <= y0) return sprite;  // nothing visible: keep it whole
  // Example: a 100-high picture with pivot.y 0.5 and y0 = 10 has its pivot 40 below the cut; with
  // 60 rows kept, the new pivot.y is 1 - 40/60 = 0.33.
  float pivotX = sprite.pivot.x * float(image.width()) - float(x0);
  float pivotFromTop = (1.f - sprite.pivot.y) * float(image.height()) - float(y0);
  int width = x1 - x0, height = y1 - y0;
  sprite.pivot = {pivotX / float(width), 1.f - pivotFromTop / float(height)};
  sprite.image = image.Cropped(x0, y0, width, height);
  return sprite;
}

Atlas Pack(std::vector<SpriteGroup> unsorted) {
  std::vector<SpriteGroup> groups = SortedByHeight(std::move(unsorted));
  Atlas atlas;
  std::vector<Shelf> shelves(1);
  for (const SpriteGroup& group : groups) {
    if (!GroupFits(shelves.back(), group)) shelves.emplace_back();
    Shelf& shelf = shelves.back();
    int page = int(shelves.size()) - 1;
    for (const SpriteArt& s : group) {
      auto [x, y] = shelf.Put(s.image.width() + kPadding, s.image.height() + kPadding);
      atlas.placements.push_back(
          {s.name, page, x, y, s.image.width(), s.image.height(), s.pivot, s.pixelsPerUnit});
    }
  }
  for (const Shelf& shelf : shelves) {
    // A single page shrinks to its rightmost picture plus padding.
    int width = shelves.size() > 1 ? kMaxPageSize : 0;
    if (width == 0)
      for (const Placement& p : atlas.placements) width = std::max(width, p.x + p.width + kPadding);
    atlas.pages.emplace_back(std::max(width, 1), std::max(shelf.usedHeight, 1));
  }
  // These loops repeat the order in which placements were pushed, so the running index pairs a
  // picture with its own placement.
  size_t i = 0;
  for (const SpriteGroup& group : groups)
    for (const SpriteArt& s : group) {
      const Placement& p = atlas.placements[i++];
      atlas.pages[size_t(p.page)].Place(s.image, p.x, p.y);
    }
  return atlas;
}

}  // namespace artgen

/*
 * Checks that TupleLess agrees with the built-in tuple order and lets a map with owning string
 * keys be searched by a string_view key.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "sdl/TupleLess.h"

namespace {

using Key = std::tuple<std::string, int>;
using KeyView = std::tuple<std::string_view, int>;

TEST(TupleLessTest, OrdersLikeTuplesWithTheFirstDifferingElementDeciding) {
  const engine::TupleLess less;
  // {"a", 10} sorts before {"b", 1} although 10 is larger: the number decides only when the texts
  // are equal.
  const Key keys[] = {{"a", 2}, {"a", 10}, {"b", 1}, {"ab", 0}};
  for (const Key& a : keys)
    for (const Key& b : keys) EXPECT_EQ(less(a, b), a < b) << std::get<0>(a) << std::get<1>(a);
}

TEST(TupleLessTest, AViewFindsTheKeyThatOwnsItsText) {
  std::map<Key, int, engine::TupleLess> fonts{{{"ui.ttf", 12}, 1}, {{"ui.ttf", 24}, 2}};
  const std::string path = "ui.ttf";
  auto found = fonts.find(KeyView{path, 24});
  ASSERT_NE(found, fonts.end());
  EXPECT_EQ(found->second, 2);
  EXPECT_EQ(fonts.find(KeyView{path, 18}), fonts.end());
  EXPECT_EQ(fonts.find(KeyView{"title.ttf", 12}), fonts.end());
}

}  // namespace

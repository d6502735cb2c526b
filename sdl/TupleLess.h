#pragma once
#include <cstddef>
#include <tuple>
#include <utility>

namespace engine {

// Orders tuples element by element, also a tuple against one of other but
// comparable element types, so a key holding a std::string is found by a
// std::string_view without a copy. std::less<> cannot do that with every
// standard library: libstdc++ under clang rejects it.
struct TupleLess {
  using is_transparent = void;

  template <class... A, class... B>
  bool operator()(const std::tuple<A...>& a, const std::tuple<B...>& b) const {
    static_assert(sizeof...(A) == sizeof...(B));
    return Order(a, b, std::index_sequence_for<A...>{}) < 0;
  }

 private:
  template <class X, class Y>
  static int Order(const X& x, const Y& y) {
    return x < y ? -1 : (y < x ? 1 : 0);
  }
  // The first element that differs decides.
  template <class TA, class TB, size_t... I>
  static int Order(const TA& a, const TB& b, std::index_sequence<I...>) {
    int order = 0;
    ((order = order != 0 ? order : Order(std::get<I>(a), std::get<I>(b))), ...);
    return order;
  }
};

}  // namespace engine

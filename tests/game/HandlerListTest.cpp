#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "game/foundation/HandlerList.h"

namespace {

// Two threads subscribing at once make the compare-and-swap retry; a retry
// must store the same handler again, not one emptied by the first attempt.
TEST(HandlerListTest, SubscribersAddedFromTwoThreadsAllRun) {
  constexpr int kPerThread = 2000;
  HandlerList<void()> list;
  std::atomic<int> calls{0};
  auto subscribe = [&] {
    for (int i = 0; i < kPerThread; ++i) list.Add([&calls] { ++calls; });
  };
  std::thread first(subscribe);
  std::thread second(subscribe);
  first.join();
  second.join();

  ASSERT_EQ(list.size(), 2u * kPerThread);
  EXPECT_NO_THROW(list.Invoke());
  EXPECT_EQ(calls.load(), 2 * kPerThread);
}

}  // namespace

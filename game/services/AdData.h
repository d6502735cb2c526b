#pragma once
#include <cstdint>

// The remote advertisement policy; a fresh record holds the defaults used
// until the host sends one.
struct AdData {
  bool busyAd = true;
  bool isReview = true;
  int32_t reviewTim = 2;
  int32_t ngsCount = 3;
  int32_t minNgsTim = 40;
  int32_t ngsTim = 100;
  bool banner = true;
  int32_t rankScope = 0;
  int32_t SkinAdCount = 0;
  int32_t AttributeAdByRound = 3;
  int32_t dyRecordLimit = 4;
  int32_t tipRecord = 3;
};

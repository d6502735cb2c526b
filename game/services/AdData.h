#pragma once
#include <cstdint>

#include "engine/scene/Reflect.h"

// The remote advertisement policy; a fresh record holds the defaults used
// until the host sends one. The host's JSON names the fields as below.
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

  void Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "busyAd", busyAd);
    engine::Field(v, "isReview", isReview);
    engine::Field(v, "reviewTim", reviewTim);
    engine::Field(v, "ngsCount", ngsCount);
    engine::Field(v, "minNgsTim", minNgsTim);
    engine::Field(v, "ngsTim", ngsTim);
    engine::Field(v, "banner", banner);
    engine::Field(v, "rankScope", rankScope);
    engine::Field(v, "SkinAdCount", SkinAdCount);
    engine::Field(v, "AttributeAdByRound", AttributeAdByRound);
    engine::Field(v, "dyRecordLimit", dyRecordLimit);
    engine::Field(v, "tipRecord", tipRecord);
  }
};

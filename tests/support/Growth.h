#pragma once
// Growth checks that a noisy machine cannot fail by chance: the processor time of a case at 100 times
// the size must stay below 1000 times that of the small size (linear work gives about 100, quadratic
// work 10,000). Processor time of this thread, so that waiting for the processor does not count; the
// small size takes its best of several runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <string>

namespace loma::test {

inline double ThreadSeconds() {
  timespec T{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &T);
  return static_cast<double>(T.tv_sec) + static_cast<double>(T.tv_nsec) * 1e-9;
}

inline double TimeOf(const std::function<void()>& ARun) {
  const double Start = ThreadSeconds();
  ARun();
  return ThreadSeconds() - Start;
}

// ARun(N) does the work for N items.
inline void ExpectLinearGrowth(const std::function<void(int)>& ARun, int ASmall = 1000, int ALarge = 100000) {
  double Small = 1e9;
  for (int I = 0; I < 5; ++I) Small = std::min(Small, TimeOf([&] { ARun(ASmall); }));
  const double Large = TimeOf([&] { ARun(ALarge); });
  const double Ratio = Large / std::max(Small, 1e-6);
  EXPECT_LT(Ratio, 10.0 * ALarge / ASmall) << "small " << Small << " s, large " << Large << " s";
  ::testing::Test::RecordProperty("GrowthRatio", std::to_string(Ratio));
}

}  // namespace loma::test

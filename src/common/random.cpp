/*
 * Implements the process-wide generator: a 64-bit Mersenne Twister seeded from the high-resolution
 * clock until seed() replaces that seed.
 */
#include "common/random.h"

#include <chrono>
#include <ctime>

namespace quiz {

namespace {
int systemSecondsOfDay() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}
}  // namespace

Random& Random::instance() {
  static Random generator;
  return generator;
}

Random::Random()
    : engine_(static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count())),
      secondsOfDay_(systemSecondsOfDay) {}

void Random::seed(uint64_t value) {
  engine_.seed(value);
  seeded_ = true;
}

double Random::next() {
  // 53 random bits, so the value is strictly below 1.
  return static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0);
}

int Random::oneTo(int n) {
  if (n < 1) return 1;
  const int v = static_cast<int>(static_cast<double>(n) * next()) + 1;
  // The clamp keeps the result at most n should the floating product ever round up to n.
  return v > n ? n : v;
}

void Random::advanceByTimeOfDay() {
  if (seeded_) return;
  // Example: at 10:05:37 the seconds of day are 36337, and 36337 % 60 = 37 draws are discarded.
  const int discard = secondsOfDay_() % 60;
  for (int i = 0; i < discard; ++i) engine_();
}

}  // namespace quiz

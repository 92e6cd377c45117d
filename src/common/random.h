#pragma once
// The one random generator of a process: the cipher, the assembly, the shuffles and the script's
// random numbers all draw from it, so a seeded run repeats exactly.
#include <cstdint>
#include <functional>
#include <random>

namespace quiz {

class Random {
 public:
  // The process-wide generator. Seeded from the clock until seed() is called.
  static Random& instance();

  void seed(uint64_t value);
  bool isSeeded() const { return seeded_; }

  // A number in [0, 1).
  double next();
  // A whole number from 1 to n (n >= 1): Int(n * next()) + 1.
  int oneTo(int n);

  // Draws and discards as many numbers as the seconds of the time of day. The clock is left
  // out of seeded runs so that they repeat.
  void advanceByTimeOfDay();

  // The source of the time of day in seconds since midnight (a seam for tests).
  void setSecondsOfDaySource(std::function<int()> source) { secondsOfDay_ = std::move(source); }

 private:
  Random();
  std::mt19937_64 engine_;
  bool seeded_ = false;
  std::function<int()> secondsOfDay_;
};

}  // namespace quiz

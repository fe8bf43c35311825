#pragma once
// Waits for several answers that come in any order: each request counts itself in, each answer
// counts itself out, and once every request has been sent (Seal) the last answer runs `done`.
#include <functional>

namespace KilnSDK::Ad {

struct AnswerGathering {
  int pending = 0;
  bool sealed = false;
  std::function<void()> done;

  void Asked() { ++pending; }
  void Answered() {
    if (--pending == 0 && sealed && done) done();
  }
  void Seal() {
    sealed = true;
    if (pending == 0 && done) done();
  }
};

}  // namespace KilnSDK::Ad

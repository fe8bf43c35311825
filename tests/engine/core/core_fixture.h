/*
 * Tests derive from CoreTest, run frames on its engine and compare the callbacks that Recorder
 * components leave in one shared list. Each entry joins the object's name and the callback, such
 * as "a.Update", so the order across several objects can be checked.
 */
#pragma once
// A running engine on the virtual clock, and a behaviour that records its callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine::testing {

inline std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

class Recorder : public Behaviour {
 public:
  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void FixedUpdate() override { Record("FixedUpdate"); }
  void Update() override { Record("Update"); }
  void LateUpdate() override { Record("LateUpdate"); }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Record(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Record("Quit"); }

 private:
  void Record(const char* what) { Calls().push_back(gameObject()->name() + "." + what); }
};

class CoreTest : public ::testing::Test {
 protected:
  // The list is static and outlives each fixture, so entries from an earlier test would otherwise
  // remain.
  void SetUp() override { Calls().clear(); }
  std::vector<std::string> TakeCalls() {
    std::vector<std::string> taken = std::move(Calls());
    // A moved-from vector has no guaranteed contents, so it is cleared before reuse.
    Calls().clear();
    return taken;
  }
  Engine engine;
};

}  // namespace engine::testing

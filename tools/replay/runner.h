// Runs the whole program, start-up included, on the headless backend, fed
// from a replay script, and reads back what it left.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/replay/script.h"

namespace replay {

// Back to a fresh process: the headless backend reset, and every program-wide
// variable at its start-up value. A caller may then set up the headless
// backend (display, message box answers) before Run.
void ResetAll();

struct Outcome {
  bool closed = false;            // the program ended (its message loop, or a failed start-up)
  std::optional<int> exitCode;    // what WinMain returned, once it has ended
};

// Called whenever the program has handled everything delivered so far and
// waits for input: before each event and after the last. The fuzzer checks
// its invariants here.
using IdleObserver = void (*)();

// Starts the program with `seed` as the tick count and delivers the events one
// at a time, each once the program has handled everything before it. Events
// after the program has ended are not delivered.
Outcome Run(std::uint32_t seed, const std::vector<Event>& events, IdleObserver observer = nullptr);

// What the program left behind, for tests and for the JSON state.
struct State {
  std::array<std::int32_t, 144> board{};
  std::int32_t level = 0, score = 0, scoreBase = 0;
  bool gameRunning = false, panelOpen = false, answerYes = false;
  bool gameOverPending = false, nextLevelPending = false, stopPending = false, exitPending = false;
  bool startStopHeld = false, closeHeld = false, helpHeld = false, aboutHeld = false, minimizeHeld = false;
  bool ignoreFocusLoss = false;
  int effectsOn = 0;
  bool windowShown = false, displayOpen = false;
  Outcome outcome;
  std::uint64_t presents = 0, sleptMs = 0;
  std::string levelCounter, scoreCounter;  // the counters as the screen shows them: "" when blank
};

State Capture(const Outcome& outcome);
std::string ToJson(const State& state);

// The picture the program holds: its back buffer, or once it has closed, what
// the display last showed. 240x320 pixels of 16 bits, rows 480 bytes apart.
const std::uint8_t* CurrentFrame();

}  // namespace replay

// When a pause of the game's animations should end, so that drawing does not
// add up over an animation. Every backend with a real clock paces its Sleep
// this way; the headless clock needs no pacing.
#pragma once

#include <cstdint>

namespace sleep_pacing {

// The game pauses only between the frames of an animation, to hold each frame
// on the screen for the given time. Drawing and showing a frame take time too
// (a few milliseconds for a large window drawn in software), and added to
// every pause they would stretch a panel's slide well beyond its pace. So a
// pause that comes soon after the previous one (within twice its length) is
// counted from where that one ended: a frame is held until its time is up, and
// not at all if its drawing already took that long. Either way each frame
// stays on the screen for at least its time. A pause after a longer break is
// counted from now.
//
// Times are in any one unit of a monotonic clock; 0 is "no pause yet".
//
// A clock whose wake-ups come late by more than a frame now and then (a
// browser's timers, on a busy machine) would lose that time for good each
// time it fell two lengths behind; such a backend gives a catch-up span:
// within it of the last deadline, a pause still keeps to the animation's pace.
class Pacer {
 public:
  explicit Pacer(std::uint64_t catchUp = 0) : catchUp_(catchUp) {}

  // The moment the pause of `length` asked for at `now` ends; never before now.
  std::uint64_t Deadline(std::uint64_t now, std::uint64_t length);

 private:
  std::uint64_t catchUp_;           // how far behind a pause still keeps to the pace, beyond two lengths
  std::uint64_t lastDeadline_ = 0;  // when the latest pause was due to end
};

}  // namespace sleep_pacing

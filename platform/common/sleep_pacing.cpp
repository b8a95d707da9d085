// Sleep pacing shared by the backends with a real clock.
#include "platform/common/sleep_pacing.h"

#include <algorithm>

namespace sleep_pacing {

std::uint64_t Pacer::Deadline(std::uint64_t now, std::uint64_t length) {
  const bool inStep = lastDeadline_ != 0 && now <= lastDeadline_ + std::max(2 * length, catchUp_);
  const std::uint64_t deadline = inStep ? std::max(lastDeadline_ + length, now) : now + length;
  lastDeadline_ = deadline;
  return deadline;
}

}  // namespace sleep_pacing

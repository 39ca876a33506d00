#pragma once

#include "game/services/analytics/analytic_event.hpp"

#include <chrono>

/// Posts the back office's events in batches. It works only on release servers, and lasts across restarts.
namespace qm::BackOfficeManager {

inline constexpr std::size_t MAX_QUEUE_COUNT = 50;
inline constexpr std::chrono::milliseconds SEND_QUEUE_TIMEOUT{60'000};
/// A batch that fails to reach the server so often is dropped; one that meets any reply is not sent again.
inline constexpr int SEND_REPEAT_COUNT = 3;

/// Only the first call on a release server counts.
void initialize();
/// Dropped while the back office is off.
void sendEvent(const AnalyticEvent& event);
/// Switches it off, at the end of the process or of a test.
void reset();

} // namespace qm::BackOfficeManager

#pragma once

namespace qm::sandbox {

inline constexpr int CHIP_ITEM = 110;
inline constexpr int VIP_POINT_ITEM = 176;
/// `subject` is the kind of status, `amount` the id of its duration.
inline constexpr const char* VIP_STATUS = "vip";

class Turn;
/// Ends the status together with its boosts.
void endVip(Turn& turn);

} // namespace qm::sandbox

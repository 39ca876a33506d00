#pragma once

#include "view/windows/section.hpp"

namespace qm {

/// The castle's list of all achievements. Its rows follow the player's progress themselves.
class AchievementsTab : public Section {
protected:
    void visualize() override;
};

} // namespace qm

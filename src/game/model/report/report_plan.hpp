#pragma once

#include <vector>

namespace qm::model {

struct BattleObject;
struct BattleMail;

/// The parts of a report's body, in the order in which they stand.
enum class ReportSection {
    INFO,          ///< the band with the outcome, the date and the caption
    USERS,         ///< both sides
    TOTAL_SPY,     ///< what a spy saw
    DETAIL_SPY,    ///< the spied marches, folded
    TROPHY,        ///< what the reader won or lost
    TOTAL_BATTLE,  ///< both armies summed
    DETAIL_BATTLE, ///< every march, folded
    REINFORCE,     ///< the march of a help report
    FOOTER,        ///< healing and revenge
};

/// Which sections a report has and when each joins: right after the one before, or once that one has drawn itself
/// (it must be measured first). Worked out from the report and the clock alone.
struct ReportPlan {
    struct Step {
        ReportSection section;
        bool afterValidated = false;
    };

    std::vector<Step> steps;
    bool hospital = false;
    bool revenge = false;

    static ReportPlan of(const BattleObject& report, int nowSeconds);

    bool has(ReportSection section) const;
};

/// Seconds left in which a battle's wounded can be healed; 0 or less when the time is over.
int recoverySecondsLeft(const BattleMail& mail, int nowSeconds);

} // namespace qm::model

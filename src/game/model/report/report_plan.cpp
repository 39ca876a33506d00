/*
 * Decides which sections a battle report has and in what order, without building them.
 * ReportPlan::of first settles the hospital and revenge flags, because they decide whether a
 * footer is added, and then appends the steps from top to bottom. The hospital flag depends on the
 * time passed in, so a later plan for the same mail can differ.
 */
#include "game/model/report/report_plan.hpp"

#include "game/model/report/battle_object.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/location_data.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace qm::model {

// Zero or negative once the time is over: a date of 1000 and a recovery time of 600 leave 100 at
// 1500 and 0 at 1600.
int recoverySecondsLeft(const BattleMail& mail, int nowSeconds) {
    // Widened, since a server's date may lie anywhere in the range of its field.
    const std::int64_t left = std::int64_t{mail.date} + DictionaryInfo::recoveryTime() - nowSeconds;
    return static_cast<int>(
        std::clamp<std::int64_t>(left, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

ReportPlan ReportPlan::of(const BattleObject& report, int nowSeconds) {
    ReportPlan plan;
    if (!report.mail) return plan;
    const BattleMail& mail = *report.mail;
    const bool alliance = report.isAllianceBattle;
    const int attackerType = mail.attaker && mail.attaker->user ? mail.attaker->user->location->type : 0;

    plan.hospital = !alliance && mail.groupId != Mail::GROPE_HELP && recoverySecondsLeft(mail, nowSeconds) > 0;
    plan.revenge = !isUser(mail.attaker.get(), report.viewerId) && !alliance && mail.groupId == Mail::GROPE_BATTLE &&
                   attackerType != LocationData::TYPE_WONDER && attackerType != LocationData::TYPE_OBELUS &&
                   mail.subtype != Mail::SUBTYPE_COOPERATIVE_ATTACK;
    const bool footer = plan.hospital || plan.revenge;

    auto& steps = plan.steps;
    steps.push_back({ReportSection::INFO});
    steps.push_back({ReportSection::USERS});
    const bool battleGroup = mail.groupId == Mail::GROPE_BATTLE || alliance;
    // Both flags are false on this path, as hospital excludes help mails and revenge needs a
    // battle mail, so returning early drops no footer.
    if (mail.groupId == Mail::GROPE_HELP && !alliance) {
        steps.push_back({ReportSection::REINFORCE});
        return plan;
    }
    if (battleGroup) {
        const bool spied = report.viewerAttacker() && mail.result == BattleMail::BATTLE_WON &&
                           (mail.subtype == Mail::SUBTYPE_SPY_ATTACK || mail.subtype == Mail::SUBTYPE_SPY_DEFENCE);
        if (spied) {
            steps.push_back({ReportSection::TOTAL_SPY});
            steps.push_back({ReportSection::DETAIL_SPY, true});
        }
        steps.push_back({ReportSection::TROPHY, spied});
        steps.push_back({ReportSection::TOTAL_BATTLE});
        steps.push_back({ReportSection::DETAIL_BATTLE, true});
        // Only an alliance battle gets here with a help mail, since the plain one has returned
        // above.
        if (mail.groupId == Mail::GROPE_HELP) {
            steps.push_back({ReportSection::REINFORCE, true});
        } else if (footer) {
            steps.push_back({ReportSection::FOOTER, true});
        }
    } else if (footer) {
        // Revenge needs the battle group, so the footer is here for the hospital alone.
        steps.push_back({ReportSection::FOOTER});
    }
    return plan;
}

bool ReportPlan::has(ReportSection section) const {
    return std::ranges::any_of(steps, [&](const Step& step) { return step.section == section; });
}

} // namespace qm::model

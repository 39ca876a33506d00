#include "game/core/logger.hpp"
#include "game/core/new_error.hpp"
#include "game/model/report/battle_object.hpp"
#include "game/model/report/mail_captions.hpp"
#include "game/model/report/report_plan.hpp"
#include "game/protocol/records/decode_context.hpp"
#include "platform/base/fault.hpp"
#include "platform/base/object.hpp"
#include "view/components/mail/battle_mail_data.hpp"

#include <cstdlib>
#include <iostream>

using namespace qm;

namespace {

constexpr int VIEWER = 7;

void setUp() {
    // As on a release server: nothing that a report holds may throw or assert.
    NewError::debugMode = false;
    setFaultSink([](std::string_view what) {
        std::cerr << what << '\n';
        std::abort();
    });
}

} // namespace

/// A report's body as "mal.opn" carries it, read as every list and the report itself read it, by the attacker, the
/// defender and a stranger, for the mail list and for the alliance's.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = (setUp(), true);
    (void)ready;
    const auto body = Json::tryParse(asText({data, size}));
    if (!body || !body->isObject()) return 0;
    MailDataObject record;
    try {
        record.parse(*body, DecodeContext{});
    } catch (const DataError&) {
        return 0;
    }
    const auto mail = std::make_shared<model::BattleMail>(record);
    for (const int viewer : {VIEWER, record.userId, 0}) {
        for (const auto& [alliance, attacker] : {std::pair{false, false}, {true, true}, {true, false}}) {
            const model::BattleObject report(mail, "caption", alliance, attacker, viewer);
            (void)report.infoLeft();
            (void)report.isBotAttacker();
            (void)report.summingSpiedLength();
            for (const auto& march : report.otherSpied) (void)march->showMarch();
            const auto plan = model::ReportPlan::of(report, 1'700'000'000);
            if (plan.steps.size() < 2) std::abort();
        }
        BattleMailData battle(mail, viewer);
        battle.setAsBattle();
        BattleMailData help(mail, viewer);
        help.setAsReinforce();
        for (const int category : {AllianceBattleCategory::MAIL_ATTACK, AllianceBattleCategory::MAIL_DEFENCE}) {
            BattleMailData row(mail, viewer);
            row.setAsAllianceBattle(category);
        }
        (void)MailCaptions::isReinforcer(*mail, viewer);
    }
    for (const bool isDefence : {true, false}) {
        for (const bool reinforcer : {true, false})
            (void)MailCaptions::getBattleMailCaption(*mail, "city", isDefence, reinforcer);
    }
    (void)MailCaptions::getSpyFailMailDescription(*mail);
    (void)MailCaptions::getAttackFailMailDescription(*mail);
    (void)MailCaptions::getReinforceFailMailDescription(*mail);
    Logger::reset();
    // What the proxies made for want of a game is freed after each of the loop's turns, and this is one.
    sweep();
    return 0;
}

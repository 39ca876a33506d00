/*
 * Lays out the foot strip of a report and answers its buttons. With the hospital flag, visualize()
 * builds a clock, a countdown and a heal button and starts a timer; tick() rewrites the countdown
 * until it runs out, then removes all three. The revenge flag adds a button that does not depend
 * on that timer. Healing goes to the training camp of the city that hospitalCityOf() picks, while
 * revenge leaves the report for the attacker's place on the map.
 */
#include "view/dialogs/report/section/super_report_recover_block.hpp"

#include "game/core/buses.hpp"
#include "game/core/events/city.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/panels/mail.hpp"
#include "game/language/battle_report_dialog.hpp"
#include "game/model/city_info.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/report/report_plan.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/location_data.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "platform/runtime/clock.hpp"
#include "platform/runtime/timer.hpp"
#include "view/widgets/buttons.hpp"

namespace qm {

namespace {

constexpr double MARGIN = 24;
constexpr double BUTTON_WIDTH = 250;
/// The hospital is the tab of the training camp's dialog with this index.
constexpr std::string_view HOSPITAL_TAB = "3";

// Milliseconds are cut down to whole seconds: 1999 ms gives 1.
int nowSeconds() {
    return static_cast<int>(unixTimeMs() / 1000);
}

} // namespace

// The city is matched by map position: the defender must be the player, his location a city, and
// one of the player's cities must stand on the same point. If one of these fails, the current city
// is the answer.
int SuperReportRecoverBlock::hospitalCityOf(const model::BattleMail& mail) {
    const auto* defender = mail.defender.get();
    if (model::isUser(defender, UserProxy::userId()) && defender->user->location->type == LocationData::TYPE_CITY) {
        const auto& place = *defender->user->location;
        for (const auto& city : UserProxy::citiesData())
            if (city && city->position == Point(place.x, place.y)) return city->id;
    }
    return CityProxy::cityId();
}

int SuperReportRecoverBlock::secondsLeft() const {
    return model::recoverySecondsLeft(*_mail, nowSeconds());
}

void SuperReportRecoverBlock::visualize() {
    const Rect strip(0, 0, WIDTH, HEIGHT);
    addStretched("refuge_title_back", strip);
    if (_hospital) {
        _clock = addImage("time_icon");
        place(_clock).x(MARGIN).centerVertically(strip);
        _time = addLabel(GameUtils::getTimeToStringUniversal(secondsLeft()), TextStyle::white(28, 0xFCEFCC));
        _time->setName("recoveryTime");
        place(_time).rightOf(_clock, 8).centerVertically(strip);
        auto heal = addButton<GreenRegularButton>(Language::battleReportDialog::recoveryTroops(),
                                                  &SuperReportRecoverBlock::heal);
        heal->setWidth(BUTTON_WIDTH);
        heal->setName("reportHeal");
        _hospitalButton = heal;
        // Beside a revenge button, heal runs from x 230 to 480, clear of revenge at 768 - 24 - 250
        // = 494. Alone, it takes the place at 494 itself.
        place(_hospitalButton).x(_revenge ? 230 : WIDTH - MARGIN - BUTTON_WIDTH).centerVertically(strip);
        _timer = every(scope(), TICK, [this] { tick(); });
    }
    if (_revenge) {
        auto revenge =
            addButton<RedRegularButton>(Language::battleReportDialog::revenge(), &SuperReportRecoverBlock::takeRevenge);
        revenge->setWidth(BUTTON_WIDTH);
        revenge->setName("reportRevenge");
        _revengeButton = revenge;
        place(_revengeButton).alignRight(strip, MARGIN).centerVertically(strip);
    }
}

void SuperReportRecoverBlock::tick() {
    const int left = secondsLeft();
    if (left <= 0) {
        // With the countdown over there is nothing left to update, so the timer ends along with
        // the three parts it served. A revenge button keeps its place.
        _timer.cancel();
        discard(_hospitalButton);
        discard(_time);
        discard(_clock);
        return;
    }
    // The label changes once a second; an unchanged text draws nothing.
    std::string text = GameUtils::getTimeToStringUniversal(left);
    if (text == _time->text()) return;
    _time->setText(std::move(text));
    ++_rewrites;
}

void SuperReportRecoverBlock::heal() {
    const int cityId = hospitalCityOf(*_mail);
    // The switch is skipped when the wanted city is already the current one and the world is not
    // open.
    if (GameProxy::openWorld() || cityId != CityProxy::cityId()) dispatch(ManagerStream::CITY_OPEN, cityId);
    if (const auto camp = HelperUserInfo::getCityBuildingInfoMaxLevel(cityId, BuildingData::TYPE_TRAINING_CAMP)) {
        // Stored under this camp's own id, and before the dialog opens, so that the choice of tab
        // is already there when it starts.
        GameProxy::settings().setParams(GameSettings::keyFor(GameSettings::SHARED_BUILDING, camp->id),
                                        std::string(HOSPITAL_TAB));
        PanelManager::open(Panels::BUILDING_DIALOG, camp);
    }
    // Both panels close even when no training camp was found.
    PanelManager::close(Panels::SUPER_REPORT_DIALOG.name);
    PanelManager::close(Panels::MAIL_DIALOG.name);
}

void SuperReportRecoverBlock::takeRevenge() {
    const auto* attacker = _mail->attaker.get();
    // An attacker without a user gives no place to go to: the tap does nothing and no click is
    // counted.
    if (!attacker || !attacker->user) return;
    const auto& place = *attacker->user->location;
    leaveReportForMap({place.x, place.y}, true);
    AnaliticsManager::uiClick("battle_report_revenge");
}

} // namespace qm

/*
 * Decides whether a city may leave its place, lets the player pick the city, and asks for a map
 * cell to be loaded again. The functions keep no state between calls: they read the player's lists
 * and the current city when called, so an earlier answer of the check says nothing about a later
 * moment.
 */
#include "game/managers/action/relocation.hpp"

#include "game/core/events/world.hpp"
#include "game/core/panels/shop.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/language/common.hpp"
#include "game/language/location_view_dialog.hpp"
#include "game/language/small_city_dialog.hpp"
#include "game/managers/action/alerts.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/shared_lists.hpp"
#include "game/model/user_proxy.hpp"

namespace qm::Relocation {

using namespace model;
namespace Texts = Language::alertDialogDescription;

namespace {

void tellOfIncoming(int notesType) {
    switch (notesType) {
    case QueueNotes::TYPE_NOTES_ATTACK: return Alerts::tell(Texts::cannotRelocateBecauseNoticeAttack());
    case QueueNotes::TYPE_NOTES_SPY: return Alerts::tell(Texts::cannotRelocateBecauseNoticeSpy());
    case QueueNotes::TYPE_NOTES_REINFORCE: return Alerts::tell(Texts::cannotRelocateBecauseNoticeReinforce());
    default: return;
    }
}

} // namespace

bool checkRelocateCity(int cityId) {
    const auto city = firstWith(UserProxy::citiesData(), &CityInfo::id, cityId);
    // A city that is not among the player's makes this false for every place, so only the two
    // checks by city id can still refuse.
    const auto isHere = [&](const LocationDataObject& place) { return city && city->standsAt(place.x, place.y); };
    const auto comesHere = [&](const QueueNotes& notice) { return isHere(*notice.myLocation); };
    // Squads are matched by where they stand now, not by the city they belong to.
    const auto standsHere = [&](const DefenceInfo& squad) { return isHere(*squad.locationCurrent); };

    // The first tie found decides and the later ones are not looked at, so a player with both a
    // march and a defender hears of the march alone.
    if (const auto notice = firstWhere(UserProxy::queueNotes(), comesHere)) {
        tellOfIncoming(notice->notesType);
    } else if (firstWith(UserProxy::listReinforce(), &ReinforceInfo::cityId, cityId)) {
        Alerts::refuse(Texts::cannotRelocateBecauseReinforce(), Language::common::close());
    } else if (firstWith(UserProxy::queueMarch(), &QueueMarch::cityId, cityId)) {
        Alerts::tell(Texts::cannotRelocateBecauseMarch());
    } else if (firstWhere(UserProxy::listDefence(), standsHere)) {
        Alerts::tell(Texts::cannotRelocateBecauseDefender());
    } else {
        return true;
    }
    return false;
}

// The callback is handed to the dialog and nothing here calls it, so a dialog that fails to open
// leaves a log line and no choice.
void chooseCity(std::function<void(int)> callback) {
    Alerts::tryOpen(
        Panels::SELECT_CITY_DIALOG,
        PanelData::of(SelectCityDialogData{.description = Language::smallCityDialog::selectCityForRelocateDescription(),
                                           .selectCity = CityProxy::cityId(),
                                           .btnCaption = Language::locationViewDialog::relocateBtn(),
                                           .callback = std::move(callback)}));
}

void refreshCell(std::optional<Point> position) {
    if (!position) return;
    dispatch(ManagerStream::RESET_WORLD, {.x = toInt(position->x), .y = toInt(position->y), .reset = true});
}

} // namespace qm::Relocation

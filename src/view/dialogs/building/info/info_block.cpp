/*
 * Builds a heading strip with a row of three figures under it, then rewrites those figures
 * whenever the model announces a change. The type given at construction picks one of two update
 * methods, and the chosen one serves both for the first fill and as the listener. Both write into
 * the labels by index, so the labels must exist before either runs.
 */
#include "view/dialogs/building/info/info_block.hpp"

#include "game/core/events/building.hpp"
#include "game/core/events/city.hpp"
#include "game/core/events/unit.hpp"
#include "game/core/math_ex.hpp"
#include "game/language/common.hpp"
#include "game/language/info_tab.hpp"
#include "game/language/production_tab.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/rules/codes/building_codes.hpp"

namespace qm {

namespace {

using namespace Language;

// The tags select the white style that `withBold` gives the labels, so that the number stands out
// from its caption.
std::string bold(int number) {
    return "<b>" + MathEX::numberToString(number, false) + "</b>";
}

} // namespace

void InfoBlock::visualize() {
    const bool training = _type == BuildingCodes::TYPE_BARRACKS;
    if (_title.empty()) _title = training ? infoTab::infoBlockTraining() : common::workersDD();

    const auto strip = addImage("resource_helper_border");
    add<FittedLabel>(TextStyle::of("titles_gold", 28).centered(), strip->bounds(), _title);

    const auto style = TextStyle::narrow(27, INK).withBold(TextStyle::white(27, INK));
    // Three equal cells side by side, filled left to right, so that `_figures` 0, 1 and 2 are the
    // left, middle and right figure.
    Rect cell(0, strip->bottom() + 5, strip->width() / 3, 36);
    for (const auto align : {TextAlign::LEFT, TextAlign::CENTER, TextAlign::RIGHT}) {
        _figures.push_back(add<FittedLabel>(style.aligned(align), cell));
        cell.x += cell.width;
    }

    // Run once by hand, since the events tell only of later changes and the labels would stay
    // empty until the first.
    const auto update = training ? &InfoBlock::updateBarrackInfo : &InfoBlock::updateResourseInfo;
    (this->*update)();
    listen(training ? ManagerStream::UNITS_UPDATE : ManagerStream::CITY_UPDATE_POPULATION, update);
    listen(ManagerStream::BUILDING_UPDATE, update);
}

void InfoBlock::updateBarrackInfo() {
    _figures[0]->setText(infoTab::infoBlockLimit() + " " + bold(HelperUserInfo::getLimitTrain()));
    _figures[1]->setText(infoTab::infoBlockOnTrain() + " " + bold(HelperUserInfo::getOnTrain()));
    _figures[2]->setText(infoTab::infoBlockAccess() + " " + bold(CityProxy::maxTrainUnitsQueue()));
}

void InfoBlock::updateResourseInfo() {
    _figures[0]->setText(productionTab::totalRateCaptionDD() + "  " + bold(CityProxy::population()));
    _figures[1]->setText(common::busyDD() + "  " + bold(CityProxy::worker()));
    _figures[2]->setText(common::idleDD() + "  " + bold(CityProxy::idle()));
}

} // namespace qm

/*
 * Builds one march block: the leader at the left and, beside it, a titled strip over one tile per
 * shown unit. The rows are laid before the title is made, because the same loop sums the count
 * that the title prints. VALIDATED comes last, when everything that sets the height is in place.
 */
#include "view/dialogs/report/section/total_spy/detail_spy_march.hpp"

#include "game/core/math_ex.hpp"
#include "game/language/common.hpp"
#include "game/language/training_camp_mobile.hpp"
#include "game/model/report/mail_captions.hpp"
#include "game/rules/location_data.hpp"
#include "platform/base/numbers.hpp"

namespace qm {

namespace {

constexpr Color STRIP_TEXT = 0xFCEFCC;
constexpr double ROWS_GAP = 4;

} // namespace

std::string DetailSpyMarch::troopsTitle() const {
    switch (leaderOf(*_march)) {
    // A wall's troops get a name only when the place is a city; any other place, or none, leaves
    // the title empty.
    case MarchLeader::WALL: {
        const auto* place = MailCaptions::placeOf(_info.get());
        return place && place->type == LocationData::TYPE_CITY ? MailCaptions::nameText(_info.get()) : std::string();
    }
    case MarchLeader::MARSHAL:
        // The owner of the side the march came from; the host's own troops are his army.
        return _march->userName().empty() ? Language::trainingCampMobile::captionArmy() : _march->userName();
    case MarchLeader::NONE: return leaderCaption();
    }
    return {};
}

void DetailSpyMarch::visualize() {
    using namespace ReportLayout;
    buildLeader(0, 0);
    const auto strip = addSliced("march_info_title_bg", {TROOPS_X, 0, WIDTH, STRIP_HEIGHT});
    int count = 0;
    double y = STRIP_HEIGHT + ROWS_GAP;
    for (const auto& unit : _march->units()) {
        // A hidden unit adds neither a row nor a count, so the rows close up.
        if (!unit.show()) continue;
        if (unit.totalShow() > 0) count = saturatingSum(count, unit.totalShow());
        addChild(reportUnitTile(unit, result() > 0 && _showDied, _cardsFromQueue))->setPosition({TROOPS_X, y});
        y += ROW;
    }
    _troops = addLabel(troopsTitle() + Language::common::doubleDot() + " " + MathEX::numberToString(count),
                       TextStyle::white(28, STRIP_TEXT).centered().boxed(WIDTH - 12).atMost(WIDTH - 12));
    _troops->setName("troopsTitle");
    place(_troops).x(TROOPS_X + 6).centerVertically(*strip);
    // The virtual hook runs only without boost lines; an override of dispatchValidate is not
    // reached otherwise.
    if (_boostLines > 0) {
        raise(ReportEvent::VALIDATED);
    } else {
        dispatchValidate();
    }
}

void DetailSpyMarch::dispatchValidate() {
    raise(ReportEvent::VALIDATED);
}

} // namespace qm

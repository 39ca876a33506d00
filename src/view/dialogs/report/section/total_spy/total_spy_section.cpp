/*
 * Lays out a spy's findings from top to bottom: a title, then event money or the resource block as
 * the type of the right-hand place decides, then the troop total over a tile per shown unit. A
 * running y carries the layout down, so a part that is left out takes no room. The total and the
 * rows apply the same show() test to the same list. VALIDATED is raised after the last row is
 * placed.
 */
#include "view/dialogs/report/section/total_spy/total_spy_section.hpp"

#include "game/core/math_ex.hpp"
#include "game/language/battle_report_dialog.hpp"
#include "game/language/common.hpp"
#include "game/language/production_tab.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/global_event_data.hpp"
#include "game/rules/location_data.hpp"
#include "platform/base/numbers.hpp"
#include "view/dialogs/report/section/super_dialog_resources_section.hpp"
#include "view/dialogs/report/section/trophy/trophy_section.hpp"
#include "view/widgets/small_components.hpp"

namespace qm {

namespace {

constexpr Color STRIP_TEXT = 0xFCEFCC;
constexpr double ICON = 48;

} // namespace

int TotalSpySection::seenTroops(const model::BattleObject& report) {
    int troops = 0;
    if (!report.summingSpied) return 0;
    // A shown unit with a count of 0 or less adds nothing here, yet still gets its row in
    // visualize. The sum goes through saturatingSum because plain int addition could overflow.
    for (const auto& unit : *report.summingSpied)
        if (unit.show() && unit.totalShow() > 0) troops = saturatingSum(troops, unit.totalShow());
    return troops;
}

void TotalSpySection::visualize() {
    using namespace ReportLayout;
    namespace Texts = Language::battleReportDialog;
    const double width = _contentWidth;
    const auto& mail = *_report->mail;
    add<BlueTitleBorderComponent>(Texts::spyResultLabel(), _contentWidth);
    double y = BlueTitleBorderComponent::HEIGHT;
    const int type = _report->typeLocationRight();
    if (type == LocationData::TYPE_CRAZY) {
        const Rect strip(0, y, width, STRIP_HEIGHT);
        addSliced("march_info_title_bg", strip);
        auto group = make<View>();
        Ref<DisplayObject> last;
        // An event type that the dictionary lacks leaves out the icon and caption; the money then
        // stands alone in the group, and last stays null.
        if (const auto event = DictionaryInfo::baseGlobalEventTrelliq()[mail.eventType]) {
            const auto icon = group->addImage(event->iconBig);
            // Brings the icon to 48 high: one of 96 is scaled by 0.5. The floor of 1 keeps a
            // picture without height from dividing by zero.
            icon->setScale(ICON / std::max(1.0, icon->height()));
            const auto caption =
                group->addLabel(event->moneyName() + Language::common::doubleDot(), TextStyle::narrow(26, STRIP_TEXT));
            place(caption).rightOf(icon, 6).centerVertically(icon);
            last = caption;
        }
        const auto money = group->addLabel(gainText(mail.eventMoney), TextStyle::white(28, 0x9BE37A));
        if (last) place(money).rightOf(last, 6);
        addChild(group);
        // Centred only now, because the group's size depends on the children put in above.
        place(group).centerIn(strip);
        y += STRIP_HEIGHT;
    } else if (type == LocationData::TYPE_CITY || type == LocationData::TYPE_ENEMY) {
        _resources = add<SuperDialogResourcesSection>(_report, _contentWidth, _contentHeight,
                                                      Language::productionTab::resourceCaption() +
                                                          Language::common::doubleDot());
        _resources->setY(y);
        y += SuperDialogResourcesSection::HEIGHT;
    }
    const Rect plate((width - COLUMN) / 2, y + 8, COLUMN, PLATE_HEIGHT);
    addSliced("march_info_title_bg", plate);
    _troops = addLabel(Texts::enemyTroops() + Language::common::doubleDot() + " " +
                           MathEX::numberToString(seenTroops(*_report)),
                       TextStyle::white(28, STRIP_TEXT).centered().boxed(COLUMN).limitedTo(1));
    _troops->setName("spiedTroops");
    // The label's box is as wide as the plate and its text is centred, so sharing the plate's x
    // centres it there too.
    place(_troops).x(plate.x).centerVertically(plate);
    double rowY = plate.bottom() + 4;
    if (_report->summingSpied) {
        for (const auto& unit : *_report->summingSpied) {
            if (!unit.show()) continue;
            addChild(reportUnitTile(unit, false, cardsFromQueue(*_report)))->setPosition({plate.x, rowY});
            rowY += ROW;
        }
    }
    raise(ReportEvent::VALIDATED);
}

} // namespace qm

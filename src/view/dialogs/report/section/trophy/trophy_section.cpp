/*
 * Works out what the reader gained from a battle and draws it. partsOf takes every decision from
 * the report alone; visualize then draws a strip of experience, event money, items and materials,
 * followed by the resource block and the bar if partsOf asked for them. The strip's pieces are
 * built and split into lines first, since the number of lines sets the height of the background,
 * and they are added to the display after it. VALIDATED is raised at the end, when the full height
 * is known.
 */
#include "view/dialogs/report/section/trophy/trophy_section.hpp"

#include "game/core/math_ex.hpp"
#include "game/language/battle_report_dialog.hpp"
#include "game/language/common.hpp"
#include "game/language/phrases.hpp"
#include "game/rules/armor_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/global_event_data.hpp"
#include "game/rules/item_data.hpp"
#include "game/rules/location_data.hpp"
#include "game/rules/material_data.hpp"
#include "platform/base/numbers.hpp"
#include "view/dialogs/report/section/super_dialog_resources_section.hpp"
#include "view/widgets/small_components.hpp"

namespace qm {

namespace {

using model::BattleMail;
using model::Mail;
namespace Texts = Language::battleReportDialog;

constexpr double GAP = 24;
constexpr double ROW_GAP = 6;
constexpr double TILE_ICON = 48;
constexpr Color STRIP_TEXT = 0xFCEFCC;
constexpr Color GAIN = 0x9BE37A;

// Gives 0 when there is no defender or the defender has no user.
int defenderType(const BattleMail& mail) {
    return mail.defender && mail.defender->user ? mail.defender->user->location->type : 0;
}

bool onDefendingSide(const model::BattleObject& report) {
    // In an alliance battle the alliance's side decides, and myDefence is not asked.
    if (report.isAllianceBattle) return !report.isAllianceAttacker;
    return report.myDefence();
}

bool isBattle(const BattleMail& mail) {
    return mail.subtype == Mail::SUBTYPE_BATTLE_ATTACK || mail.subtype == Mail::SUBTYPE_BATTLE_DEFENCE;
}

} // namespace

std::string gainText(double value) {
    return (value > 0 ? "+" : "") + MathEX::numberToString(value);
}

TrophySection::Parts TrophySection::partsOf(const model::BattleObject& report) {
    const BattleMail& mail = *report.mail;
    Parts parts;
    // The attacking role is tested first, so a report that answered to both roles would count only
    // the attacker's experience here.
    if (report.viewerAttacker()) {
        if (mail.attaker) parts.experience = saturatingSum(parts.experience, mail.attaker->xpPlus);
    } else if (onDefendingSide(report)) {
        if (mail.defender) parts.experience = saturatingSum(parts.experience, mail.defender->xpPlus);
    }
    if (mail.subtype == Mail::SUBTYPE_COOPERATIVE_ATTACK) {
        for (const auto& side : mail.attackers)
            if (model::isUser(side.get(), report.viewerId))
                parts.experience = saturatingSum(parts.experience, side->xpPlus);
    }
    // When an alliance battle is read from any side but the attacker's, every helper's experience
    // counts; otherwise only the viewer's own. Helpers with 10, 20 and 30, the viewer being the
    // second, give 60 in the first case and 20 in the second.
    const bool allHelpers = report.isAllianceBattle && !report.viewerAttacker();
    for (const auto& side : mail.reinforce) {
        if (side && (allHelpers || model::isUser(side.get(), report.viewerId)))
            parts.experience = saturatingSum(parts.experience, side->xpPlus);
    }

    // Two places matter below: the defender's own, and the one that the report puts on the right.
    // Resources depend on the first alone, while event money needs a fitting type for both.
    const int type = defenderType(mail);
    const bool battle = isBattle(mail);
    const bool stores = type == LocationData::TYPE_CITY || type == LocationData::TYPE_ENEMY;
    parts.eventMoney = battle && (stores || type == LocationData::TYPE_CRAZY) &&
                       report.typeLocationRight() == LocationData::TYPE_CRAZY;
    parts.resources = battle && stores;
    // The order matters: a lost battle speaks of losses only to the defending side. For anyone
    // else BATTLE_LOST falls through to the last caption, together with every result that is
    // neither won nor lost.
    if (onDefendingSide(report) && mail.result == BattleMail::BATTLE_LOST) {
        parts.resourcesCaption = Texts::lostResources() + Language::common::doubleDot();
    } else if (mail.result == BattleMail::BATTLE_WON) {
        parts.resourcesCaption = Texts::miningCaptionDD();
    } else {
        parts.resourcesCaption = Texts::stolenCaptionDD();
    }
    // Only 0 is raised to 1. A negative share stays as it is and switches the bar off in the next
    // statement.
    parts.grabPercent = mail.grabPercent == 0 ? 1 : mail.grabPercent;
    parts.bar = !report.isAllianceBattle && report.viewerAttacker() && mail.result == BattleMail::BATTLE_WON &&
                battle && stores && parts.grabPercent >= 0;
    return parts;
}

double TrophySection::fillShare(int grabPercent) {
    // Dividing by 100.0 keeps the fraction that integer division would drop: 25 gives 0.25. A
    // share of 150 is held to 1, and one of -5 to 0.
    return std::clamp(grabPercent / 100.0, 0.0, 1.0);
}

// Items and materials share one picture, so the text and its colour tell them apart. The label is
// held to half the content width, so that a long name cannot take a whole line. The tile is
// returned without being added to the section; visualize places it once its line is known.
Ref<Sprite> TrophySection::tile(const std::string& text, Color color) {
    auto made = make<View>();
    const auto icon = made->addImage("items_common");
    icon->setSize({TILE_ICON, TILE_ICON});
    const auto label = made->addLabel(text, TextStyle::white(26, color).atMost(_contentWidth / 2.0));
    place(label).rightOf(icon, 6).centerVertically(icon);
    return made;
}

void TrophySection::visualize() {
    const double width = _contentWidth;
    const BattleMail& mail = *_report->mail;
    const Parts parts = partsOf(*_report);
    add<BlueTitleBorderComponent>(Texts::battleRezult(), _contentWidth);
    double y = BlueTitleBorderComponent::HEIGHT;

    // The row of the strip: experience with an event's money, then every item and material; it wraps.
    std::vector<Ref<Sprite>> row;
    // Experience and event money share one view, so the wrapping below treats them as a single
    // piece and cannot part them.
    auto gains = make<View>();
    const auto xpIcon = gains->addImage("experience_icon");
    const auto xpCaption = gains->addLabel(Language::common::hintXPDD(), TextStyle::narrow(26, STRIP_TEXT));
    place(xpCaption).rightOf(xpIcon, 6).centerVertically(xpIcon);
    _experience = gains->addLabel(gainText(parts.experience), TextStyle::white(28, GAIN));
    _experience->setName("reportExperience");
    place(_experience).rightOf(xpCaption, 6).centerVertically(xpIcon);
    if (parts.eventMoney) {
        if (const auto event = DictionaryInfo::baseGlobalEventTrelliq()[mail.eventType]) {
            const auto icon = gains->addImage(event->iconBig);
            icon->setScale(TILE_ICON / std::max(1.0, icon->height()));
            place(icon).rightOf(_experience, GAP).centerVertically(xpIcon);
            const auto caption =
                gains->addLabel(event->moneyName() + Language::common::doubleDot(), TextStyle::narrow(26, STRIP_TEXT));
            place(caption).rightOf(icon, 6).centerVertically(xpIcon);
            const auto money = gains->addLabel(gainText(mail.eventMoney), TextStyle::white(28, GAIN));
            place(money).rightOf(caption, 6).centerVertically(xpIcon);
        } else {
            // Without a dictionary entry for the event the sum is still shown, right after the
            // experience.
            const auto money = gains->addLabel(gainText(mail.eventMoney), TextStyle::white(28, GAIN));
            place(money).rightOf(_experience, GAP).centerVertically(xpIcon);
        }
    }
    row.push_back(gains);
    for (const auto& [id, count] : mail.items) {
        // An id missing from the dictionary still gets its tile, with an empty name and the count.
        const auto item = DictionaryInfo::items()[id];
        _tiles.push_back(tile(Language::awardLine(Language::RewardList::REPORT, Language::RewardKind::ITEM,
                                                  item ? item->name() : std::string(), count),
                              STRIP_TEXT));
        row.push_back(_tiles.back());
    }
    if (mail.presents) {
        for (const auto& [id, count] : mail.presents->listMaterial()) {
            const auto material = DictionaryInfo::materials()[id];
            // A material without a listed class keeps the plain strip colour.
            const auto classId = mail.presents->listMaterialClass().find(id);
            const Color color = classId == mail.presents->listMaterialClass().end()
                                    ? STRIP_TEXT
                                    : ArmorData::getArmorTextColor(classId->second);
            _tiles.push_back(tile(Language::awardLine(Language::RewardList::REPORT, Language::RewardKind::MATERIAL,
                                                      material ? material->caption() : std::string(), count),
                                  color));
            row.push_back(_tiles.back());
        }
    }
    // Lines of what fits, each centred.
    std::vector<std::vector<Ref<Sprite>>> lines(1);
    double lineWidth = 0;
    for (const auto& part : row) {
        const double partWidth = part->width();
        // At a width of 760 a line holds 712. Pieces of 300, 300 and 200 make 300, then 624; the
        // third would need 848 and starts a new line. The test for an empty line lets a piece
        // wider than the limit stand alone instead of leaving a blank line before it.
        if (!lines.back().empty() && lineWidth + GAP + partWidth > width - 2 * GAP) {
            lines.emplace_back();
            lineWidth = 0;
        }
        // Must come before the push: whether a gap is due depends on the line still being empty.
        lineWidth += (lines.back().empty() ? 0 : GAP) + partWidth;
        lines.back().push_back(part);
    }
    // One line needs 54 + 12 = 66 and gets the minimum of 70; two lines need 108 + 12 = 120.
    const double stripHeight = std::max(STRIP_HEIGHT, lines.size() * (TILE_ICON + ROW_GAP) + 2 * ROW_GAP);
    const auto strip = addSliced("march_info_title_bg", {0, y, width, stripHeight});
    // The last line has no gap below it, so one ROW_GAP is given back: two lines fill 102 of the
    // 120, which leaves 9 above and 9 below.
    double lineY = y + (stripHeight - lines.size() * (TILE_ICON + ROW_GAP) + ROW_GAP) / 2;
    for (const auto& line : lines) {
        // Starts one gap short, because the loop adds a gap for each piece: two pieces of 100 give
        // 224, not 248.
        double total = -GAP;
        for (const auto& part : line) total += part->width() + GAP;
        double x = (width - total) / 2;
        for (const auto& part : line) {
            addChild(part)->setPosition({x, lineY + (TILE_ICON - part->height()) / 2});
            x += part->width() + GAP;
        }
        lineY += TILE_ICON + ROW_GAP;
    }
    y += stripHeight;

    if (parts.resources) {
        _resources = add<SuperDialogResourcesSection>(_report, _contentWidth, _contentHeight, parts.resourcesCaption);
        _resources->setY(y);
        y += SuperDialogResourcesSection::HEIGHT;
    }
    if (parts.bar) {
        const Rect bar(0, y, width, BAR_HEIGHT);
        addStretched("time_progress_back", bar);
        const double full = width - 4;
        // The fill lies 2 inside the frame on each side: at a width of 760 and a share of 25 it
        // takes 189 of 756.
        const double fill = full * fillShare(parts.grabPercent);
        if (fill > 0) addStretched("progress_small_green_ccc", {2, y + 2, fill, BAR_HEIGHT - 4});
        // Prints the share unclamped; fillShare holds only the drawn bar.
        _barLabel = addLabel(Language::captionValue(Texts::stolen(), Language::percentOf(parts.grabPercent)),
                             TextStyle::white(26, 0xFCEED3).centered().boxed(width));
        place(_barLabel).x(0).centerVertically(bar);
        y += BAR_HEIGHT;
    }
    (void)strip;
    raise(ReportEvent::VALIDATED);
}

} // namespace qm

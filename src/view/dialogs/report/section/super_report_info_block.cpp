/*
 * Draws the heading strip of a report: a band picked from the battle's result or the mail's group,
 * a shadow, a clock image, the date and the caption. visualize() feeds the results of the two
 * static helpers into a layout that runs from left to right, each item placed against the one
 * before it. A null mail gives no band and an empty date.
 */
#include "view/dialogs/report/section/super_report_info_block.hpp"

#include "game/core/logger.hpp"
#include "game/model/game_utils.hpp"

namespace qm {

namespace {

constexpr Color CAPTION_COLOR = 0xFFF4DC;
constexpr double CLOCK_X = 14;
constexpr double DATE_WIDTH = 78;
constexpr int CAPTION_LINES = 3;

} // namespace

SuperReportInfoBlock::SuperReportInfoBlock(std::string caption, std::shared_ptr<const model::BattleMail> mail)
    : _captionText(std::move(caption)), _mail(std::move(mail)) {
    if (_captionText.empty()) Logger::addMsg("WARNING: come null _caption!");
}

// The break goes before each '(' and the bracket is kept: "Raid (north)" becomes "Raid " and
// "(north)". A caption that begins with '(' gets an empty first line.
std::string SuperReportInfoBlock::captionLines(std::string_view caption) {
    std::string lines;
    for (const char each : caption) {
        if (each == '(') lines += '\n';
        lines += each;
    }
    return lines;
}

// The result is tested before the group, so a won or lost battle keeps its green or red band
// whatever its group.
std::string SuperReportInfoBlock::bandOf(const model::BattleMail& mail) {
    if (mail.result == model::BattleMail::BATTLE_WON) return "info_bar_green_side";
    if (mail.result == model::BattleMail::BATTLE_LOST) return "info_bar_red_side";
    return mail.groupId == model::Mail::GROPE_HELP ? "info_bar_side" : std::string();
}

void SuperReportInfoBlock::visualize() {
    const std::string band = _mail ? bandOf(*_mail) : std::string();
    double shadowY = 0;
    if (!band.empty()) {
        addStretched(band + "_center", {0, 0, WIDTH, HEIGHT});
        addStretched(band + "_top", {0, 0, WIDTH, guiTexture(band + "_top").height()});
        const double bottom = guiTexture(band + "_bottom").height();
        addStretched(band + "_bottom", {0, HEIGHT - bottom, WIDTH, bottom});
        // With a band the shadow starts at its lower edge, y 78; without one it starts at y 0.
        shadowY = HEIGHT;
    }
    addStretched("shadow", {0, shadowY, WIDTH, guiTexture("shadow").height()});
    const Rect area(0, 0, WIDTH, HEIGHT);
    const auto clock = addImage("time_icon");
    place(clock).x(CLOCK_X).centerVertically(area);
    _date = addLabel(_mail ? GameUtils::getDate1(_mail->date) : std::string(),
                     TextStyle::narrow(22, CAPTION_COLOR).centered().wrapped(DATE_WIDTH));
    place(_date).rightOf(clock, 6).centerVertically(area);
    _caption = addLabel(captionLines(_captionText),
                        TextStyle::white(24, CAPTION_COLOR).wrapped(CAPTION_WIDTH).limitedTo(CAPTION_LINES));
    _caption->setName("reportCaption");
    place(_caption).rightOf(_date, 12).centerVertically(area);
}

} // namespace qm

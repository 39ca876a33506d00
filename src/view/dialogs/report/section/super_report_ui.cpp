/*
 * Builds the scrolling body of a report from a plan of steps and answers its delete and paging
 * buttons. visualize() makes the buttons and the scroll, gets the plan and calls addFrom(), which
 * adds sections until it meets a step that has to wait for the last one added. A section's
 * VALIDATED event leads to sectionValidated(), which stacks the sections anew and may let
 * addFrom() go on. Each step taken adds one entry to _added, so both keep the plan's order.
 */
#include "view/dialogs/report/section/super_report_ui.hpp"

#include "game/core/buses.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/mail.hpp"
#include "game/core/panels/system.hpp"
#include "game/language/alert_dialog_captions.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/language/common.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/kit/scroll_container.hpp"
#include "platform/runtime/clock.hpp"
#include "view/dialogs/report/section/reinforce/reinforce_section.hpp"
#include "view/dialogs/report/section/super_report_info_block.hpp"
#include "view/dialogs/report/section/super_report_recover_block.hpp"
#include "view/dialogs/report/section/total_battle/detail_battle_section.hpp"
#include "view/dialogs/report/section/total_battle/total_battle_section.hpp"
#include "view/dialogs/report/section/total_spy/detail_spy_section.hpp"
#include "view/dialogs/report/section/total_spy/total_spy_section.hpp"
#include "view/dialogs/report/section/trophy/trophy_section.hpp"
#include "view/dialogs/report/section/users_info_section.hpp"
#include "view/widgets/buttons.hpp"

namespace qm {

namespace {

using model::ReportSection;

} // namespace

std::vector<ReportSection> SuperReportUI::added() const {
    std::vector<ReportSection> sections;
    for (const auto& each : _added) sections.push_back(each.section);
    return sections;
}

// True only when the plan is used up and a walk down from this body, through the children of each
// sprite, finds no textured object that is still undrawn.
bool SuperReportUI::standsWhole() const {
    if (!isVisualized() || _next < _plan.steps.size()) return false;
    // A part that still waits for its textures is not built yet, and a section whose parts are not all built has not
    // drawn itself.
    const std::function<bool(const DisplayObject&)> built = [&](const DisplayObject& object) {
        const auto* texturized = dynamic_cast<const ITexturizedObject*>(&object);
        if (texturized && !texturized->isVisualized()) return false;
        const auto* sprite = dynamic_cast<const Sprite*>(&object);
        return !sprite || std::ranges::all_of(sprite->children(), [&](const auto& child) { return built(*child); });
    };
    return built(*this);
}

// Null as long as no section of that kind has been added, which includes a kind that the plan does
// not hold.
DisplayObject* SuperReportUI::section(ReportSection section) const {
    for (const auto& each : _added)
        if (each.section == section) return each.view.get();
    return nullptr;
}

void SuperReportUI::visualize() {
    const auto& report = *_data.battleObject;
    const auto removeButton = add<BackButton>(BackButton::REMOVE);
    removeButton->setName("reportDelete");
    removeButton->setPosition({115, BUTTON_Y});
    // The report of an alliance battle cannot be deleted from here: its button is disabled and
    // gets no handler.
    removeButton->setEnabled(!report.isAllianceBattle);
    if (!report.isAllianceBattle) onTap(removeButton, &SuperReportUI::remove, Tap::RELEASE);
    if (!_data.hideButtons) {
        const auto next = add<BackButton>(BackButton::DOWN);
        const auto previous = add<BackButton>(BackButton::UP);
        next->setName("reportNext");
        previous->setName("reportPrevious");
        next->setPosition({_contentWidth - 14.0 - BUTTON_SIZE, BUTTON_Y});
        // Placed from the right edge inwards: with a content width of 768, next stands at 768 - 14
        // - 80 = 674 and previous at 674 - 10 - 80 = 584.
        previous->setPosition({next->x() - 10 - BUTTON_SIZE, BUTTON_Y});
        previous->setEnabled(!_data.prevDisable);
        next->setEnabled(!_data.nextDisable);
        if (!_data.prevDisable)
            onTap(
                previous, [this] { leaf(-1); }, Tap::RELEASE);
        if (!_data.nextDisable)
            onTap(
                next, [this] { leaf(1); }, Tap::RELEASE);
    }
    _scroll = add<ScrollContainer>();
    _scroll->setName("reportScroll");
    _scroll->scrollOnly(Axis::VERTICAL);
    _scroll->setPosition({0, SCROLL_TOP});
    _scroll->setSize({static_cast<double>(_contentWidth), _contentHeight - SCROLL_TOP});

    // The scroll has to exist by now, because addFrom() puts the first sections into it at once.
    _plan = model::ReportPlan::of(report, static_cast<int>(unixTimeMs() / 1000));
    addFrom();
}

// This can be entered again from inside addSection(), when a section reports while it is being
// added. _next has already moved on by then, so the inner call takes the following step and the
// outer loop carries on from where that left off.
void SuperReportUI::addFrom() {
    while (_next < _plan.steps.size()) {
        const auto& step = _plan.steps[_next];
        // With nothing added there is no report to wait for, so the first step of a plan must not
        // be marked afterValidated, or no section would be added.
        if (step.afterValidated && (_added.empty() || !_added.back().reported)) return;
        addSection(_next++);
    }
}

void SuperReportUI::addSection(std::size_t index) {
    const auto& report = _data.battleObject;
    const auto& mail = report->mail;
    Ref<DisplayObject> view;
    switch (_plan.steps[index].section) {
    case ReportSection::INFO: view = make<SuperReportInfoBlock>(report->caption, mail); break;
    case ReportSection::USERS: view = make<UsersInfoSection>(report, _contentWidth, _contentHeight); break;
    case ReportSection::TOTAL_SPY: view = make<TotalSpySection>(report, _contentWidth, _contentHeight); break;
    case ReportSection::DETAIL_SPY: view = make<DetailSpySectionSlider>(report); break;
    case ReportSection::TROPHY: view = make<TrophySection>(report, _contentWidth, _contentHeight); break;
    case ReportSection::TOTAL_BATTLE: view = make<TotalBattleSection>(report); break;
    case ReportSection::DETAIL_BATTLE: view = make<DetailBattleSectionSlider>(report); break;
    case ReportSection::REINFORCE: view = make<ReinforceSection>(report, _contentWidth, _contentHeight); break;
    case ReportSection::FOOTER: view = make<SuperReportRecoverBlock>(mail, _plan.hospital, _plan.revenge); break;
    }
    // Taken before the push, this is the index of the new entry. The listener keeps the number and
    // not a reference, since the vector may move its entries as it grows.
    const std::size_t position = _added.size();
    // The entry must be listed before the view joins the scroll: sectionValidated() ignores a
    // position it does not know, so a report raised inside addChild() would be lost and a step
    // waiting for it would not be added.
    _added.push_back({_plan.steps[index].section, view});
    // Heard before it is added: with the atlases in, it draws itself and reports inside the add.
    listen(view, ReportEvent::VALIDATED, [this, position] { sectionValidated(position); });
    _scroll->addChild(view);
    layOut();
}

// A section may report more than once. Each report stacks the list anew, but only the first one
// from the last entry lets the plan go on: with three sections added, a first report from position
// 0 moves the others and adds nothing.
void SuperReportUI::sectionValidated(std::size_t position) {
    if (position >= _added.size()) return;
    const bool first = !_added[position].reported;
    _added[position].reported = true;
    layOut();
    if (first && position + 1 == _added.size()) addFrom();
}

// INFO and USERS count with their fixed heights, whatever their views measure, so the shadow that
// INFO draws under its band does not push the next section down. INFO also has no gap below it: a
// section after it starts at y 78, and the one after that a further height plus GAP below.
void SuperReportUI::layOut() {
    double y = 0;
    for (const auto& each : _added) {
        each.view->setY(y);
        double height = each.view->height();
        if (each.section == ReportSection::INFO) height = SuperReportInfoBlock::HEIGHT;
        if (each.section == ReportSection::USERS) height = UsersInfoSection::HEIGHT;
        y += height + (each.section == ReportSection::INFO ? 0 : ReportLayout::GAP);
    }
    _scroll->invalidate();
}

// The direction is -1 for the previous mail and 1 for the next, counted from the key and group of
// the mail on show.
void SuperReportUI::leaf(int direction) {
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    // Read first: the answer may replace this body before the dispatch returns.
    const auto& mail = *_data.battleObject->mail;
    MailLeaf leaf{.key = mail.key, .direction = direction, .group = mail.groupId};
    dispatch(ManagerStream::MAIL_LEAF, std::move(leaf));
}

void SuperReportUI::remove() {
    using namespace Language;
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    // Copied, because the answer comes later, when this body may be gone; the handler holds the
    // key and the group but not this.
    const std::string key = _data.battleObject->mail->key;
    const int group = _data.battleObject->mail->groupId;
    PanelManager::open(Panels::ALERT_DIALOG, {.caption = alertDialogCaptions::notification(),
                                              .description = alertDialogDescription::deleteOtchet(),
                                              .yes = {common::btnYes(),
                                                      [key, group] {
                                                          dispatch(UserActionStream::REMOVE_MAIL_MESSAGE,
                                                                   {.list = {key}, .groupid = group});
                                                          PanelManager::close(Panels::SUPER_REPORT_DIALOG.name);
                                                      }},
                                              .no = {common::btnNo()}});
}

} // namespace qm

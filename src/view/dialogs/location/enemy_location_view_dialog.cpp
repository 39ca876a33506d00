/*
 * Fills the camp pop-up in one of two forms, chosen by the record's type: an ordinary camp with
 * bookmark, search and description, or an event camp with a bonus bar. initializeContent builds
 * everything once, sizes the window to its content and then subscribes to the notices that keep it
 * current. The time notice drives the burning picture and spots a changed event, the event notice
 * refreshes the bonus, and quest notices re-evaluate the arrow. _burning, _eventType and _event
 * hold what is on display, so the updates can compare it with the live state.
 */
#include "view/dialogs/location/enemy_location_view_dialog.hpp"

#include "game/core/events/global_event.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/quest.hpp"
#include "game/core/panels/army.hpp"
#include "game/core/panels/quest.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/common.hpp"
#include "game/language/event_dialog.hpp"
#include "game/language/location.hpp"
#include "game/language/location_view_dialog.hpp"
#include "game/language/location_view_dialog_mobile.hpp"
#include "game/language/phrases.hpp"
#include "game/language/vip_dialog.hpp"
#include "game/model/event_info.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/quest_guide.hpp"
#include "game/model/queue.hpp"
#include "game/model/task.hpp"
#include "game/model/user_proxy.hpp"
#include "game/model/world_location.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/global_event_data.hpp"
#include "game/rules/location_data.hpp"
#include "view/dialogs/location/camp_rules.hpp"
#include "view/widgets/buttons.hpp"
#include "view/widgets/image_frames.hpp"
#include "view/widgets/labels.hpp"

namespace qm {

namespace {

constexpr double GAP = 20;
constexpr double FOOT = 150;
constexpr int STORM_EVENT = 3;
/// The fill lies inside the bar's rim.
constexpr Point FILL_OFFSET{4, 4};
constexpr double FILL_HEIGHT = 24;

/// The onyx bonus of the running event in percent; 0 for none, for an id that the rules lack and once it has ended.
double bonusPercent() {
    // The bonus's countdown comes and goes with the event.
    const auto event = HelperUserInfo::runningEvent();
    // A missing bonus task gives 0 even while an event runs, so a positive result guarantees that
    // both exist.
    if (!event || !UserProxy::getEventBonusTask()) return 0;
    const auto& bonuses = DictionaryInfo::eventBonus().bonuses;
    const auto found = bonuses.find(event->bonusId);
    return found == bonuses.end() ? 0 : found->second;
}

} // namespace

// The row is built on the first call and shared by all later ones, which makes it valid to return
// by reference.
const PopupRow& EnemyLocationViewDialog::row() const {
    static const PopupRow row{.link = GoTo::LOOK_AT,
                              .bookmark = BookmarkToggle::TWO_BUTTONS,
                              .marches = {{MARCH_ATTACK, MINIMIZE}, {MARCH_SPY, MINIMIZE}},
                              .source = MarchSource::MAP};
    return row;
}

bool EnemyLocationViewDialog::isEventMode() const {
    return record().type == LocationData::TYPE_CRAZY;
}

// The restore field is a point in server time; the camp burns until the clock reaches it.
bool EnemyLocationViewDialog::isBurning() const {
    return record().restore > GameProxy::serverTime();
}

std::string EnemyLocationViewDialog::title() const {
    if (!isEventMode()) return Language::location::name(record().type);
    // The event is asked for here instead of reading _eventType, so the title does not depend on
    // initializeContent having run. Without an event the type passed on is -1.
    const auto event = HelperUserInfo::runningEvent();
    return LocationData::nameStatic(record().type, event ? event->type : -1);
}

// The result follows _eventType, which is -1 until initializeContent sets it and stays so for an
// ordinary camp; that gives the second sound.
std::string_view EnemyLocationViewDialog::openingSound() const {
    return _eventType == STORM_EVENT ? "storm_altar" : "detritus_shelter";
}

std::string EnemyLocationViewDialog::pictureUrl() const {
    return DictionaryInfo::locations()
        .orEmpty(record().type)
        .getIconSource(record().level, {.fire = _burning}, _eventType);
}

// _eventType and _burning must be set before the picture is made, because pictureUrl reads both.
// The two row methods in turn place their parts against the finished picture.
void EnemyLocationViewDialog::initializeContent() {
    if (isEventMode()) {
        const auto event = HelperUserInfo::runningEvent();
        _eventType = event ? event->type : -1;
    }
    _burning = isBurning();
    _picture = addFramedPicture(pictureUrl(), record().level);
    place(_picture).x(MARGIN).y(TOP);
    if (isEventMode()) {
        addEventRow();
    } else {
        addCampRow();
    }

    _attack = addMarchButton(MARCH_ATTACK);
    const auto spy = addMarchButton(MARCH_SPY);
    double content = _picture->bottom();
    // Finds the lowest visible edge of the content. The two march buttons are skipped because they
    // get their place only after the height is known, and children above TOP are skipped as they
    // are not part of the content.
    for (int i = 0; i < window().numChildren(); ++i) {
        const auto* child = window().childAt(i);
        if (child != _attack.get() && child != spy.get() && child->visible() && child->y() >= TOP) {
            content = std::max(content, child->bottom());
        }
    }
    // With content ending at 500 and a button 80 high this gives 500 + 150 + 80 - 60 = 670. The
    // buttons are laid out afterwards, against the new height.
    fitTemplateHeight(content + FOOT + _attack->height() - 60);
    layButtons({_attack.get(), spy.get()}, 40, 60);

    // The first call shows the state at opening; the listeners cover later changes to the quests.
    updateArrow();
    for (const auto& notice : {ManagerStream::QUEST_ADD, ManagerStream::QUEST_UPDATE, ManagerStream::QUEST_REMOVE}) {
        listen(notice, &EnemyLocationViewDialog::updateArrow);
    }
    listen(ManagerStream::UPDATE_TIME, &EnemyLocationViewDialog::updateBurning);
    // An ordinary camp has no bar, fill or bonus line, so updateBonus must never be called or
    // subscribed for it.
    if (isEventMode()) {
        updateBonus();
        listen(ManagerStream::GLOBAL_EVENT_UPDATE, &EnemyLocationViewDialog::updateBonus);
    }
}

void EnemyLocationViewDialog::addCampRow() {
    const auto toggle = addBookmarkToggle();
    place(toggle).x(TEXT_X).y(TOP + 20);
    const auto search = addSearchButton();
    place(search).rightOf(toggle, 10).y(TOP + 20);
    const auto link = addPositionLink(30);
    place(link).rightOf(search, GAP).centerVertically(search);
    const auto description = window().addLabel(Language::locationViewDialogMobile::detritBonusDescription(),
                                               TextStyle::narrow(28, INK).wrapped(window().area().width - 2 * MARGIN));
    place(description).x(MARGIN).below(_picture, GAP);
}

void EnemyLocationViewDialog::addEventRow() {
    const auto link = addPositionLink(30);
    place(link).x(TEXT_X).y(TOP);
    const auto description =
        window().addLabel(Language::locationViewDialog::altarBonusDescription(),
                          TextStyle::narrow(28, INK).wrapped(window().area().width - TEXT_X - MARGIN).limitedTo(4));
    place(description).x(TEXT_X).below(link, 10);

    _bar = window().addImage("onyx_bonus_bg");
    // The bar goes below whichever ends lower, the picture or the description, since the text can
    // be up to four lines high.
    place(_bar).centerHorizontally(window().area()).y(std::max(_picture->bottom(), description->bottom()) + 30);
    // The fill starts with no width; updateBonus sets its size and visibility before
    // initializeContent returns.
    _fill = window().addStretched("progress_small_purple_ccc",
                                  Rect(_bar->x() + FILL_OFFSET.x, _bar->y() + FILL_OFFSET.y, 0, FILL_HEIGHT));
    _fill->setName("bonusFill");
    _bonusLine = window().addLabel({}, TextStyle::narrow(24).centered().boxed(_bar->width() - 20));
    const auto caption = window().addLabel(Language::vipDialog::bonusCaption(), TextStyle::narrow(26, INK).centered());
    place(caption).centerHorizontally(_bar).below(_bar, 8);
}

void EnemyLocationViewDialog::updateBurning() {
    // The event's end is told by no notice of its own: the bonus is read again once another event, or none, runs.
    if (isEventMode() && HelperUserInfo::runningEvent() != _event) updateBonus();
    const bool burning = isBurning();
    // The time notice keeps coming, so the picture is replaced only when the state flips.
    if (burning == _burning) return;
    // Stored before the picture is made, because pictureUrl picks the image by _burning.
    _burning = burning;
    _picture->setContent(make<ImageURLFitted>(pictureUrl(), 120, 120));
    if (isEventMode()) updateBonus();
}

void EnemyLocationViewDialog::updateBonus() {
    const double percent = bonusPercent();
    const auto event = HelperUserInfo::runningEvent();
    // Remembered even when null, so that an ended event triggers one refresh from updateBurning
    // and not one at every time notice.
    _event = event;
    // Bonus id 2 with a positive percentage fills 2 * 655 / 5 = 262. No event passes id 0 and no
    // percentage passes false; either gives 0, which hides the fill.
    const int width = camp::bonusBarWidth(event ? event->bonusId : 0, percent > 0);
    _fill->setVisible(width > 0);
    _fill->setSize({double(width), FILL_HEIGHT});
    if (percent > 0) {
        // The task needs no null check here, because bonusPercent returns 0 without one.
        const auto task = UserProxy::getEventBonusTask();
        _bonusLine->setText(
            Language::common::bonus() + " " +
            StringUtils::format(Language::eventDialog::produceOnyx(), Language::decimalNumber(percent)) +
            GameUtils::getTimeToStringUniversal(task->timeLeftSecond()));
    } else {
        _bonusLine->setText(Language::vipDialog::nonBonus());
    }
    // The text's size differs from one bonus to the next, so the line is centred again after each
    // change.
    place(_bonusLine).centerIn(_bar);
}

void EnemyLocationViewDialog::updateArrow() {
    const auto* help = GameProxy::questHelp();
    // The quest help is copied into the plain struct that the rule takes; without a help the rule
    // gets null and refuses the arrow.
    const auto guidance =
        help ? std::optional(camp::Guidance{help->type(), help->status(), help->subType2()}) : std::nullopt;
    std::vector<camp::RunningMarch> marches;
    // Each march is reduced to its own type and its target's type and level. An attack already
    // heading for an enemy camp of the quest's level is enough to withhold the arrow, even if it
    // goes to another camp than this one.
    for (const auto& march : UserProxy::queueMarch()) {
        marches.push_back({march->marchType, march->attacked->type, march->attacked->level});
    }
    if (!camp::wantsAttackArrow(guidance ? &*guidance : nullptr, record().type, record().level, marches)) return;
    // The help dialog is opened before the arrow notices go out, and left alone if it is already
    // open.
    if (!PanelManager::isOpen(Panels::QUEST_WINDOW_HELP_DIALOG.name))
        PanelManager::open(Panels::QUEST_WINDOW_HELP_DIALOG);
    // Quest notices can bring this method here again and again, so the earlier arrow is taken away
    // before the new one is pointed at the attack button.
    dispatch(ManagerStream::QUEST_DIALOG_REMOVE_ARROW);
    dispatch(ManagerStream::QUEST_DIALOG_ADD_ARROW, {.x = 34, .y = -34, .rotation = -60, .template_ = _attack});
}

void EnemyLocationViewDialog::onDispose() {
    // The attack dialog that the attack has just opened shows the arrow itself.
    if (!PanelManager::isOpen(Panels::ATTACK_DIALOG.name)) dispatch(ManagerStream::QUEST_DIALOG_REMOVE_ARROW);
    LocationPopup::onDispose();
}

} // namespace qm

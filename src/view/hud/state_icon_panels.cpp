/*
 * Two HUD icons that slide in and out as the user's state changes. The boost icon moves on two
 * axes: stepAside sets x by whether a boost is active, checkSlot sets y by whether a global event
 * takes the upper slot. The chip icon rises from the bottom edge while free spins are left. Both
 * read UserProxy afresh on each check.
 */
#include "view/hud/state_icon_panels.hpp"

#include "game/core/events/user.hpp"
#include "game/core/panels/quest.hpp"
#include "game/core/panels/shop.hpp"
#include "game/language/boosts_mobile.hpp"
#include "game/language/roulette_dialog.hpp"
#include "game/model/task.hpp"
#include "game/model/user_proxy.hpp"

namespace qm {

namespace {

constexpr double BOOST_SLIDE_TIME = 0.35;
constexpr int CHIP_FRAMES = 15;

} // namespace

void BoostIconPanel::initialize() {
    setLabelText(Language::boostsMobile::speedUpCaption());
    using namespace ManagerStream;
    for (const auto& event : {USER_BOOST_ADD, USER_BOOST_UPDATE, USER_BOOST_DELETE}) {
        listen(event, &BoostIconPanel::checkPresence);
    }
    listenToSecondsWhileSeen([this] { checkSlot(); });
}

void BoostIconPanel::updateSize(int width, int) {
    // A slide still running would overwrite the x set here, just past the right edge.
    Tween::kill(this);
    setX(width);
    checkPresence();
}

void BoostIconPanel::touchTrigger() {
    PanelManager::open(Panels::BOOST_DIALOG);
}

void BoostIconPanel::stepAside(bool aside) {
    const bool out = !aside && !UserProxy::listBoosts().empty();
    tween(this, BOOST_SLIDE_TIME, {.x = panelWidth() - (out ? TILE_WIDTH : 0)});
}

void BoostIconPanel::checkPresence() {
    // The slot is settled first, so that an icon still off screen slides in at the right height.
    checkSlot();
    stepAside(false);
}

void BoostIconPanel::checkSlot(bool atOnce) {
    if (unseen()) return catchUpWhenSeen();
    const int slotY = columnTop() + (UserProxy::isTaskForType(model::Task::GLOBAL_EVENT) ? 186 : 66);
    // A move under way is left to finish; a later second's check corrects the slot if it has
    // changed again.
    if (y() == slotY || (_moving.active() && !atOnce)) return;
    // Only an icon resting fully out glides to its slot; one hidden or still sliding sideways gets
    // a time of 0.
    const bool isOut = x() == panelWidth() - TILE_WIDTH;
    _moving = tween(this, isOut && !atOnce ? BOOST_SLIDE_TIME : 0, {.y = slotY});
}

void ChipIconPanel::initialize() {
    setLabelText(Language::rouletteDialog::btnCaption());
    listen(ManagerStream::USER_UPDATE_ROLETE, [this] { stepAside(false); });
}

void ChipIconPanel::updateSize(int width, int height) {
    Tween::kill(this);
    setPosition(width - 2 * TILE_WIDTH, _showed ? rowY(height) : height);
    stepAside(false);
}

void ChipIconPanel::touchTrigger() {
    PanelManager::open(Panels::ROLETE_DIALOG);
}

void ChipIconPanel::stepAside(bool aside) {
    _showed = !aside && UserProxy::rolete().roleteFreeCount > 0;
    // Shown before the rise, since the last descent hid it.
    if (_showed) setVisible(true);
    // Hidden once it is down, or its animation would keep the screen redrawing.
    tween(this, 0.3, {.y = _showed ? rowY(panelHeight()) : panelHeight(), .ease = Ease::LINEAR, .onComplete = [this] {
                          setVisible(_showed);
                      }});
}

Ref<Image> ChipIconPanel::getIconType() {
    const auto chip = animatedIcon("chip", CHIP_FRAMES);
    restBetweenPasses(*chip, CHIP_FRAMES - 1, 0);
    return chip;
}

} // namespace qm

/*
 * Runs the two bars that accompany the city's edit modes: one offers to cancel a new building, the
 * other tells the player what to do next. They share no pointers and meet through events:
 * AddBuildingPanel announces its selection, from which the hint bar makes its text, and its
 * finish() sends the stop event on which the hint bar leaves. Both start beyond the edge of the
 * stage, slide in once drawn, and close at the end of the slide out.
 */
#include "view/hud/edit_bars.hpp"

#include "game/core/panels/hud.hpp"
#include "game/core/panels/shop.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/alert_dialog_captions.hpp"
#include "game/language/buildings.hpp"
#include "game/language/common.hpp"
#include "game/language/hint_building_panel.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/quest_guide.hpp"
#include "view/hud/bottom_bars.hpp"
#include "view/hud/chat_panel.hpp"
#include "view/hud/hud_actions.hpp"
#include "view/widgets/buttons.hpp"

namespace qm {

using namespace UserActionStream;

namespace {

constexpr double SLIDE_TIME = 0.3;
constexpr int OFF_SCREEN = 200;
constexpr int MARGIN = 25;
constexpr int BUTTON_ROOM = 220;
constexpr Rect HINT_BAND{0, 0, LogicalStage::WIDTH, 75};
constexpr int HINT_SIZE = 30;
constexpr int MIN_HINT_SIZE = 24;

TextStyle hintStyle(int size) {
    return TextStyle::narrow(size).centered().wrapped(HINT_BAND.width - 2 * MARGIN).withLeading(-6);
}

} // namespace

void EditBar::slideIn(double y) {
    tween(this, SLIDE_TIME, {.y = y, .ease = Ease::LINEAR});
}

void EditBar::slideOut(double y) {
    // Closing waits for the end of the tween, since a bar closed at once would not be seen to
    // leave.
    tween(this, SLIDE_TIME, {.y = y, .ease = Ease::LINEAR, .onComplete = [this] { close(); }});
}

void AddBuildingPanel::initialize() {
    setY(LogicalStage::height() + OFF_SCREEN);
    // finish() itself sends the first of these events, so it comes back here while still running;
    // _finished stops that second call.
    for (const auto& event : {CLICK_STOP_ADD_BUILDING, CLICK_STOP_EDIT_BUILDING, CLICK_FINISH_ADD_BUILDING}) {
        listen(event, &AddBuildingPanel::finish);
    }
    // Set before the dispatch, because selectionHint() chooses between the building and the moving
    // text by this flag.
    data().build = true;
    dispatch(CHANGE_EDIT_STATE_MOVE_SELECT, data());
}

void AddBuildingPanel::visualize() {
    // The order counts: the bar goes behind its siblings, and the bottom panel then comes to the
    // front to cover its foot.
    parent()->setChildIndex(this, 0);
    PanelManager::bringPanelToFront(Panels::BOTTOM_PANEL);

    // The picture's foot lies behind the chat strip.
    constexpr int SHOWN_HEIGHT = 100;
    const Rect area(0, 5, addImage("add_building_panel_bg")->width(), SHOWN_HEIGHT - 5);
    const auto button = addButton<RedRegularButton>(Language::common::btnCancel(), &AddBuildingPanel::cancel);
    button->setName("cancelBuildingButton");
    place(button).alignLeft(area, area.width - BUTTON_ROOM).centerVertically(area);
    const auto style = TextStyle::narrow(40).centered().wrapped(area.width - MARGIN - BUTTON_ROOM);
    place(addLabel(Language::alertDialogCaptions::cancelBuilt(), style)).x(MARGIN).centerVertically(area);

    // A stop event may arrive before the bar is drawn. Sliding in then would work against the
    // slide out that has already begun.
    if (!_finished) slideIn(LogicalStage::height() - BottomBar::HEIGHT - ChatPanel::HEIGHT - SHOWN_HEIGHT);
}

void AddBuildingPanel::cancel() {
    // The quest arrow is updated for the button alone; the stop and finish events go straight to
    // finish().
    if (auto* help = GameProxy::questHelp()) help->updateArrow(Panels::SHOP_BUILDING_DIALOG);
    finish();
}

void AddBuildingPanel::finish() {
    if (std::exchange(_finished, true)) return;
    Hud::playClick();
    dispatch(CLICK_STOP_ADD_BUILDING);
    slideOut(LogicalStage::height() + OFF_SCREEN);
}

std::string HintBuildingPanel::selectionHint(const EditSelection& building) {
    namespace Hints = Language::hintBuildingPanel;
    const std::string& row = building.build ? Hints::clickForBuild() : Hints::changeFreePlaceDescription();
    const std::string name = Language::buildings::name(building.id);
    if (name.empty()) return StringUtils::format(row, "", "");
    // For "Farm", {0} becomes " Farm" with its blank and {1} becomes "Farm". A nameless building
    // fills both with nothing, so no stray blank is left.
    return StringUtils::format(row, " " + name, name);
}

void HintBuildingPanel::initialize() {
    namespace Hints = Language::hintBuildingPanel;
    setY(-OFF_SCREEN);
    // There is no label yet, so this just stores the text, which visualize() shows later unless an
    // event has replaced it.
    setLabel(Language::alertDialogCaptions::cancelBuilt());

    listen(CHANGE_EDIT_STATE_MOVE_SELECT, [this](const EditSelection& building) { setLabel(selectionHint(building)); });
    listen(CHANGE_EDIT_STATE_MOVE_NOT_SELECT, [this] { setLabel(Hints::clickForRelocateDescription()); });
    listen(CHANGE_EDIT_STATE_ROTATION, [this] { setLabel(Hints::clickForRotateDescription()); });
    for (const auto& event : {CLICK_STOP_ADD_BUILDING, CLICK_STOP_EDIT_BUILDING}) {
        listen(event, [this] { slideOut(-OFF_SCREEN); });
    }
    // A mode that begins while the bar is leaving finds it open, and opens no other.
    listen(PanelEvent::HIDE, [this] { slideIn(0); });
}

void HintBuildingPanel::visualize() {
    place(addImage("add_building_panel_bg")).alignBottom(HINT_BAND);
    _label = addLabel({}, hintStyle(HINT_SIZE));
    setLabel(_text);
    slideIn(0);
}

void HintBuildingPanel::setLabel(std::string text) {
    _text = std::move(text);
    if (!_label) return;
    // Back to full size first, or a short hint that follows a long one would keep the smaller
    // letters. From 30 the loop below can go down to 24, in six steps at most.
    _label->setStyle(hintStyle(HINT_SIZE));
    _label->setText(_text);
    // The band holds one line well: a longer hint is drawn smaller until it fits one, and wraps only below that.
    for (int size = HINT_SIZE; size > MIN_HINT_SIZE && _label->renderer().numLines() > 1; --size)
        _label->setStyle(hintStyle(size - 1));
    // Placed last, because the centering depends on the height that the final size and wrapping
    // give.
    place(_label).x(MARGIN).centerVertically(HINT_BAND, -5);
}

} // namespace qm

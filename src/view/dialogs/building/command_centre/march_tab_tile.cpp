/*
 * Builds one row from a march or a notice and keeps its countdown running. visualize lays the
 * parts out once, update takes over what a changed march or tower level alters, and refreshBar
 * follows UPDATE_TIME. _direction and _task together decide which way the bar fills and whether
 * recall is offered. Taps on the row, speed-up and recall are raised as events of MarchTab for the
 * page to answer; the coordinates link acts by itself, with an alert or a move to the map.
 */
#include "view/dialogs/building/command_centre/march_tab_tile.hpp"

#include "game/content/picture_paths.hpp"
#include "game/core/buses.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/panels/system.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/alert_dialog_captions.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/language/command_center_allies_tab.hpp"
#include "game/language/common.hpp"
#include "game/language/common_mobile.hpp"
#include "game/language/phrases.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/distance_text.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/march_captions.hpp"
#include "game/model/task.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/location_data.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/kit/scroll_container.hpp"
#include "view/components/location_links.hpp"
#include "view/dialogs/building/command_centre/march_tab.hpp"
#include "view/widgets/buttons.hpp"
#include "view/widgets/labeled_progress_bar.hpp"
#include "view/widgets/labels.hpp"

namespace qm {

namespace {

using namespace Language;
using Q = model::QueueMarch;
using N = model::QueueNotes;

constexpr double GAP = 10;
constexpr double ARROW_WIDTH = 56;
// The most that the bar may take; visualize gives it less when the rows above and below leave less
// room.
constexpr double BAR_HEIGHT = 36;
constexpr Color LINK_BLUE = 0x0070D0;
constexpr Color PALE = 0xE8D3A2;

std::string placePicture(const LocationDataObject& place) {
    const auto& kind = DictionaryInfo::locations().orEmpty(place.type);
    // A city takes icon 0 whatever its level, so its type alone is enough to draw it.
    if (place.type == LocationData::TYPE_CITY) return kind.getIconSource(0);
    // The running event matters to TYPE_CRAZY alone; other types pass -1.
    const int event = place.type == LocationData::TYPE_CRAZY ? HelperUserInfo::runningEventType() : -1;
    return kind.getIconSource(place.level, {}, event, place.subtype);
}

std::string coordinates(Point at) {
    return Language::mapPosition(MathEX::numberToString(at.x), MathEX::numberToString(at.y));
}

} // namespace

void MarchTabTile::visualize() {
    // Taken once for the life of the tile. Without a task refreshBar does nothing and no recall is
    // raised.
    _task = _entry.task();
    _separator = addImage("resource_helper_separator");
    _separator->setWidth(_width);
    _caption =
        addAt(make<MeasurableLabel>("", TextStyle::white(28, INK).wrapped(_width)), {0, _separator->bottom() + 4});

    _body = add<Sprite>();
    const double squareY = (BODY_HEIGHT - SQUARE) / 2;
    // The order gives the layers: plate at the bottom, picture over it, frame on top. An empty url
    // leaves the frame with the bare plate.
    const auto square = [&](double x, const std::string& url) {
        const auto plate = _body->addChild(make<Image>(guiTexture("roulette_icon_background")));
        plate->setPosition(x + 2, squareY + 2);
        if (!url.empty()) {
            const auto picture = _body->addChild(make<ImageURL>(url, ImageURL::Options{.box = Size{100, 100}}));
            picture->setPosition(x + SQUARE / 2, squareY + SQUARE / 2);
        }
        _body->addChild(make<Image>(guiTexture("image_container_120")))->setPosition(x, squareY);
    };
    const double rightSquareX = _width - ARROW_WIDTH - SQUARE;
    const auto arrow = _body->addChild(make<Image>(guiTexture("quest_block_show_quest_btn")));
    arrow->setName("open");
    arrow->setPosition(_width - arrow->width() + 14, (BODY_HEIGHT - arrow->height()) / 2);

    // The room between the two squares, GAP clear of each. A tile 680 wide puts the right square
    // at 680 - 56 - 124 = 500, so the frame starts at 134, is 356 wide and ends at 490.
    const Rect frame(SQUARE + GAP, 0, rightSquareX - SQUARE - 2 * GAP, BODY_HEIGHT);
    const auto border = _body->addChild(slicedImage("resource_big_border"));
    border->setSize(frame.size());
    border->setPosition(frame.origin());

    // The far end: the place that a march goes to, or the one where a notice's enemy sits. The
    // link and the distance are both made from it.
    Point other;
    if (_entry.march) {
        const auto& march = *_entry.march;
        square(0, _entry.typePicture());
        square(rightSquareX, placePicture(*march.attacked));
        other = march.attacked->position();
    } else {
        const auto& notice = *_entry.notice;
        // Only the type is passed on, so the level and the subtype keep their defaults.
        square(0, placePicture(LocationDataObject{.type = notice.myLocation->type}));
        square(rightSquareX, _entry.typePicture());
        other = notice.enemy->location->position();
    }
    const std::string distanceText = model::distanceText(qm::distance(CityProxy::position(), other));

    // onLink makes the same test before it goes to the map, so the two conditions must change
    // together.
    const bool hidden = _entry.isAttackNotice() && _levelTower < N::USER_POSITION;
    _link = _body->addChild(make<HyperLinkEX>(std::nullopt, TextStyle::white(28, LINK_BLUE),
                                              hidden ? Language::mapPosition("?", "?") : coordinates(other)));
    listen(_link, HyperLinkEX::CLICKED, &MarchTabTile::onLink);
    _distance = _body->addChild(make<Label>("(" + distanceText + ")", TextStyle::white(28, PALE)));
    // Side by side; the bar's refresh centres them over it.
    _link->setY(frame.y + 12);
    _distance->setY(frame.y + 12);

    const auto fill = _entry.barFill();
    _bar = _body->addChild(make<LabeledProgressBar>(slicedImage("small_progress_bar_background_0"), slicedImage(fill)));
    _bar->setTextFormat(TextStyle::narrow(26).centered());

    // The recall button stands at the bar's right end; the speed-up button, or a notice's ornament, under both.
    _cancelHolder = _body->add<Sprite>();
    _cancelHolder->addChild(make<Image>(guiTexture("close_btn_back")));
    _cancel = _cancelHolder->addChild(skinnedButton("close_btn_default", "close_btn_downstate"));
    _cancel->setName("recall");
    _speedUp = _body->addChild(make<GreenRegularButton>(common::speedUp()));
    _speedUp->setName("speedUp");
    place(_speedUp).centerHorizontally(frame).alignBottom(frame, 8);
    // The bar fills the room between the link's row and the buttons, and the recall button stands at its middle.
    const double barTop = _link->y() + _link->height() + 4;
    // With barTop at 50 and the button's top at 106 there is room for 52 and the bar gets its 36.
    // A button starting at 82 leaves 28, and the bar shrinks to that.
    _bar->setSize({frame.width - 2 * GAP, std::min(BAR_HEIGHT, _speedUp->y() - 4 - barTop)});
    _bar->setPosition(frame.x + GAP, barTop);
    _cancelHolder->setPosition(frame.right() - GAP - _cancelHolder->width(),
                               barTop + (_bar->height() - _cancelHolder->height()) / 2);
    _ornament = _body->addChild(make<Image>(guiTexture("tile_button_ornament")));
    place(_ornament).centerHorizontally(frame).alignBottom(frame, 16);
    _troops = _body->addChild(make<Label>("", TextStyle::white(28, PALE).centered().boxed(frame.width)));
    // Takes the bar's row, because update shows either the one or the other.
    _troops->setPosition(frame.x, _bar->y());

    if (_entry.march) {
        onTrigger(_speedUp, [this] { raise(MarchTab::SPEED_CLICK, _entry); });
        onTrigger(_cancel, [this] {
            SoundData::playSound(SoundData::BASE_CLICK_SOUND);
            if (_task) raise(MarchTab::CANCEL_CLICK, _task);
        });
    } else {
        // Both stay hidden for a notice: update shows the speed-up only for a march, and
        // refreshBar offers no recall without one.
        _speedUp->setVisible(false);
        _cancelHolder->setVisible(false);
        _caption->setText(model::getNoteTextCaption(*_entry.notice, _levelTower));
    }
    listen(this, Events::TOUCH, &MarchTabTile::onTouch);
    // The caption must have its text before updateTitlePosition measures it. update writes a
    // march's caption, the branch above a notice's.
    update(_levelTower);
    updateTitlePosition();
    // Only its bar moves between the changes of the march: the rest is given again from the quads that it last made.
    flatten();
    // False lets the bar glide from one tick to the next, while update sets it at once.
    listen(ManagerStream::UPDATE_TIME, [this] { refreshBar(false); });
}

void MarchTabTile::update(int levelTower) {
    _levelTower = levelTower;
    // Before the build only the level is kept; visualize calls update again when the parts exist.
    if (!_bar) return;
    if (_entry.march) {
        _direction = _entry.march->direction == Q::DIRECTION_FORWARD ? 1 : -1;
        _caption->setText(model::getTextCaption(*_entry.march, true));
        // Help that stands at its place has nothing to count down or to hurry: its tile tells where it stands.
        const bool stands = _entry.march->stands();
        // Bar and troops share one row, speed-up and ornament another, and of each pair exactly
        // one shows for a march.
        _bar->setVisible(!stands);
        _troops->setVisible(stands);
        if (stands) {
            const int troops = GameUtils::countUnits(_entry.march->listUnits);
            _troops->setText(GameUtils::followedBy(StringUtils::format(Language::commandCenterAlliesTab::unitsCount(),
                                                                       MathEX::numberToString(troops, false)),
                                                   Language::commonMobile::count()));
        }
        _speedUp->setVisible(!stands);
        _ornament->setVisible(stands);
    }
    // The direction may just have turned, and a bar gliding over from its old value would show a
    // time that never was.
    refreshBar(true);
}

void MarchTabTile::updateTitlePosition() {
    if (!_body) return;
    // A caption 68 high puts the body 76 below the caption's top. A lower or empty one counts as
    // 30, which makes 38.
    _body->setY(_caption->y() + std::max(_caption->textHeight(), 30.0) + 8);
    // localBounds and inSight go by this value, so it must follow each move of the body.
    _extent = _body->y() + BODY_HEIGHT;
}

// Recall is for marches on the way out only. Reinforcements may be called back at any time on that
// way, others while less than the limit has passed: with a limit of 60, a march of 600 seconds
// with 541 left has used 59 and passes, with 540 left it does not.
bool MarchTabTile::elapsedAllowsRecall() const {
    if (!_entry.march || !_task || _direction != 1) return false;
    const int elapsed = _task->totalTimeSecond() - _task->timeLeftSecond();
    return _entry.march->marchType == Q::TYPE_MARCH_REINFORCE || DictionaryInfo::maxMarchCancelTime() > elapsed;
}

// Looks up through the parents for the nearest scroller. With none there, or if the tile is not a
// direct child of its content, the positions cannot be compared and the answer is true, which
// costs no more than a glide.
bool MarchTabTile::inSight() const {
    const Sprite* content = parent();
    for (const DisplayObject* above = content; above; above = above->parent()) {
        const auto* scroller = dynamic_cast<const ScrollContainer*>(above);
        if (!scroller) continue;
        if (&scroller->content() != content) return true;
        const double top = scroller->verticalScrollPosition();
        // Partly visible counts. At scroll position 300 and height 500, a tile at 100 with an
        // extent of 210 ends at 310 and is in sight; one that starts at 800 is not.
        return y() + _extent > top && y() < top + scroller->height();
    }
    return true;
}

Rect MarchTabTile::localBounds() const {
    return _body ? Rect(0, 0, _width, _extent) : TexturizedSprite::localBounds();
}

bool MarchTabTile::cancelVisible() const {
    return _cancelHolder && _cancelHolder->visible();
}

void MarchTabTile::refreshBar(bool quickly) {
    if (!_bar || !_task) return;
    const int left = std::max(_task->timeLeftSecond(), 0);
    // An overdue task counts as 0 left, and a total of at least 1 keeps the bar's range from being
    // empty.
    const int total = std::max(_task->totalTimeSecond(), 1);
    const bool blind = _entry.isAttackNotice() && _levelTower < N::TIME_LEFT;
    // Mirrored, the bar is given the time left, and so fills the time gone by from the right.
    const bool mirrored = _direction != 1;
    _bar->setReverseFillDirection(mirrored);
    // A line scrolled out of sight takes its value at once: a hundred bars gliding where nobody sees them cost frames.
    _bar->update(mirrored ? left : total - left, blind ? std::string() : GameUtils::getFullTime(left), total,
                 quickly || !inSight());
    const bool recall = elapsedAllowsRecall();
    _cancelHolder->setVisible(recall);
    // Worked out at each refresh, because recall can lapse between two ticks. With the bar at 144
    // and a holder 40 wide at 440, the bar is 286 wide beside the button and 326 once the button
    // has gone.
    _bar->setWidth((recall ? _cancelHolder->x() - _bar->x() : _cancelHolder->x() + _cancelHolder->width() - _bar->x()) -
                   GAP);
    // The link and the distance stay centred over the bar, clear of the recall button beside it.
    const double rowWidth = _link->width() + GAP + _distance->textSize().width;
    // Needs the bar's new width, so it comes after it. A row of 200 over a bar of 286 starts 43
    // in; one wider than the bar starts at the bar's left edge and does not run into the left
    // square.
    _link->setX(std::max(_bar->x(), _bar->x() + (_bar->width() - rowWidth) / 2));
    _distance->setX(_link->x() + _link->width() + GAP);
}

void MarchTabTile::onTouch(const TouchEvent& event) {
    if (!isTap(event, this, Tap::STILL)) return;
    const Touch* touch = event.touch(this, TouchPhase::ENDED);
    // A tap that ends on one of these parts does not open the info page. The holder stands for the
    // recall button inside it.
    for (DisplayObject* own :
         {static_cast<DisplayObject*>(_caption.get()), static_cast<DisplayObject*>(_link.get()),
          static_cast<DisplayObject*>(_distance.get()), static_cast<DisplayObject*>(_speedUp.get()),
          static_cast<DisplayObject*>(_cancelHolder.get())}) {
        if (own && touch->isTouching(own)) return;
    }
    raise(MarchTab::INFO_CLICK, _entry);
}

void MarchTabTile::onLink() {
    if (_entry.isAttackNotice() && _levelTower < N::USER_POSITION) {
        PanelManager::open(Panels::ALERT_DIALOG, {.caption = alertDialogCaptions::notification(),
                                                  .description = alertDialogDescription::notEnoughTowerLevel(),
                                                  .no = {common::close()}});
        return;
    }
    // The same far end that visualize wrote into the link.
    const Point at = _entry.march ? _entry.march->attacked->position() : _entry.notice->enemy->location->position();
    goToPosition(at, GoTo::BY_SCREEN);
    PanelManager::close(Panels::BUILDING_DIALOG);
}

} // namespace qm

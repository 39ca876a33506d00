/*
 * Builds the bars along the top edge and keeps their texts in step with the model. The base bar
 * creates the beam first, lets the subclass hang its own pieces on it through addParts(), and puts
 * the bank on last, so addParts() may use _strip but must not count on the bank. In the city bar,
 * model events serve just as signals: the handlers take no data from them and read the proxies
 * again. The world bar keeps its keys outside _strip, so that it can slide the beam away and leave
 * them in place.
 */
#include "view/hud/top_bars.hpp"

#include "game/core/events/city.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/user.hpp"
#include "game/core/events/world.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panels/quest.hpp"
#include "game/core/panels/world.hpp"
#include "game/language/phrases.hpp"
#include "game/language/rating_window.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "view/hud/hud_actions.hpp"
#include "view/widgets/easter_egg.hpp"
#include "view/widgets/header_dialog.hpp"
#include "view/widgets/image_frames.hpp"

namespace qm {

namespace {

constexpr double SLIDE_TIME = 0.3;
constexpr int HIDDEN_Y = -169;
constexpr int STRIP_HIDDEN_Y = -110;
constexpr Point BANK_POSITION{541, 6}; ///< where a dialog's header has it
constexpr Color CAPTION_COLOR = 0xE3BC6E;

constexpr Rect CITY_NAME_BOX{108, 14, 222, 38};
constexpr Rect COORDINATES_BOX{108, 52, 222, 30};
constexpr Rect MIGHT_AREA{338, 8, 198, 84};
constexpr Rect MIGHT_CAPTION_BOX{400, 12, 130, 34};
constexpr Rect MIGHT_BOX{400, 45, 130, 42};

// The keys stand 94 pixels apart: slot 0 is at x 14, slot 1 at 108 and slot 2 at 202.
Point keyPosition(int slot) {
    return {14 + 94 * slot, 14};
}

} // namespace

void LevelProgress::visualize() {
    const auto ring = addImage("city_level");
    _fillTexture = guiTexture("city_level_progress");
    _fill = addImage(_fillTexture);
    _fill->setName("levelFill");
    _level = add<FittedText>(TextStyle::white(41).centered(), ring->bounds().inflated(-15, -15));
    // Replays the values that update() stored while there was nothing to draw on. It must come
    // after _level is made, because update() tests _fill alone and then writes to both.
    update(_levelValue, _currentXpValue, _maxXpValue);
}

void LevelProgress::update(int level, double currentXp, double maxXp) {
    _levelValue = level;
    _currentXpValue = currentXp;
    _maxXpValue = maxXp;
    if (!_fill) return;

    // The picture has a clear rim, 10 pixels above and 9 below. Only the part under the top is drawn, which costs no
    // clipping, and so no draw call of its own.
    const Size size = _fillTexture.size();
    // With 50 of 200 points this is 50 / 2 = 25 percent. For a picture 119 pixels high, top is
    // then 75 * 100 / 100 + 10 = 85, and the lower 34 rows are drawn. At 100 percent top is 10,
    // just under the clear rim; with more points than the maximum the clamp keeps it from going
    // below 0.
    const int percent = toInt(currentXp / (maxXp / 100));
    const double top = clampTo((100.0 - percent) * (size.height - 19) / 100 + 10, 0, size.height);
    _fill->setTexture(_fillTexture.region(Rect(0, top, size.width, size.height - top)));
    _fill->readjustSize();
    // The drawn part moves down by as many rows as were cut off above it, so it stays at the same
    // place in the ring.
    _fill->setY(top);
    _level->show(std::to_string(level));
}

// The bank comes after the parts, so that its label is drawn at one go with theirs.
void TopBar::visualize() {
    // The strip has to exist before addParts() runs, since the subclasses add to it or slide it.
    _strip = add<View>();
    addBorderTiles(*_strip, _strip->addImage("top_panel_back")->size());
    addParts();
    _strip->addAt(make<BankPanel>("bank_btn_border"), BANK_POSITION);

    listen(PanelEvent::HIDE, [this] { tween(this, SLIDE_TIME, {.y = HIDDEN_Y}); });
    listen(PanelEvent::SHOW, [this] { tween(this, SLIDE_TIME, {.y = 0}); });
}

void UserPanel::addParts() {
    // The pictures join the beam's, and the texts follow the bank's, so that each kind is drawn at one go.
    place(_strip->addImage("ico_rank")).alignLeft(MIGHT_AREA).centerVertically(MIGHT_AREA);
    _ring = _strip->addAt(make<LevelProgress>(), {10, 5});
    _ring->setName("levelButton");
    onTap(_ring, &UserPanel::openCastle);

    _cityName = add<FittedText>(TextStyle::white(31), CITY_NAME_BOX);
    _cityName->setName("cityName");
    _egg = make<EasterEgg>(_cityName, Callback<>(scope(), [] { dispatch(ManagerStream::SHOW_GLINTEL_STATS); }));
    _coordinates = add<FittedText>(TextStyle::white(25, CAPTION_COLOR), COORDINATES_BOX);

    const auto might = add<Sprite>();
    might->setName("ratingButton");
    // The rank picture belongs to the strip and not to this sprite, so the texts alone would leave
    // it out of the button. The given area spans x 338 to 536 and takes in picture, caption and
    // number.
    might->setHitArea(MIGHT_AREA);
    might->add<FittedText>(TextStyle::white(31, CAPTION_COLOR).centered(), MIGHT_CAPTION_BOX)
        ->show(Language::ratingWindow::might());
    _might = might->add<FittedText>(TextStyle::white(36).centered(), MIGHT_BOX);
    onTap(might, &UserPanel::openRating);

    using namespace ManagerStream;
    for (const auto& event : {USER_UPDATE_XP, USER_LEVEL_UP, USER_LEVEL_UPDATE}) {
        listen(event, &UserPanel::updateProgress);
    }
    for (const auto& event : {CITY_UPDATE_NAME, CITY_UPDATE_POSITION}) listen(event, &UserPanel::updateCity);
    listen(USER_POWER_UPDATE, &UserPanel::updatePower);
    // The events report later changes, so the first values are filled in by hand, once the texts
    // exist.
    updateProgress();
    updateCity();
    updatePower();
}

void UserPanel::updateProgress() {
    // The dictionary's figure for the present level is the full ring: 300 points against a figure
    // of 1200 fill a quarter of it.
    _ring->update(UserProxy::level(), UserProxy::xp(), DictionaryInfo::getXpLevel(UserProxy::level()));
}

void UserPanel::updateCity() {
    const Point position = CityProxy::position();
    _cityName->show(CityProxy::name());
    _coordinates->show(
        Language::mapPosition(MathEX::numberToString(position.x, false), MathEX::numberToString(position.y, false)));
}

void UserPanel::updatePower() {
    _might->show(MathEX::numberToString(UserProxy::power().summary(), false));
}

void UserPanel::openCastle() {
    const auto castle = HelperUserInfo::getCastleBuildingForCity(CityProxy::cityId());
    // Without a castle the tap does nothing and is not counted as a click either.
    if (!castle) return;
    Hud::openBuilding(castle, GameProxy::openWorld() ? 0 : 1);
    AnaliticsManager::uiClick("level");
}

void UserPanel::openRating() {
    PanelManager::open(Panels::RATING_DIALOG);
    AnaliticsManager::uiClick("rating");
}

void WorldTopPanel::addParts() {
    // The linings are added before the buttons, so that they lie beneath them.
    for (const int slot : {0, 1, 2}) addImage("lining", keyPosition(slot));
    addKey(0, "searchButton", "Search", [] { PanelManager::open(Panels::SELECT_LOCATION_DIALOG); });
    addKey(1, "homeButton", "buttonMyTown", [] {
        dispatch(ManagerStream::CHANGE_LOOK_AT_WORLD_LOCATON, {.position = CityProxy::position()});
        AnaliticsManager::uiClick("world_home");
    });
    // The two full-screen keys share slot 2. One is hidden whenever the other shows, and
    // setFullscreen() swaps them.
    _enter = addKey(2, "enterFullscreenButton", "buttonFullscreenOpen", [this] { setFullscreen(true); });
    _leave = addKey(2, "leaveFullscreenButton", "buttonFullscreenClose", [this] { setFullscreen(false); });
    _leave->setVisible(false);

    listen(PanelEvent::HIDE, [this] { slideStrip(true); });
    listen(PanelEvent::SHOW, [this] { slideStrip(false); });
}

Ref<Button> WorldTopPanel::addKey(int slot, std::string name, const std::string& skin, std::function<void()> action) {
    // The skin is the common start of two picture names: "Search" gives "SearchUp" and
    // "SearchDown". The action is moved into the button's handler because it is called long after
    // addKey() has returned.
    auto button = addButton(skin + "Up", skin + "Down", [action = std::move(action)] {
        Hud::playClick();
        action();
    });
    button->setName(std::move(name));
    button->setPosition(keyPosition(slot));
    return button;
}

void WorldTopPanel::setFullscreen(bool on) {
    _enter->setVisible(!on);
    _leave->setVisible(on);
    // Other listeners learn of the switch from this event, which carries the new state; this bar
    // moves its own beam itself.
    dispatch(ManagerStream::UPDATE_WORLD_PANELS, on);
    slideStrip(on);
}

void WorldTopPanel::slideStrip(bool away) {
    // Moves the beam and the bank but not the keys, which are children of the bar. The key that
    // leaves full screen therefore stays within reach.
    tween(_strip, SLIDE_TIME, {.y = away ? STRIP_HIDDEN_Y : 0});
}

} // namespace qm

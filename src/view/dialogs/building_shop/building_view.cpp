/*
 * Draws the shop card of one building and turns its buttons into requests. setNewData stores the
 * record, and fill rebuilds the whole card from it, from the top down, hanging each part below the
 * one before. fill also makes a fresh BuildingOffer, which chooses between the build and buy bars
 * with a price, and a lock with the obstacle named. The click handlers read the same offer later,
 * so what they do matches what the card shows.
 */
#include "view/dialogs/building_shop/building_view.hpp"

#include "game/core/events/building.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/panels/shop.hpp"
#include "game/core/panels/system.hpp"
#include "game/language/add_bookmark_dialog.hpp"
#include "game/language/alert_dialog_captions.hpp"
#include "game/language/common.hpp"
#include "game/language/phrases.hpp"
#include "game/language/rating_window.hpp"
#include "game/language/training_tab.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/item_data.hpp"
#include "game/services/sound/sound_data.hpp"
#include "view/components/action_bars.hpp"
#include "view/components/block_groups.hpp"
#include "view/components/image_containers.hpp"
#include "view/components/info_tab_bonuses.hpp"
#include "view/components/requirement_manager.hpp"
#include "view/components/shop_tiles.hpp"
#include "view/components/tutorial_pointer.hpp"
#include "view/widgets/small_components.hpp"

#include <fmt/format.h>

namespace qm {

namespace {

namespace common = Language::common;

constexpr int MARGIN = 24;
// The text below the picture ends at 24 + 720 = 744, which is also the right edge of COLUMN, 314 +
// 430.
constexpr int WIDTH = 720;
/// To the right of the picture.
constexpr Rect COLUMN{314, 4, 430, 264};
constexpr int BUILD_Y = 54;

} // namespace

// Before the first build the record just waits, and visualize fills the card from it; afterwards
// each new record redraws the card at once.
void BuildingViewUI::setNewData(std::shared_ptr<const BuildingData> building) {
    _building = std::move(building);
    if (_built) fill();
}

// The flag is set first because updateTutorial, called at the end, does nothing without it.
void BuildingViewUI::visualize() {
    _built = true;
    setSize(_size);
    setHorizontalScrollPolicy(ScrollPolicy::OFF);
    fill();
    updateTutorial();
}

void BuildingViewUI::fill() {
    // The old widgets go before anything is tested, so a null building leaves an empty card
    // instead of the previous one.
    disposeChildren();
    if (!_building) return;
    // Must come before the parts below are added, since the buttons, the price and the obstacle
    // area all read _offer.
    _offer.emplace(*_building);

    const auto picture = addAt(make<PreviewFrame>(_building->previewSource()), {MARGIN, COLUMN.y});
    addGains(_building->levels.orEmpty(1));
    // last is the part that the description hangs under: the name on a locked card, the price
    // strip on one that can be built.
    Ref<DisplayObject> last = addLabel(_building->name(), TextStyle::of("titles_dark", 40).centered().boxed(WIDTH),
                                       {MARGIN, COLUMN.bottom() - 4});
    if (_offer->locked()) {
        addPicture(_building->iconLockBig(), picture->bounds().center(), {.scale = 0.97, .alphaEffect = false});
        addObtainArea();
    } else {
        addButtons();
        const auto price = addPrice();
        place(price).x(MARGIN).below(last);
        last = price;
    }

    const auto description =
        addLabel(_building->descriptionInfoTab(), TextStyle::narrow(28, INK).centered().wrapped(WIDTH).withLeading(-3));
    place(description).x(MARGIN).below(last, 6);
    if (_building->category == BuildingData::CATEGORY_RESIDENTIAL) addCharacteristics(description->bottom() + 6);
    scrollTo({});
}

// The might text is placed first, since its right edge decides how much width the experience text
// may take.
void BuildingViewUI::addGains(const Level& level) {
    const auto style = TextStyle::white(27, INK);
    const auto mightIcon = addImage("might_icon", COLUMN.origin());
    const auto might =
        addLabel(fmt::format("{}{} {}", Language::ratingWindow::might(), common::doubleDot(), level.power), style);
    place(might).rightOf(mightIcon, 2).centerVertically(mightIcon);

    const auto xp = addLabel(Language::captionValue(common::hintXP(), fmt::format("+{}", level.xp)), style);
    // The 60 keeps a gap for the icon that goes to the left of this text. If the might text ends
    // at 500, the experience text shrinks to at most 744 - 500 - 60 = 184.
    place(xp).shrinkToFit(COLUMN.right() - might->right() - 60).alignRight(COLUMN).centerVertically(mightIcon);
    place(addImage("experience_icon")).leftOf(xp, 2).centerVertically(mightIcon);
}

void BuildingViewUI::addButtons() {
    const auto timed = addAt(make<UpgradeBar>(UpgradeBar::CENTER, false), {COLUMN.x, BUILD_Y});
    timed->setLabelText(GameUtils::getTimeToStringUniversal(constructionTime(*_offer->obtains)));
    timed->setButtonLabelText(common::constructCaption());
    listen(timed, StylizedActionBarEvent::BUTTON_CLICK, &BuildingViewUI::build);

    const auto instant = add<PurchaseBar>();
    instant->setTitleText(common::saveResoursesTimeCaption());
    instant->setLabelText(std::to_string(_offer->obtains->premiumPrice()));
    instant->setButtonLabelText(common::buyCaption());
    place(instant).alignRight(COLUMN).alignBottom(COLUMN, 8);
    // Buying does not pass through build, so a needed item raises no alert here.
    listen(instant, StylizedActionBarEvent::BUTTON_CLICK, [this] { requestPlacing(true); });
}

// The area runs from y 60 to 260. The button is placed 16 above its lower edge, and only then is
// the room for the obstacle text known: from 68 down to the button's top, with the text shrunk to
// fit and centred in it.
void BuildingViewUI::addObtainArea() {
    const Rect area = Rect::fromEdges(COLUMN.x, BUILD_Y + 6, COLUMN.right(), COLUMN.bottom() - 8);
    addSliced("item_count_back", area);
    const auto button =
        addButton<GreenRegularButton>(Language::addBookmarkDialog::moveToCaption(), &BuildingViewUI::obtain);
    place(button).centerHorizontally(area).alignBottom(area, 16);

    const Rect room = Rect::fromEdges(area.x, area.y + 8, area.right(), button->y());
    const auto style = TextStyle::of("titles_gold", 30).centered().wrapped(area.width - 30).withLeading(-4);
    place(addLabel(_offer->obstacleText(), style)).shrinkToFit(room.width, room.height).centerIn(room);
}

Ref<DisplayObject> BuildingViewUI::addPrice() {
    const auto strip = add<CostStrip>(WIDTH);
    strip->setSlots(_offer->slots);

    // The listeners below take a copy of this lambda, as the local is gone by the time of a click.
    // It reads _offer at the click and needs at least one slot of the kind, because front() of an
    // empty list is undefined.
    const auto supply = [this](RequirementSlot::Kind kind) {
        slotsOfKind(_offer->slots, kind).front().openShop(Panels::SHOP_BUILDING_DIALOG, _offer->obtains);
    };
    listen(strip, InfoTabEvent::PRICE, [supply] { supply(RequirementSlot::RESOURCE); });
    listen(strip, InfoTabEvent::POPULATION, [supply] { supply(RequirementSlot::POPULATION); });
    listen(strip, InfoTabEvent::ITEM, [](int id) { PanelManager::open(Panels::SHOP_ITEM_DIALOG, {.showedId = id}); });
    return strip;
}

// top moves down as rows are added. Each icon is 38 high and the next row starts at its bottom, so
// with the band ending at 500 the rows start at 504, 542 and 580.
void BuildingViewUI::addCharacteristics(double top) {
    const auto band = make<BlueTitleBorderComponent>(Language::trainingTab::characteristicsCaption(), WIDTH);
    top = addAt(band, {MARGIN, top})->bottom() + 4;
    for (const auto& row : InfoTabBonuses::getResourceBuildingsBonusesTrelliq(_building->id)) {
        const auto icon = addStretched(row.icon, {MARGIN + 20, top, 38, 38});
        place(addLabel(row.text, TextStyle::white(28, INK).atMost(WIDTH - 80))).x(MARGIN + 72).centerVertically(icon);
        top = icon->bottom();
    }
}

// An offer whose first slot is an item cannot be built yet: the player is told which item and how
// many, and no request goes out.
void BuildingViewUI::build() {
    const auto* item = _offer->neededItem();
    if (!item) return requestPlacing(false);

    const auto text = fmt::format("{} {}, {}", common::requiredCaption(),
                                  Language::quoted(DictionaryInfo::items().orEmpty(item->subType).name()),
                                  Language::countOf(item->amount, common::shortcut()));
    PanelManager::open(Panels::ALERT_DIALOG, {.caption = Language::alertDialogCaptions::notification(),
                                              .description = text,
                                              .no = {common::close()},
                                              .hasCloseButton = true});
    SoundData::playSound("main_click");
}

// Sends only the building's id and the way of paying: real is true from the purchase bar and false
// from build. Placing the building is left to whoever handles the event.
void BuildingViewUI::requestPlacing(bool real) {
    dispatch(UserActionStream::BUILDING_ADD_CITY_CHECK, {.id = id(), .real = real});
    SoundData::playSound("main_click");
}

void BuildingViewUI::obtain() {
    // The record belongs to one city. If another is on screen by now, the castle looked up below
    // would be the wrong one, so the click does nothing.
    if (_building->cityId != CityProxy::cityId()) return;
    // When the castle is not the obstacle, a locked offer has a building or research in its first
    // slot, the same one that obstacleText names.
    if (!_offer->needCastleLevel) return _offer->slots.front().openShop(Panels::SHOP_BUILDING_DIALOG, _offer->obtains);

    const auto castle = HelperUserInfo::getCastleBuildingForCity(CityProxy::cityId());
    // Written before the castle's dialog opens, so that anything reading this setting on opening
    // finds the new value.
    GameProxy::settings().setParams(GameSettings::keyFor(GameSettings::SHARED_BUILDING, castle->id), "0");
    PanelManager::open(Panels::BUILDING_DIALOG, castle);
}

// This is called after the build, after the tab swaps the card in and on every change of tab, so
// the tests for a built card on the stage belong here and not with the callers.
void BuildingViewUI::updateTutorial() {
    if (_built && stage() && BuildingTile::isGuidedTo(id())) TutorialPointer::showIn(this, {580, 22}, 45);
}

} // namespace qm

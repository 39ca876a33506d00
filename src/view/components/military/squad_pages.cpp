/*
 * Builds a squad's detail page in two stages: InfoTabTemplateUI creates the labels, badges and
 * action bar empty, then SquadInfoTab::visualize fills and shifts them with what the subclass
 * overrides return. The two subclasses supply the record, the texts, the marshal and the request
 * to send. The action button asks first, and a yes only dispatches a request to UserActionStream;
 * the answer itself does not close the page. That happens when ManagerStream reports a removed
 * squad whose key matches. closeFor and onDispose share the _closed flag, so the close event is
 * raised once whichever way the page ends.
 */
#include "view/components/military/squad_pages.hpp"

#include "game/content/picture_paths.hpp"
#include "game/core/buses.hpp"
#include "game/core/events/march.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/system.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/alert_dialog_captions.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/language/battle_report_dialog.hpp"
#include "game/language/command_center_mobile.hpp"
#include "game/language/common.hpp"
#include "game/language/location_view_dialog.hpp"
#include "game/language/phrases.hpp"
#include "game/language/squad_in_reinforce.hpp"
#include "game/model/city_info.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/march_captions.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/location_data.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/kit/scroll_container.hpp"
#include "view/components/location_links.hpp"
#include "view/components/military/unit_row.hpp"
#include "view/widgets/buttons.hpp"
#include "view/widgets/empty_ui.hpp"

namespace qm {

namespace {

using namespace Language;

// These measures are shared by the template and by SquadInfoTab::visualize, which computes
// positions of its own from MARGIN and BAR_HEIGHT. A change here moves both together.
constexpr double MARGIN = 20;
constexpr double LINE = 44;
constexpr double LOGO = 111;
constexpr double BAR_HEIGHT = 90;
constexpr Color LINK_BLUE = 0x0070D0;
constexpr Color PALE = 0xE8D3A2;

std::string groupedCoordinates(Point at) {
    return Language::mapPosition(MathEX::numberToString(at.x, false), MathEX::numberToString(at.y, false));
}

/// A city on one side of the page, named as its language heads a city, "City of Highmoor", «Город Highmoor», "Ville
/// de Highmoor"; a language file without those words sets the kind before the name, and a city without a name is
/// its kind alone.
std::string cityCalled(const std::string& name) {
    const std::string& kind = LocationData::nameStatic(LocationData::TYPE_CITY);
    if (name.empty()) return kind;
    if (const auto& pattern = locationViewDialog::cityTitle(); !pattern.empty())
        return StringUtils::format(pattern, name);
    return kind + " " + name;
}

// The level comes from the player's own record of the place found by coordinates, not from the
// object passed in. A city, or a place that the lookup does not find, yields no value, and the
// page then hides the badge.
std::optional<std::string> heldLevel(const LocationDataObject& place) {
    if (place.type == LocationData::TYPE_CITY) return std::nullopt;
    const auto held = HelperUserInfo::getLocationInfoByXY(place.x, place.y);
    if (!held) return std::nullopt;
    return std::to_string(held->level);
}

} // namespace

void InfoTabTemplateUI::visualize() {
    // The width of one side's column, clear of the picture in the middle. With a width of 700 it
    // is 350 - 55.5 - 20 - 10 = 264.5, so the left column runs from 20 to 284.5 and the picture
    // starts at 294.5. The labels take 56 less, which leaves room for a level badge beside the
    // text.
    const double half = _width / 2 - LOGO / 2 - MARGIN - 10;
    const TextStyle text = TextStyle::white(30, INK);
    nameLeft = addAt(make<MeasurableLabel>("", text.boxed(half - 56)), {MARGIN, 14});
    leftLevel = add<LevelTextUI>();
    locationNameLeft = addLabel({}, text.boxed(half - 56), {MARGIN, 14 + LINE});
    leftLocationLevel = add<LevelTextUI>();
    positionLeft = addAt(make<Sprite>(), {MARGIN, 14 + 2 * LINE});
    // The right-hand labels get only their height here. Their x depends on the width of the
    // badges, which is known once SquadInfoTab::visualize has set the level texts.
    nameRight = addAt(make<MeasurableLabel>("", text.rightAligned().boxed(half - 56)), {0, 14});
    rightLevel = add<LevelTextUI>();
    locationNameRight = addLabel({}, text.rightAligned().boxed(half - 56), {0, 14 + LINE});
    rightLocationLevel = add<LevelTextUI>();
    // This holder stands on the right margin itself, so what is put in it has to be shifted left
    // by its own width.
    positionRight = addAt(make<Sprite>(), {_width - MARGIN, 14 + 2 * LINE});
    const auto separator = addStretched("resource_helper_separator", {0, 14 + 3 * LINE + 4, _width, 12});
    logoSlot = add<SlotUI>();
    logoSlot->setWidth(LOGO);
    logoSlot->setHeight(LOGO);
    logoSlot->setPosition(_width / 2 - LOGO / 2, 10);

    const auto band = addAt(make<BlueTitleBand>(_reinforce ? battleReportDialog::departuredTroopsCaption()
                                                           : battleReportDialog::icnomingTroopsCaption(),
                                                _width),
                            {0, separator->bottom() + 10});
    titleTop = Ref<Label>(band->caption());
    const auto border = totalBorder =
        addStretched("march_info_title_bg", {MARGIN, band->y() + BlueTitleBand::HEIGHT + 12, _width - 2 * MARGIN, 48});
    totalMilitary =
        addLabel({}, TextStyle::narrow(28, PALE).centered().boxed(_width - 2 * MARGIN).withBold(TextStyle::white(29)));
    place(totalMilitary).x(MARGIN).centerVertically(border);
    marshalTemplate =
        addAt(make<MarshalBadge>(MarshalBadge::Options{.width = _width - 2 * MARGIN}), {MARGIN, border->bottom() + 12});
    // The start of the rows is fixed here from the badge's place and full height, so it stays the
    // same when the squad has no marshal and the badge is hidden.
    unitsTop = marshalTemplate->y() + MarshalBadge::HEIGHT + 10;

    // The bar's parts share a container of their own so that SquadInfoTab can move them out of the
    // scrolled layout in one piece. Positions inside it are relative to the bar, hence the
    // rectangles that start at 0.
    blueTitleContainer = add<Sprite>();
    const auto bar = blueTitleContainer->addChild(make<Image>(guiTexture("refuge_title_back")));
    bar->setSize({_width, BAR_HEIGHT});
    if (_reinforce) {
        confirmButton = blueTitleContainer->addChild(make<GreenRegularButton>(_buttonLabel));
    } else {
        confirmButton = blueTitleContainer->addChild(make<RedRegularButton>(_buttonLabel));
    }
    confirmButton->setName("confirm");
    place(confirmButton).alignRight(Rect(0, 0, _width, BAR_HEIGHT), MARGIN).centerVertically(Rect(0, 0, 1, BAR_HEIGHT));
    // The button must be placed before this label, whose wrapping width is taken from the button's
    // x. With the button at 480 the note is 440 wide and runs from 20 to 460, one margin short of
    // it.
    blueTitle = blueTitleContainer->addChild(
        make<Label>("", TextStyle::narrow(26, PALE).wrapped(confirmButton->x() - 2 * MARGIN).limitedTo(3)));
    blueTitle->setX(MARGIN);
}

void SquadInfoTab::visualize() {
    // Must come first: the reinforcement page looks up its marshal here, and updateMarshal further
    // down reads the result.
    prepare();
    setVerticalScrollPolicy(ScrollPolicy::OFF);
    const double width = contentWidth();
    _scroll = add<ScrollContainer>();
    _scroll->setSize({width, double(contentHeight())});
    _scroll->setVerticalScrollPolicy(ScrollPolicy::AUTO);
    _scroll->setHorizontalScrollPolicy(ScrollPolicy::OFF);
    _template = _scroll->addChild(make<InfoTabTemplateUI>(_reinforce, width, buttonLabel()));

    // The bar stays while the rest scrolls.
    auto& bar = *_template->blueTitleContainer;
    // The container becomes a child of the page, outside the scroller. The template's fields still
    // refer to the button and the note, so the code below goes on reaching them through _template.
    addChild(Ref<Sprite>(&bar));
    // With a content height of 800 the bar stands at 705 and the scroller is then cut to 701.
    bar.setY(contentHeight() - 5 - BAR_HEIGHT);
    // What scrolls ends where the bar begins, on both pages.
    _scroll->setHeight(bar.y() - 4);
    _template->logoSlot->addSlot(
        make<ImageURL>(GuiConstants::INFO_REINFORCE(), ImageURL::Options{.box = Size{96, 96}}));
    onTrigger(_template->confirmButton, &SquadInfoTab::ask);
    // The text goes in before the centring, because the note may wrap to as many as three lines
    // and its height depends on that.
    _template->blueTitle->setText(note());
    place(_template->blueTitle).centerVertically(Rect(0, 0, 1, BAR_HEIGHT));

    const SquadSides texts = pageSides();
    auto& layout = *_template;
    // Without a value the badge is only hidden and its text is left alone.
    const auto badge = [](LevelTextUI& level, const std::optional<std::string>& value) {
        level.setVisible(value.has_value());
        if (value) level.setText(*value);
    };
    layout.nameLeft->setText(texts.left.name);
    badge(*layout.leftLevel, texts.left.level);
    // The badge follows the measured text and not the label's box, so the name has to be set
    // first. A name 120 wide puts the badge at 20 + 120 + 8 = 148.
    layout.leftLevel->setPosition(MARGIN + layout.nameLeft->textWidth() + 8, layout.nameLeft->y() - 2);
    layout.locationNameLeft->setText(texts.left.place);
    // The squad's home shows no level on either page, so this badge is hidden regardless of what
    // the side holds.
    badge(*layout.leftLocationLevel, std::nullopt);
    layout.nameRight->setText(texts.right.name);
    badge(*layout.rightLevel, texts.right.level);
    layout.locationNameRight->setText(texts.right.place);
    badge(*layout.rightLocationLevel, texts.right.placeLevel);
    const double end = width - MARGIN;
    // The right side is laid out from the margin inwards, badge first and text after it. With a
    // width of 700 the end is 680; a badge 40 wide goes to 640 and the label's right edge to 632.
    // Without a badge the label ends at 680.
    layout.rightLevel->setPosition(end - layout.rightLevel->width(), layout.nameRight->y() - 2);
    layout.rightLocationLevel->setPosition(end - layout.rightLocationLevel->width(), layout.locationNameRight->y() - 2);
    // A hidden badge gives its place to the text.
    layout.nameRight->setX((texts.right.level ? layout.rightLevel->x() - 8 : end) - layout.nameRight->width());
    layout.locationNameRight->setX((texts.right.placeLevel ? layout.rightLocationLevel->x() - 8 : end) -
                                   layout.locationNameRight->width());

    const TextStyle link = TextStyle::white(31, LINK_BLUE);
    _leftLink =
        layout.positionLeft->addChild(make<HyperLinkEX>(std::nullopt, link, groupedCoordinates(texts.left.position)));
    _rightLink =
        layout.positionRight->addChild(make<HyperLinkEX>(std::nullopt, link, groupedCoordinates(texts.right.position)));
    _rightLink->setX(-_rightLink->width());
    const auto goThere = [](Point at) { goToPosition(at, GoTo::BY_SCREEN, Closing::ALL_AFTER); };
    // Each handler keeps its own copy of the position, since the local texts are gone by the time
    // a link is clicked.
    listen(_leftLink, HyperLinkEX::CLICKED, [goThere, at = texts.left.position] { goThere(at); });
    listen(_rightLink, HyperLinkEX::CLICKED, [goThere, at = texts.right.position] { goThere(at); });

    updateMarshal();

    // Rows are stacked downwards from the template's start line, and y ends just below the last
    // one. With no units it stays at the start line, and the spacers below still follow from it.
    double y = layout.unitsTop;
    for (const auto& entry : GameUtils::sortDictionaryUnits(units().listUnits)) {
        auto row = _template->addChild(make<BattleUnitTile>(UnitRowRecord::of(entry), false, int(width - 2 * MARGIN)));
        row->setPosition(MARGIN, y);
        y += BattleUnitTile::HEIGHT;
        _rows.push_back(row);
    }
    // Fully transparent pieces that only extend the scrolled content below the last row. If the
    // rows end at 900, the first stands at 915, and the player's own squad gets a second at 1005
    // for a longer tail.
    _template->addStretched("resource_helper_separator", {0, y + 15, 1, 1})->setAlpha(0);
    if (_reinforce) _template->addStretched("resource_helper_separator", {0, y + 15 + 90, 1, 1})->setAlpha(0);
    layout.totalMilitary->setText(locationViewDialog::allArmyLabel() + common::doubleDot() +
                                  totalText(MathEX::numberToString(total())));
    // Centred again because the template placed this label while it was still empty.
    place(layout.totalMilitary).centerVertically(*layout.totalBorder);
    _scroll->invalidate();
}

// Worked out afresh from the model records at each call, not read back from the labels.
SquadSides SquadInfoTab::sides() const {
    return pageSides();
}

int SquadInfoTab::total() const {
    return GameUtils::countUnits(units().listUnits);
}

// Can be called before the page is built, when it does nothing; visualize calls it once the
// template exists. The badge is filled first because the level test below reads what fill has set.
void SquadInfoTab::updateMarshal() {
    if (!_template) return;
    auto& badge = *_template->marshalTemplate;
    badge.fill(marshal());
    // A marshal that nobody knows has no level to show.
    if (badge.levelBadge()) badge.levelBadge()->setVisible(!badge.level().empty() && badge.level() != "0");
    if (badge.iconSlot()) onTap(badge.iconSlot(), &SquadInfoTab::openCard, Tap::STILL);
}

// Without card data the tap opens nothing.
void SquadInfoTab::openCard() {
    if (auto data = cardData()) PanelManager::open(Panels::SELECT_MARSHAL_DIALOG, std::move(*data));
}

void SquadInfoTab::ask() {
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    // The question may outlast the page, for example when the squad is removed while the dialog is
    // open. The weak reference then yields null and a yes does nothing.
    const Weak<SquadInfoTab> self(this);
    PanelManager::open(Panels::ALERT_DIALOG, {.caption = alertDialogCaptions::notification(),
                                              .description = alertText(),
                                              .yes = {common::btnYes(),
                                                      [self] {
                                                          if (auto* page = self.get()) page->confirm();
                                                      }},
                                              .no = {common::btnNo()}});
}

// Removal events arrive for any squad, so the keys decide whether this page is concerned. The flag
// is set before the event and the disposal, because dispose leads to onDispose, which would
// otherwise announce the close a second time.
void SquadInfoTab::closeFor(const std::string& removedKey, const std::string& ownKey) {
    if (removedKey != ownKey || _closed) return;
    _closed = true;
    announceClose();
    dispose();
}

void SquadInfoTab::onDispose() {
    // The exchange returns the old flag: true after closeFor, so nothing more is raised, and false
    // when the page is disposed of in another way, which is then announced here. The event goes
    // out while the page is still in its parent.
    if (!std::exchange(_closed, true)) announceClose();
    if (parent()) parent()->removeChild(this);
    Section::onDispose();
}

// The ally's squad.

void InfoAlliesTab::prepare() {
    listen(ManagerStream::UNITS_DEFENCE_REMOVE, [this](const std::shared_ptr<model::DefenceInfo>& removed) {
        if (removed) closeFor(removed->key, _defence->key);
    });
}

// Left is the ally with his home city, right is the player with the place where the squad stands.
// The user and both locations are read directly, so the defence record must carry them.
SquadSides InfoAlliesTab::pageSides() const {
    SquadSides sides;
    const auto& ally = *_defence->user;
    const auto& home = *_defence->locationDefence;
    const auto& here = *_defence->locationCurrent;
    sides.left = {.name = model::allianceTag(ally.alliance.get()) + GameUtils::fullName(ally.firstName, ally.lastName),
                  .level = std::to_string(ally.userLevel),
                  .place = cityCalled(home.name),
                  .position = home.position()};
    // The place where the squad stands, whichever city is on screen.
    const std::string place = here.type == LocationData::TYPE_CITY
                                  ? cityCalled(HelperUserInfo::getLocationName(here.x, here.y))
                                  : LocationData::nameStatic(here.type);
    sides.right = {.name = model::ownName(),
                   .level = std::to_string(UserProxy::level()),
                   .place = place,
                   .placeLevel = heldLevel(here),
                   .position = here.position()};
    return sides;
}

MarshalBadgeContent InfoAlliesTab::marshal() const {
    const auto& marshal = _defence->marshal;
    if (!marshal) return {.hidden = true};
    std::map<int, int> armors;
    // The record's armor list is parsed into pieces by slot, and the badge needs only their ids: a
    // piece with id 715 in slot 2 becomes armors[2] = 715.
    for (const auto& [slot, piece] : model::MarshalArmorInfo::parseArmors(marshal->armors)) armors[slot] = piece->id;
    return {.id = marshal->id, .level = marshal->level, .xp = marshal->xp, .armors = armors};
}

// The card receives the ally's marshal as separate values, with a new object made for each armor
// piece, whereas the reinforcement page hands over the model's record itself.
std::optional<SelectMarshalDialogData> InfoAlliesTab::cardData() const {
    const auto& marshal = _defence->marshal;
    if (!marshal) return std::nullopt;
    SelectMarshalDialogData::Records pieces;
    for (const auto& piece : marshal->armors) pieces.push_back(std::make_shared<ArmorDataObject>(piece));
    return SelectMarshalDialogData{.id = marshal->id, .level = marshal->level, .xp = marshal->xp, .armors = pieces};
}

std::string InfoAlliesTab::totalText(const std::string& sum) const {
    return " " + sum;
}

std::string InfoAlliesTab::note() const {
    return commandCenterMobile::playerCanCancelReinforce();
}

std::string InfoAlliesTab::buttonLabel() const {
    return locationViewDialog::abandoneBtn();
}

std::string InfoAlliesTab::alertText() const {
    return alertDialogDescription::abadonPlayerReinforce();
}

// The request names the squad by its key and by the coordinates where it stands now, not those of
// its home.
void InfoAlliesTab::confirm() const {
    const auto& here = *_defence->locationCurrent;
    dispatch(UserActionStream::MARCH_DEFENCE_REMOVE, {.key = _defence->key, .locationX = here.x, .locationY = here.y});
}

// The player's squad elsewhere.

void InfoReinforcementTab::prepare() {
    // Looked up once and kept for the badge and the card. It may be null, in which case the badge
    // is hidden and a tap on the portrait opens nothing.
    _marshal = HelperUserInfo::getMashalInfoById(_reinforce->marshalId);
    listen(ManagerStream::UNITS_REINFORCE_REMOVE, [this](const std::shared_ptr<model::ReinforceInfo>& removed) {
        if (removed) closeFor(removed->key, _reinforce->key);
    });
}

SquadSides InfoReinforcementTab::pageSides() const {
    SquadSides sides;
    // The squad's own city, which need not be the one on screen.
    const auto home = HelperUserInfo::getCityInfoById(_reinforce->cityId);
    // When the city is not found, the side shows the bare word for a city and a default Point as
    // its position.
    sides.left = {.name = model::ownName(),
                  .level = std::to_string(UserProxy::level()),
                  .place = cityCalled(home ? home->name : ""),
                  .position = home && home->position ? *home->position : Point()};
    const auto& place = *_reinforce->location;
    const auto& owner = *_reinforce->user;
    // Wonders and obelus places show the alliance tag without an owner's name or level. Elsewhere
    // the name follows the tag, unless both its parts are empty, and the owner's level is shown
    // either way.
    const bool alliancePlace = place.type == LocationData::TYPE_WONDER || place.type == LocationData::TYPE_OBELUS;
    const bool named = !owner.firstName.empty() || !owner.lastName.empty();
    const std::string placeName =
        place.type == LocationData::TYPE_CITY ? cityCalled(place.name) : LocationData::nameStatic(place.type);
    sides.right = {.name = model::allianceTag(owner.alliance.get()) +
                           (!alliancePlace && named ? GameUtils::fullName(owner.firstName, owner.lastName) : ""),
                   .place = placeName,
                   .position = place.position()};
    if (!alliancePlace) sides.right.level = std::to_string(owner.userLevel);
    // The place's level comes from the squad's own location record. A city thus shows the owner's
    // level alone, a wonder the place's level alone, an obelus neither, and other types both.
    if (place.type != LocationData::TYPE_CITY && place.type != LocationData::TYPE_OBELUS) {
        sides.right.placeLevel = std::to_string(place.level);
    }
    return sides;
}

MarshalBadgeContent InfoReinforcementTab::marshal() const {
    if (!_marshal) return {.hidden = true};
    std::map<int, int> armors;
    for (const auto& [slot, piece] : _marshal->armors) {
        // A slot may be present without a piece; it is left out, since there is no id to read.
        if (piece) armors[slot] = piece->id;
    }
    return {.id = _marshal->id, .level = _marshal->level, .xp = _marshal->xp, .armors = armors};
}

std::optional<SelectMarshalDialogData> InfoReinforcementTab::cardData() const {
    if (!_marshal) return std::nullopt;
    return SelectMarshalDialogData{.info = _marshal};
}

// The bold tags pick up the bold style that the template gives the total's label: "500" becomes "
// <b>500</b>". The ally's page leaves the sum plain.
std::string InfoReinforcementTab::totalText(const std::string& sum) const {
    return " <b>" + sum + "</b>";
}

std::string InfoReinforcementTab::note() const {
    return squadInReinforce::troopsCanCallback();
}

std::string InfoReinforcementTab::buttonLabel() const {
    return common::btnRecall();
}

std::string InfoReinforcementTab::alertText() const {
    return alertDialogDescription::abadonMyReinforce();
}

void InfoReinforcementTab::confirm() const {
    // The squad's own city, not the one on screen.
    dispatch(UserActionStream::MARCH_REINFORCE_RETURN, {.cityId = _reinforce->cityId, .key = _reinforce->key});
}

} // namespace qm

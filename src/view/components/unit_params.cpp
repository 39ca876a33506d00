/*
 * Builds a scrolling card for one unit type and keeps the texts that depend on its level current.
 * The unit has to be set through init before visualize runs. visualize resolves the level, lays
 * the blocks out from top to bottom, many of them placed from the bottom edge of an earlier one,
 * and leaves the level's texts to showLevel. A building update resolves the level again and
 * repeats only showLevel, so no widget is made twice.
 */
#include "view/components/unit_params.hpp"

#include "game/core/events/building.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/new_error.hpp"
#include "game/core/panel_manager.hpp"
#include "game/language/building_info_tab.hpp"
#include "game/language/common.hpp"
#include "game/language/game_radar.hpp"
#include "game/language/info_tab.hpp"
#include "game/language/phrases.hpp"
#include "game/language/production_tab.hpp"
#include "game/language/shop_item_dialog.hpp"
#include "game/language/training_tab.hpp"
#include "game/language/unit_params_dialog.hpp"
#include "game/language/units.hpp"
#include "game/managers/action/alerts.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/unit_data.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/base/containers.hpp"
#include "platform/base/numbers.hpp"
#include "view/components/unit_stats.hpp"
#include "view/widgets/buttons.hpp"

namespace qm {

namespace {

constexpr double MARGIN = 24;
constexpr double HEADER = 105;
constexpr double ROW = 50;
constexpr double PICTURE_GAP = 48;

std::string bold(const std::string& text) {
    return "<b>" + text + "</b>";
}

/// The level shown: the fixed one, or the one that the unit's own city gives, which is 1 in a city the player lacks.
std::shared_ptr<const UnitLevel> levelOf(const UnitData& unit, int levelMail) {
    // With two cities and levelMail -1, a unit of city 3 asks for level 1, while a levelMail of 7
    // is passed on whatever the city.
    if (levelMail <= 0 && unit.cityId > UserProxy::countCities()) levelMail = 1;
    return HelperUserInfo::getUnitLevel(unit.id, levelMail);
}

std::string row(const std::string& caption, const std::string& value) {
    return caption + Language::common::doubleDot() + " " + bold(value);
}

} // namespace

void UnitParamTile::onCreate() {
    View::onCreate();
    // Pictures of different heights are centred on the same line, 44 high, and the label starts at
    // LABEL_X even without a picture, so the rows of a column line up.
    if (!_picture.empty()) place(addImage(_picture)).centerVertically(Rect(0, 0, 1, 44));
    label = addLabel({}, TextStyle::narrow(26, INK).withBold(TextStyle::white(26, INK)), {LABEL_X, 6});
}

UnitParamsPanel::UnitParamsPanel(int contentWidth, int contentHeight, int levelMail)
    : _contentWidth(contentWidth), _levelMail(levelMail) {
    setSize(contentWidth, contentHeight - HEADER);
}

void UnitParamsPanel::init(UnitParamsDialogData data) {
    _data = data;
    // A bare pointer into the dictionary's records: the card does not keep the unit alive itself.
    // A null one is caught in visualize.
    _unit = DictionaryInfo::units()[_data.id].get();
    SoundData::playSound("maximize");
}

bool UnitParamsPanel::offersUpgrade() const {
    // A unit of another city has no building of its type here to lead to.
    return !GameProxy::openWorld() && _data.upgrade && _unit->accessory == UnitData::UNIT_ACCESSORY_USER &&
           GameUtils::getBuildingByType(CityProxy::cityId(), _unit->buildingType);
}

void UnitParamsPanel::visualize() {
    setHorizontalScrollPolicy(ScrollPolicy::OFF);
    // Both failures leave before the first widget is made and before the listener is added. _name
    // then stays null, which is how texts() knows that there is nothing to read.
    if (!_unit) return NewError::add("unit not found");
    _level = levelOf(*_unit, _levelMail);
    if (!_level) return NewError::add("unit level not found");
    // Only picks the button's caption in showLevel: the construct caption while the level's
    // requirement is unmet, the upgrade caption otherwise.
    _locked = !HelperUserInfo::checkRequirement(*_level->obtains, false);

    const auto frame = addImage("image_container_264", {MARGIN, 10});
    _picture = addPicture(_unit->iconPreviewSource(), frame->bounds().center(), {.alphaEffect = false});
    _badge = add<LevelTileComponent>();
    place(_badge).alignRight(frame, 8).alignTop(frame, 8);

    const double x = frame->right() + MARGIN;
    _name = addLabel({}, TextStyle::white(34, INK).wrapped(_contentWidth - x - MARGIN), {x, 14});
    _group = addAt(make<UnitParamTile>(GameUtils::getUnitGroupTexture(_unit->group)), {x, 60});
    _group->label->setText(row(Language::gameRadar::type(), Language::units::hintsGroup(_unit->group)));
    _upkeep = addAt(make<UnitParamTile>(GameUtils::getUnitGroupFoodTexture(_unit->upkeepResourceType)), {x, 60 + ROW});
    _owned = addAt(make<UnitParamTile>(), {x, 60 + 2 * ROW});
    _keyhole = _owned->addImage("keyhole");
    // A negative count is shown as 0. With hideCount the caption stays and only its figure is left
    // out.
    const int owned = std::max(valueAt(CityProxy::listUnits(), _unit->id), 0);
    _owned->label->setText(Language::shopItemDialog::ownedHint() + Language::common::doubleDot() + " " +
                           (_data.hideCount ? "" : bold(MathEX::numberToString(owned, false))));

    const bool bot = _unit->accessory == UnitData::UNIT_ACCESSORY_BOT;
    // Any levelMail other than -1 hides the count, as the card then shows a fixed level and not
    // the state of the city. A bot's unit shows neither count nor upkeep.
    _owned->setVisible(!bot && _levelMail == -1);
    _upkeep->setVisible(!bot);
    _upgrade = addButton<GreenRegularButton>({}, &UnitParamsPanel::upgradeUnit);
    // Measured from a fixed rectangle at 210, one row past the owned row at 160, so the button
    // keeps its place when the rows above it are hidden.
    place(_upgrade).x(x).below(Rect(x, 60 + 3 * ROW, 1, 1), 4);
    _upgrade->setVisible(offersUpgrade());

    // Starts below whichever reaches lower, the picture's frame or the button.
    const auto caption = addLabel(Language::trainingTab::characteristicsCaption(), TextStyle::white(32, INK),
                                  {MARGIN, std::max(frame->bottom(), _upgrade->bottom()) + 20});
    const std::string icons[] = {GameUtils::getHelsTexture(_unit->group), GameUtils::getAttackTexture(_unit->group),
                                 "foot_icon", "work_icon"};
    for (int index = 0; index < 4; ++index) {
        // Fills by columns: 0 and 1 go to the left, 2 and 3 to the right. Index 2 thus stands at
        // half the width in the first row. showLevel writes its texts by the same indexes, so the
        // icons and the texts must keep one order.
        const Point at{index < 2 ? MARGIN : _contentWidth / 2.0, caption->bottom() + 12 + (index % 2) * ROW};
        _figures[index] = addAt(make<UnitParamTile>(icons[index]), at);
    }
    const auto separator = addImage("resource_helper_separator");
    place(separator).below(_figures[1], 14).centerHorizontally(Rect(0, 0, _contentWidth, 1));

    const auto effect = addLabel(Language::unitParamsDialog::effectivly(), TextStyle::white(32, INK));
    place(effect).below(separator, 14).x(MARGIN);
    double y = effect->bottom() + 12;
    // Adds a line at y and moves y on, so the order of the calls is the order on screen.
    const auto addRow = [&](const std::vector<std::string>& pictures, const std::string& text) {
        auto tile = addAt(make<UnitParamTile>(), {MARGIN, y});
        double pictureX = 0;
        for (const auto& picture : pictures) {
            place(tile->addImage(picture, {pictureX, 0})).centerVertically(Rect(0, 0, 1, 44));
            pictureX += PICTURE_GAP;
        }
        // One picture gives 48 + 5 = 53, the usual label place; three give 149. The text wraps in
        // what is left of the width, so more pictures leave it less room.
        tile->label->setX(std::max(UnitParamTile::LABEL_X, pictureX + 5));
        tile->label->setStyle(tile->label->style().wrapped(_contentWidth - 2 * MARGIN - tile->label->x()));
        tile->label->setText(text);
        _effectiveness.push_back(tile);
        // Read only after the text is in, as a wrapped text can make the tile taller.
        y = tile->bottom() + 10;
    };
    using namespace Language::units;
    const auto strong = GameUtils::getUnitGroupPriorityTexture(_unit->group);
    if (_unit->group == UnitData::GROUP_UBER) {
        addRow(strong, effectivity(UnitData::GROUP_UBER));
    } else {
        // The next group of the circle melee, range, speed, melee is the one that beats this one.
        const int beatenBy = _unit->group % 3 + 1;
        // Shows just the first picture of the list. An empty list gives an empty name, as front()
        // must not be called on it.
        addRow({strong.empty() ? std::string() : strong.front()}, effectivity(_unit->group));
        addRow({GameUtils::getUnitGroupTexture(beatenBy)}, antiGroup(beatenBy));
        addRow({"legion_icon"}, antiGroup(UnitData::GROUP_UBER));
    }
    showLevel();
    listen(ManagerStream::BUILDING_UPDATE, [this] {
        // A level that cannot be found leaves the card as it was, so _level is never null in
        // showLevel.
        if (const auto level = levelOf(*_unit, _levelMail)) {
            _level = level;
            showLevel();
        }
    });
}

// Writes into the widgets that visualize made, so it may run only after they all exist and _level
// is set.
void UnitParamsPanel::showLevel() {
    using namespace Language;
    const UnitLevel& level = *_level;
    _badge->value->setText(std::to_string(level.id));
    _name->setText(unitWithLevel(units::name(_unit->id), level.id));
    // The upkeep follows the colon without a blank.
    _upkeep->label->setText(productionTab::troopUseHint() + common::doubleDot() +
                            bold(MathEX::numberToString(roundToInt(level.upkeep * 3600))));
    // Health and attack are cut while speed and load are rounded: 99.9 reads 99 as health but 100
    // as load.
    _figures[0]->label->setText(row(trainingTab::lifeCaption(), MathEX::numberToString(toInt(level.health))));
    _figures[1]->label->setText(row(trainingTab::attackCaption(), MathEX::numberToString(toInt(level.attack))));
    _figures[2]->label->setText(
        row(trainingTab::speedCaption(), MathEX::numberToString(roundToInt(level.speed)) + " " + common::ligPerHour()));
    _figures[3]->label->setText(row(trainingTab::loadCaption(), MathEX::numberToString(roundToInt(level.load))));
    _upgrade->setLabel(_locked ? common::constructCaption() : buildingInfoTab::btnUpgradeCaption());
}

UnitParamsPanel::Texts UnitParamsPanel::texts() const {
    if (!_name) return {};
    Texts texts{_name->text(), _upkeep->label->text(), _owned->label->text(), {}};
    for (int index = 0; index < 4; ++index) texts.figures[index] = _figures[index]->label->text();
    return texts;
}

void UnitParamsPanel::upgradeUnit() {
    // Looked up again at the tap and not kept from the build, as the city may have changed since.
    const auto building = GameUtils::getBuildingByType(CityProxy::cityId(), _unit->buildingType);
    if (!building) return;
    // The unit's level is compared with the building's highest one, so the two are taken to run in
    // step. Below that, the request is for one level more than the card shows: a unit at level 6
    // asks for its building at level 7.
    if (building->maxLevelUpgrade == _level->id) {
        SoundData::playSound(SoundData::BASE_CLICK_SOUND);
        return Alerts::tell(Language::infoTab::now_building_maximum_level(), Language::common::close());
    }
    PanelManager::close(Panels::BUILDING_DIALOG);
    HelperUserInfo::openShopReqirement(
        CityIdRequirement(Condition::BUILDINGS, _level->id + 1, _unit->buildingType, CityProxy::cityId()),
        Panels::BUILDING_DIALOG.name);
}

} // namespace qm

/*
 * Builds the page of one march or one incoming notice and keeps it current until it ends.
 * visualize closes the page at once if the entry has no countdown task; otherwise it creates the
 * widgets and fills them through fillBlocks, updateDirection and updateTexts. From then on a time
 * tick runs updateProgress, and a queue change with the entry's key leads to refreshEntry, which
 * takes over the new record. A set _bar tells the methods that the page is built, and _closing
 * that it is on its way out. _levelTower, the radar's level, decides how much of an attack notice
 * is disclosed.
 */
#include "view/components/military/march_info_tab.hpp"

#include "game/content/picture_paths.hpp"
#include "game/core/buses.hpp"
#include "game/core/events/dialog.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/march.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/shop.hpp"
#include "game/core/panels/system.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/alert_dialog_captions.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/language/alert_dialog_mobile.hpp"
#include "game/language/attack_report_dialog.hpp"
#include "game/language/command_center_dialog.hpp"
#include "game/language/common.hpp"
#include "game/language/info_march_dialog.hpp"
#include "game/language/location.hpp"
#include "game/language/march_tab.hpp"
#include "game/language/phrases.hpp"
#include "game/model/city_info.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/march_captions.hpp"
#include "game/model/task.hpp"
#include "game/model/troops.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/codes/building_codes.hpp"
#include "game/rules/location_data.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/runtime/timer.hpp"
#include "view/components/location_links.hpp"
#include "view/widgets/buttons.hpp"
#include "view/widgets/empty_ui.hpp"
#include "view/widgets/labeled_progress_bar.hpp"
#include "view/widgets/labels.hpp"

namespace qm {

namespace {

using namespace Language;
using Q = model::QueueMarch;
using N = model::QueueNotes;

constexpr double MARGIN = 24;
constexpr double LINE = 44;
constexpr double LOGO = 111;
constexpr Color LINK_BLUE = 0x0070D0;

std::string plainCoordinates(Point at) {
    return Language::mapPosition(toInt(at.x), toInt(at.y));
}

std::string levelText(int level) {
    // Zero and below stand for an unknown level and read "?".
    return level > 0 ? std::to_string(level) : "?";
}

/// Unit id to count and level, to tell a refresh that brings other units.
std::map<int, std::pair<int, int>> snapshot(const UnitGroups& units) {
    std::map<int, std::pair<int, int>> shown;
    for (const auto& [id, group] : units) {
        // Empty groups are skipped, so a null group and a missing one compare as equal.
        if (group) shown[id] = {group->count, group->level};
    }
    return shown;
}

} // namespace

// Turns an entry into the squads to show, and gives at least one. For a march the player's own
// squad comes first and the allies of a cooperative march follow in list order; a notice gives a
// single squad.
std::vector<MarchSquad> MarchInfoTab::squadsOf(const MarchEntry& entry) {
    std::vector<MarchSquad> squads;
    MarchSquad own;
    if (entry.march) {
        const auto& march = *entry.march;
        // Without a marshal found for the id, the squad keeps its default marshal fields but still
        // lists its units.
        if (const auto marshal = HelperUserInfo::getMashalInfoById(march.marshalId)) {
            own.marshalId = marshal->id;
            own.marshalLevel = marshal->level;
            own.marshalXp = marshal->xp;
            own.armors = own.runes = marshal->armors;
        }
        own.units = march.listUnits;
        // The player's own squad takes the boosts GameUtils reports when the squads are built,
        // while a notice brings its own with it.
        own.boosts = GameUtils::getBoostsLoad();
        squads.push_back(std::move(own));
        for (const auto& ally : march.listCooperative) {
            // An ally's armour has to be parsed from the record first. His squad is given neither
            // runes nor boosts, unlike the player's own.
            MarchSquad squad{.marshalId = ally->marshal->id,
                             .marshalLevel = ally->marshal->level,
                             .marshalXp = ally->marshal->xp,
                             .armors = model::MarshalArmorInfo::parseArmors(ally->marshal->armors),
                             .units = ally->units->listUnits};
            squads.push_back(std::move(squad));
        }
        return squads;
    }
    const auto& notice = *entry.notice;
    // Set for an attack notice alone; the tile receives it together with the radar level.
    own.attackNotice = entry.isAttackNotice();
    if (notice.marshal) {
        own.marshalId = notice.marshal->id;
        own.marshalLevel = notice.marshal->level;
        own.marshalXp = notice.marshal->xp;
        own.armors = own.runes = model::MarshalArmorInfo::parseArmors(notice.marshal->armors);
    }
    own.units = notice.listUnits;
    own.boosts = notice.boosts;
    squads.push_back(std::move(own));
    return squads;
}

Label* MarchInfoTab::enemyName() const {
    return _enemyName.get();
}

Label* MarchInfoTab::enemyPlace() const {
    return _enemyCity.get();
}

void MarchInfoTab::visualize() {
    _task = _entry.task();
    // Leaves before any widget exists, which is why later methods test _bar or _cancelHolder
    // first.
    if (!_task) return closeSoon();
    setVerticalScrollPolicy(ScrollPolicy::AUTO);
    // Read here and not again on a refresh. Without a radar _levelTower keeps its initial value.
    if (const auto tower = HelperUserInfo::getCityBuildingInfoMaxLevel(model::MAIN_CITY, BuildingCodes::TYPE_RADAR)) {
        _levelTower = tower->level;
    }
    const double width = contentWidth();

    // The caption strip.
    const auto strip = addStretched("refuge_title_back", {0, 0, width, 90});
    const auto flag = addImage("ico_flag", {MARGIN, 0});
    place(flag).centerVertically(strip);
    const double captionX = flag->right() + 12;
    _textTop = addAt(make<MeasurableLabel>("", TextStyle::white(28)
                                                   .wrapped(width - captionX - MARGIN)
                                                   .limitedTo(2)
                                                   .withBold(TextStyle::of("titles_gold", 28))),
                     {captionX, 0});

    // The two columns, and the type picture between them.
    const double columnTop = strip->bottom() + 14;
    // Each column takes half the width less half the logo, the margin and 60 more. At a width of
    // 768 that is 384 - 55.5 - 24 - 60 = 244.5.
    const TextStyle nameStyle = TextStyle::white(30, INK).boxed(width / 2 - LOGO / 2 - MARGIN - 60);
    // Makes a name and its level badge for one row. Their x is left to updateTexts, because it
    // depends on the measured text.
    const auto line = [&](Ref<MeasurableLabel>& label, Ref<LevelTextUI>& badge, double y, bool right) {
        label = addAt(make<MeasurableLabel>("", right ? nameStyle.rightAligned() : nameStyle), {0, y});
        badge = add<LevelTextUI>();
        badge->setY(y - 2);
    };
    line(_myName, _leftLevel, columnTop, false);
    line(_myCity, _leftLevelLocation, columnTop + LINE, false);
    line(_enemyName, _rightLevel, columnTop, true);
    line(_enemyCity, _rightLevelLocation, columnTop + LINE, true);
    _logo = add<SlotUI>();
    _logo->setWidth(LOGO);
    _logo->setHeight(LOGO);
    _logo->setPosition(width / 2 - LOGO / 2, columnTop);
    const std::string typePicture = _entry.typePicture();
    if (!typePicture.empty()) _logo->addSlot(make<ImageURL>(typePicture, ImageURL::Options{.box = Size{96, 96}}));

    const TextStyle linkStyle = TextStyle::white(30, LINK_BLUE);
    _leftLink = addAt(make<HyperLinkEX>(std::nullopt, linkStyle, " "), {MARGIN, columnTop + 2 * LINE});
    _rightLink = addAt(make<HyperLinkEX>(std::nullopt, linkStyle, " "), {0, columnTop + 2 * LINE});
    // The place is read at the click, not here, since updateTexts has yet to set _myPlace.
    listen(_leftLink, HyperLinkEX::CLICKED, [this] { goTo(_myPlace); });
    listen(_rightLink, HyperLinkEX::CLICKED, &MarchInfoTab::onRightLink);

    // The countdown with the recall button at its end, and the speed-up button under it.
    const auto separator = addStretched("resource_helper_separator", {0, columnTop + 3 * LINE + 10, width, 12});
    _cancelHolder = add<Sprite>();
    _cancelHolder->addChild(make<Image>(guiTexture("close_btn_back")));
    _cancel = _cancelHolder->addChild(skinnedButton("close_btn_default", "close_btn_downstate"));
    _cancel->setName("recall");
    _cancelHolder->setPosition(width - MARGIN - _cancelHolder->width(), separator->bottom() + 8);
    _barLeft = MARGIN;
    _barRight = width - MARGIN;
    const auto fill = _entry.barFill();
    _bar = addAt(make<LabeledProgressBar>(slicedImage("time_progress_back"), slicedImage(fill)),
                 {_barLeft, _cancelHolder->y() + 18});
    // Full width for now; updateDirection shortens the bar when the recall button is shown.
    _bar->setSize({_barRight - _barLeft, 36});
    _bar->setTextFormat(TextStyle::narrow(26).centered());
    // Where the squads' title starts. A notice keeps this value, because its speed-up button is
    // hidden; a march sets its own below.
    double below = _cancelHolder->bottom() + 10;
    _speedUp = add<GreenRegularButton>(common::speedUp());
    _speedUp->setName("speedUp");
    place(_speedUp).centerHorizontally(Rect(0, 0, width, 0)).y(below);

    std::string help;
    if (_entry.march) {
        // Help that stands at its place shows neither the countdown nor the speed-up: its squad comes up below them.
        below = _entry.march->stands() ? separator->bottom() + 10 : _speedUp->bottom() + 12;
        // Reads _task at the tap, as refreshEntry may have put another in its place by then.
        onTrigger(_speedUp, [this] {
            if (_task) PanelManager::open(Panels::SPEED_UP_DIALOG, _task);
        });
        onTrigger(_cancel, &MarchInfoTab::askRecall);
        help = commandCenterDialog::helpDescriptionAttackGoingMy();
    } else {
        // A notice offers neither button. updateDirection agrees with this, since it shows either
        // of them for a march only.
        _speedUp->setVisible(false);
        _cancelHolder->setVisible(false);
        help = _entry.notice->notesType == N::TYPE_NOTES_REINFORCE
                   ? commandCenterDialog::helpDescriptionReinforceGoing()
                   : commandCenterDialog::helpDescriptionAttackGoingEnemy();
    }
    dispatch(EventDispatcherEX::HELP_UPDATE, {.text = help, .name = std::string(Panels::INFO_MARCH_DIALOG.name)});

    // The squads.
    const auto title = addStretched("blue_title_back", {0, below, width, 44});
    _trophy = addLabel(common::armyInMarch(), TextStyle::of("titles_white", 30).centered().boxed(width));
    place(_trophy).centerVertically(title);
    _blocksHolder = addAt(make<Sprite>(), {MARGIN, title->bottom() + 4});
    // Needs both _levelTower and _blocksHolder, so it comes after them.
    fillBlocks();

    updateDirection();
    updateTexts();

    using namespace ManagerStream;
    listen(UPDATE_TIME, [this] { updateProgress(false); });
    // Only its own entry's notices concern the page, and a message that names it many times refreshes it once.
    const auto refreshOwn = [this](const model::Queue* changed) {
        if (changed && changed->key == _entry.key() && !_refresh.active())
            _refresh = soon(scope(), [this] { refreshEntry(); });
    };
    listen(UNITS_MARCH_UPDATE_QUEUE,
           [refreshOwn](const std::shared_ptr<model::QueueMarch>& changed) { refreshOwn(changed.get()); });
    listen(UNITS_NOTES_UPDATE_QUEUE,
           [refreshOwn](const std::shared_ptr<model::QueueNotes>& changed) { refreshOwn(changed.get()); });
    // Deletions skip the delayed refresh: onDeleted just compares keys, and closeSoon takes care
    // of repeated calls.
    listen(UNITS_MARCH_DELETE_QUEUE, [this](const std::shared_ptr<model::QueueMarch>& gone) {
        if (gone) onDeleted(gone->key);
    });
    listen(UNITS_NOTES_DELETE_QUEUE, [this](const std::shared_ptr<model::QueueNotes>& gone) {
        if (gone) onDeleted(gone->key);
    });

    // The attack case is tested first because an attack notice also has notice set and would
    // otherwise get the general notice caption.
    const std::string& tabCaption = _entry.isAttackNotice() ? infoMarchDialog::tabCaption2()
                                    : _entry.notice         ? infoMarchDialog::tabCaption1()
                                                            : infoMarchDialog::tabCaption();
    setCaption(GameUtils::capitalizeFirst(tabCaption));
}

// Rebuilds the squad tiles from the entry. The children, _blocks and _shownUnits are emptied
// together, so that refreshEntry compares new units with those really on show.
void MarchInfoTab::fillBlocks() {
    _blocksHolder->disposeChildren();
    _blocks.clear();
    _shownUnits.clear();
    double y = 0;
    for (auto& squad : squadsOf(_entry)) {
        // Must come before the next statement, which moves the squad and its units into the tile.
        _shownUnits.push_back(snapshot(squad.units));
        auto block = make<MarchInfoTabMarshalTile>(std::move(squad), _levelTower, contentWidth() - 2 * MARGIN);
        // _blocks is still empty for the first tile, so it alone has no separator.
        block->setSeparatorVisible(!_blocks.empty());
        block->setLabelsVisible(true, false, true);
        _blocksHolder->addChild(block);
        block->setY(y);
        // Tiles stack by their own height plus 10: after one 200 high, the next starts at 210.
        y += block->height() + 10;
        _blocks.push_back(block);
    }
    invalidate();
}

// Fills both columns, the player's side on the left and the other side on the right, then aligns
// them by the measured texts. visualize calls it once and refreshEntry does not, so a changed name
// or place does not show through a refresh. The rows that it moves at the end are not moved back.
void MarchInfoTab::updateTexts() {
    const double width = contentWidth();
    const auto alignLeft = [](MeasurableLabel& label, LevelTextUI& badge) {
        label.setX(MARGIN);
        badge.setX(MARGIN + label.textWidth() + 8);
    };
    const auto alignRight = [&](MeasurableLabel& label, LevelTextUI& badge) {
        // Right-aligned text ends at its label's edge, so the whole label is shifted and not just
        // its text. At a width of 768 with a badge 40 wide, the label ends at 768 - 24 - 48 = 696;
        // with the badge hidden it ends at 744.
        const double end = width - MARGIN - (badge.visible() ? badge.width() + 8 : 0);
        label.setX(end - label.width());
        badge.setX(width - MARGIN - badge.width());
    };
    const auto showLevel = [](LevelTextUI& badge, std::optional<std::string> text) {
        // No text hides the badge. alignRight checks its visibility, so levels are set before the
        // rows are aligned.
        badge.setVisible(text.has_value());
        if (text) badge.setText(*text);
    };

    _myName->setText(model::ownName());
    showLevel(*_leftLevel, std::to_string(UserProxy::level()));
    std::optional<std::string> myPlaceLevel;
    // Marches and reinforcement notices show everything. For an attack notice each detail has its
    // own radar level, and the radar must have reached it.
    const auto disclosed = [this](int level) { return !_entry.isAttackNotice() || _levelTower >= level; };
    std::string enemyName, enemyPlace;
    std::optional<std::string> enemyLevel, enemyPlaceLevel;
    Point enemyAt;
    bool enemyAtKnown = true;

    if (_entry.march) {
        const auto& march = *_entry.march;
        const auto home = HelperUserInfo::getCityInfoById(march.cityId);
        _myCity->setText(home ? home->name : std::string());
        // If the home city or its position is not found, the left link shows and leads to a
        // default Point.
        _myPlace = home && home->position ? *home->position : Point();
        const auto& target = *march.attacked;
        const auto* owner = target.user.get();
        const std::string tag = owner ? model::allianceTag(owner->alliance.get()) : std::string();
        const std::string name = owner ? model::fullName(*owner) : std::string();
        // With no name after it, the tag loses its last character: if allianceTag gave "[AB] ",
        // the line would read "[AB]". With a name the two are simply joined.
        enemyName = tag.empty() ? name : name.empty() ? tag.substr(0, tag.size() - 1) : tag + name;
        if (owner && owner->userLevel > 0) {
            enemyLevel = std::to_string(owner->userLevel);
        } else if (march.marchType == Q::TYPE_MARCH_REINFORCE && target.type != LocationData::TYPE_CITY) {
            // Reinforcements to a place that is no city, and whose owner has no level, show the
            // player's own level instead.
            enemyLevel = std::to_string(UserProxy::level());
        }
        if (target.type == LocationData::TYPE_CITY) {
            enemyPlace = target.name;
        } else {
            enemyPlace = LocationData::nameStatic(target.type, -1, HelperUserInfo::runningEventType());
        }
        if (target.level > 0) enemyPlaceLevel = std::to_string(target.level);
        if (target.type == LocationData::TYPE_CITY && !(owner && owner->userLevel > 0)) {
            // For a city whose owner has no level, the city's level moves up beside the owner's
            // name, and the lower badge is cleared so that it does not show twice. Level 7 reads
            // "7", level 0 reads "?".
            enemyLevel = levelText(target.level);
            enemyPlaceLevel.reset();
        }
        // Comes last to override the cases above: a wonder or an obelus shows no level at all.
        if (target.type == LocationData::TYPE_WONDER || target.type == LocationData::TYPE_OBELUS) {
            enemyLevel.reset();
            enemyPlaceLevel.reset();
        }
        enemyAt = target.position();
    } else {
        const auto& notice = *_entry.notice;
        const auto& place = *notice.myLocation;
        _myPlace = place.position();
        if (place.type == LocationData::TYPE_CITY) {
            const auto city = HelperUserInfo::getCityInfoById(notice.cityId);
            _myCity->setText(city ? city->name : place.name);
        } else {
            _myCity->setText(location::name(place.type));
            int level = place.level;
            // A notice may carry level 0 for the place. The level is then looked up by
            // coordinates, and if that gives none either, the badge stays hidden.
            if (level == 0) {
                const auto held = HelperUserInfo::getLocationInfoByXY(place.x, place.y);
                level = held ? held->level : 0;
            }
            if (level > 0) myPlaceLevel = std::to_string(level);
        }
        const auto& enemy = *notice.enemy;
        // Tag, name, level and position are each withheld on their own until the radar reaches
        // their level. A general word stands in for the name, and "?" for the level.
        const std::string tag = disclosed(N::USER_ALLIANCE) ? model::allianceTag(enemy.alliance.get()) : "";
        const std::string name = disclosed(N::NAME_AND_AVATAR) ? model::fullName(enemy) : common::players();
        enemyName = tag + name;
        enemyLevel = disclosed(N::USER_LEVEL) ? levelText(enemy.userLevel) : "?";
        enemyAtKnown = disclosed(N::USER_POSITION);
        enemyPlace = enemyAtKnown ? enemy.location->name : location::name(LocationData::TYPE_CITY) + " ?";
        // Filled whether or not the position is disclosed. The link's text depends on enemyAtKnown
        // and the jump on the check in onRightLink, so both must use N::USER_POSITION.
        enemyAt = enemy.location->position();
    }
    showLevel(*_leftLevelLocation, myPlaceLevel);
    _enemyName->setText(enemyName);
    _enemyCity->setText(enemyPlace);
    showLevel(*_rightLevel, enemyLevel);
    showLevel(*_rightLevelLocation, enemyPlaceLevel);
    _leftLink->setText(plainCoordinates(_myPlace));
    _rightLink->setText(enemyAtKnown ? plainCoordinates(enemyAt) : Language::mapPosition("?", "?"));
    _rightTarget = enemyAt;

    alignLeft(*_myName, *_leftLevel);
    alignLeft(*_myCity, *_leftLevelLocation);
    alignRight(*_enemyName, *_rightLevel);
    alignRight(*_enemyCity, *_rightLevelLocation);
    _rightLink->setX(width - MARGIN - _rightLink->width());
    // A name too short to read closes the right column up.
    if (text::length(enemyName) < 2) {
        _enemyCity->setY(_enemyName->y());
        _rightLevelLocation->setY(_rightLevel->y());
        // _enemyCity has just moved up, so the height of the second row is taken from the left
        // column, which stays in place.
        _rightLink->setY(_myCity->y());
    }
}

// Brings the caption, the buttons and the bar in line with the entry's present direction. It runs
// at the end of the build and after each successful refresh.
void MarchInfoTab::updateDirection() {
    if (!_bar) return;
    if (_entry.march) {
        const int direction = _entry.march->direction;
        // 1 is on the way out, 0 is waiting, and -1 is any other direction. Notices are given -1
        // as well, so their bar is mirrored.
        _direction = direction == Q::DIRECTION_FORWARD ? 1 : direction == Q::DIRECTION_WAITING ? 0 : -1;
        _textTop->setText(model::getTextCaption(*_entry.march, false));
    } else {
        _direction = -1;
        _textTop->setText(model::getNoteTextCaption(*_entry.notice, _levelTower));
    }
    // Centred again after each new text, because the caption may take one line or two.
    place(_textTop).centerVertically(Rect(0, 0, 1, 90));
    // A march can be called back on its way out only, and the bar then makes room for the button.
    // At a width of 768 with a holder 60 wide, the bar is 684 - 10 - 24 = 650 long, and 720
    // without the button.
    const bool recall = _entry.march && _direction == 1;
    _cancelHolder->setVisible(recall);
    // Help that stands at its place has no time to count down, nor any to shorten.
    const bool stands = _entry.march && _entry.march->stands();
    _bar->setVisible(!stands);
    _speedUp->setVisible(_entry.march && !stands);
    // Without the recall button the bar takes its place too.
    _bar->setWidth((recall ? _cancelHolder->x() - 10 : _barRight) - _barLeft);
    updateProgress(true);
}

bool MarchInfoTab::cancelVisible() const {
    // False as well when the page closed before its widgets were made.
    return _cancelHolder && _cancelHolder->visible();
}

// Closes the page when the countdown has run out and nothing more is to come, and tells
// updateProgress to stop there. An outbound attack at zero stays open, and a queue update may then
// give it a new direction.
bool MarchInfoTab::checkClose() {
    if (!_task || _task->timeLeftSecond() > 0) return false;
    // The notice is tested first, so the march is read only when there is no notice.
    const bool ends = _entry.notice || _direction == -1 ||
                      (_entry.march->marchType == Q::TYPE_MARCH_REINFORCE && !_entry.march->stands());
    if (ends) closeSoon();
    return ends;
}

void MarchInfoTab::updateProgress(bool quickly) {
    // _task needs no check of its own: it is set before _bar, and refreshEntry replaces it only
    // with another task.
    if (!_bar || _closing || checkClose()) return;
    // At least 1, so that the bar never gets an empty range.
    const int total = std::max(_task->totalTimeSecond(), 1);
    const int left = std::max(_task->timeLeftSecond(), 0);
    if (_direction != 0) {
        // Mirrored, the bar is given the time left, and so fills the time gone by from the right.
        const bool mirrored = _direction == -1;
        _bar->setReverseFillDirection(mirrored);
        // With 30 of 100 seconds left, an outbound march gives 70 and a mirrored bar gets 30. The
        // present text is handed back unchanged, as updateTimeGui writes the new one right after.
        _bar->update(mirrored ? left : total - left, _bar->text(), total, quickly);
    }
    updateTimeGui();
}

// Writes the text on the bar. A march counts down to its destination when outbound and to its
// return otherwise; a notice's text depends on its type and on the radar.
void MarchInfoTab::updateTimeGui() {
    const std::string time = GameUtils::getFullTime(std::max(_task->timeLeftSecond(), 0));
    if (_entry.march) {
        const auto& caption =
            _direction == 1 ? infoMarchDialog::toDestinationTimeCaption() : infoMarchDialog::toReturnTimeCaption();
        return _bar->setText(caption + " " + time);
    }
    const auto& notice = *_entry.notice;
    if (notice.notesType == N::TYPE_NOTES_REINFORCE) {
        return _bar->setText(infoMarchDialog::toArrivalReinforcementsLeft() + " " + time);
    }
    // Below this radar level the time is withheld, and the text names the player's threatened city
    // instead. If that city is not found, the bar keeps its former text.
    if (notice.notesType == N::TYPE_NOTES_ATTACK && _levelTower >= N::TIME_LEFT) {
        return _bar->setText(attackReportDialog::textAllTime() + " " + time);
    }
    if (const auto city = HelperUserInfo::getCityInfoById(notice.cityId)) {
        _bar->setText(StringUtils::format(marchTab::enemyAttackNoTower(), city->name));
    }
}

// Looks up the entry's key in the current queue and takes over the record found there, which may
// be a new object. A key that is gone changes nothing here; closing is left to onDeleted.
void MarchInfoTab::refreshEntry() {
    if (!_bar || _closing) return;
    bool found = false;
    if (_entry.march) {
        for (const auto& march : UserProxy::queueMarch()) {
            if (march->key == _entry.march->key) {
                _entry.march = march;
                found = true;
            }
        }
    } else {
        for (const auto& notice : UserProxy::queueNotes()) {
            if (notice->key == _entry.notice->key) {
                _entry.notice = notice;
                found = true;
            }
        }
    }
    if (!found) return;
    // Keeps the old task if the new record has none, because updateProgress and updateTimeGui use
    // _task unchecked.
    if (const auto task = _entry.task()) _task = task;
    std::vector<std::map<int, std::pair<int, int>>> now;
    for (const auto& squad : squadsOf(_entry)) now.push_back(snapshot(squad.units));
    // Squads are compared in order by unit id, count and level, so 500 units falling to 480
    // rebuilds the tiles. A change in the marshal or his armour alone does not.
    if (now != _shownUnits) fillBlocks();
    updateDirection();
}

void MarchInfoTab::onDeleted(const std::string& key) {
    if (key == _entry.key()) closeSoon();
}

void MarchInfoTab::closeSoon() {
    // Only the first call counts, though the timer and a deletion may both ask for closing. The
    // work waits for the next frame, so that the caller, perhaps still in visualize or in an event
    // handler, can finish first.
    if (std::exchange(_closing, true)) return;
    nextFrame(scope(), [this] {
        raise(CLOSE_INFO_TAB);
        PanelManager::close(Panels::INFO_MARCH_DIALOG.name, {.useQueue = false});
    });
}

void MarchInfoTab::goTo(Point at) {
    goToPosition(at, GoTo::BY_SCREEN, Closing::ALL_AFTER);
}

void MarchInfoTab::onRightLink() {
    // Uses the same radar level as the link's text, so a link that reads "?" explains itself and
    // does not move the map. Marches and reinforcement notices go straight to the place.
    if (_entry.isAttackNotice() && _levelTower < N::USER_POSITION) {
        SoundData::playSound(SoundData::BASE_CLICK_SOUND);
        PanelManager::open(Panels::ALERT_DIALOG, {.caption = alertDialogCaptions::notification(),
                                                  .description = alertDialogDescription::notEnoughTowerLevel(),
                                                  .no = {common::close()}});
        return;
    }
    goTo(_rightTarget);
}

void MarchInfoTab::askRecall() {
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    // The dialog may outlive the page, so its answer holds the page weakly.
    const Weak<MarchInfoTab> self(this);
    PanelManager::open(Panels::ALERT_DIALOG, {.caption = alertDialogCaptions::notification(),
                                              .description = alertDialogMobile::recallMarchal(),
                                              .yes = {common::btnYes(),
                                                      [self] {
                                                          // Checked when the player answers: the page may be
                                                          // gone by then, and the task sent is the one the
                                                          // page holds at that moment.
                                                          if (auto* page = self.get(); page && page->_task) {
                                                              dispatch(UserActionStream::MARCH_RECOVERY_MARCH,
                                                                       {.task = page->_task});
                                                          }
                                                      }},
                                              .no = {common::btnNo()}});
}

} // namespace qm

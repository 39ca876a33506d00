/*
 * Shows the army at a location as a scrolling list of unit totals and squad rows, and puts a
 * marshal view in its place when a row is tapped. The row's event bubbles through the list to the
 * tab, which hides the list and creates the view; the view's arrows ask the tab for a neighbouring
 * squad. A confirmed recall, from a row or from the view, first empties the list and then sends
 * the request. The list stays empty until a matching record arrives, or an error or warning brings
 * the old squads back.
 */
#include "view/dialogs/miracle/reinforce_tab.hpp"

#include "game/core/events/alliance_territory.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/march.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/world.hpp"
#include "game/language/alert_dialog_captions.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/language/attack_panel.hpp"
#include "game/language/common.hpp"
#include "game/language/location_view_dialog.hpp"
#include "game/language/phrases.hpp"
#include "game/language/squad_in_reinforce.hpp"
#include "game/language/world_wonder.hpp"
#include "game/managers/action/alerts.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/display/touch.hpp"
#include "platform/kit/scroll_container.hpp"
#include "view/components/location_links.hpp"
#include "view/components/marshal_units.hpp"
#include "view/dialogs/miracle/reinforce_summary.hpp"
#include "view/widgets/labels.hpp"
#include "view/widgets/small_components.hpp"

namespace qm {

namespace {

// Equal to the dialog's PAGE_Y, because this tab is placed at 0 and moves its own content down;
// changing one alone would make the two pages start at different heights.
constexpr double PAGE_TOP = 205; ///< the host's header and tab bar lie above
constexpr double MARGIN = 20;
constexpr double UNIT_GAP = 4;
constexpr double ROWS_GAP = 6;
constexpr double RECALL_X = 440;
constexpr double ARROWS_TOP = 11;
constexpr double ARROWS_RIGHT = 20;
constexpr double ARROWS_GAP = 8;
constexpr double STRIP_TEXT_WIDTH = 400;

const SharedList<DefenceDataObject>& defencesOf(const LocationInfoDataObject& info) {
    return info.listDefence;
}

std::vector<std::vector<miracle::Group>> groupsOf(const SharedList<DefenceDataObject>& defences) {
    std::vector<std::vector<miracle::Group>> groups;
    for (const auto& defence : defences) {
        auto& squad = groups.emplace_back();
        for (const auto& [id, unit] : defence->units->listUnits) {
            squad.push_back({.unitId = id, .count = unit->count, .level = unit->level});
        }
    }
    return groups;
}

bool isOwn(const DefenceDataObject& defence) {
    return defence.user->id == UserProxy::userId();
}

/// The recall's request, read before the list that holds the squad is emptied.
AllianceDefenceRemove recallOf(const DefenceDataObject& defence) {
    return {.generalId = defence.marshal ? defence.marshal->id : 0,
            .type = defence.locationCurrent->type,
            .x = defence.locationCurrent->x,
            .y = defence.locationCurrent->y};
}

void narrowTo(Label& label, double width) {
    // Only the horizontal scale changes, so the text keeps its height: a label 475 wide with a
    // limit of 380 gets 0.8.
    if (label.width() > width) label.setScaleX(width / label.width());
}

} // namespace

// A squad's row

long long MiracleReinforceTabTile::totalArmyCount() const {
    long long total = 0;
    for (const auto& [id, unit] : _defence->units->listUnits) total += unit->count;
    return total;
}

void MiracleReinforceTabTile::visualize() {
    setName("reinforceRow" + std::to_string(_index));
    const Rect area(0, 0, _width, HEIGHT);
    // An almost invisible quad over the whole row, so that a tap between the labels also lands on
    // the row.
    addAt(make<Quad>(_width, HEIGHT, BLACK), {})->setAlpha(0.01);

    const UserDataObject& owner = *_defence->user;
    const std::string ownerName = GameUtils::fullName(owner.firstName, owner.lastName);
    const auto name = addLabel(ownerName, TextStyle::white(32, INK), {MARGIN, 8});
    // Narrowed before the level badge is placed, since the badge is set beside the label. With
    // MARGIN 20 and MAX_WIDTH 380 the name ends at 400 at most, which leaves 40 for the gap and
    // the badge before RECALL_X.
    narrowTo(*name, MAX_WIDTH);
    const auto level = add<LevelTileComponent>();
    level->value->setText(std::to_string(owner.userLevel));
    place(level).rightOf(*name, 8).centerVertically(*name);

    const auto city =
        addLabel(_defence->locationDefence->name, TextStyle::white(28, INK), {MARGIN, name->bounds().bottom()});
    narrowTo(*city, MAX_WIDTH);
    const Point home = _defence->locationDefence->position();
    const auto link = addAt(make<HyperLinkEX>(home, TextStyle::white(28, INK)), {MARGIN, city->bounds().bottom()});
    listen(link, HyperLinkEX::CLICKED,
           [home](const LinkClick&) { goToPosition(home, GoTo::BY_SCREEN, Closing::ALL_AFTER); });
    // The row hears this touch too. The flag set here on BEGAN makes onTouch() ignore the tap that
    // follows, so using the link doesn't open the marshal view as well.
    listen(link, Events::TOUCH, [this](const TouchEvent& event) {
        if (event.touch(nullptr, TouchPhase::BEGAN)) _touchOnControl = true;
    });

    const auto army = addLabel(
        Language::captionValue(Language::locationViewDialog::allArmyLabel(), MathEX::numberToString(totalArmyCount())),
        TextStyle::white(28, INK), {RECALL_X, 8});
    if (isOwn(*_defence)) {
        _recall = add<RedRegularButton>(Language::common::btnRecall());
        place(_recall).x(RECALL_X).below(*army, 6);
        listen(_recall, Events::TRIGGERED, &MiracleReinforceTabTile::askToRecall);
        listen(_recall, Events::TOUCH, [this](const TouchEvent& event) {
            if (event.touch(nullptr, TouchPhase::BEGAN)) _touchOnControl = true;
        });
    }
    const auto arrow = addImage("quest_block_show_quest_btn");
    place(arrow).alignRight(area, MARGIN).centerVertically(area);
    arrow->setTouchable(false);
    if (_showSeparator) {
        const auto separator = addImage("resource_helper_separator");
        place(separator).centerHorizontally(area).alignBottom(area);
    }
    listen(this, Events::TOUCH, &MiracleReinforceTabTile::onTouch);
}

void MiracleReinforceTabTile::onTouch(const TouchEvent& event) {
    // A touch that ends without being a tap on the row must still clear the flag, or the next real
    // tap would be swallowed.
    if (!isTap(event, this, Tap::INSIDE)) {
        if (event.touch(this, TouchPhase::ENDED)) _touchOnControl = false;
        return;
    }
    if (std::exchange(_touchOnControl, false)) return;
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    raise(SHOW_MARSHAL_INFO,
          {.index = _index, .maxIndex = _maxIndex, .info = std::make_shared<model::DefenceInfo>(*_defence)});
}

void MiracleReinforceTabTile::askToRecall() {
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    // The question may outlive the tile, so the tile is held weakly and the request is captured by
    // value; the recall is sent even when the tile is gone. The callback runs before the dispatch
    // because it sets _cleared, without which the list would ignore the answer.
    const Weak<MiracleReinforceTabTile> self(this);
    Alerts::ask(Language::alertDialogDescription::myReinforceRecall(),
                [self, request = recallOf(*_defence)] {
                    if (const auto tile = self.lock(); tile && tile->_cancelCallback) tile->_cancelCallback();
                    dispatch(UserActionStream::ALIIANCE_MARCH_DEFENCE_LOCATIONS_REMOVE, request);
                },
                {.caption = Language::alertDialogCaptions::notification()});
}

// The list

void MiracleReinforceUI::visualize() {
    // Records are matched by world position, and taken only after a recall; before that the list
    // keeps the record it was opened with. _cleared is never set back, so from the first recall on
    // each matching record rebuilds the list.
    listen(ManagerStream::ALLIANCE_LOCATION_INFO_ADD, [this](const std::shared_ptr<LocationInfoDataObject>& record) {
        if (_cleared && record && record->worldX == _info->worldX && record->worldY == _info->worldY)
            takeRecord(record);
    });
    listen(ManagerStream::ALLIANCE_LOCATION_LOCATIONS_PREFECTURE_UPDATE, &MiracleReinforceUI::onPrefectureUpdate);
    // A refused recall brings no new record: the squads still stand, so show them again.
    for (const auto& refusal : {ManagerStream::ERROR, ManagerStream::WARNING}) {
        listen(refusal, [this] {
            // The test for empty rows keeps later errors and warnings from rebuilding a list whose
            // squads are already shown.
            if (_cleared && _rows.empty()) build();
        });
    }
    build();
}

// A second way for news of the location to arrive: this handler gets no record, so it looks the
// position up among the alliance's locations. Without a match the list stays as it is.
void MiracleReinforceUI::onPrefectureUpdate() {
    if (!_cleared) return;
    const auto alliance = UserProxy::alliance();
    if (!alliance) return;
    for (const auto& held : alliance->listPrefecturelocations) {
        if (held && held->worldX == _info->worldX && held->worldY == _info->worldY) return takeRecord(held);
    }
}

void MiracleReinforceUI::takeRecord(std::shared_ptr<LocationInfoDataObject> record) {
    // showNeighbour() reads this record through current(), so the marshal view's arrows follow the
    // new squads too.
    _info = std::move(record);
    build();
}

void MiracleReinforceUI::build() {
    // The whole list hangs under _content, so discarding that removes it in one step. The
    // references are then reset; the empty state leaves _strip and _caption null, which
    // updateDefencesHandler() checks for.
    discard(_content);
    _rows.clear();
    _lines.clear();
    _total = nullptr;
    _strip = nullptr;
    _caption = nullptr;
    _content = add<View>();
    auto& content = static_cast<View&>(*_content);
    const Rect row(0, 0, _width, 0);
    const auto& defences = defencesOf(*_info);
    const auto summary = miracle::unitSummary(groupsOf(defences));

    // Also true when squads stand here but none of them lists a unit; then no squad rows are built
    // either.
    if (summary.empty()) {
        const auto back = content.addImage("quest_award_background");
        place(back).centerHorizontally(row).y(40);
        const auto icon = content.addImage("allies_empty");
        place(icon).centerIn(*back);
        const auto text = content.addLabel(Language::attackPanel::noinputReinforce(),
                                           TextStyle::white(30, INK).centered().wrapped(_width - 2 * MARGIN));
        place(text).x(MARGIN).below(*back, 16);
        raise(VALIDATED);
        return;
    }

    _strip = content.addImage("demolish_building_back");
    const auto& strip = _strip;
    place(strip).centerHorizontally(row).y(0);
    _total = content.addLabel({}, TextStyle::of("titles_gold", 32).centered().boxed(strip->width()));

    double y = strip->bounds().bottom() + UNIT_GAP;
    const double unitsX = std::trunc((_width - MiracleReinforceUnitTile::WIDTH) / 2);
    for (const auto& line : summary) {
        auto tile =
            content.addAt(make<MiracleReinforceUnitTile>(DictionaryInfo::units()[line.unitId],
                                                         MathEX::numberToString(static_cast<double>(line.count)),
                                                         line.minLevel, line.mixed),
                          {unitsX, y});
        y += MiracleReinforceUnitTile::HEIGTH;
        _lines.push_back(tile);
    }
    _caption = content.add<BlueTitleBorderComponent>(Language::worldWonder::listOfReinforce(), _width);
    place(_caption).x(0).y(y);

    long long total = 0;
    double rowY = _caption->bounds().bottom() + ROWS_GAP;
    const int count = static_cast<int>(defences.size());
    // The strip is centred, so its x is the margin on both sides: with a width of 760 and a strip
    // of 720, x is 20 and the rows are 720 wide.
    const double rowWidth = _width - 2 * strip->x();
    for (int index = 0; index < count; ++index) {
        // The list owns its tiles and each tile owns this callback, so a strong reference here
        // would close a cycle and keep them all alive.
        const Weak<MiracleReinforceUI> self(this);
        auto tile = content.addAt(make<MiracleReinforceTabTile>(
                                      index, count, defences[index],
                                      [self] {
                                          if (const auto list = self.lock()) list->updateDefencesHandler();
                                      },
                                      static_cast<int>(rowWidth), index + 1 < count),
                                  {strip->x(), rowY});
        total += tile->totalArmyCount();
        rowY += MiracleReinforceTabTile::HEIGHT;
        _rows.push_back(tile);
    }
    std::string totalText = Language::worldWonder::amountArmyInLocation() + Language::common::doubleDot() + " " +
                            MathEX::numberToString(static_cast<double>(total));
    if (const auto& unit = Language::common::shortcut(); !unit.empty()) totalText += " " + unit;
    _total->setText(std::move(totalText));
    place(_total).x(strip->x()).centerVertically(*strip);
    raise(VALIDATED);
}

// Runs on a confirmed recall, before the request goes out. It drops the unit lines and squad rows
// but leaves _info alone, so that after a refusal build() can show the same squads again.
void MiracleReinforceUI::updateDefencesHandler() {
    _cleared = true;
    for (auto& line : _lines) discard(line);
    _lines.clear();
    for (auto& row : _rows) discard(row);
    _rows.clear();
    // The caption moves up under the total, which keeps its text until the list is built again.
    if (_caption && _strip) place(_caption).below(*_strip);
    raise(VALIDATED);
}

// The marshal view

bool MiracleReinforceMarshalInfo::isOwn() const {
    // The qualified name reaches the free function; a bare isOwn would find this member.
    return _info && qm::isOwn(*_info);
}

void MiracleReinforceMarshalInfo::visualize() {
    const bool own = isOwn();
    auto scroll = addAt(make<ScrollContainer>(), {0, PAGE_TOP});
    // The view starts at the top of the page, so the scroll begins at PAGE_TOP and, for the
    // player's own squad, ends above the recall strip: a height of 1000 gives 1000 - 205 - 84 =
    // 711.
    scroll->setSize(_width, _height - PAGE_TOP - (own ? CANCEL_BACKGROUND_HEIGHT : 0));
    scroll->scrollOnly(Axis::VERTICAL);
    scroll->add<MarshalUnitsComponent>(_info);

    _next = add<BackButton>(BackButton::DOWN);
    _next->setName("marshalNext");
    place(_next).alignRight(Rect(0, 0, _width, 0), ARROWS_RIGHT).y(ARROWS_TOP);
    _previous = add<BackButton>(BackButton::UP);
    _previous->setName("marshalPrevious");
    place(_previous).leftOf(*_next, ARROWS_GAP).y(ARROWS_TOP);
    _previous->setEnabled(_index > 0);
    // _maxIndex holds the number of squads, not the last index: with 3 squads, index 2 is the last
    // one and fails 2 < 2.
    _next->setEnabled(_index < _maxIndex - 1);
    onTap(_previous, [this] { raise(PREV_MARSHAL_SHOW, _index); });
    onTap(_next, [this] { raise(NEXT_MARSHAL_SHOW, _index); });

    if (!own) return;
    const Rect strip(0, _height - CANCEL_BACKGROUND_HEIGHT, _width, CANCEL_BACKGROUND_HEIGHT);
    addStretched("refuge_title_back", strip);
    const auto text =
        addLabel(Language::squadInReinforce::troopsCanCallback(), TextStyle::narrow(27).wrapped(STRIP_TEXT_WIDTH));
    place(text).x(MARGIN).centerVertically(strip);
    const auto recall = add<RedRegularButton>(Language::common::btnRecall());
    place(recall).alignRight(strip, MARGIN).centerVertically(strip);
    listen(recall, Events::TRIGGERED, &MiracleReinforceMarshalInfo::askToRecall);
}

void MiracleReinforceMarshalInfo::askToRecall() {
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    const Weak<MiracleReinforceMarshalInfo> self(this);
    Alerts::ask(Language::alertDialogDescription::myReinforceRecall(),
                [self, request = recallOf(*_info)] {
                    // The tab answers this by emptying the list and discarding this view, which
                    // the locked reference keeps alive until the call returns. The request goes
                    // out afterwards, even without the view.
                    if (const auto view = self.lock()) view->raise(CONFIRM_RETURN_REINFORCE);
                    dispatch(UserActionStream::ALIIANCE_MARCH_DEFENCE_LOCATIONS_REMOVE, request);
                },
                {.caption = Language::alertDialogCaptions::notification()});
}

// The tab

void MiracleReinforceTab::initialize(int contentWidth, int contentHeight) {
    // A second call would add another scroll and list over the first.
    if (initialized()) return;
    BaseItemTab::initialize(contentWidth, contentHeight);
    _scroll = addAt(make<ScrollContainer>(), {0, PAGE_TOP});
    _scroll->setSize(contentWidth, contentHeight - PAGE_TOP);
    _scroll->scrollOnly(Axis::VERTICAL);
    _list = _scroll->add<MiracleReinforceUI>(_info, contentWidth, contentHeight - PAGE_TOP);
    listen(_list, MiracleReinforceUI::VALIDATED, [this] { _scroll->invalidate(); });
    listen(_list, MiracleReinforceTabTile::SHOW_MARSHAL_INFO,
           [this](const MarshalInfoRequest& request) { showMarshal(request.index, request.maxIndex, request.info); });
}

void MiracleReinforceTab::showMarshal(int index, int maxIndex, std::shared_ptr<model::DefenceInfo> info) {
    // Has to come first, because it shows the scroll and raises SHOW_BANKPANEL; the steps below
    // then hide both again. It also lets an arrow replace the open view with its neighbour's.
    removeMarshal();
    _scroll->setVisible(false);
    _marshal =
        addAt(make<MiracleReinforceMarshalInfo>(index, maxIndex, std::move(info), contentWidth(), contentHeight()), {});
    listen(_marshal, MiracleReinforceMarshalInfo::PREV_MARSHAL_SHOW, [this](int at) { showNeighbour(at - 1); });
    listen(_marshal, MiracleReinforceMarshalInfo::NEXT_MARSHAL_SHOW, [this](int at) { showNeighbour(at + 1); });
    listen(_marshal, MiracleReinforceMarshalInfo::CONFIRM_RETURN_REINFORCE, [this] {
        _list->updateDefencesHandler();
        removeMarshal();
    });
    raise(HIDE_BANKPANEL);
}

void MiracleReinforceTab::removeMarshal() {
    if (_marshal) discard(_marshal);
    _scroll->setVisible(true);
    raise(SHOW_BANKPANEL);
}

void MiracleReinforceTab::showNeighbour(int index) {
    const auto& defences = defencesOf(*_list->current());
    // The count is read anew, because the list may have taken a shorter record while the view was
    // open; an index that isn't there closes the view.
    if (index < 0 || index >= static_cast<int>(defences.size())) return removeMarshal();
    showMarshal(index, static_cast<int>(defences.size()), std::make_shared<model::DefenceInfo>(*defences[index]));
}

void MiracleReinforceTab::back() {
    // Going back leaves one level at a time: first the marshal view, and the dialog only from the
    // list.
    if (_marshal) {
        SoundData::playSound(SoundData::BASE_CLICK_SOUND);
        removeMarshal();
        return;
    }
    PanelManager::closeNewGui(Panels::MIRACLE_DIALOG);
    SoundData::playSound("minimize");
}

void MiracleReinforceTab::onDispose() {
    if (_marshal) discard(_marshal);
    // The tab can be disposed with the marshal view open, while the bank panel is still hidden, so
    // the panel is asked for again here.
    raise(SHOW_BANKPANEL);
    BaseItemTab::onDispose();
}

} // namespace qm

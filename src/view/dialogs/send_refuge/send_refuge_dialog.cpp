/*
 * Moves units between a city's home list and its stash, one way per opening: `_hided` picks the
 * source list, the button and the action sent. The rows are built once, and unit notices then
 * change only their maxima and which of them are in the list. The chosen counts live in the rows,
 * where select-all writes them and the sum and the send read them. While the stash lesson runs,
 * its arrow is aimed anew after changes of count, quest or activation.
 */
#include "view/dialogs/send_refuge/send_refuge_dialog.hpp"

#include "game/core/buses.hpp"
#include "game/core/events/dialog.hpp"
#include "game/core/events/quest.hpp"
#include "game/core/events/unit.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/panels/quest.hpp"
#include "game/language/attack_info.hpp"
#include "game/language/attack_panel_mobile.hpp"
#include "game/language/common.hpp"
#include "game/language/common_mobile.hpp"
#include "game/language/underground_window.hpp"
#include "game/managers/action/alerts.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/quest_guide.hpp"
#include "game/rules/codes/quest_codes.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/unit_data.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/base/numbers.hpp"
#include "platform/kit/scroll_container.hpp"
#include "view/components/military/attack_unit_tile.hpp"
#include "view/components/military/squad_tiles.hpp"
#include "view/dialogs/send_refuge/send_refuge_rules.hpp"
#include "view/widgets/buttons.hpp"

namespace qm {

namespace {

using namespace Language;

constexpr int STASH_QUEST = QuestCodes::TYPE_TUTORIAL_SERVER_STASH_UNITS_ADD;
constexpr double MARGIN = 24;
constexpr double TOP_HEIGHT = 96;
constexpr double BOTTOM_HEIGHT = 96;
constexpr Size SEND_BUTTON{280, 66};
constexpr Size SELECT_BUTTON{200, 60};
/// Where the lesson's arrow stands beside the first row and beside the send button.
constexpr Point ROW_ARROW{125, 50};
constexpr Point BUTTON_ARROW{34, -38};
constexpr double ARROW_ROTATION = -60;

// Asked afresh at each use and not stored, so a lesson that starts or ends while the dialog is
// open is noticed at the next call.
bool lessonActive() {
    return model::activeAt(GameProxy::questHelp(), STASH_QUEST) != nullptr;
}

} // namespace

void SendRefugeTab::visualize() {
    setVerticalScrollPolicy(ScrollPolicy::OFF);
    const double width = contentWidth();
    const double height = contentHeight();

    _title =
        addAt(make<BlueTitleBand>(_hided ? undergroundWindow::backoutStash() : undergroundWindow::sendInStash(), width),
              {0, 0});
    _top = addAt(make<Sprite>(), {0, BlueTitleBand::HEIGHT});
    _selectAll = _top->addChild(make<BlueRegularButton>(commonMobile::btnChoose()));
    _selectAll->setSize(SELECT_BUTTON.width, SELECT_BUTTON.height);
    _selectAll->setPosition({width - MARGIN - SELECT_BUTTON.width, (TOP_HEIGHT - SELECT_BUTTON.height) / 2});
    // The text takes what the button and three margins leave. At a width of 700 that is 700 - 72 -
    // 200 = 428, so it runs from 24 to 452 and the button from 476 to 676.
    _description = _top->addChild(
        make<Label>(attackPanelMobile::chooseAllUnit(),
                    TextStyle::narrow(28, INK).wrapped(width - 3 * MARGIN - SELECT_BUTTON.width).limitedTo(2)));
    _description->setPosition({MARGIN, (TOP_HEIGHT - _description->height()) / 2});
    const auto separator = _top->addChild(make<Image>(guiTexture("resource_helper_separator")));
    separator->setSize({width - 2 * MARGIN, 6});
    separator->setPosition({MARGIN, TOP_HEIGHT - 6});

    const double listTop = BlueTitleBand::HEIGHT + TOP_HEIGHT;
    _list = addAt(make<ScrollContainer>(), {0, listTop});
    // A page too low for the title and both strips gives the list no height instead of a negative
    // one.
    _list->setSize({width, std::max(0.0, height - listTop - BOTTOM_HEIGHT)});
    _list->setLayout(ItemLayout::vertical(0));
    _list->scrollOnly(Axis::VERTICAL);
    _list->setVerticalScrollPolicy(ScrollPolicy::ON);

    _bottom = addAt(make<Sprite>(), {0, height - BOTTOM_HEIGHT});
    _bottom->addChild(make<Image>(guiTexture("refuge_title_back")))->setSize({width, BOTTOM_HEIGHT});
    // Both buttons are made and stand at the same place; the mode shows one of them. `_send`
    // refers to that one, so the handler and the lesson's arrow need not ask for the mode.
    _hide = _bottom->addChild(make<GreenRegularButton>(undergroundWindow::btnCaptionHide()));
    _return = _bottom->addChild(make<RedRegularButton>(undergroundWindow::btnCaptionBack()));
    for (const auto& button : {_hide, _return}) {
        button->setSize(SEND_BUTTON.width, SEND_BUTTON.height);
        button->setPosition({(width - SEND_BUTTON.width) / 2, (BOTTOM_HEIGHT - SEND_BUTTON.height) / 2});
    }
    _hide->setVisible(!_hided);
    _return->setVisible(_hided);
    _send = _hided ? _return : _hide;
    onTrigger(_send, &SendRefugeTab::send);
    onTrigger(_selectAll, &SendRefugeTab::selectAll);

    // The order matters: the rows must exist before they get their maxima, and the prefill reads
    // the first row's value, so it comes after both.
    createTiles();
    updateTiles();
    applyPrefill();
    listen(ManagerStream::UNITS_UPDATE, &SendRefugeTab::updateTiles);
    listen(ManagerStream::QUEST_UPDATE, &SendRefugeTab::updateQuest);
    listen(ManagerStream::QUEST_REMOVE, [] { dispatch(ManagerStream::QUEST_DIALOG_REMOVE_ARROW); });
    updateQuest();
}

void SendRefugeTab::onActivate() {
    updateQuest();
    // The touch dialogs have no help for the stash; the event only says that the page shows.
    dispatch(EventDispatcherEX::HELP_UPDATE, {.text = " ", .name = std::string(Panels::SEND_REFUGE_DIALOG.name)});
}

void SendRefugeTab::onDeactivate() {
    updateQuest();
}

// Makes a row for each type that the rules pick from the two lists, home and stash, whatever the
// mode. Rows are made only here; later updates show or hide them. Each change of a count leads to
// the lesson's arrow, which can then move on from the row to the button.
void SendRefugeTab::createTiles() {
    std::vector<std::shared_ptr<const UnitData>> records;
    for (const auto& [id, record] : DictionaryInfo::units()) records.push_back(record);
    for (const int unit : SendRefugeRules::rowUnits(records, CityProxy::listUnits(), CityProxy::listUnitsWall())) {
        // A unit without a known level is shown at level 1.
        const auto level = HelperUserInfo::getUnitLevel(unit);
        auto row = make<AttackUnitTileI>();
        row->update(unit, 0, 0, level ? level->id : 1);
        listen(row, AttackUnitTileI::UNITS_CHANGE, &SendRefugeTab::updateQuest);
        _rows.push_back(std::move(row));
    }
}

// Fits the rows to the list that units are taken from. A type with 40 in the stash and none at
// home keeps its row in `_rows`, but when hiding units its maximum is 0 and it stays out of the
// list.
void SendRefugeTab::updateTiles() {
    const auto& chosen = _hided ? CityProxy::listUnitsWall() : CityProxy::listUnits();
    // The rows outlive this, since `_rows` holds them too, and those that stay are put back in the
    // same order.
    _list->removeChildren();
    AttackUnitTileI* last = nullptr;
    for (const auto& row : _rows) {
        const int maximum = SendRefugeRules::maximumOf(chosen, row->type());
        // A unit that has left the list keeps no count, so that neither select-all nor the send moves it.
        row->updateMaxCount(maximum);
        if (maximum == 0) continue;
        _list->addChild(row);
        // Switched on again for each row, because the one that was last before may now stand in
        // the middle; the last one loses it after the loop.
        row->separator()->setVisible(true);
        last = row.get();
    }
    if (last) last->separator()->setVisible(false);
    // With no row in the list there is nothing to select, so the strip with the select-all button
    // goes as well.
    _top->setVisible(last != nullptr);
    _list->validate();
}

// Gives the first row a starting count, but only during the lesson and only if that row has
// something to move.
void SendRefugeTab::applyPrefill() {
    if (_rows.empty() || !lessonActive() || _rows.front()->value() <= 0) return;
    _rows.front()->updateCount(SendRefugeRules::prefill(_rows.front()->value()));
}

// Being a child of the list's content is what counts as shown; there is no separate flag to keep
// in step.
std::vector<AttackUnitTileI*> SendRefugeTab::shownRows() const {
    std::vector<AttackUnitTileI*> shown;
    for (const auto& row : _rows)
        if (row->parent() == &_list->content()) shown.push_back(row.get());
    return shown;
}

// The sum stops at the limit instead of overflowing. Two rows of 1,500,000,000 would wrap to a
// negative number in a plain int, and the lesson would take that for nothing chosen.
int SendRefugeTab::countSelected() const {
    int sum = 0;
    for (const auto& row : _rows) sum = saturatingSum(sum, row->count());
    return sum;
}

// Can be called at any time and as often as needed: before the build there is no button and it
// does nothing, and without a lesson it only takes the arrow away.
void SendRefugeTab::updateQuest() {
    if (!_send) return;
    if (!lessonActive()) return dispatch(ManagerStream::QUEST_DIALOG_REMOVE_ARROW);
    // This runs at each change of a count, so the help panel is opened only if it is not open yet.
    if (!PanelManager::isOpen(Panels::QUEST_WINDOW_HELP_DIALOG)) PanelManager::open(Panels::QUEST_WINDOW_HELP_DIALOG);
    // The arrow points at the first row until something is chosen, then at the button. An empty
    // `_rows` also means the button, which keeps `front()` below from being called on an empty
    // vector.
    const bool atButton = countSelected() > 0 || _rows.empty();
    const Point at = atButton ? BUTTON_ARROW : ROW_ARROW;
    DisplayObject* target = atButton ? static_cast<DisplayObject*>(_send.get()) : _rows.front().get();
    dispatch(ManagerStream::QUEST_DIALOG_ADD_ARROW,
             {.x = at.x, .y = at.y, .rotation = ARROW_ROTATION, .template_ = target});
}

void SendRefugeTab::selectAll() {
    for (const auto& row : _rows) row->updateCount(row->value());
    updateQuest();
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
}

// Collects the type and count of each row, shown or not, and lets the rules make the payload. An
// empty payload is refused with an alert and the dialog stays open; otherwise the units are sent
// and the dialog closes.
void SendRefugeTab::send() {
    std::vector<std::pair<int, int>> chosen;
    for (const auto& row : _rows) chosen.emplace_back(row->type(), row->count());
    auto units = SendRefugeRules::payload(chosen);
    if (units.empty()) {
        Alerts::refuse(attackInfo::situation8(), common::btnClose());
        SoundData::playSound(SoundData::BASE_CLICK_SOUND);
        // The arrow is aimed again when a panel such as the alert closes. The flag keeps a second
        // refusal from adding a second listener.
        if (!_alertShown) {
            _alertShown = true;
            listen(PanelEvent::CLOSE_NEW_GUI, [this](const std::string&) { updateQuest(); });
        }
        return;
    }
    // Read before the dispatch, since sending the units may itself end the lesson and the answer
    // is still needed below.
    const bool lesson = lessonActive();
    dispatch(_hided ? UserActionStream::UNITS_DELETE_WALL : UserActionStream::UNITS_ADD_WALL, std::move(units));
    PanelManager::close(Panels::SEND_REFUGE_DIALOG);
    // The lesson ends on the city.
    if (lesson) PanelManager::close(Panels::BUILDING_DIALOG);
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
}

// The arrow goes before the rows are released, as its target may be the first of them.
void SendRefugeTab::finalize() {
    if (lessonActive()) dispatch(ManagerStream::QUEST_DIALOG_REMOVE_ARROW);
    _rows.clear();
}

void SendRefugeDialog::initialize() {
    drawImageBackground();
    hideResources();
    _page = addTab(make<SendRefugeTab>(data()), 0, PAGE_TOP);
    setCaption(undergroundWindow::caption());
    applyTab(0);
    hideTabsButtons();
}

} // namespace qm

/*
 * Shows the hired marshals as a scrolling list and swaps it for one marshal's card or the hire
 * panel. The list raises events; the tab answers them, opens the panels and listens to the manager
 * stream for changes to marshals and tasks. Both share the list's chosen record, tileData, which
 * decides whose card is refreshed. The type of an opened marshal is also kept in the settings, so
 * that a new visit starts at his card. Listeners must be in place before the list is filled,
 * because filling raises an event.
 */
#include "view/dialogs/building/marshal/marshal_tab.hpp"

#include "game/core/events/dialog.hpp"
#include "game/core/events/marshal.hpp"
#include "game/core/events/task.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/building.hpp"
#include "game/language/generals.hpp"
#include "game/managers/action/tutorial_arrow.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/codes/building_codes.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/marshal_data.hpp"
#include "game/rules/quest_data.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/base/numbers.hpp"

namespace qm {

namespace {

constexpr double ROW_GAP = 2;
constexpr double DRAG_INCHES = 0.2;
const auto REMEMBERED = GameSettings::SHARED_MARSHALTAB_MARSHAL;

GameSettings& settings() {
    return GameProxy::settings();
}

// A marshal's id doubles as the type of his record, so the two are compared directly.
std::shared_ptr<const model::MarshalInfo> hiredOfType(int type) {
    for (const auto& marshal : UserProxy::listMarshals()) {
        if (marshal->id == type) return marshal;
    }
    return nullptr;
}

} // namespace

// The two vectors are filled in step, so one index reads a marshal and his record. Skipping an
// entry in one alone would pair the later rows wrongly.
std::pair<Marshals, MarshalRecords> hiredMarshals() {
    std::pair<Marshals, MarshalRecords> hired;
    for (const auto& marshal : UserProxy::listMarshals()) {
        const auto& record = DictionaryInfo::marshal()[marshal->id];
        if (!record) continue;
        hired.first.push_back(marshal);
        hired.second.push_back(record);
    }
    return hired;
}

void MarshalList::onCreate() {
    View::onCreate();
    _scroll = add<ScrollContainer>();
    _scroll->setSize(_contentWidth, _contentHeight);
    _scroll->scrollOnly(Axis::VERTICAL);
    _scroll->setMinimumDragDistance(DRAG_INCHES);
    _scroll->setLayout(ItemLayout::vertical(ROW_GAP).padded({.top = 4, .bottom = 10}));
}

// Adds a row for each pair, reusing a tile made earlier for the same type, and puts the hire row
// last. Before a second fill, reset has to detach the old rows.
void MarshalList::createTiles(const Marshals& marshals, const MarshalRecords& records, bool needEmptyTile) {
    for (std::size_t index = 0; index < marshals.size() && index < records.size(); ++index) {
        const auto& marshal = marshals[index];
        const auto& record = records[index];
        auto& tile = _tiles[record->type];
        if (tile) {
            _scroll->addChild(tile);
        } else {
            tile = _scroll->add<MarshalTile>(record, false, marshal);
            tile->showState(marshal->state);
            tile->marshalData = record;
            tile->clickHandler = [this, list = weak(this)](std::shared_ptr<const MarshalData> data) {
                if (!list) return;
                SoundData::playSound(SoundData::BASE_CLICK_SOUND);
                // Stored before the event is raised, since the listener reads the choice back
                // through tileData().
                _tileData = std::move(data);
                raise(MARSHAL_CLICK);
            };
        }
        if (!_tileData) _tileData = record;
        // A line is drawn only where another row follows. With three marshals and no hire row,
        // index 2 gives 3 < 3 and the last row has none.
        tile->setSeparatorVisible(index + 1 < marshals.size() || needEmptyTile);
    }
    if (needEmptyTile) {
        _hireTile = _scroll->add<MarshalTile>(nullptr, false);
        _hireTile->clickHandler = [this, list = weak(this)](const auto&) {
            if (!list) return;
            raise(ADD_MARSHAL_CLICK);
            SoundData::playSound(SoundData::BASE_CLICK_SOUND);
        };
        // A hidden list offers no pointer here; setVisible does so when the list is shown.
        if (visible()) _hireTile->updateQuestHelp();
    }
    if (_tileData) raise(UPDATE_DATA, {.type = _tileData->type});
}

// Detaches the marshals' tiles but keeps them in the map for createTiles to add again. The hire
// row is dropped, as the next fill makes a new one if it is still needed.
void MarshalList::reset(std::shared_ptr<const MarshalData> record) {
    _tileData = std::move(record);
    for (const auto& [type, tile] : _tiles) {
        if (tile->parent()) _scroll->removeChild(tile);
    }
    discard(_hireTile);
}

void MarshalList::updateState(const Marshals& marshals, const MarshalRecords& records) {
    for (std::size_t index = 0; index < marshals.size() && index < records.size(); ++index) {
        auto* tile = tileOf(records[index]->type);
        if (!tile) continue;
        tile->showState(marshals[index]->state);
        tile->updateLevel();
        tile->updateProgress();
    }
}

void MarshalList::updateArmorsInfo(int marshalId) {
    if (auto* tile = tileOf(marshalId)) tile->updateArmorInfo();
}

void MarshalList::updateQuestHelp() {
    if (_hireTile) _hireTile->updateQuestHelp();
}

MarshalTile* MarshalList::tileOf(int type) const {
    const auto found = _tiles.find(type);
    return found != _tiles.end() ? found->second.get() : nullptr;
}

void MarshalList::setVisible(bool visible) {
    View::setVisible(visible);
    if (visible) updateQuestHelp();
}

// Goes through the map and not the scroll's children, so tiles that reset has detached are
// destroyed too.
void MarshalList::finalize() {
    for (const auto& [type, tile] : _tiles) tile->destroy();
    _tiles.clear();
    discard(_hireTile);
}

void MarshalTab::visualize() {
    setVerticalScrollPolicy(ScrollPolicy::OFF);
    _list = add<MarshalList>(contentWidth(), contentHeight());
    listen(_list, MarshalList::ADD_MARSHAL_CLICK, &MarshalTab::openHirePanel);
    listen(_list, MarshalList::MARSHAL_CLICK, [this] { openMarshalPanel(_list->tileData()); });
    listen(_list, MarshalList::UPDATE_DATA, &MarshalTab::refreshPanel);
    setMinimumDragDistance(DRAG_INCHES);
    fillList();

    using namespace ManagerStream;
    listen(MARSHAL_ADD, &MarshalTab::onMarshalAdd);
    listen(MARSHAL_UPDATE, &MarshalTab::onMarshalUpdate);
    listen(TASK_ADD, &MarshalTab::refreshPanel);
    listen(TASK_REMOVE, &MarshalTab::refreshPanel);
    listen(TASK_UPDATE, &MarshalTab::refreshPanel);
    listen(MARSHAL_UPDATE_ARMOR, &MarshalTab::onArmorUpdate);

    if (const auto remembered = settings().getParamsDampMemory(REMEMBERED)) {
        const int type = toInt(parseInt(*remembered));
        // A marshal who has left the service is no longer remembered.
        if (hiredOfType(type) && DictionaryInfo::marshal()[type]) {
            openMarshalPanel(DictionaryInfo::marshal()[type]);
        } else {
            settings().setParamsDampMemory(REMEMBERED, std::nullopt);
        }
    }
}

void MarshalTab::fillList() {
    const auto [marshals, records] = hiredMarshals();
    // Counts the marshals without a record as well, so it may exceed the number of rows. With
    // three hired, one of them unknown to the dictionary, two rows are shown and the next record
    // sought is 4.
    const int hired = static_cast<int>(UserProxy::listMarshals().size());
    const auto staff =
        HelperUserInfo::getCityBuildingInfoMaxLevel(CityProxy::cityId(), BuildingCodes::TYPE_MARSHAL_STAFF);
    const auto staffRecord = staff ? DictionaryInfo::buildings()[staff->id] : nullptr;
    // The staff's top level bounds the list; the hire panel applies the current one.
    const bool hireRow = staffRecord && hired < staffRecord->maxLevelUpgrade && DictionaryInfo::marshal()[hired + 1];
    _list->createTiles(marshals, records, hireRow);
}

void MarshalTab::openMarshalPanel(std::shared_ptr<const MarshalData> record) {
    if (!record) return;
    const auto marshal = hiredOfType(record->type);
    if (!marshal) return;
    discard(_marshalPanel);
    _marshalPanel = add<MarshalPanel>(contentWidth(), contentHeight());
    _marshalPanel->open();
    _list->setVisible(false);
    // Later refreshes take the marshal from here. A card reopened from the settings comes without
    // a click, so the list would otherwise still hold its first row's record.
    _list->setTileData(record);
    _marshalPanel->update(marshal, record);
    settings().setParamsDampMemory(REMEMBERED, std::to_string(record->type));
}

void MarshalTab::openHirePanel() {
    if (_hirePanel) _hirePanel->close();
    discard(_hirePanel);
    _hirePanel = add<AddMarshalPanel>(contentWidth(), contentHeight());
    _hirePanel->open();
    _list->setVisible(false);
}

void MarshalTab::closePanels() {
    if (_hirePanel) _hirePanel->close();
    discard(_hirePanel);
    if (_marshalPanel) _marshalPanel->close();
    discard(_marshalPanel);
}

// Going back has two steps: from a panel to the list, then out of the dialog. The first also
// forgets the marshal, so the next visit starts at the list.
void MarshalTab::clickBackHandler() {
    const bool panelShown = (_hirePanel && _hirePanel->visible()) || (_marshalPanel && _marshalPanel->visible());
    if (panelShown) {
        closePanels();
        _list->setVisible(true);
        settings().setParamsDampMemory(REMEMBERED, std::nullopt);
        return;
    }
    PanelManager::close(Panels::BUILDING_DIALOG.name);
    SoundData::playSound("minimize");
}

void MarshalTab::refreshPanel() {
    // The conditional yields a copy whose life the reference extends, so the record stays valid
    // even if the list's choice changes during the update.
    const auto& record = _list ? _list->tileData() : nullptr;
    if (!record || !_marshalPanel) return;
    if (const auto marshal = hiredOfType(record->type)) _marshalPanel->update(marshal, record);
}

// The last marshal in the player's list is taken for the new one, and his record becomes the
// choice.
void MarshalTab::onMarshalAdd() {
    const auto& mine = UserProxy::listMarshals();
    _list->reset(mine.empty() ? nullptr : DictionaryInfo::marshal()[mine.back()->id]);
    // Shown before filling: createTiles offers the tutorial pointer on the new hire row only while
    // the list is visible.
    _list->setVisible(true);
    fillList();
    SoundData::playSound("buy");
    if (TutorialArrow::hasGuidance(QuestData::TYPE_TUTORIAL_SERVER_MARCHAL_BUY)) {
        PanelManager::close(Panels::BUILDING_DIALOG.name);
    }
    if (_hirePanel) _hirePanel->close();
    discard(_hirePanel);
}

void MarshalTab::onMarshalUpdate() {
    const auto [marshals, records] = hiredMarshals();
    _list->updateState(marshals, records);
    refreshPanel();
}

// Without a marshal no tile is touched, but an open card is still refreshed.
void MarshalTab::onArmorUpdate(const std::shared_ptr<model::MarshalInfo>& marshal) {
    if (marshal) _list->updateArmorsInfo(marshal->id);
    refreshPanel();
}

void MarshalTab::onActivate() {
    if (_list) _list->updateQuestHelp();
    if (_hirePanel) _hirePanel->updateQuestHelp();
    dispatch(EventDispatcherEX::HELP_UPDATE, {.text = Language::generals::helpDescription(),
                                              .name = std::string(Panels::BUILDING_DIALOG.name),
                                              .type = BuildingCodes::TYPE_MARSHAL_STAFF});
}

void MarshalTab::finalize() {
    if (_list) _list->finalize();
    discard(_list);
    closePanels();
}

} // namespace qm

/*
 * Shows the alliance's battle reports in two categories and opens the one that is tapped. The page
 * reads the reports from UserProxy, wraps and sorts them in modelsOf and hands them to the view,
 * which keeps them in _pending until its list exists. Taps and tab changes come back from the view
 * as events. Pushes from the manager add or remove rows of the category on show, while the other
 * category is read afresh when it is selected. A report without content is remembered by its key
 * until the content arrives.
 */
#include "view/dialogs/alliance/alliance_battle_tab.hpp"

#include "game/content/picture_paths.hpp"
#include "game/core/buses.hpp"
#include "game/core/events/alliance_wall.hpp"
#include "game/core/events/mail.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/mail.hpp"
#include "game/language/tab_battle_alliance.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/report/battle_object.hpp"
#include "game/model/user_proxy.hpp"
#include "game/services/sound/sound_data.hpp"

namespace qm {

namespace {

constexpr double TEXT_X = 140;
constexpr double TEXT_WIDTH = 480;
constexpr double FRAME_X = 14;
constexpr double FRAME_Y = 20;
constexpr double RIGHT_MARGIN = 14;
constexpr double DATE_WIDTH = 117;
constexpr Color DATE_COLOR = 0x4A240A;
constexpr double ICON_BOX = 80;
constexpr double LIST_GAP = 6;
/// Before the list starts to scroll, so that a tap that moves a little still opens a report.
constexpr double DRAG_INCHES = 0.2;

} // namespace

// The row

TextureNames AllianceBattleTile::listTextureNames() const {
    auto names = BaseMailTile::listTextureNames();
    for (const auto* name : {"ico_back_btn", "item_image_back_96x96", "outline_120_120_cn", "separate_point"})
        names.emplace_back(name);
    return names;
}

// The base class goes first, since the lines below build on its _movableContainer and restyle its
// _dateLabel.
void AllianceBattleTile::initialize() {
    BaseMailTile::initialize();
    _iconFrame = addElement(*_movableContainer, make<Image>(guiTexture("item_image_back_96x96")), FRAME_X, FRAME_Y);
    _iconFrame->setSize(96, 96);
    // The holder's origin is the middle of the 96 by 96 frame, at x 14 + 48 = 62 and y 20 + 48 =
    // 68. It stays empty until update knows which picture to load.
    _iconHolder = addElement(*_movableContainer, make<Sprite>(), FRAME_X + 48, FRAME_Y + 48);
    _iconHolder->setTouchable(false);
    // Added after the holder, so that it is drawn over the picture. Neither of them takes touches.
    const auto outline =
        addElement(*_movableContainer, make<Image>(guiTexture("outline_120_120_cn")), FRAME_X, FRAME_Y, 96, 96);
    outline->setTouchable(false);
    _description = addElement(*_movableContainer,
                              make<Label>(std::string(), TextStyle::narrow(26, INK).wrapped(TEXT_WIDTH).limitedTo(4)),
                              TEXT_X, FRAME_Y - 6);
    _dot = addElement(*_movableContainer, make<Image>(guiTexture("separate_point")), TEXT_X - 18, FRAME_Y + 8);
    _arrow = addImage("ico_back_btn");
    // A negative scale mirrors the picture, so the back arrow points the other way.
    _arrow->setScaleX(-1);
    place(_arrow).alignRight(_tileSize, RIGHT_MARGIN).centerVertically(_tileSize);
    // The date stands right of the frame, two lines of hours and day.
    _dateLabel->setStyle(TextStyle::narrow(26, DATE_COLOR).rightAligned().boxed(DATE_WIDTH));
    // Counted leftward from the arrow: its width, the date's 117 and a gap of 8. The arrow must
    // therefore be placed before this line.
    _dateLabel->setPosition({_arrow->x() - _arrow->width() - DATE_WIDTH - 8, FRAME_Y});
    // This list has no edit mode, so it has no delete button.
}

// Fills the row from its data and may run again with another report on the same tile, so whatever
// an earlier report left behind has to be reset or replaced here.
void AllianceBattleTile::update() {
    if (!_data) return;
    BaseMailTile::update();
    if (!_description || !model()) return;
    const auto& row = *model();
    // The full caption is preferred; the short one stands in when there is none.
    const auto& caption = row.caption() ? *row.caption() : row.shortCaption();
    if (_description->text() != caption) _description->setText(caption);
    // A long sentence keeps clear of the date.
    _description->setScaleX(1);
    // With the date at x 600 the room is 600 - 12 - 140 = 448, so a text 480 wide is scaled to
    // about 0.93. The test for a positive room keeps the scale from becoming zero or negative.
    const double room = _dateLabel->x() - 12 - _description->x();
    if (_description->width() > room && room > 0) _description->setScaleX(room / _description->width());
    // The same icon is kept, which spares loading it again on each update.
    if (_picture && _picture->url() == row.iconSource()) return;
    if (_picture) {
        _picture->setUrl(row.iconSource());
    } else {
        _picture =
            _iconHolder->addChild(make<ImageURL>(row.iconSource(), ImageURL::Options{.box = Size(ICON_BOX, ICON_BOX)}));
    }
}

// The view

void AllianceBattleTabUi::visualize() {
    using namespace Language::tabBattleAlliance;
    _tabs = addAt(make<DialogTabsBar>(std::vector<std::string>{radioAttack(), radioDefence()}), {0, 0});
    _tabs->setTabFontSize(30);
    // Done before the listener is attached, so the opening choice is not taken for a tap.
    // selectCategory would ignore it too, as the category is already the current one.
    _tabs->selectTab(_category);
    listen(_tabs, TabBarEvent::TAB_SELECTED, &AllianceBattleTabUi::selectCategory);

    const double top = _tabs->bounds().bottom() + LIST_GAP;
    _list = addAt(make<List<MailListItem>>(), {0, top});
    _list->setName("allianceBattleList");
    _list->setSize(_width, _height - top);
    _list->scrollOnly(Axis::VERTICAL);
    _list->setMinimumDragDistance(DRAG_INCHES);
    _list->setRendererFactory([] { return make<MailTileRenderer>(MailTileRenderer::of<AllianceBattleTile>()); });
    listen(_list, ListBase::ITEM_TRIGGERED, [this](int index) {
        // Fetched before the selection is cleared, and checked for null before use.
        const auto* item = _list->itemAt(index);
        // The same row may be tapped again.
        _list->setSelectedIndex(-1);
        if (!item) return;
        // The cast holds because createTiles and addTile, which fill the list, take nothing but
        // BattleMailData.
        raise(TILE_CLICK, {std::static_pointer_cast<BattleMailData>(item->mailTileData), index});
    });
    _empty = addAt(make<EmptyUI>(noReportOfBattle(), _width, _height - top, GuiConstants::EMPTY_MAIL()), {0, top});
    // Rows handed over before the list was built move into it here. The clear leaves _pending in a
    // known empty state after the move, and from now on the rows live in the list.
    _list->setItems(std::move(_pending));
    _pending.clear();
    _list->validate();
    updateEmpty();
}

// Gives the rows wherever they are kept, before or after the list is built. The reference is to
// the live container, so adding or removing a row may invalidate what was taken from it.
const std::vector<MailListItem>& AllianceBattleTabUi::listData() const {
    return _list ? _list->items() : _pending;
}

// Appends in the order given, without sorting or clearing; showRows calls removeTiles first and
// passes the models newest first.
void AllianceBattleTabUi::createTiles(const std::vector<std::shared_ptr<BattleMailData>>& models) {
    for (const auto& model : models) {
        if (_list) {
            _list->addItem({model});
        } else {
            _pending.push_back({model});
        }
    }
    if (_list) _list->validate();
    updateEmpty();
}

void AllianceBattleTabUi::addTile(std::shared_ptr<BattleMailData> model) {
    if (_list) {
        _list->addItemAt({std::move(model)}, 0);
    } else {
        _pending.insert(_pending.begin(), {std::move(model)});
    }
    updateEmpty();
}

// Removes the first row with this key and does nothing if there is none. Rows without data or mail
// are passed over.
void AllianceBattleTabUi::removeTile(const std::string& key) {
    const auto& items = listData();
    for (std::size_t index = 0; index < items.size(); ++index) {
        const auto& mail = items[index].mailTileData ? items[index].mailTileData->mail() : nullptr;
        if (!mail || mail->key != key) continue;
        if (_list) {
            _list->removeItemAt(static_cast<int>(index));
        } else {
            _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(index));
        }
        // The container behind items has just changed, so the loop must not go on.
        break;
    }
    updateEmpty();
}

void AllianceBattleTabUi::removeTiles() {
    _pending.clear();
    if (_list) _list->removeAll();
    updateEmpty();
}

// Ignores the current category and any number that is not one of the two.
void AllianceBattleTabUi::selectCategory(int category) {
    if (category == _category ||
        (category != AllianceBattleTab::MAIL_ATTACK && category != AllianceBattleTab::MAIL_DEFENCE))
        return;
    // Set before the strip is told, so that if the strip reports this selection back, the check
    // above ends the echo.
    _category = category;
    if (_tabs) _tabs->selectTab(category);
    SoundData::playSound(SoundData::APPLY_TAB);
    raise(CATEGORY_UPDATE, category);
    // Kept as text; categoryOf turns it back into a category when the page is next built.
    GameProxy::settings().setParams(GameSettings::SHARED_ALLIANCE_BATTLE, std::to_string(category));
}

void AllianceBattleTabUi::updateEmpty() {
    // The notice is created after the list, so once it exists the list does too. Calls that come
    // before that are made good at the end of visualize.
    if (!_empty) return;
    const bool empty = _list->length() == 0;
    _empty->setVisible(empty);
    _list->setVisible(!empty);
}

// The page

int AllianceBattleTab::categoryOf(const std::optional<std::string>& stored) {
    // The server keeps a copy of the settings, so anything may come back: all but defence count as attack.
    return stored && *stored == "1" ? MAIL_DEFENCE : MAIL_ATTACK;
}

std::vector<std::shared_ptr<BattleMailData>> AllianceBattleTab::modelsOf(int category,
                                                                         const SharedList<model::Mail>& mails) {
    std::vector<std::shared_ptr<model::BattleMail>> reports;
    for (const auto& mail : mails) {
        // The cast yields null for an empty entry as well as for mail of another kind, so both are
        // dropped here.
        if (auto report = std::dynamic_pointer_cast<model::BattleMail>(mail)) reports.push_back(std::move(report));
    }
    // Reports dated 10, 30 and 30 come out as 30, 30, 10, with the two equal ones in the order
    // they came in.
    std::stable_sort(reports.begin(), reports.end(), [](const auto& a, const auto& b) { return a->date > b->date; });
    std::vector<std::shared_ptr<BattleMailData>> models;
    models.reserve(reports.size());
    for (auto& report : reports) {
        auto model = std::make_shared<BattleMailData>(std::move(report));
        model->setAsAllianceBattle(category);
        models.push_back(std::move(model));
    }
    return models;
}

SharedList<model::Mail> AllianceBattleTab::modelList() const {
    return _category == MAIL_DEFENCE ? UserProxy::listReportsDefence() : UserProxy::listReportsAttack();
}

// Shows what the manager already holds, then attaches the listeners and asks the server last, so
// that an answer arriving at once would still be heard.
void AllianceBattleTab::initialize() {
    setVerticalScrollPolicy(ScrollPolicy::OFF);
    _category = categoryOf(GameProxy::settings().getParams(GameSettings::SHARED_ALLIANCE_BATTLE));
    _ui = addChild(make<AllianceBattleTabUi>(_category, static_cast<unsigned>(std::min(contentWidth(), 768)),
                                             static_cast<unsigned>(contentHeight())));
    showRows();
    listen(_ui, AllianceBattleTabUi::CATEGORY_UPDATE, &AllianceBattleTab::onCategory);
    listen(_ui, AllianceBattleTabUi::TILE_CLICK, &AllianceBattleTab::onTileClick);
    // Either answer redraws the category on show, because showRows reads _category and not the
    // kind of notice.
    listen(ManagerStream::ALLIANCE_SUCCESS_GET_LIST_ATTACK_REPORTS, &AllianceBattleTab::showRows);
    listen(ManagerStream::ALLIANCE_SUCCESS_GET_LIST_DEFENCE_REPORTS, &AllianceBattleTab::showRows);
    listen(ManagerStream::ALLIANCE_REPORTS_ATTACK_INSERT,
           [this](const SharedList<model::Mail>& mails) { onInserted(MAIL_ATTACK, mails); });
    listen(ManagerStream::ALLIANCE_REPORTS_DEFENCE_INSERT,
           [this](const SharedList<model::Mail>& mails) { onInserted(MAIL_DEFENCE, mails); });
    listen(ManagerStream::ALLIANCE_REPORTS_ATTACK_REMOVE,
           [this](const SharedList<model::Mail>& mails) { onRemoved(MAIL_ATTACK, mails); });
    listen(ManagerStream::ALLIANCE_REPORTS_DEFENCE_REMOVE,
           [this](const SharedList<model::Mail>& mails) { onRemoved(MAIL_DEFENCE, mails); });
    listen(ManagerStream::ALLIANCE_REPORTS_UPDATEED_CONTENT, &AllianceBattleTab::onContent);
    // The viewer offers no leafing for these reports.
    listen(ManagerStream::MAIL_LEAF, [](const auto&) {});
    ask(_category);
}

void AllianceBattleTab::onActivate() {
    setCaption(Language::tabBattleAlliance::name());
}

void AllianceBattleTab::showRows() {
    _ui->removeTiles();
    _ui->createTiles(modelsOf(_category, modelList()));
}

// The mark is set before the request goes out, and it keeps onCategory from asking again for as
// long as this page lives.
void AllianceBattleTab::ask(int category) {
    _ask[category] = true;
    if (category == MAIL_ATTACK) {
        dispatch(UserActionStream::ALLIANCE_GET_LIST_ATTACK_REPORT);
    } else {
        dispatch(UserActionStream::ALLIANCE_GET_LIST_DEFENCE_REPORT);
    }
}

void AllianceBattleTab::onCategory(int category) {
    _category = category;
    // The rows already known appear at once; the first visit to a category also fetches its list,
    // which redraws them on arrival.
    showRows();
    if (!_ask[category]) ask(category);
}

void AllianceBattleTab::onTileClick(const AllianceBattleTabUi::TileClick& click) {
    if (!click.mailTileData || !click.mailTileData->mail()) return;
    // Kept for open, which works out from it whether the report is the first or the last.
    _index = click.index;
    const auto& mail = *click.mailTileData->mail();
    if (mail.loaded) {
        // A report that opens at once cancels an earlier one still waiting, so that one does not
        // pop up later.
        _waitingKey.clear();
        return open(*click.mailTileData);
    }
    // A later tap replaces the key, so the last report tapped is the one that opens. It is set
    // before the request, for onContent to find.
    _waitingKey = mail.key;
    dispatch(UserActionStream::ALLIANCE_MAIL_GET_CONTENT, {.key = mail.key});
}

void AllianceBattleTab::onContent() {
    // The notice does not say whose content came: the report tapped is found by its key, wherever it stands now.
    if (_waitingKey.empty()) return;
    const auto& items = _ui->listData();
    for (std::size_t index = 0; index < items.size(); ++index) {
        const auto& row = items[index].mailTileData;
        if (!row || !row->mail() || row->mail()->key != _waitingKey) continue;
        // Still without content, so the notice was for another report and the key goes on waiting.
        if (!row->mail()->loaded) return;
        _waitingKey.clear();
        // Pushes may have moved the row since the tap: one tapped at 0 stands at 1 after a single
        // insertion.
        _index = static_cast<int>(index);
        return open(static_cast<const BattleMailData&>(*row));
    }
    // The report has left the list, by removal or a change of category, so there is nothing left
    // to wait for.
    _waitingKey.clear();
}

// Expects _index to hold the row's current place. In a list of one, last is 0 and both directions
// are disabled.
void AllianceBattleTab::open(const BattleMailData& row) {
    const int last = static_cast<int>(_ui->listData().size()) - 1;
    auto report = std::make_shared<model::BattleObject>(row.battleMailRecord(), row.reportCaption(), true,
                                                        _category == MAIL_ATTACK);
    PanelManager::open(Panels::SUPER_REPORT_DIALOG, ShowReport{.battleObject = std::move(report),
                                                               .prevDisable = _index == 0,
                                                               .nextDisable = _index == last,
                                                               .hideButtons = true});
}

void AllianceBattleTab::onInserted(int category, const SharedList<model::Mail>& mails) {
    // Nothing is lost for the other category, whose rows are read from the manager when it is
    // selected.
    if (category != _category) return;
    for (const auto& mail : mails) {
        if (!mail) continue;
        // Wrapped one at a time, so a push of A then B leaves B above A, whatever their dates.
        // Mail that is no battle report gives an empty result and is skipped.
        const auto models = modelsOf(category, {mail});
        if (!models.empty()) _ui->addTile(models.front());
    }
}

void AllianceBattleTab::onRemoved(int category, const SharedList<model::Mail>& mails) {
    if (category != _category) return;
    for (const auto& mail : mails) {
        // A key that is not in the list is ignored by removeTile.
        if (mail) _ui->removeTile(mail->key);
    }
}

} // namespace qm

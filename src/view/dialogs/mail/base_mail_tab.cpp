/*
 * Runs a page of mail rows: models built from the user's mails fill a list, whose taps open a mail
 * and whose edit mode selects rows for a bar of group actions. Taps and bar buttons reach the page
 * as local events, and the page answers by dispatching requests on the user action bus. Those
 * requests do not change the rows; the rows change when the mail notices come in and rebuild the
 * list. The page, its list and its bar each keep the edit state, so toggleEditState sets them
 * together.
 */
#include "view/dialogs/mail/base_mail_tab.hpp"

#include "game/content/picture_paths.hpp"
#include "game/core/buses.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/hud.hpp"
#include "game/language/mail_dialog.hpp"
#include "game/language/mail_dialog_mobile.hpp"
#include "game/model/user_proxy.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "platform/base/numbers.hpp"
#include "platform/kit/toggles.hpp"

#include <algorithm>
#include <unordered_set>

namespace qm {

namespace {

constexpr double BAR_SLIDE_SECONDS = 0.3;
constexpr double BAR_ALPHA = 0.8;
constexpr double EDIT_BUTTON_WIDTH = 170;
constexpr double HEADER_BUTTON_Y = 22;

} // namespace

int mailKeyNumber(const std::string& key) {
    return toInt(parseInt(key));
}

SharedList<model::Mail> mailsOfTypes(const SharedList<model::Mail>& mails, const std::vector<int>& types) {
    SharedList<model::Mail> listed;
    for (const auto& mail : mails)
        if (std::ranges::find(types, mail->type) != types.end()) listed.push_back(mail);
    // Keys are compared as numbers: 12 comes before 9 here, while as text 9 would come first in
    // descending order.
    std::ranges::stable_sort(listed, std::greater<>(), [](const auto& mail) { return mailKeyNumber(mail->key); });
    return listed;
}

// The list

void MailTabList::onCreate() {
    View::onCreate();
    _list = add<List<MailListItem>>();
    _list->setSize(_size.width, _size.height);
    _list->scrollOnly(Axis::VERTICAL);
    const auto tiles = _tiles;
    _list->setRendererFactory([tiles] { return make<MailTileRenderer>(tiles); });
    listen(_list, Events::CHANGE, &MailTabList::onSelectionChange);
}

void MailTabList::createTiles(std::vector<std::shared_ptr<BaseMailData>> models) {
    _itemsList = std::move(models);
    updateTiles();
}

void MailTabList::addTiles(std::vector<std::shared_ptr<BaseMailData>> models) {
    // The reversal makes the last model of a push the top row: A, B, C added over D give C, B, A,
    // D.
    std::ranges::reverse(models);
    _itemsList.insert(_itemsList.begin(), std::make_move_iterator(models.begin()),
                      std::make_move_iterator(models.end()));
    updateTiles();
}

void MailTabList::removeTile(const BaseMailData* model) {
    const auto found = std::ranges::find(_itemsList, model, &std::shared_ptr<BaseMailData>::get);
    if (found == _itemsList.end()) return;
    _itemsList.erase(found);
    updateTiles();
}

void MailTabList::removeAllTiles() {
    _itemsList.clear();
    updateTiles();
}

void MailTabList::updateTiles() {
    std::vector<MailListItem> items;
    items.reserve(_itemsList.size());
    for (const auto& model : _itemsList) {
        model->isEditStateEnable = _editState;
        items.push_back({model});
    }
    // The guard makes onSelectionChange ignore a change that the new items cause, which would
    // otherwise pass for a tap.
    _selecting = true;
    _list->setItems(std::move(items));
    _selecting = false;
    _isAllSelected = false;
}

void MailTabList::setEditState(bool editState) {
    _editState = editState;
    for (const auto& model : _itemsList) model->isEditStateEnable = editState;
    // Out of edit mode the list keeps one of the selected rows, which is no tap on it: the page clears it next.
    _selecting = true;
    _list->setAllowMultipleSelection(editState);
    _selecting = false;
    // The rows end above the edit bar while it shows, so that the last of them can be read, and tapped, above it.
    _list->setSize(_size.width, _size.height - (editState ? MailTabEditBar::HEIGHT : 0));
}

// Unlike deselectAll, this leaves the guard down, so a change event from the list reaches
// onSelectionChange, which works the flag out again from the counts.
void MailTabList::toggleSelectAll() {
    _isAllSelected = !_isAllSelected;
    std::vector<int> all;
    if (_isAllSelected)
        for (int index = 0; index < _list->length(); ++index) all.push_back(index);
    _list->setSelectedIndices(all);
}

void MailTabList::deselectAll() {
    _isAllSelected = false;
    _selecting = true;
    _list->setSelectedIndices({});
    _selecting = false;
}

std::vector<std::shared_ptr<BaseMailData>> MailTabList::selectedModels() const {
    std::vector<std::shared_ptr<BaseMailData>> models;
    for (const int index : _list->selectedIndices())
        if (const auto* item = _list->itemAt(index)) models.push_back(item->mailTileData);
    return models;
}

bool MailTabList::isEnyUnreadMailsSelected() const {
    return std::ranges::any_of(selectedModels(),
                               [](const auto& model) { return model->mail() && !model->mail()->read; });
}

// Splits a change of selection by mode: outside edit mode it is a tap that opens one row, in edit
// mode it only refreshes the bar.
void MailTabList::onSelectionChange() {
    if (_selecting) return;
    auto* tab = _tab.get();
    if (!tab) return;
    const bool quiet = tab->tabType() == BaseMailTab::TYPE_PRIVATE;
    if (!_editState) {
        const int index = _list->selectedIndex();
        const auto* item = _list->itemAt(index);
        if (!item) return;
        // The model and index are copied before deselectAll clears the selection, and the shared
        // pointer keeps the model alive if a handler of the event rebuilds the rows.
        const MailTileSelected selected{item->mailTileData, index};
        deselectAll();
        if (!quiet) SoundData::playSound(SoundData::BASE_CLICK_SOUND);
        raise(TILE_SELECTED, selected);
        return;
    }
    // Without the test for empty, 0 selected of 0 rows would count as all selected.
    _isAllSelected = !_itemsList.empty() && _list->selectedIndices().size() == _itemsList.size();
    if (!quiet) SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    tab->updateBottomBarButtonState();
}

// The edit bar

TextureNames MailTabEditBar::listTextureNames() const {
    return {"radio_btn_round_enabled_cn", "radio_btn_round_pressed_cn", "ico_from_blacklist_btn", "ico_read_btn",
            "ico_delete_btn"};
}

void MailTabEditBar::visualize() {
    using namespace Language::mailDialogMobile;
    // The bar clips its sliding part, which below the bar's own strip is out of sight, and holds that strip whether
    // it is shown or not (`localBounds`), so that the page it lies on never leaves it out of its pictures.
    setClipRect(Rect(0, 0, WIDTH, HEIGHT));
    _container = addAt(make<Sprite>(), {0, HEIGHT});
    _container->addChild(make<Quad>(WIDTH, HEIGHT, BLACK))->setAlpha(BAR_ALPHA);

    _selectAll = addBarButton(selectAll(), {}, SELECT_ALL);
    _selectAll->setIcon(guiTexture("radio_btn_round_enabled_cn"));
    _selectAll->setIcon(ButtonState::SELECTED, guiTexture("radio_btn_round_pressed_cn"));
    const bool mails = _typeIndex != BaseMailTab::TYPE_CONTACT && _typeIndex != BaseMailTab::TYPE_BLACKLIST;
    // Contact and blacklist pages get no read button, so _read stays null there; layOutButtons and
    // enable both allow for that.
    if (mails) _read = addBarButton(readMail(), "ico_read_btn", READ_SELECTED_TILES);
    _remove = _typeIndex == BaseMailTab::TYPE_BLACKLIST
                  ? addBarButton(recoverSelected(), "ico_from_blacklist_btn", REMOVE_SELECTED_TILES)
                  : addBarButton(deleteSelected(), "ico_delete_btn", REMOVE_SELECTED_TILES);
    layOutButtons();
    // The setters may have run before the buttons existed and then only stored their flags; these
    // calls bring the new buttons into line.
    selectAllState(_allSelected);
    setReadSelectedEnableState(_readEnabled);
    setRemoveSelectedEnableState(_removeEnabled);
    show(_shown, false);
}

// Shrinks the labels if the buttons do not fit, then spreads the buttons with equal gaps. It must
// run after visualize has made the buttons, since _selectAll and _remove are used unchecked.
void MailTabEditBar::layOutButtons() {
    std::vector<Button*> buttons{_selectAll.get()};
    if (_read) buttons.push_back(_read.get());
    buttons.push_back(_remove.get());
    const auto widths = [&] {
        double buttonsWidth = 0, labelsWidth = 0;
        for (Button* button : buttons) {
            button->validate();
            buttonsWidth += button->width();
            if (const auto* label = button->labelRenderer()) labelsWidth += label->width();
        }
        return std::pair{buttonsWidth, labelsWidth};
    };
    // Whole words at the bar's size where they fit with the least gaps between them, else all a little smaller.
    const double slots = static_cast<double>(buttons.size() + 1);
    const auto [buttonsWidth, labelsWidth] = widths();
    // Three buttons need 4 gaps of 16, so 64 of the 768 pixels: buttons 764 wide in all give an
    // excess of 60.
    const double excess = buttonsWidth + slots * LEAST_GAP - WIDTH;
    if (excess > 0 && labelsWidth > 0) {
        // The excess is taken from the words alone: 600 pixels of labels with an excess of 60 give
        // 40 * 540 / 600 = 36. Rounding down keeps the words from taking more than their share.
        const double size = LABEL_SIZE * std::max(0.0, labelsWidth - excess) / labelsWidth;
        for (Button* button : buttons) button->setLabelStyle(TextStyle::narrow(std::floor(size)));
    }
    // The gaps are equal: at either end and between the buttons.
    const double gap = std::max(0.0, (WIDTH - widths().first) / slots);
    double x = gap;
    for (Button* button : buttons) {
        place(button).x(std::round(x)).centerVertically(Rect(0, 0, WIDTH, HEIGHT));
        x += button->width() + gap;
    }
}

// The event is captured by reference, so it must outlive the button; the static constants passed
// by visualize do.
Ref<Button> MailTabEditBar::addBarButton(std::string label, std::string_view icon, const LocalEvent<>& event) {
    auto button = _container->add<Button>();
    button->setLabel(std::move(label));
    button->setLabelStyle(TextStyle::narrow(LABEL_SIZE));
    button->setGap(8);
    if (!icon.empty()) button->setIcon(guiTexture(icon));
    listen(button, Events::TRIGGERED, [this, &event] {
        SoundData::playSound(SoundData::BASE_CLICK_SOUND);
        raise(event);
    });
    return button;
}

void MailTabEditBar::show(bool shown, bool tween) {
    _shown = shown;
    // Before visualize there is nothing to move: the state is only stored, and visualize applies
    // it without a slide.
    if (!_container) return;
    // A slide still running is stopped first, or it would go on moving the bar towards the earlier
    // state.
    _slide.cancel();
    const double y = shown ? 0 : HEIGHT;
    // The bar must be visible before it slides in, while on the way out done hides it only once it
    // has left.
    if (shown) _container->setVisible(true);
    const auto done = [container = Weak<Sprite>(_container), shown] {
        if (auto* bar = container.get()) bar->setVisible(shown);
    };
    if (tween) {
        _slide = this->tween(_container, BAR_SLIDE_SECONDS, {.y = y, .onComplete = done});
    } else {
        _container->setY(y);
        done();
    }
}

void MailTabEditBar::enable(Button* button, bool enabled) {
    // Null covers both the pages without a read button and calls made before visualize.
    if (!button) return;
    button->setEnabled(enabled);
    button->setAlpha(enabled ? 1 : DISABLED_ALPHA);
}

void MailTabEditBar::selectAllState(bool selected) {
    _allSelected = selected;
    if (_selectAll) _selectAll->setSelected(selected);
}

void MailTabEditBar::setReadSelectedEnableState(bool enabled) {
    _readEnabled = enabled;
    enable(_read.get(), enabled);
}

void MailTabEditBar::setRemoveSelectedEnableState(bool enabled) {
    _removeEnabled = enabled;
    enable(_remove.get(), enabled);
}

// The page

BaseMailTab::BaseMailTab(std::optional<std::vector<int>> labels, std::optional<std::vector<int>> groups,
                         MailTileRenderer::Factory tiles, int tabType)
    : _labels(std::move(labels)),
      _groupId(std::move(groups)),
      _tilesClass(std::move(tiles)),
      _tabType(tabType),
      _isMailTab(_labels && _groupId),
      _emptyText(Language::mailDialog::noMails()),
      _emptyIcon(GuiConstants::EMPTY_MAIL()) {}

TextureNames BaseMailTab::listTextureNames() const {
    return {"regular_green_btn_default", "regular_green_btn_downstate", "regular_green_btn_disabled",
            "regular_btn_border"};
}

SharedList<model::Mail> BaseMailTab::getMailList() {
    return mailsOfTypes(UserProxy::listMails(), _labels.value_or(std::vector<int>{}));
}

void BaseMailTab::visualize() {
    // The list scrolls, not the page.
    setHorizontalScrollPolicy(ScrollPolicy::OFF);
    setVerticalScrollPolicy(ScrollPolicy::OFF);
    // createTiles reads _mailList further down, so it is filled first; a page that is not of mails
    // leaves it empty.
    if (_isMailTab) _mailList = getMailList();

    _header = add<HeaderDialog>(_headerCaption);
    listen(_header, HeaderDialogEvent::DIALOG_CLOSE, [this] {
        clickBackHandler();
        SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    });
    const auto hideBank = [this] {
        if (auto* bank = _header->bankPanel()) bank->setVisible(false);
    };
    listen(_header, HeaderDialogEvent::VALIDATED, hideBank);
    hideBank();

    _editBtn = add<GreenRegularButton>(Language::mailDialogMobile::btnChange());
    _editBtn->setWidth(EDIT_BUTTON_WIDTH);
    _editBtn->setLabelStyle(TextStyle::white(32));
    place(_editBtn).alignRight(contentArea(), 20).y(HEADER_BUTTON_Y);
    listen(_editBtn, Events::TRIGGERED, [this] {
        SoundData::playSound(SoundData::BASE_CLICK_SOUND);
        toggleEditState(true);
    });

    _list = addAt(make<MailTabList>(_tilesClass, *this, contentWidth(), contentHeight() - _listPosition),
                  {0, static_cast<double>(_listPosition)});
    listen(_list, MailTabList::TILE_SELECTED, &BaseMailTab::tileSelectedHandler);

    _bottomBar = addAt(make<MailTabEditBar>(_tabType), {0, contentHeight() - MailTabEditBar::HEIGHT});
    listen(_bottomBar, MailTabEditBar::SELECT_ALL, &BaseMailTab::onSelectAll);
    listen(_bottomBar, MailTabEditBar::READ_SELECTED_TILES, &BaseMailTab::onReadSelected);
    listen(_bottomBar, MailTabEditBar::REMOVE_SELECTED_TILES, &BaseMailTab::onRemoveSelectedHandler);
    PanelManager::bringPanelToFront(Panels::BOTTOM_PANEL.name);
    PanelManager::bringPanelToFront(Panels::WORLD_NAVIGATION_PANEL.name);

    // The rows come after the list, the edit button and the bar, because updateTab works on them.
    createTiles();

    // Only a page given both labels and groups follows the mail notices.
    if (!_isMailTab) return;
    listen(ManagerStream::USER_MAIL_ADD, &BaseMailTab::addMail);
    listen(ManagerStream::USER_MAIL_REMOVE, &BaseMailTab::removeMail);
    listen(ManagerStream::USER_MAIL_UPDATE, &BaseMailTab::updateMail);
    listen(ManagerStream::USER_MAIL_UPDATE_CONTENT, &BaseMailTab::onContentArrived);
    listen(ManagerStream::MAIL_LEAF, &BaseMailTab::mailLeafHandler);
    listen(ManagerStream::DELETE_BATTLE_MAIL, &BaseMailTab::onDeleteBattleMail);
    listen(ManagerStream::GAME_REMOVE_MAIL_GROUP, &BaseMailTab::onGroupRemoved);
}

void BaseMailTab::createTiles() {
    std::vector<std::shared_ptr<BaseMailData>> models;
    for (const auto& mail : _mailList)
        if (auto model = modelOf(mail)) models.push_back(std::move(model));
    _list->createTiles(std::move(models));
    updateTab();
}

void BaseMailTab::finalize() {
    _mailList.clear();
}

void BaseMailTab::clickBackHandler() {
    // The argument is the tween: edit mode ends at once, without a slide, before the page is left.
    if (_isEditStateEnable) toggleEditState(false);
    applyTabHandler(-1);
}

bool BaseMailTab::servesGroup(int group) const {
    return _groupId && std::ranges::find(*_groupId, group) != _groupId->end();
}

// Compares addresses, not keys, since the same key can occur in two groups. A notice must
// therefore carry the very record that the row holds.
int BaseMailTab::rowOf(const model::Mail& mail) const {
    const auto& rows = _list->itemsList();
    for (std::size_t index = 0; index < rows.size(); ++index)
        if (rows[index]->mail().get() == &mail) return static_cast<int>(index);
    return -1;
}

// Only asks for the mail to be marked: the flag on the record is not touched here, and the row is
// refreshed by updateMail.
void BaseMailTab::markRead(const model::Mail& mail) {
    if (!mail.read) dispatch(UserActionStream::READ_MAIL_MESSAGE, {.list = {mail.key}, .groupid = mail.groupId});
}

void BaseMailTab::addMail(const std::vector<std::shared_ptr<model::Mail>>& mails) {
    if (!_list) return;
    std::vector<std::shared_ptr<BaseMailData>> models;
    for (const auto& mail : mails) {
        // A page takes whatever comes in its groups, whichever of their types it first listed.
        if (!mail || !servesGroup(mail->groupId)) continue;
        if (auto model = modelOf(mail)) models.push_back(std::move(model));
    }
    if (models.empty()) return;
    _list->addTiles(std::move(models));
    updateTab();
}

// All rows are rebuilt, whichever mails the push names. The rebuild resets the select-all flag,
// and edit mode is left with it.
void BaseMailTab::updateMail(const std::vector<std::shared_ptr<model::Mail>>&) {
    if (!_list) return;
    _list->updateTiles();
    updateTab();
    if (_isEditStateEnable) toggleEditState(true);
}

void BaseMailTab::removeMail(const std::vector<std::shared_ptr<model::Mail>>& mails) {
    if (!_list || mails.empty()) return;
    std::unordered_set<const model::Mail*> gone;
    for (const auto& mail : mails) gone.insert(mail.get());
    std::vector<std::shared_ptr<BaseMailData>> kept;
    for (const auto& model : _list->itemsList())
        if (!gone.contains(model->mail().get())) kept.push_back(model);
    // No row fell away, so the push did not concern this page: the rows, the selection and edit
    // mode are left alone.
    if (kept.size() == _list->itemsList().size()) return;
    _list->createTiles(std::move(kept));
    updateTab();
    // updateTab may already have left edit mode because no row remains; the flag is read again
    // here, so the mode is not toggled back on.
    if (_isEditStateEnable) toggleEditState(true);
}

void BaseMailTab::tileSelectedHandler(const MailTileSelected& selected) {
    handleMailReading(selected.mailTileData, selected.index);
}

// Opening goes in two steps: a loaded mail is shown at once, else its content is requested and
// onContentArrived shows it when it comes.
void BaseMailTab::handleMailReading(const std::shared_ptr<BaseMailData>& model, int index) {
    const auto& mail = model->mail();
    if (!mail) return;
    if (mail->loaded) {
        readMail(model, index);
    } else {
        dispatch(UserActionStream::MAIL_GET_CONTENT, {.key = mail->key});
    }
}

void BaseMailTab::onContentArrived(const std::shared_ptr<model::BattleMail>& mail) {
    if (!_list || !mail) return;
    // The row is looked up afresh, since rows may have come or gone while the content was on its
    // way; if the mail is no longer listed, nothing opens.
    const int index = rowOf(*mail);
    if (index >= 0) readMail(_list->itemsList()[index], index);
}

void BaseMailTab::mailLeafHandler(const MailLeaf& leaf) {
    if (!_list || !leaf.group || !servesGroup(*leaf.group)) return;
    const auto& rows = _list->itemsList();
    const int key = mailKeyNumber(leaf.key);
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const auto& mail = rows[index]->mail();
        if (!mail || mail->groupId != *leaf.group || mailKeyNumber(mail->key) != key) continue;
        // The sum is signed so that stepping off the list shows as out of range: from row 0 a
        // direction of -1 gives -1, and no mail opens. From row 4 a direction of 1 opens row 5.
        const auto target = static_cast<std::ptrdiff_t>(index) + leaf.direction;
        if (target >= 0 && target < static_cast<std::ptrdiff_t>(rows.size()))
            handleMailReading(rows[target], static_cast<int>(target));
        return;
    }
}

// Only a page that lists the mail sends the request, and the row stays until removeMail hears of
// the removal.
void BaseMailTab::onDeleteBattleMail(const MailDelete& deleted) {
    if (!_list || !servesGroup(deleted.group)) return;
    const bool listed = std::ranges::any_of(_list->itemsList(), [&](const auto& model) {
        return model->mail() && model->mail()->key == deleted.key && model->mail()->groupId == deleted.group;
    });
    if (listed) dispatch(UserActionStream::REMOVE_MAIL_MESSAGE, {.list = {deleted.key}, .groupid = deleted.group});
}

void BaseMailTab::onGroupRemoved(int group) {
    if (!_list || !servesGroup(group)) return;
    _list->removeAllTiles();
    updateTab();
}

void BaseMailTab::updateTab() {
    const bool hasRows = !_list->itemsList().empty();
    updateEmpty(!hasRows);
    _list->setVisible(hasRows);
    _editBtn->setEnabled(hasRows);
    // With the edit button disabled the user could not leave edit mode by it, so the page does.
    if (_isEditStateEnable && !hasRows) toggleEditState(true);
}

void BaseMailTab::updateEmpty(bool show) {
    if (show && !_emptyUI) {
        _emptyUI = make<EmptyUI>(_emptyText, contentWidth(), contentHeight() - _listPosition, _emptyIcon);
        _emptyUI->setY(_listPosition);
        addChildAt(_emptyUI, 0);
    } else if (!show && _emptyUI) {
        discard(_emptyUI);
    }
}

// Flips the mode; the argument says only whether the bar slides. Callers that mean to leave edit
// mode must test _isEditStateEnable first, or they would enter it.
void BaseMailTab::toggleEditState(bool tween) {
    using namespace Language::mailDialogMobile;
    _isEditStateEnable = !_isEditStateEnable;
    _bottomBar->show(_isEditStateEnable, tween);
    _editBtn->setLabel(_isEditStateEnable ? btnDone() : btnChange());
    _list->setEditState(_isEditStateEnable);
    // The reset follows setEditState, which can leave one row selected when multiple selection is
    // switched off.
    if (!_isEditStateEnable) resetSelection();
    dispatch(ManagerStream::MAIL_EDIT_MODE_TOGGLE,
             {.editState = _isEditStateEnable, .tween = tween, .typeIndex = _tabType});
}

void BaseMailTab::resetSelection() {
    _list->deselectAll();
    updateBottomBarButtonState();
}

// Derives all three buttons from the list's selection. It has to be called after a change made
// under the list's guard, as by deselectAll, which does not refresh the bar itself.
void BaseMailTab::updateBottomBarButtonState() {
    const bool any = !_list->list().selectedIndices().empty();
    _bottomBar->selectAllState(_list->isAllSelected());
    _bottomBar->setRemoveSelectedEnableState(any);
    _bottomBar->setReadSelectedEnableState(_isMailTab && _list->isEnyUnreadMailsSelected());
}

void BaseMailTab::onSelectAll() {
    _list->toggleSelectAll();
    updateBottomBarButtonState();
}

void BaseMailTab::sendByGroup(const std::vector<std::shared_ptr<BaseMailData>>& models,
                              const Event<UserActionStream::Bus, MailSelection>& request) const {
    // A key is unique only within its group, so each mail goes under its own.
    std::vector<MailSelection> byGroup;
    // Keys 7 and 9 of group 1 and key 7 of group 2 make two requests: 7 and 9 for group 1, 7 for
    // group 2. An empty selection makes none.
    for (const auto& model : models) {
        const auto& mail = model->mail();
        if (!mail) continue;
        auto found = std::ranges::find(byGroup, mail->groupId, &MailSelection::groupid);
        if (found == byGroup.end()) found = byGroup.insert(byGroup.end(), {.groupid = mail->groupId});
        found->list.push_back(mail->key);
    }
    for (auto& selection : byGroup) dispatch(request, std::move(selection));
}

void BaseMailTab::onReadSelected() {
    std::vector<std::shared_ptr<BaseMailData>> unread;
    for (const auto& model : _list->selectedModels())
        if (model->mail() && !model->mail()->read) unread.push_back(model);
    sendByGroup(unread, UserActionStream::READ_MAIL_MESSAGE);
    resetSelection();
    AnaliticsManager::uiWindow("mail", "read_select");
}

void BaseMailTab::onRemoveSelectedHandler() {
    sendByGroup(_list->selectedModels(), UserActionStream::REMOVE_MAIL_MESSAGE);
    // The selection is cleared at once, without waiting for the removal; the rows go, and edit
    // mode ends, when removeMail gets the notice.
    resetSelection();
    AnaliticsManager::uiWindow("mail", "read_select");
}

} // namespace qm

/*
 * Fills the five pages of the mailbox and opens what is picked in them. A page wraps each record
 * of the model in a row model for its tiles, and the three mail pages also choose the dialog that
 * shows a record and then mark it read. Contacts and the black list override the building of tiles
 * instead, and rebuild them when the managers report a change. Removing entries there only
 * dispatches the chosen keys or ids; the rows follow with the later notice.
 */
#include "view/dialogs/mail/mail_tabs.hpp"

#include "game/content/picture_paths.hpp"
#include "game/core/buses.hpp"
#include "game/core/events/chat.hpp"
#include "game/core/events/contact.hpp"
#include "game/core/events/quest.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/mail.hpp"
#include "game/core/panels/quest.hpp"
#include "game/language/battle_report_dialog.hpp"
#include "game/language/black_list_tab.hpp"
#include "game/language/mail_dialog.hpp"
#include "game/language/tab_alliance_edit_member.hpp"
#include "game/language/tab_alliance_list.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/quest_guide.hpp"
#include "game/model/report/battle_object.hpp"
#include "game/model/user_proxy.hpp"
#include "platform/base/text.hpp"

namespace qm {

namespace {

constexpr int READ_MAIL_QUEST = 2;
/// The step of that quest that points at nothing.
constexpr int QUEST_WITHOUT_ARROW = 8;
constexpr double DIMMED = 0.6;

// Opens the single-mail dialog with a caption and text of its own, for mails that have no report
// to show. The two flags become the disabled leafing buttons at the ends of the list.
void openFromQueue(const std::string& caption, const std::string& msg, const std::shared_ptr<model::Mail>& mail,
                   bool first, bool last) {
    PanelManager::open(Panels::MAIL_INCOMING_DIALOG,
                       {.mail = mail, .prevDisable = first, .nextDisable = last, .caption = caption, .msg = msg},
                       {.isFromQueue = true});
}

} // namespace

// False when the quest isn't active and also during its step without an arrow, so callers can
// treat both alike.
bool isReadMailQuest() {
    const auto* help = model::activeAt(GameProxy::questHelp(), READ_MAIL_QUEST);
    return help && help->id() != QUEST_WITHOUT_ARROW;
}

// Battle reports

BattleMailTab::BattleMailTab(std::vector<int> types, std::vector<int> groups)
    : BaseMailTab(std::move(types), std::move(groups), MailTileRenderer::of<BattleMailTile>(), TYPE_BATTLE) {
    _headerCaption = Language::mailDialog::battleTab();
}

std::shared_ptr<BaseMailData> BattleMailTab::modelOf(const std::shared_ptr<model::Mail>& mail) {
    auto battle = std::dynamic_pointer_cast<model::BattleMail>(mail);
    // A record of another class gives no row model.
    if (!battle) return nullptr;
    auto row = std::make_shared<BattleMailData>(std::move(battle));
    if (mail->groupId == model::Mail::GROPE_BATTLE) {
        row->setAsBattle();
    } else {
        // Every group other than the battle one is shown as a reinforcement.
        row->setAsReinforce();
    }
    return row;
}

// Picks the viewer by the mail's type: three failed marches become notices, a reinforcement or a
// battle subtype opens as a report. Anything else opens nothing, yet is still marked read at the
// end.
void BattleMailTab::readMail(const std::shared_ptr<BaseMailData>& model, int index) {
    const auto row = std::dynamic_pointer_cast<BattleMailData>(model);
    if (!row) return;
    const auto mail = row->battleMailRecord();
    using namespace Language::battleReportDialog;
    const bool first = isFirstRow(index);
    const bool last = isLastRow(index);
    // A failed march shows its notice alone; the reports of battles open in the report viewer.
    const auto notice = [&](const std::string& caption) {
        // The row's caption serves as the text here, with the mail's own caption when the row has
        // none.
        openFromQueue(caption, row->caption().value_or(mail->caption), mail, first, last);
    };
    switch (mail->type) {
    case model::Mail::TYPE_FAIL_SPY: notice(spyReportCaption()); break;
    case model::Mail::TYPE_FAIL_ATTACK: notice(battleReportCaption()); break;
    case model::Mail::TYPE_FAIL_REINFORCE: notice(reinforceReportCaption()); break;
    default: {
        // The subtype test is a range, so it relies on the battle subtypes lying together between
        // these two constants.
        const bool report =
            mail->type == model::Mail::TYPE_REINFORCE || (mail->subtype >= model::Mail::SUBTYPE_BATTLE_ATTACK &&
                                                          mail->subtype <= model::Mail::SUBTYPE_COOPERATIVE_DEFENCE);
        if (!report) break;
        ShowReport show{.battleObject = std::make_shared<model::BattleObject>(mail, row->reportCaption(), false, false),
                        .prevDisable = first,
                        .nextDisable = last};
        // While the player leafs, the viewer can already be open; it is then handed the next
        // report instead of being opened again.
        if (PanelManager::isOpen(Panels::SUPER_REPORT_DIALOG.name)) {
            dispatch(UserActionStream::SUPER_REPORT_DIALOG_SHOW_REPORT, std::move(show));
        } else {
            PanelManager::open(Panels::SUPER_REPORT_DIALOG, std::move(show), {.isFromQueue = true});
        }
    }
    }
    markRead(*mail);
}

void BattleMailTab::onActivate() {
    // The arrow is handled once in the life of the page. Until then each activation clears the
    // arrow left by the mail dialog, even when the quest isn't running.
    if (_isQuestArrowShowed || !_list) return;
    dispatch(ManagerStream::QUEST_DIALOG_REMOVE_ARROW);
    if (!isReadMailQuest()) return;
    // Set before the list is looked at, so an empty list uses up the one chance as well: it asks
    // for a mail check and shows no arrow later.
    _isQuestArrowShowed = true;
    if (_list->itemsList().empty()) {
        dispatch(ManagerStream::MAIL_CHECK);
        return;
    }
    if (!PanelManager::isOpen(Panels::QUEST_WINDOW_HELP_DIALOG)) PanelManager::open(Panels::QUEST_WINDOW_HELP_DIALOG);
    dispatch(ManagerStream::QUEST_DIALOG_ADD_ARROW, {.x = 500, .y = 25, .rotation = 120, .template_ = _list.get()});
}

// Conversations

PrivateMailTab::PrivateMailTab(std::vector<int> types, std::vector<int> groups)
    : BaseMailTab(std::move(types), std::move(groups), MailTileRenderer::of<PrivateMailTile>(), TYPE_PRIVATE) {
    _headerCaption = Language::mailDialog::privateTab();
}

void PrivateMailTab::visualize() {
    BaseMailTab::visualize();
    // Both notices are passed on as one, so whoever listens for the black list's state needs a
    // single event for adding and removing.
    const auto changed = [] { dispatch(ManagerStream::PRIVATE_MAIL_BLACK_LIST_STATE_CHANGE); };
    listen(ManagerStream::GAME_UPDATE_BLACK_LIST, changed);
    listen(ManagerStream::GAME_REMOVE_BLACK_LIST, changed);
}

// Takes the conversations from the headers, not from the general mail list. They are sorted by
// date with the newest first, and headers of equal date keep the order of the model.
SharedList<model::Mail> PrivateMailTab::getMailList() {
    SharedList<model::Mail> headers;
    for (const auto& header : UserProxy::mailHeaders())
        if (header->type == model::Mail::TYPE_PRIVATE) headers.push_back(header);
    std::ranges::stable_sort(headers, std::greater<>(), &model::Mail::date);
    return headers;
}

std::shared_ptr<BaseMailData> PrivateMailTab::modelOf(const std::shared_ptr<model::Mail>& mail) {
    const auto header = std::dynamic_pointer_cast<model::MailHeader>(mail);
    // As with battles, a record that is no header gives null.
    return header ? std::make_shared<PrivateMailData>(header) : nullptr;
}

// A tap goes straight to readMail(), whatever else the selection says.
void PrivateMailTab::tileSelectedHandler(const MailTileSelected& selected) {
    readMail(selected.mailTileData, selected.index);
}

// The index is unused, since a conversation is opened without leafing flags.
void PrivateMailTab::readMail(const std::shared_ptr<BaseMailData>& model, int) {
    const auto header = std::dynamic_pointer_cast<model::MailHeader>(model->mail());
    if (!header) return;
    // The other party's id and names go along with the header, so the dialog gets them directly
    // from its panel data.
    PanelManager::open(Panels::MAIL_PRIVATE_DIALOG,
                       {.mail = header,
                        .userId = header->userId(),
                        .userData = {.firstName = header->firstName, .lastName = header->lastName}},
                       {.isFromQueue = true});
    markRead(*header);
}

// System mails

SystemMailTab::SystemMailTab(std::vector<int> types, std::vector<int> groups)
    : BaseMailTab(std::move(types), std::move(groups), MailTileRenderer::of<SystemMailTile>(), TYPE_SYSTEM) {
    _headerCaption = Language::mailDialog::systemTab();
}

std::shared_ptr<BaseMailData> SystemMailTab::modelOf(const std::shared_ptr<model::Mail>& mail) {
    const auto system = std::dynamic_pointer_cast<model::SystemMail>(mail);
    return system ? std::make_shared<SystemMailData>(system) : nullptr;
}

void SystemMailTab::handleMailReading(const std::shared_ptr<BaseMailData>& model, int index) {
    readMail(model, index);
}

void SystemMailTab::readMail(const std::shared_ptr<BaseMailData>& model, int index) {
    const auto mail = model->mail();
    if (!mail) return;
    // No caption or text is passed: the dialog works them out from the mail. The row's place in
    // the list decides which leafing button is disabled.
    PanelManager::open(Panels::MAIL_INCOMING_DIALOG,
                       {.mail = mail, .prevDisable = isFirstRow(index), .nextDisable = isLastRow(index)},
                       {.isFromQueue = true});
    markRead(*mail);
}

// Contacts

ContactTab::ContactTab() : BaseMailTab({}, {}, MailTileRenderer::of<ContactTile>(), TYPE_CONTACT) {
    // No types or groups are given to the base, because the rows come from the address book and
    // not from mails; createTiles() builds them.
    _headerCaption = Language::mailDialog::contactsTab();
    _emptyText = Language::mailDialog::noContacts();
    _emptyIcon = GuiConstants::EMPTY_CONTACT();
}

TextureNames ContactTab::listTextureNames() const {
    auto names = BaseMailTab::listTextureNames();
    names.push_back("Background3");
    return names;
}

// Works on its own list, so sorting doesn't disturb the caller's. Case is ignored in both the
// order and the search: from "Rob", "anna" and "Bob", the search "OB" leaves "Bob", "Rob".
SharedList<model::ContactInfo> ContactTab::matching(SharedList<model::ContactInfo> contacts, std::string_view search) {
    std::ranges::stable_sort(contacts, {}, [](const auto& contact) { return text::toLower(contact->name); });
    // An empty search keeps everybody, already sorted.
    if (search.empty()) return contacts;
    const std::string wanted = text::toLower(search);
    std::erase_if(contacts,
                  [&](const auto& contact) { return text::toLower(contact->name).find(wanted) == std::string::npos; });
    return contacts;
}

void ContactTab::visualize() {
    _searchSection = add<Sprite>();
    _searchBackground = _searchSection->addImage(guiTexture("Background3"));
    _searchBackground->setWidth(contentWidth());
    // Below the header's shadow, which would fall over the words of the search.
    _listPosition += HeaderDialog::SHADOW_DEPTH;
    // Set after the shadow's depth was added, so the section begins below the shadow.
    _searchSection->setY(_listPosition);

    _searchLabel = _searchSection->add<TextInput>(VectorStyle{.face = "PT Sans Narrow", .size = 32, .color = INK});
    _searchLabel->setPrompt(Language::tabAllianceEditMember::captionEnterText());
    _searchLabel->setMaxChars(40);
    _searchLabel->setName("contactSearch");
    _searchLabel->setSize(480, 56);
    place(_searchLabel).x(25).centerVertically(_searchBackground);
    // The list is filtered at every change of the text; the button runs the same filter again.
    listen(_searchLabel, Events::CHANGE, &ContactTab::createTiles);

    auto search = _searchSection->add<GreenRegularButton>(Language::tabAllianceList::captionBtnSearch());
    search->setWidth(200);
    place(search).alignRight(contentArea(), 25).centerVertically(_searchBackground);
    _searchBtn = search;
    listen(_searchBtn, Events::TRIGGERED, &ContactTab::createTiles);

    // Moves the start of the list below the search strip, and has to happen before the base builds
    // the page.
    _listPosition += static_cast<int>(_searchBackground->height()) + 10;
    BaseMailTab::visualize();
}

void ContactTab::onActivate() {
    // A page can be activated many times, and this flag keeps the listeners from being added
    // again.
    if (_listening) return;
    _listening = true;
    listen(ManagerStream::USER_CONTACT_ADD, &ContactTab::createTiles);
    listen(ManagerStream::USER_CONTACT_UPDATE, &ContactTab::createTiles);
    listen(ManagerStream::USER_CONTACT_REMOVE, &ContactTab::onContactRemoved);
}

void ContactTab::createTiles() {
    // Ignores a call that comes before visualize() has built the list and the search field.
    if (!_list || !_searchLabel) return;
    std::vector<std::shared_ptr<BaseMailData>> models;
    for (const auto& contact : matching(UserProxy::listContact(), _searchLabel->text()))
        models.push_back(std::make_shared<ContactData>(contact));
    _list->createTiles(std::move(models));
    updateTab();
}

void ContactTab::onContactRemoved() {
    // Clears the search first, so that the rebuilt list shows everybody who is left and not a
    // filtered rest.
    _searchLabel->setText({});
    createTiles();
    // Leaves the edit state after a removal. The argument asks for the tween; it is not the new
    // state.
    if (_isEditStateEnable) toggleEditState(true);
}

void ContactTab::updateTab() {
    BaseMailTab::updateTab();
    // Depends on the whole address book, not on the matches. Otherwise a search without a hit
    // would hide the field needed to change it.
    _searchSection->setVisible(!UserProxy::listContact().empty());
}

void ContactTab::updateEmpty(bool show) {
    // A search that finds nobody is no empty address book.
    BaseMailTab::updateEmpty(show && UserProxy::listContact().empty());
}

void ContactTab::toggleEditState(bool tween) {
    // The base call comes first because it switches the flag that is read next.
    BaseMailTab::toggleEditState(tween);
    const bool editing = _isEditStateEnable;
    _searchLabel->setAlpha(editing ? DIMMED : 1);
    _searchBackground->setAlpha(editing ? DIMMED : 1);
    // The search is locked while editing, since a new filter would rebuild the tiles under the
    // selection.
    _searchLabel->setEnabled(!editing);
    _searchBtn->setEnabled(!editing);
}

void ContactTab::onRemoveSelectedHandler() {
    ContactRemove removal;
    // The cast is unchecked and relies on createTiles() filling this list with ContactData alone.
    for (const auto& model : _list->selectedModels())
        removal.key.push_back(static_cast<const ContactData&>(*model).contactInfo->key);
    // With nothing selected no request is sent, but the selection is still reset.
    if (!removal.key.empty()) dispatch(UserActionStream::REMOVE_CONTACT, std::move(removal));
    resetSelection();
}

// The black list

BlacklistTab::BlacklistTab() : BaseMailTab({}, {}, MailTileRenderer::of<BlacklistTile>(), TYPE_BLACKLIST) {
    _headerCaption = Language::mailDialog::blackListTab();
    _emptyText = Language::blackListTab::noBannedUser();
    _emptyIcon = GuiConstants::EMPTY_CONTACT();
}

void BlacklistTab::visualize() {
    BaseMailTab::visualize();
    // Adding and removing share one handler, as the list is rebuilt from the model either way.
    listen(ManagerStream::GAME_UPDATE_BLACK_LIST, &BlacklistTab::rebuild);
    listen(ManagerStream::GAME_REMOVE_BLACK_LIST, &BlacklistTab::rebuild);
}

void BlacklistTab::createTiles() {
    std::vector<std::shared_ptr<BaseMailData>> models;
    // Entries without a user are skipped, so the row models can rely on having one.
    for (const auto& [id, user] : HelperUserInfo::blackList())
        if (user) models.push_back(std::make_shared<BlacklistData>(user));
    _list->createTiles(std::move(models));
    updateTab();
}

void BlacklistTab::rebuild() {
    createTiles();
    // Edit mode ends after any change of the black list, also one that began elsewhere, because
    // the rebuild replaces the selected rows.
    if (_isEditStateEnable) toggleEditState(true);
}

void BlacklistTab::onRemoveSelectedHandler() {
    BlackListRemove removal;
    for (const auto& model : _list->selectedModels())
        removal.list.push_back(static_cast<const BlacklistData&>(*model).user->id);
    if (!removal.list.empty()) dispatch(UserActionStream::REMOVE_BLACK_LIST, std::move(removal));
    resetSelection();
}

} // namespace qm

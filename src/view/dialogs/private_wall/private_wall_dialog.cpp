/*
 * Connects one private conversation to its message wall. The tab settles on a mail header in its
 * constructor, either given, found by user id, or awaited through MAIL_PRIVATE_HEADER_ADD, and the
 * header gives the key for requesting the lines. Loaded lines replace the wall's tiles, while
 * inserted ones are added and the wall is trimmed. The handlers compare the sender's id, so news
 * of other conversations is ignored.
 */
#include "view/dialogs/private_wall/private_wall_dialog.hpp"

#include "game/core/buses.hpp"
#include "game/language/privat_mail_dialog.hpp"
#include "game/managers/mail/mail_manager.hpp"
#include "game/model/user_proxy.hpp"

namespace qm {

PrivateWallTab::PrivateWallTab(const PrivateMailDialogData& data) {
    if (data.mail) {
        _data = data.mail;
        _senderId = data.mail->userId();
        return;
    }
    _senderId = data.userId;
    for (const auto& mail : UserProxy::mailHeaders()) {
        // The list can hold headers of other types; the cast gives null for those and they are
        // passed over. The first match ends the search.
        auto header = std::dynamic_pointer_cast<model::MailHeader>(mail);
        if (!header || header->userId() != _senderId) continue;
        _data = std::move(header);
        break;
    }
    if (!_data) {
        _waitsForHeader = true;
        listen(ManagerStream::MAIL_PRIVATE_HEADER_ADD, &PrivateWallTab::onHeaderAdd);
    }
}

void PrivateWallTab::initialize() {
    setHorizontalScrollPolicy(ScrollPolicy::OFF);
    setVerticalScrollPolicy(ScrollPolicy::OFF);
    _ui = addChild(make<PrivateWallTabUI>(_senderId, WallMessage::WIDTH, contentHeight()));
    listen(ManagerStream::MAIL_PRIVATE_HEADER_LIST_ADD, &PrivateWallTab::onLinesLoaded);
    listen(ManagerStream::MAIL_PRIVATE_HEADER_LIST_INSER, &PrivateWallTab::onLineInserted);
    // Lines already present are shown at once; a header without lines triggers a request. With no
    // header neither happens, and onHeaderAdd sends the request later.
    if (_data && _data->mails.present()) {
        _ui->createTiles(_data->mails);
    } else if (_data) {
        dispatch(UserActionStream::PRIVATE_MAIL_GET_LIST, {_data->key});
    }
    // Marks this conversation as the open one in the mail manager; onDispose must clear it again,
    // or it would still count as open after the tab has gone.
    MailManager::setOpenenedMailDialogID(_senderId);
}

void PrivateWallTab::onDispose() {
    MailManager::setOpenenedMailDialogID(MailManager::NO_CONVERSATION);
    Section::onDispose();
}

void PrivateWallTab::onHeaderAdd(const PrivateHeaderAdd& added) {
    // The flag lets only the first matching header through, so the lines are requested once from
    // here.
    if (!_waitsForHeader || added.senderId != _senderId || !added.header) return;
    _waitsForHeader = false;
    unlisten(ManagerStream::MAIL_PRIVATE_HEADER_ADD, &PrivateWallTab::onHeaderAdd);
    _data = added.header;
    dispatch(UserActionStream::PRIVATE_MAIL_GET_LIST, {_data->key});
}

void PrivateWallTab::onLinesLoaded(int userId) {
    if (userId != _senderId || !_data || !_data->mails.present() || !_ui) return;
    // A second load brings the whole conversation again: it takes the place of what the wall shows.
    _ui->replaceTiles(_data->mails);
}

void PrivateWallTab::onLineInserted(const PrivateMessageInsert& inserted) {
    if (inserted.senderId != _senderId || !_ui) return;
    // New lines go in before trimming, so the limit counts them and the oldest drop out.
    _ui->addTiles(inserted.messages);
    // The conversation keeps its latest lines only, and so does its wall.
    _ui->keepNewest(MailManager::MAX_CONVERSATION_LINES);
}

// The space is added only between two names: "Ann" and "Lee" give "Ann Lee", while a last name
// alone gives "Lee".
std::string PrivateWallDialog::captionOf(const PrivateMailDialogData& data) {
    const auto& names = data.userData;
    std::string caption = names.firstName;
    if (!caption.empty() && !names.lastName.empty()) caption += " ";
    caption += names.lastName;
    if (caption.empty()) return Language::privatMailDialog::tabName();
    return caption;
}

void PrivateWallDialog::initialize() {
    // Over the mail dialog the back key closes the conversation alone.
    keepBackKey();
    drawImageBackground();
    setCaption(captionOf(data()));
    hideResources();
    addTab(make<PrivateWallTab>(data()), PAGE_X, PAGE_Y);
    applyTab(0);
    hideTabsButtons();
}

} // namespace qm

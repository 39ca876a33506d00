/*
 * Runs the mailbox: it adds the five pages, keeps the unread badges on three of their entries up
 * to date, and guides the player through the quest about reading mail. The badges can be attached
 * only once the tab bar has built its entries, so initialize() either waits for the bar's event or
 * attaches them at once. From then on notices of the mail manager trigger a recount, and changes
 * of tab move the quest's arrow.
 */
#include "view/dialogs/mail/mail_dialog.hpp"

#include "game/core/buses.hpp"
#include "game/core/events/mail.hpp"
#include "game/core/events/quest.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/quest.hpp"
#include "game/language/mail_dialog.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/quest_guide.hpp"
#include "game/model/user_proxy.hpp"
#include "view/dialogs/mail/mail_tabs.hpp"

namespace qm {

namespace {

constexpr int READ_MAIL_QUEST = 2;
constexpr double COUNTER_RISE = 25;

} // namespace

// Matches the mail's type, not its group, and walks both lists in full on each call. An empty list
// of types counts nothing.
int MailDialog::unreadCount(const std::vector<int>& types) {
    int count = 0;
    const auto tally = [&](const auto& mails) {
        for (const auto& mail : mails)
            if (!mail->read && std::ranges::find(types, mail->type) != types.end()) ++count;
    };
    tally(UserProxy::listMails());
    tally(UserProxy::mailHeaders());
    return count;
}

void MailDialog::initialize() {
    using namespace Language::mailDialog;
    drawImageBackground();
    hideResources();
    addVerticalTabsBar({24, 105}, contentHeight() - 105)->setTabFontSize(60);

    // Must keep the order of TABS_INDEXES, since updateCounters() pairs the two by position: 0
    // battle, 1 private, 4 system. A tab added or moved below shifts those indexes too.
    _labels = {MailTypes::BATTLE, MailTypes::PRIVATE, MailTypes::SYSTEM};
    addTab(make<BattleMailTab>(MailTypes::BATTLE, std::vector<int>{1, 2}), 0, 0, battleTab());
    addTab(make<PrivateMailTab>(MailTypes::PRIVATE, std::vector<int>{3}), 0, 0, privateTab());
    addTab(make<ContactTab>(), 0, 0, contactsTab());
    addTab(make<BlacklistTab>(), 0, 0, blackListTab());
    addTab(make<SystemMailTab>(MailTypes::SYSTEM, std::vector<int>{4}), 0, 0, systemTab());
    applyTab(-1);

    listen(_tabs, DialogTabsBar::TABS_UPDATED, &MailDialog::attachCounters);
    // The bar may have built its entries already, in which case waiting for the event could leave
    // the badges out.
    if (_tabs->isTabsVisualized()) attachCounters();
    setCaption(mailsDialog());
    // One notice a push of the mail manager, however many records it brings: one count of them all.
    for (const auto& notice :
         {ManagerStream::USER_MAIL_ADD, ManagerStream::USER_MAIL_UPDATE, ManagerStream::USER_MAIL_REMOVE})
        listen(notice, &MailDialog::updateCounters);
    listen(ManagerStream::GAME_SUCCESS_REMOVE_MAIL_GROUP, &MailDialog::updateCounters);
    if (model::activeAt(GameProxy::questHelp(), READ_MAIL_QUEST)) PanelManager::close(Panels::QUEST_HELP_DIALOG.name);
}

void MailDialog::attachCounters() {
    // Runs to the end once; a second pass would add another set of badges.
    if (_isAllTabsVisualised || !_tabs->isTabsVisualized()) return;
    unlisten(_tabs, DialogTabsBar::TABS_UPDATED, &MailDialog::attachCounters);
    for (const int index : TABS_INDEXES) {
        const auto& entry = _tabs->tabs()[index];
        auto counter = entry->add<Counter>();
        // Validated first, so that the title's width can be measured for the position.
        entry->validate();
        const double titleWidth = entry->labelTextWidth();
        // Centres on the end of a centred title: an entry 600 wide with a title of 200 puts the
        // badge at 300 + 100 = 400.
        counter->setPosition({entry->width() / 2 + titleWidth / 2, entry->height() / 2 - COUNTER_RISE - 32});
        _counters.push_back(std::move(counter));
    }
    updateCounters();
    _isAllTabsVisualised = true;
    checkQuest();
}

void MailDialog::updateCounters() {
    // Does nothing until the badges are attached, so early notices do no harm.
    for (std::size_t badge = 0; badge < _counters.size(); ++badge) {
        const int count = unreadCount(_labels[badge]);
        _counters[badge]->setAmount(count);
        _counters[badge]->setVisible(count > 0);
    }
}

std::vector<int> MailDialog::counterAmounts() const {
    std::vector<int> amounts;
    for (const auto& counter : _counters) amounts.push_back(counter->amount());
    return amounts;
}

void MailDialog::applyTab(int index) {
    BaseDialogTab::applyTab(index);
    // The base call may have ended with the dialog disposed, and its header must not be touched
    // then.
    if (disposed()) return;
    // A page has a header of its own.
    header().setVisible(currentTab() == -1);
    // Held back until the entries stand; attachCounters() makes the first check itself.
    if (_isAllTabsVisualised) checkQuest();
    if (index >= 0) SoundData::playSound("tab_switch");
}

void MailDialog::checkQuest() {
    if (!isReadMailQuest()) return;
    if (currentTab() == -1) {
        if (!PanelManager::isOpen(Panels::QUEST_WINDOW_HELP_DIALOG))
            PanelManager::open(Panels::QUEST_WINDOW_HELP_DIALOG);
        dispatch(ManagerStream::QUEST_DIALOG_ADD_ARROW, {.x = 550, .y = 100, .rotation = -60, .template_ = this});
    } else if (currentTab() != BaseMailTab::TYPE_BATTLE) {
        dispatch(ManagerStream::QUEST_DIALOG_REMOVE_ARROW);
    }
}

void MailDialog::onDispose() {
    // Asks for the quest itself rather than isReadMailQuest(), so the help is also cleared in the
    // step that has no arrow.
    if (auto* help = model::activeAt(GameProxy::questHelp(), READ_MAIL_QUEST)) {
        dispatch(ManagerStream::QUEST_DIALOG_REMOVE_ARROW);
        PanelManager::close(Panels::QUEST_WINDOW_HELP_DIALOG.name);
        help->updateArrow(name());
    }
    BaseDialogTab::onDispose();
}

} // namespace qm

/*
 * Builds the three alliance dialogs: the member's pages behind a vertical menu, the pair for
 * founding or finding an alliance, and the card of one alliance. The first two choose their
 * opening page from stored settings through pageIn and fall back when that page does not exist.
 * Applying a page may dispose the dialog, so their code checks disposed() before it goes on.
 * Notices from the manager close the dialogs once the player's or the alliance's situation has
 * changed.
 */
#include "view/dialogs/alliance/alliance_dialogs.hpp"

#include "game/core/buses.hpp"
#include "game/core/events/alliance.hpp"
#include "game/core/events/alliance_members.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/logger.hpp"
#include "game/language/alliance_mobile.hpp"
#include "game/language/main_navigation_panel.hpp"
#include "game/language/tab_alliance_create.hpp"
#include "game/language/tab_alliance_info.hpp"
#include "game/language/tab_alliance_list.hpp"
#include "game/language/tab_alliance_recruit_wall.hpp"
#include "game/language/tab_alliance_wall.hpp"
#include "game/language/tab_battle_alliance.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/user_proxy.hpp"
#include "view/dialogs/alliance/alliance_battle_tab.hpp"
#include "view/dialogs/alliance/alliance_request_tab.hpp"
#include "view/dialogs/alliance/alliance_tab.hpp"
#include "view/dialogs/alliance/alliance_wall_tab.hpp"
#include "view/dialogs/alliance/create_alliance_tab.hpp"
#include "view/dialogs/alliance/members_section.hpp"
#include "view/dialogs/alliance/my_alliance_tab.hpp"

namespace qm {

namespace {

// Stands for no page at all: AllianceDialog shows its menu for it, while CreateAllianceDialog
// closes.
constexpr int MENU = -1;
constexpr int MENU_FONT = 60;
constexpr int CARD_TAB_FONT = 30;
constexpr Point MENU_AT{24, 105};
constexpr Point ROW_AT{24, 105};
constexpr int SECTION_FOOT = 10;

/// A stored page index; none for an empty or unreadable text.
std::optional<int> pageIn(const std::optional<std::string>& stored) {
    if (!stored || stored->empty()) return std::nullopt;
    try {
        std::size_t used = 0;
        const int index = std::stoi(*stored, &used);
        // stoi stops at the first character it cannot use, so "12a" gives 12 with used at 2 of 3
        // and is refused here. "abc" or a number too large throws instead; both ways end in the
        // log line and no page. "-1" is accepted and means the menu.
        if (used == stored->size()) return index;
    } catch (const std::exception&) {
    }
    Logger::addMsg("a stored alliance page is not a number: " + *stored);
    return std::nullopt;
}

} // namespace

void AllianceDialog::initialize() {
    // The back chain may bring the dialog back after the alliance has gone; its pages would read no alliance.
    if (!UserProxy::alliance()) return close();
    _verticalTabs = true;
    drawImageBackground();
    hideResources();
    setCaption(Language::mainNavigationPanel::alliancesHint());
    addVerticalTabsBar(MENU_AT, contentHeight() - MENU_AT.y)->setTabFontSize(MENU_FONT);
    addTab(make<MyAllianceTab>(), PAGE_X, PAGE_Y, Language::tabAllianceCreate::tabName());
    addTab(make<AllianceTab>(), PAGE_X, PAGE_Y, Language::tabAllianceList::tabName());
    addTab(make<AllianceWallTab>(), PAGE_X, PAGE_Y, Language::tabAllianceWall::name());
    addTab(make<AllianceBattleTab>(), PAGE_X, PAGE_Y, Language::tabBattleAlliance::name());
    // Added last, so that leaving it out does not shift the indices 0 to 3 of the other pages,
    // which may be stored.
    if (HelperUserInfo::isFullPermission()) {
        addTab(make<AllianceRequestTab>(), PAGE_X, PAGE_Y, Language::tabAllianceRecruitWall::name());
    }

    const auto stored = GameProxy::settings().getParams(GameSettings::SHARED_ALLIANCE_PAGE);
    const auto page = pageIn(stored);
    // The stored page serves for one opening. saveTabForChain writes it again when the dialog goes
    // into the back chain.
    if (stored) GameProxy::settings().setParams(GameSettings::SHARED_ALLIANCE_PAGE, std::nullopt);
    // A page that the dialog lacks, such as the requests after losing the rank for them, shows the menu.
    applyTab(page && (*page == MENU || pageAt(*page)) ? *page : MENU);
    // Choosing the page may have closed the dialog, and then nothing more may be attached to it.
    if (disposed()) return;

    listen(ManagerStream::ALLIANCE_REMOVED, [] { PanelManager::close(Panels::ALLIANCE_DIALOG); });
    // Before the pages, which would otherwise be rebuilt for a rank that the next opening shows anew.
    listen(ManagerStream::ALLIANCE_MEMBER_UPDATE, &AllianceDialog::onMemberUpdate, 1);
}

void AllianceDialog::applyTab(int index) {
    // Set before the page is applied, so that a page which sets its own caption on activation has
    // the last word.
    setCaption(Language::mainNavigationPanel::alliancesHint());
    BaseDialogTab::applyTab(index);
    if (disposed()) return;
    // Takes the tab that is really current, which need not be the index asked for.
    data().tabId = currentTab();
}

void AllianceDialog::saveTabForChain(const PanelData& chainData) {
    const auto* opened = chainData.get<AllianceTabsData>();
    // A page named in the chain's data wins over the one on show.
    const int page = opened && opened->tabId ? *opened->tabId : currentTab();
    GameProxy::settings().setParams(GameSettings::SHARED_ALLIANCE_PAGE, std::to_string(page));
}

void AllianceDialog::onMemberUpdate(const SharedList<UserDataObject>& members) {
    // Closing disposes the pages, whose listeners then miss this notice.
    const int self = UserProxy::userId();
    // Changes to other members leave the dialog open; empty entries are skipped.
    if (std::ranges::any_of(members, [self](const auto& member) { return member && member->id == self; }))
        PanelManager::close(Panels::ALLIANCE_DIALOG);
}

void CreateAllianceDialog::initialize() {
    drawImageBackground();
    addTabsBar(ROW_AT)->setSeparatorVisibility(false);
    // A draft saved by saveTabForChain fills the form again; without one it starts empty.
    _founding = addTab(make<CreateAllianceTab>(data().draft.value_or(AllianceFoundingDraft{})), AllianceDialog::PAGE_X,
                       AllianceDialog::PAGE_Y + 70, Language::tabAllianceCreate::tabName());
    addTab(make<AllianceTab>(), AllianceDialog::PAGE_X, AllianceDialog::PAGE_Y + 70,
           Language::tabAllianceList::tabName());
    setCaption(Language::mainNavigationPanel::alliancesHint());

    // The page asked for by the caller comes first, then the stored one, then the first page. An
    // empty value does not equal MENU, so it passes the check below and ends at page 0.
    std::optional<int> page = data().tabId;
    if (!page) page = pageIn(GameProxy::settings().getParams(GameSettings::SHARED_CREATE_ALLIANCE_PAGE));
    // Page -1 closes the dialog, which is not open by its name yet; a page that it lacks shows the first.
    if (page == MENU) return close();
    applyTab(page && pageAt(*page) ? *page : 0);
    if (disposed()) return;
    hideResources();
    listen(ManagerStream::ALLIANCE_CREATED, [] { PanelManager::close(Panels::CREATE_ALLIANCE_DIALOG); });
}

void CreateAllianceDialog::applyTab(int index) {
    if (index == MENU) return closeDialog();
    BaseDialogTab::applyTab(index);
    // Stored after the page has been applied, and not at all if that disposed the dialog. MENU
    // returns earlier, so it is not stored from here.
    if (!disposed()) GameProxy::settings().setParams(GameSettings::SHARED_CREATE_ALLIANCE_PAGE, std::to_string(index));
}

void CreateAllianceDialog::saveTabForChain(const PanelData& /*chainData*/) {
    // The back chain brings the dialog back with this data, and the form with what the player had put in it.
    if (_founding && _founding->view()) data().draft = _founding->view()->draft();
}

void CreateAllianceDialog::header_dialogCloseHandler() {
    PanelManager::close(Panels::CREATE_ALLIANCE_DIALOG);
}

void AllianceInfoTab::initialize() {
    // The section is built once; a repeated call keeps the one that is there.
    if (_section) return;
    _section = add<InfoSection>(_info);
    _section->initialize(contentWidth() - 2 * AllianceDialog::PAGE_X, contentHeight() - SECTION_FOOT);
}

void AllianceInfoTab::finalize() {
    if (_section) _section->dispose();
}

void AllianceInfoMembersTab::initialize() {
    if (_section) return;
    _section = add<MembersSection>(_info, true);
    _section->initialize(contentWidth() - 2 * AllianceDialog::PAGE_X, contentHeight() - SECTION_FOOT);
}

void AllianceInfoMembersTab::finalize() {
    if (_section) _section->dispose();
}

void AllianceInfoDialog::initialize() {
    auto info = data().info;
    // An empty alliance takes the place of a missing one, so both pages below receive an object
    // and the card still opens.
    if (!info) {
        Logger::addMsg("the alliance's card was opened without an alliance");
        info = std::make_shared<model::AllianceInfo>(AllianceDataObject{});
    }
    drawImageBackground();
    hideResources();
    setCaption(Language::tabAllianceInfo::name());
    addTabsBar(ROW_AT)->setTabFontSize(CARD_TAB_FONT);
    addTab(make<AllianceInfoTab>(info), AllianceDialog::PAGE_X, AllianceDialog::PAGE_Y + 70,
           Language::allianceMobile::infoTab());
    addTab(make<AllianceInfoMembersTab>(info), AllianceDialog::PAGE_X, AllianceDialog::PAGE_Y + 70,
           Language::tabAllianceInfo::caption());
    applyTab(0);
    // Both notices close every dialog, not just this card.
    listen(ManagerStream::ALLIANCE_REMOVED, [] { PanelManager::closeAllDialog(); });
    listen(ManagerStream::ALLIANCE_CREATED, [] { PanelManager::closeAllDialog(); });
}

} // namespace qm

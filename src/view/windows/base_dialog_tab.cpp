/*
 * Runs a dialog whose pages sit in `_listTab` and are shown one at a time. A subclass adds the bar
 * first, then its pages, then calls `applyTab`; taps on the bar and the pages' own handlers come
 * back to the same method. `_currentTab` is the state they share: `applyTab` sets it before it
 * calls a page, and stops when a page's hook has changed it. A page joins the children only when
 * it is first shown, in the place an empty sprite has held for it.
 */
#include "view/windows/base_dialog_tab.hpp"

#include "game/core/game_settings.hpp"
#include "game/core/panels/system.hpp"
#include "game/model/game_proxy.hpp"
#include "view/graphics/gui_constants.hpp"

namespace qm {

namespace {

// The prefix keeps these entries apart from those of `rememberTab`, which uses the bare dialog
// name: the alias "Sort" is stored under "DialogTabSort".
std::string stateKey(std::string_view alias) {
    return "DialogTab" + std::string(alias);
}

} // namespace

void BaseDialogTab::initializeBase() {
    if (_isFirstDialog) SoundData::playSound("maximize");
    // `addResourceHelper` does nothing once there is a strip, so this position holds until a
    // subclass removes the strip.
    addResourceHelper(0, GuiConstants::TOP_RESOURCE_PANEL_SHIFT_IPHONE);
    BaseDialog::initializeBase();
}

void BaseDialogTab::onDispose() {
    // The list is emptied first, so a hook that runs during the clean-up finds no pages. A page
    // that was never shown is not among the children, so it has to be disposed of here.
    for (const auto& page : std::exchange(_listTab, {})) {
        if (!page.section->disposed()) guarded([&] { page.section->finalize(); });
        page.section->dispose();
    }
    BaseDialog::onDispose();
}

Section* BaseDialogTab::pageAt(int index) const {
    // With three pages, 0 to 2 give a page; -1 and 3 give null, so `_currentTab` can be passed
    // without a check.
    return index >= 0 && index < tabCount() ? _listTab[index].section.get() : nullptr;
}

Ref<DialogTabsBar> BaseDialogTab::addTabsBar(Point position) {
    return adoptTabsBar(make<DialogTabsBar>(), position);
}

Ref<DialogTabsBar> BaseDialogTab::addVerticalTabsBar(Point position, int height) {
    _verticalTabs = true;
    return adoptTabsBar(make<DialogTabsBar>(std::vector<std::string>(), DialogTabsBar::VERTICAL, height), position);
}

Ref<DialogTabsBar> BaseDialogTab::adoptTabsBar(Ref<DialogTabsBar> bar, Point position) {
    _tabs = addAt(std::move(bar), position);
    listen(_tabs, TabBarEvent::TAB_SELECTED, &BaseDialogTab::tabs_tabSelected);
    return _tabs;
}

void BaseDialogTab::addPage(const Ref<Section>& section, int x, int y, std::string nameSection) {
    section->setContentWidth(contentWidth());
    // The page ends where the content area ends: with a content height of 1000 and a `y` of 205 it
    // gets 795.
    section->setContentHeight(contentHeight() - y);
    section->setPosition(x, y);
    section->setVisible(false);
    section->setPanel(*this);
    section->setCloseHandler({scope(), [this] { closeDialog(); }});
    section->setApplyTabHandler({scope(), [this](int index) { applyTab(index); }});
    section->setCaptionHandler({scope(), [this](std::string text) { setCaption(std::move(text)); }});
    _listTab.push_back({section, add<Sprite>()});

    // A page takes the touches of its whole area, which must not cost the player the back button.
    bringToFront(_header);
    // `tabs_tabSelected` uses the bar's id as an index into `_listTab`, so tabs and pages must be
    // added in step.
    if (_tabs) _tabs->addTab(std::move(nameSection));
}

void BaseDialogTab::applyTab(int index) {
    if (index != -1 && !pageAt(index)) return;
    _currentTab = index;
    if (_tabs) _tabs->selectTab(index);

    // A page's hooks may close the dialog or move on to another page.
    const auto superseded = [&] { return disposed() || _currentTab != index; };
    // The page to be shown is switched off here too, so applying the current tab again takes it
    // through a full hide and show.
    for (int other = 0; other < tabCount() && !superseded(); ++other) {
        pageAt(other)->setVisible(false);
        pageAt(other)->setActivate(false);
    }
    if (superseded()) return;
    if (_verticalTabs) index == -1 ? showTabsButtons() : hideTabsButtons();
    if (index == -1) return;

    pageAt(index)->initializeForShowing();
    if (!superseded()) showPage(index);
    if (!superseded()) pageAt(index)->setActivate(true);
    // Comes last, so a page that closes the dialog or moves on to another page while it is being
    // shown is not the one remembered.
    if (!superseded()) rememberTab(index);
}

void BaseDialogTab::showPage(int index) {
    const auto section = _listTab[index].section;
    section->setVisible(true);
    // The exchange makes the swap happen once; later calls only set the visibility. The depth has
    // to be read while the placeholder is still a child.
    if (const auto placeholder = std::exchange(_listTab[index].placeholder, nullptr)) {
        const int depth = childIndex(placeholder);
        placeholder->dispose();
        addChildAt(section, depth);
    }
}

void BaseDialogTab::rememberTab(int index) {
    GameProxy::settings().setParams(name(), std::to_string(index));
}

void BaseDialogTab::showTabsButtons() {
    if (_tabs) _tabs->setVisible(true);
}

void BaseDialogTab::hideTabsButtons() {
    if (_tabs) _tabs->setVisible(false);
}

void BaseDialogTab::saveState(std::string_view alias, std::optional<std::string> data) {
    GameProxy::settings().setParams(stateKey(alias), std::move(data));
}

std::optional<std::string> BaseDialogTab::readState(std::string_view alias) {
    return GameProxy::settings().getParams(stateKey(alias));
}

void BaseDialogTab::tabs_tabSelected(int tabId) {
    SoundData::playSound("main_click");
    applyTab(tabId);
}

void BaseDialogTab::header_dialogCloseHandler() {
    auto* page = currentPage();
    // No page is shown while a vertical menu is up, so back leaves the dialog from there. With a
    // page shown, the page's own hooks handle it.
    if (!page) return closeDialog();

    if (_verticalTabs && page->returnsToTabList()) {
        page->applyTabHandler();
    } else {
        page->clickBackHandler();
    }
    if (_verticalTabs) SoundData::playSound("main_click");
}

void BaseDialogTab::closeDialog() {
    PanelManager::close(name());
    if (_isFirstDialog) SoundData::playSound(PanelManager::isOpen(Panels::MENU_DIALOG) ? "main_click" : "minimize");
}

} // namespace qm

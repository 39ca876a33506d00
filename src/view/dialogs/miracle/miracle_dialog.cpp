/*
 * Builds a dialog of one or two pages under a tab bar and shows one page at a time. initialize()
 * decides once whether the reinforcements page is there, creates the pages in the order of their
 * tab titles and connects their events to the caption, the tab bar and the bank panel. applyTab()
 * keeps the chosen page's index in _active, and the header's close handler goes to that page's
 * back().
 */
#include "view/dialogs/miracle/miracle_dialog.hpp"

#include "game/language/building_dialog.hpp"
#include "game/language/common.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/location_data.hpp"
#include "view/dialogs/miracle/location_info_tab.hpp"
#include "view/dialogs/miracle/reinforce_tab.hpp"

namespace qm {

namespace {

constexpr Point TABS_AT{24, 105};
constexpr int PAGE_Y = 205;
// What each page's height leaves off the content height H. The info page starts at PAGE_Y, so 205
// + (H - 215) ends 10 above the bottom; the reinforcements page starts at 0 and leaves off 10,
// which ends at the same place.
constexpr int INFO_LESS = 215;
constexpr int REINFORCE_LESS = 10;

} // namespace

bool MiracleDialog::showsReinforcements(const LocationInfoDataObject& info) {
    const auto own = UserProxy::alliance();
    // Without the id > 0 test, a player whose alliance has id 0 would match a record whose
    // alliance also has id 0.
    return info.listDefence.present() && own && own->id > 0 && info.aliance && info.aliance->id == own->id;
}

std::string MiracleDialog::typeTitle() const {
    const auto& info = data().info;
    const auto& type = info ? DictionaryInfo::locations()[info->type] : nullptr;
    return GameUtils::toUp(type ? type->name() : std::string());
}

void MiracleDialog::initialize() {
    // An empty record stands in for a null one, because showsReinforcements() is given a
    // dereferenced record.
    const auto info = data().info ? data().info : std::make_shared<LocationInfoDataObject>();
    setCaption(typeTitle());
    drawImageBackground();
    hideResources();

    std::vector<std::string> titles{Language::common::infoTab()};
    const bool reinforcements = showsReinforcements(*info);
    if (reinforcements) titles.push_back(Language::buildingDialog::reinforcementTab());
    _tabs = addAt(make<DialogTabsBar>(std::move(titles)), TABS_AT);
    listen(_tabs, TabBarEvent::TAB_SELECTED, &MiracleDialog::applyTab);

    // The labels are kept for the pages' common shape; neither reads them.
    const std::vector<int> labels;
    auto infoTab = addAt(make<LocationInfoTab>(info, labels), {0, PAGE_Y});
    infoTab->initialize(contentWidth(), contentHeight() - INFO_LESS);
    listen(infoTab, LocationInfoTab::INFO_SECTION_ADDED, [this](const std::string& title) {
        setCaption(GameUtils::toUp(title));
        _tabs->setVisible(false);
    });
    listen(infoTab, LocationInfoTab::INFO_SECTION_REMOVED, [this] {
        setCaption(typeTitle());
        _tabs->setVisible(true);
    });
    _pages.push_back(infoTab);

    if (reinforcements) {
        auto reinforce = addAt(make<MiracleReinforceTab>(info, labels), {0, 0});
        reinforce->initialize(contentWidth(), contentHeight() - REINFORCE_LESS);
        listen(reinforce, MiracleReinforceTab::HIDE_BANKPANEL, [this] {
            if (auto* bank = header().bankPanel()) bank->setVisible(false);
        });
        listen(reinforce, MiracleReinforceTab::SHOW_BANKPANEL, [this] {
            // The reinforcements tab also raises this while it is being disposed, when the header
            // may already be gone.
            if (_header && !_header->disposed()) {
                if (auto* bank = header().bankPanel()) bank->setVisible(true);
            }
        });
        _pages.push_back(reinforce);
    }
    // The tab bar stays over the pages.
    setChildIndex(_tabs, numChildren() - 1);
    applyTab(0);
}

void MiracleDialog::applyTab(int index) {
    if (index < 0 || index >= tabCount()) return;
    SoundData::playSound("tab_switch");
    _active = index;
    for (const auto& page : _pages) page->setVisible(page == _pages[index]);
    if (!_pages[index]->initialized()) _pages[index]->initialize(contentWidth(), contentHeight());
    _pages[index]->updateCaption();
    _tabs->selectTab(index);
}

void MiracleDialog::header_dialogCloseHandler() {
    _tabs->setVisible(true);
    if (const auto& page = _pages.at(_active)) page->back();
}

} // namespace qm

/*
 * Walks by taps through building pages and quest pages on one screen size, once for each language,
 * and measures whether the button that matters on a page is shown whole. Captions come from the
 * Language tables, so the same steps serve every language. A test opens a page and hands its
 * caption to expectInView, which finds the text, climbs to its button and compares the button's
 * full bounds with its visible part. The building test must record the number of standing panels
 * in _hud before its first tap, because closeAll goes back to that number between pages.
 */
#include "game/language/building_dialog.hpp"
#include "game/language/building_info_tab.hpp"
#include "game/language/common_mobile.hpp"
#include "game/language/craft_dialog.hpp"
#include "game/language/exploring_tab.hpp"
#include "game/language/game_market.hpp"
#include "game/language/general_staff_dialog.hpp"
#include "game/language/quest_dialog.hpp"
#include "game/language/training_tab.hpp"
#include "game/language/underground_window.hpp"
#include "game/language/units_recovery_tab.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/quest_info.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/marshal_data.hpp"
#include "game/rules/quest_data.hpp"
#include "game/rules/unit_data.hpp"
#include "platform/kit/button.hpp"
#include "sandbox/driver/screen.hpp"
#include "sandbox/server/features/rulers.hpp"
#include "support/scenario/scenario.hpp"
#include "view/dialogs/quest/quest_kinds.hpp"
#include "view/widgets/dialog_tabs_bar.hpp"

#include <fmt/format.h>

namespace qm::test {
namespace {

using namespace testing;
namespace Screen = sandbox::Screen;
using B = BuildingData;
using model::QuestInfo;

// Key into DictionaryInfo::units(); the name found there is the row tapped on the training page.
constexpr int SWORDSMAN = 1;
/// An edge may stand over a line by a pixel or two of shadow.
constexpr double SLACK = 3;
/// The first row of a list under a page's tabs.
constexpr Point FIRST_ROW{400, 330};

// The climb starts at the object itself, so an object that is a Holder counts as within one, and
// so does one of a derived class. It ends at the root, whose parent is null.
template <class Holder>
bool isWithin(const DisplayObject& object) {
    for (const DisplayObject* at = &object; at; at = at->parent())
        if (dynamic_cast<const Holder*>(at)) return true;
    return false;
}

// Gives the nearest Button at or above the label. A caption that stands in no button is given back
// itself, and then only its text is measured.
const DisplayObject& buttonOf(const DisplayObject& label) {
    for (const DisplayObject* at = &label; at; at = at->parent())
        if (dynamic_cast<const Button*>(at)) return *at;
    return label;
}

/// The pages of every building, and the quest's, on a 3:4 screen in each offered language: each opens with the button
/// that it is opened for in sight, whole, and above the chat strip.
class MainButtons : public Scenario, public WithParamInterface<std::string> {
protected:
    // The language goes in twice: into the player's settings on the server, as {"ln": "de"} for
    // German, and into the scenario's own options. The doubled braces are how fmt writes a literal
    // one.
    MainButtons()
        : Scenario({
              .prepare = [code = GetParam()](
                             sandbox::Turn& turn) { turn.player.settings = fmt::format(R"({{"ln": "{}"}})", code); },
              .size = {768, 1024},
              .language = GetParam(),
          }) {}

    // Failures here do not end the test: both the early return and the ASSERT leave only this
    // helper, so the remaining pages are still checked. The shot is saved first, so that there is
    // a picture even when the caption is missing.
    void expectInView(const std::string& caption, const std::string& where) {
        const std::string at = fmt::format("{} in {}: \"{}\"", where, GetParam(), caption);
        saveShot(fmt::format("main_button_{}_{}", GetParam(), where));
        // The loop does not stop at a match, so of several texts with this caption the last one
        // listed is measured.
        const DisplayObject* found = nullptr;
        for (const auto& text : Screen::texts()) {
            // A tab may read as the page's button does.
            if (text::trim(text.text) == caption && !isWithin<DialogTabsBar>(*text.object)) found = text.object;
        }
        if (!found) return ADD_FAILURE() << at << " is not in sight";
        const DisplayObject& button = buttonOf(*found);
        // The full bounds are held against what is left visible, with SLACK allowed in each
        // direction: a button 60 high passes with 57 shown and fails with 56.
        const Rect whole = button.boundsIn(nullptr);
        const Rect seen = Screen::visibleArea(button);
        const auto* strip = Screen::findNamed("chatStrip");
        ASSERT_TRUE(strip);
        EXPECT_LE(whole.bottom(), strip->boundsIn(nullptr).y + SLACK) << at << " lies under the chat strip";
        EXPECT_TRUE(seen.height >= whole.height - SLACK && seen.width >= whole.width - SLACK)
            << at << " is cut: " << seen.height << " of " << whole.height << " shown";
    }

    // Without a page name the dialog stays on whatever it opened with.
    void openBuilding(int type, const std::string& page = {}) {
        tap(fmt::format("@{}", type));
        wait("buildingDialog");
        if (!page.empty()) tap(page);
    }
    // Presses back until no more panels stand than _hud counted. The limit of six keeps a panel
    // that will not close from hanging the test.
    void closeAll() {
        for (int presses = 0; presses < 6 && Screen::panels().size() > _hud; ++presses) key("back");
    }

    // Panels that stand with nothing opened. While it is zero, closeAll would go on pressing back
    // even with only the HUD left.
    std::size_t _hud = 0;
};

// The language code becomes the end of the test's name, so a failure tells its language.
INSTANTIATE_TEST_SUITE_P(Languages, MainButtons, Values("en", "ru", "de", "fr"),
                         [](const auto& info) { return info.param; });

TEST_P(MainButtons, OfEveryBuildingsPagesStandInSight) {
    start();
    change(sandbox::leaveTheWonder); // a seat at the staff, so that its hire shows a price
    // Counted after the start and before the first tap; a dialog already open here would never be
    // closed by closeAll.
    _hud = Screen::panels().size();
    for (const int type : builtTypes()) {
        tap(fmt::format("@{}", type));
        // Settles instead of waiting for a named dialog, since it is not yet known which window
        // this building opens.
        settle();
        // A building may open its own window, as the wheel of fortune does.
        if (!isOpen("buildingDialog")) {
            // Such a window is only closed again; no button is checked in it.
            closeAll();
            continue;
        }
        // A page of a menu opens from its first entry.
        if (sees(Language::buildingDialog::infoTab())) tap(Language::buildingDialog::infoTab());
        expectInView(Language::buildingInfoTab::btnUpgradeCaption(), fmt::format("info{}", type));
        closeAll();
    }

    openBuilding(B::TYPE_ACADEMY, Language::buildingDialog::exploringTab());
    tap(FIRST_ROW);
    expectInView(Language::exploringTab::exploreCaption(), "research");
    closeAll();

    openBuilding(B::TYPE_MARKET, Language::gameMarket::tabName());
    expectInView(Language::gameMarket::btnCaption(), "market");
    closeAll();

    openBuilding(B::TYPE_FORGE, Language::craftDialog::tabNameRecept());
    tap(FIRST_ROW);
    expectInView(Language::craftDialog::btnCreate(), "recipe");
    closeAll();
    openBuilding(B::TYPE_FORGE, Language::craftDialog::tabNameCombine());
    // Tab and button share one caption here, so without the exclusion of the tabs bar in
    // expectInView the tab could be measured in place of the button.
    expectInView(Language::craftDialog::tabNameCombine(), "combine");
    closeAll();

    openBuilding(B::TYPE_TRAINING_CAMP, Language::buildingDialog::buyUnitsTab());
    tap(DictionaryInfo::units()[SWORDSMAN]->name());
    expectInView(Language::trainingTab::btnTrainCaption(), "training");
    closeAll();
    openBuilding(B::TYPE_TRAINING_CAMP, Language::buildingDialog::recoveryTabName());
    expectInView(Language::unitsRecoveryTab::btnRecovery(), "hospital");
    closeAll();

    openBuilding(B::TYPE_STASH, Language::undergroundWindow::tabName());
    expectInView(Language::undergroundWindow::btnCaptionHide(), "stash");
    closeAll();

    // The staff offers the next marshal for his price, and then, with every seat taken, the level that it needs.
    openBuilding(B::TYPE_MARSHAL_STAFF, Language::buildingDialog::myGeneralTab());
    // Worked out anew at each call from the number of marshals hired: with four it gives entry 5,
    // and after the hire entry 6.
    const auto next = [] { return DictionaryInfo::marshal()[static_cast<int>(UserProxy::listMarshals().size()) + 1]; };
    scrollTo(next()->name());
    tap(next()->name());
    expectInView(Language::generalStaffDialog::addGeneralBtn(), "hire");
    const auto hired = UserProxy::listMarshals().size();
    tap(Language::generalStaffDialog::addGeneralBtn());
    // Fatal, because the lines below need next() to have moved on to the following marshal.
    ASSERT_EQ(UserProxy::listMarshals().size(), hired + 1);
    scrollTo(next()->name());
    tap(next()->name());
    expectInView(Language::commonMobile::btnGoTo(), "hire_locked");
    closeAll();
}

TEST_P(MainButtons, OfEveryQuestsPageStandInSight) {
    start();
    for (const auto& quest : HelperUserInfo::getQuests()) {
        tap("#questPanel");
        wait("questDialog");
        const std::string name = recordOf(*quest).name();
        scrollTo(name);
        tap(name);
        // Complete offers the award and inactive the beginning; any other status falls to the
        // caption for going on.
        const auto& caption = quest->status == QuestInfo::STATUS_COMPLETE   ? Language::questDialog::getAwardBtn()
                              : quest->status == QuestInfo::STATUS_INACTIVE ? Language::questDialog::beginBtn()
                                                                            : Language::questDialog::continueBtn();
        expectInView(caption, fmt::format("quest{}", quest->id));
        // Closes by the dialog's name and not through closeAll, since this test leaves _hud at
        // zero.
        for (int presses = 0; presses < 3 && isOpen("questDialog"); ++presses) key("back");
    }
}

} // namespace
} // namespace qm::test

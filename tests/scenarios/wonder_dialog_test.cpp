/*
 * Drives the game's client by taps against a sandbox server and checks the wonder's dialog on the
 * world map. The cases follow one path: start a session, open the map, tap the wonder's cell, go
 * through its location pop-up by View and arrive in the dialog. From there the helpers take two
 * roads: some look into the live dialog for its pages, rows and marshal's card, others read the
 * realm on the server, so that a test can hold the screen against the server's records. The own
 * wonder shows two tabs and the foreign one a single tab, so the reinforcement helpers work at the
 * own wonder alone.
 */
#include "game/core/math_ex.hpp"
#include "game/core/panel_manager.hpp"
#include "game/language/building_dialog.hpp"
#include "game/language/common.hpp"
#include "game/language/phrases.hpp"
#include "game/language/world_wonder.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/holdings.hpp"
#include "game/rules/dictionary_info.hpp"
#include "sandbox/driver/screen.hpp"
#include "sandbox/server/features/marches.hpp"
#include "sandbox/server/features/world.hpp"
#include "support/scenario/language_screens.hpp"
#include "support/scenario/scenario.hpp"
#include "view/dialogs/miracle/miracle_dialog.hpp"
#include "view/dialogs/miracle/reinforce_tab.hpp"
#include "view/dialogs/select_marshal/select_marshal_dialog.hpp"
#include "view/windows/panel_data.hpp"

#include <fmt/format.h>

#include <iostream>

namespace qm::test {
namespace {

using namespace testing;

// The player's squad stands here from the start. The first test also expects these numbers as the
// text "x: 300; y: 0", so moving the wonder means changing both.
constexpr Point OWN_WONDER{300, 0};
constexpr Point FOREIGN_WONDER{-150, 260};

/// The alliance rating that the wonder at `at` gives for the level that the server tells.
int ratingOf(const sandbox::Realm& realm, Point at) {
    const int level = sandbox::landAt(realm, {int(at.x), int(at.y)}).level;
    // Entry 12 is the wonder's location type. The level comes from the server and the table from
    // the client, so the expected rating follows the realm instead of being a fixed number.
    return HelperUserInfo::wonderRatingByLevel(*DictionaryInfo::locations()[12], level);
}

/// The info tab's row of that rating.
std::string ratingRow(int rating) {
    // Caption and value are joined by the language's own helper, so a match covers the whole row,
    // not just the number.
    return Language::captionValue(Language::worldWonder::allianceRating(), MathEX::numberToString(rating, false));
}

class WonderDialog : public Scenario, public WithParamInterface<PixelSize> {
protected:
    WonderDialog() : Scenario({.size = GetParam()}) {}

    // The width keeps the two sizes' pictures apart: "wonder_info" becomes "wonder_info_768" and
    // "wonder_info_1080".
    void look(std::string_view name) { saveShot(fmt::format("{}_{}", name, GetParam().width)); }
    const sandbox::Player& player() { return server().player(); }

    void openWonder(Point at) {
        start();
        openWonderOfStarted(at);
    }
    // Needs a started session that stands in the city. It is separate from openWonder so that a
    // test can change the realm between the start and the first look at the map.
    void openWonderOfStarted(Point at) {
        tap("#worldButton");
        wait("worldPanel");
        advance(2s);
        // Cells are addressed in whole numbers, so the own wonder is tapped as "@300,0".
        tap(fmt::format("@{},{}", int(at.x), int(at.y)));
        wait("wonderLocationDialog");
        advance(1s);
        tap("View");
        wait("miracleDialog");
        advance(2s);
    }
    // Looks the dialog up anew at each call, so no test holds on to one that has been closed and
    // reopened. A missing dialog throws, which ends the test with a message instead of a null
    // access.
    static MiracleDialog& dialog() {
        for (auto* panel : PanelManager::getPanel("miracleDialog")) {
            if (auto* shown = dynamic_cast<MiracleDialog*>(panel)) return *shown;
        }
        throw std::logic_error("The wonder dialog is not open");
    }
    // Page 1 exists where the dialog has two tabs. The cast is to a reference, so a page of
    // another type throws std::bad_cast.
    static MiracleReinforceTab& reinforcements() { return dynamic_cast<MiracleReinforceTab&>(*dialog().page(1)); }
    // Null when no squad of the player is placed at the own wonder. A recalled squad is still
    // found here while it walks home, so its march, not its absence, tells that the recall was
    // accepted.
    const sandbox::Squad* ownSquad() {
        return findIf(server().realm().squads, [&](const sandbox::Squad& each) {
            return each.owner == player().id && each.place == sandbox::Site{int(OWN_WONDER.x), int(OWN_WONDER.y)};
        });
    }
    /// Scrolls the player's own row into view and gives its name.
    std::string ownRow() {
        const auto& rows = reinforcements().list()->rows();
        for (std::size_t at = 0; at < rows.size(); ++at) {
            // Rows of other members carry no recall button, which is what marks the player's own.
            if (rows[at]->recallButton()) {
                // Rows are named by their place in the list, counted from zero: the third row is
                // "#reinforceRow2".
                const std::string name = fmt::format("#reinforceRow{}", at);
                scrollTo(name);
                return name;
            }
        }
        throw std::logic_error("The player has no squad there");
    }
    /// The armour ids that the open marshal's card shows.
    static std::vector<int> cardWears() {
        const auto* card = findPanel<SelectMarshalDialog>("selectMarshalDialog");
        if (!card) throw std::logic_error("The marshal's card is not open");
        const auto marshal = SelectMarshalDialog::marshalOf(card->data());
        std::vector<int> ids;
        for (const auto& [slot, piece] : marshal->armors) {
            // An empty slot holds a null piece and is skipped, so a bare marshal gives an empty
            // list.
            if (piece) ids.push_back(piece->id);
        }
        return ids;
    }
    /// The armour ids that the marshal of the player's squad at the wonder wears on the server.
    std::vector<int> serverWears() {
        const auto* squad = ownSquad();
        const auto* leader =
            squad ? findIf(player().marshals, [&](const sandbox::Marshal& each) { return each.id == squad->marshal; })
                  : nullptr;
        // Throwing here keeps an empty result unambiguous: it means a marshal who wears nothing,
        // never a marshal who was not found.
        if (!leader) throw std::logic_error("No marshal leads the player's squad there");
        std::vector<int> ids;
        for (const auto& piece : leader->worn) ids.push_back(piece.id);
        return ids;
    }
    bool showsOwnRow() {
        const auto& rows = reinforcements().list()->rows();
        return std::ranges::any_of(rows, [](const auto& row) { return row->recallButton() != nullptr; });
    }
};

class WonderDialogOnce : public Scenario {};

// Each WonderDialog case runs twice, once per size.
INSTANTIATE_TEST_SUITE_P(Screens, WonderDialog, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}));

TEST_P(WonderDialog, TheAlliancesWonderHasItsInfoWithHelpAndItsArmyWithAMarshalView) {
    openWonder(OWN_WONDER);
    ASSERT_EQ(dialog().tabCount(), 2);
    EXPECT_TRUE(sees(Language::worldWonder::allianceRating()));
    EXPECT_TRUE(sees("x: 300; y: 0"));
    look("wonder_info");
    scrollTo(Language::common::help());
    look("wonder_info_owner");
    tap(Language::common::help());
    advance(1s);
    EXPECT_FALSE(dialog().tabs()->visible());
    look("wonder_help");
    // Back leaves the help alone: the dialog stays open and its tabs return.
    key("back");
    EXPECT_TRUE(isOpen("miracleDialog"));
    EXPECT_TRUE(dialog().tabs()->visible());

    tap(Language::buildingDialog::reinforcementTab());
    advance(1s);
    look("wonder_reinforcements");
    auto& rows = reinforcements().list()->rows();
    // The step to the next marshal below goes from index 0 to 1, which takes at least two rows.
    ASSERT_GE(rows.size(), 2u);
    EXPECT_TRUE(showsOwnRow()) << "the veteran's own squad stands among the members'";
    EXPECT_TRUE(std::ranges::any_of(texts(), [](const std::string& text) { return text.ends_with("+"); }))
        << "a unit at mixed levels";

    tap("#reinforceRow0");
    advance(1s);
    ASSERT_NE(reinforcements().marshalView(), nullptr);
    look("wonder_marshal");
    EXPECT_EQ(reinforcements().marshalView()->index(), 0);
    tap("#marshalNext");
    advance(1s);
    EXPECT_EQ(reinforcements().marshalView()->index(), 1);
    tap("#marshalPrevious");
    advance(1s);
    EXPECT_EQ(reinforcements().marshalView()->index(), 0);
    // Back undoes one layer at a time: first the marshal's view, then the dialog itself.
    key("back");
    EXPECT_EQ(reinforcements().marshalView(), nullptr);
    key("back");
    EXPECT_FALSE(isOpen("miracleDialog"));
}

TEST_P(WonderDialog, ARecallSendsTheOwnSquadHomeAndARefusedOneLeavesItThere) {
    openWonder(OWN_WONDER);
    tap(Language::buildingDialog::reinforcementTab());
    advance(1s);
    ASSERT_TRUE(showsOwnRow());
    // Both halves measure against this count: the refused recall must leave it equal, the accepted
    // one must lower it by one.
    const std::size_t before = reinforcements().list()->rows().size();

    // Spoils a single recall request; the second recall below goes through without anything being
    // lifted.
    server().disturb("act.dar", {});
    ownRow();
    tap(Language::common::btnRecall());
    tap(Language::common::btnYes());
    advance(2s);
    look("wonder_recall_refused");
    tap(Language::common::close());
    advance(1s);
    EXPECT_EQ(reinforcements().list()->rows().size(), before) << "refused: the list comes back whole";
    ASSERT_NE(ownSquad(), nullptr);
    EXPECT_FALSE(hasMarchOf(player(), ownSquad()->key));
    takeFaults();

    // The list has been shown anew since the refusal, so the row is sought and scrolled to again.
    ownRow();
    tap(Language::common::btnRecall());
    tap(Language::common::btnYes());
    waitUntil("the list without the squad", [&] { return reinforcements().list()->rows().size() == before - 1; });
    EXPECT_THAT(sentNames(), Contains("act.dar"));
    EXPECT_FALSE(showsOwnRow());
    ASSERT_NE(ownSquad(), nullptr);
    EXPECT_TRUE(hasMarchOf(player(), ownSquad()->key)) << "on its way home";
    look("wonder_after_recall");
}

TEST_P(WonderDialog, AMarshalsCardOpensFromTheMarshalViewAndBackGivesTheInfoTab) {
    openWonder(OWN_WONDER);
    tap(Language::buildingDialog::reinforcementTab());
    advance(1s);
    tap(ownRow());
    advance(1s);
    ASSERT_NE(reinforcements().marshalView(), nullptr);
    scrollTo("#marshalPortrait");
    tap("#marshalPortrait");
    wait("selectMarshalDialog");
    advance(1s);
    look("wonder_marshal_card");
    ASSERT_FALSE(serverWears().empty());
    // Compared without order, since the card lists pieces by slot and the server in the order of
    // its worn list.
    EXPECT_THAT(cardWears(), UnorderedElementsAreArray(serverWears())) << "the card wears what he wears";
    key("back");
    wait("miracleDialog");
    advance(1s);
    // The dialog returns on its first page, although it was left from the reinforcements.
    EXPECT_TRUE(sees(Language::worldWonder::allianceRating())) << "back on the info tab";
    EXPECT_TRUE(dialog().page(0)->visible());
    EXPECT_FALSE(dialog().page(1)->visible());
}

TEST_P(WonderDialog, AMarshalWhoWearsNothingHasACardWithEmptySlots) {
    start();
    // The marshal is picked out before the change, by the squad he leads, so that he alone loses
    // his armour.
    const int leader = ownSquad()->marshal;
    change([&](sandbox::Turn& turn) {
        for (sandbox::Marshal& marshal : turn.player.marshals) {
            if (marshal.id == leader) marshal.worn.clear();
        }
    });
    openWonderOfStarted(OWN_WONDER);
    tap(Language::buildingDialog::reinforcementTab());
    advance(1s);
    tap(ownRow());
    advance(1s);
    scrollTo("#marshalPortrait");
    tap("#marshalPortrait");
    wait("selectMarshalDialog");
    advance(1s);
    // Checks the setup on the server first; otherwise an empty card could not be told from one
    // that failed to show his armour.
    EXPECT_THAT(serverWears(), IsEmpty());
    EXPECT_THAT(cardWears(), IsEmpty());
    look("wonder_marshal_card_bare");
    key("back");
    wait("miracleDialog");
    EXPECT_TRUE(dialog().page(0)->visible());
}

TEST_P(WonderDialog, AnOutsiderSeesOneTab) {
    openWonder(FOREIGN_WONDER);
    EXPECT_EQ(dialog().tabCount(), 1);
    EXPECT_FALSE(sees(Language::buildingDialog::reinforcementTab()));
    // Its rating is the one of the level that the server tells.
    const int rating = ratingOf(server().realm(), FOREIGN_WONDER);
    EXPECT_GT(rating, 0);
    EXPECT_TRUE(sees(ratingRow(rating)));
    look("wonder_outsider");
}

/// An outsider's info tab in each offered language on the narrow phone, its rating after its caption's colon.
class WonderInfoInLanguage : public LanguageScreensInLanguage {};

// One size combined with four languages gives four runs.
INSTANTIATE_TEST_SUITE_P(Screens, WonderInfoInLanguage,
                         Combine(Values(PixelSize{640, 1136}), Values("en", "ru", "de", "fr")), nameOfScreenInLanguage);

TEST_P(WonderInfoInLanguage, TheRatingStandsAfterItsCaption) {
    start();
    _hud = sandbox::Screen::panels().size();
    tap("#worldButton");
    wait("worldPanel");
    advance(2s);
    tap(fmt::format("@{},{}", int(FOREIGN_WONDER.x), int(FOREIGN_WONDER.y)));
    wait("wonderLocationDialog");
    advance(1s);
    // The button's caption differs by language, so it is looked up, where the English cases tap
    // "View" directly.
    tap(said("View"));
    wait("miracleDialog");
    advance(2s);
    EXPECT_TRUE(sees(ratingRow(ratingOf(server().realm(), FOREIGN_WONDER))));
    checkJoined("wonder_rating");
}

// Twenty visits to the wonder's dialog and to the bookmark list leave what one leaves.
TEST_F(WonderDialogOnce, TwentyOpeningsLeaveWhatOneLeaves) {
    start();
    tap("#worldButton");
    wait("worldPanel");
    advance(2s);
    // Ends where it begins, on the map with its dialogs closed, because it is run over and over
    // from there.
    const auto visit = [&] {
        tap(fmt::format("@{},{}", int(OWN_WONDER.x), int(OWN_WONDER.y)));
        wait("wonderLocationDialog");
        tap("View");
        wait("miracleDialog");
        tap(Language::buildingDialog::reinforcementTab());
        tap("#reinforceRow0");
        advance(1s);
        // The first back leaves the marshal's view and the second closes the dialog, which frees
        // the map for the bookmarks button.
        key("back");
        key("back");
        tap("#bookmarksButton");
        wait("bookmarkDialog");
        tap("#bookmarkCategory1");
        tap("#bookmarkCategory0");
        key("back");
        advance(5s);
    };
    expectTwentyVisitsLeaveWhatOneLeaves(visit);
}

} // namespace
} // namespace qm::test

#include "game/core/panel_manager.hpp"
#include "game/core/panels/system.hpp"
#include "game/language/alliance_mobile.hpp"
#include "game/language/tab_alliance_create.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/user_proxy.hpp"
#include "platform/base/text.hpp"
#include "sandbox/driver/monkey.hpp"
#include "sandbox/server/features/alliances.hpp"
#include "sandbox/server/features/founding.hpp"
#include "sandbox/server/features/rulers.hpp"
#include "sandbox/server/features/world.hpp"
#include "sandbox/server/turn.hpp"
#include "support/scenario/scenario.hpp"
#include "support/scenario/soak.hpp"

#include <map>
#include <set>

namespace qm::test {
namespace {

using namespace testing;

/// The alliance's eleven dialogs among the panels that a monkey reached, as one line.
std::string allianceDialogsAmong(const std::set<std::string>& panels) {
    constexpr std::array DIALOGS{"allianceDialog",
                                 "createAllianceDialog",
                                 "createAllianceRecommendationDialog",
                                 "congratulateAllianceDialog",
                                 "infoAllianceDialog",
                                 "statusContextDialog",
                                 "requirestAllianceDialog",
                                 "declineAllianceDialog",
                                 "inviteAllianceDialog",
                                 "leaveAllianceDialog",
                                 "editMemberDialog"};
    std::string reached;
    for (const char* dialog : DIALOGS) {
        if (panels.contains(dialog)) reached += std::string(" ") + dialog;
    }
    return reached.empty() ? " none" : reached;
}

class RandomPlay : public Scenario, public WithParamInterface<sandbox::PlayerKind> {
protected:
    RandomPlay() : Scenario({.player = GetParam()}) {}
};

// Taps, drags, keys and text, while the clock jumps and the server refuses, holds, drops or hangs up now and then.
TEST_P(RandomPlay, MeetsNoFault) {
    // For the long runs by hand: QM_MONKEY_SEEDS=20 QM_MONKEY_INPUTS=5000, or scripts/soak.
    const int seeds = fromEnvironment("QM_MONKEY_SEEDS", 1);
    const int inputs = fromEnvironment("QM_MONKEY_INPUTS", 120);
    const auto first = std::uint32_t(fromEnvironment("QM_MONKEY_FIRST_SEED", 1));
    std::set<std::string> reachedPanels;
    for (std::uint32_t seed = first; seed < first + std::uint32_t(seeds); ++seed) {
        const SoakClock clock;
        server().release();
        start();
        const auto early = stats();
        // Halfway too, so that a long run shows whether what it holds levels off. A seed's inputs do not hang on how
        // many there are. What the screen holds hangs on the panels open, so the figures are kept too for each set of
        // panels that the walk comes back to, as the last time in each half that it stood there.
        std::optional<sandbox::DriverStats> half;
        std::optional<double> halfMinutes;
        struct Visits {
            int times = 0;
            std::array<std::optional<SoakLine::Rest>, 2> last;
        };
        std::map<std::vector<std::string>, Visits> stands;
        const auto report = monkey(*this, inputs, seed, [&](int input) {
            if (input == inputs / 2) {
                half = stats();
                halfMinutes = clock.minutes();
            }
            auto open = panels();
            std::ranges::sort(open);
            auto& visits = stands[std::move(open)];
            ++visits.times;
            visits.last[input <= inputs / 2 ? 0 : 1] = SoakLine::Rest{input, stats()};
        });
        // The most visited of the panels' sets that both halves came to.
        const Visits* rest = nullptr;
        for (const auto& [open, visits] : stands) {
            if (visits.last[0] && visits.last[1] && (!rest || visits.times > rest->times)) rest = &visits;
        }
        EXPECT_THAT(report.faults, IsEmpty()) << "seed " << seed;
        EXPECT_LE(report.longestWait, WaitDialogData::DEADLINE) << "seed " << seed;
        const auto late = stats();
        std::cout << fmt::format("seed {}: {} inputs, {} panels reached; longest wait {}; {} waits over a dropped or "
                                 "held request closed\n",
                                 seed, inputs, report.panels.size(),
                                 report.longestWaitCause.empty() ? "none" : report.longestWaitCause,
                                 report.waitsOnMishaps);
        reachedPanels.insert(report.panels.begin(), report.panels.end());
        quit();
        const auto lastFaults = takeFaults();
        EXPECT_THAT(lastFaults, IsEmpty()) << "on the way out, seed " << seed;
        printSoakLine({.seed = seed,
                       .player = GetParam() == sandbox::PlayerKind::NEW ? "new" : "veteran",
                       .unit = "inputs",
                       .count = inputs,
                       .faults = report.faults.size() + lastFaults.size(),
                       .longestWait = report.longestWait,
                       .early = early,
                       .half = half,
                       .late = late,
                       .minutes = clock.minutes(),
                       .halfMinutes = halfMinutes,
                       .rests = rest ? rest->last : std::array<std::optional<SoakLine::Rest>, 2>{}});
    }
    std::cout << "the alliance's dialogs reached:" << allianceDialogsAmong(reachedPanels) << '\n';
}

class RandomWorld : public Scenario {};

// The monkey let loose on the world map, beginning at the own city's pop-up: its taps open the other cells' pop-ups.
TEST_F(RandomWorld, MeetsNoFaultInThePopUps) {
    const int inputs = fromEnvironment("QM_MONKEY_INPUTS", 120);
    start();
    tap("#worldButton");
    wait("worldPanel");
    const auto home = CityProxy::position();
    tap(fmt::format("@{},{}", int(home.x), int(home.y)));
    wait("myLocationViewDialog");
    const auto report = monkeyOn("myLocationViewDialog", inputs, 8);
    EXPECT_THAT(report.faults, IsEmpty());
    std::string popUps;
    for (const auto& panel : report.panels) {
        if (panel.ends_with("LocationViewDialog") || panel.ends_with("LocationDialog") || panel == "otherCityDialog")
            popUps += " " + panel;
    }
    std::cout << fmt::format("{} panels reached on the world map, among them{}\n", report.panels.size(), popUps);
}

// The monkey let loose in the bookmark list, from the navigation bar, and in the alliance's wonder's dialog, from its
// pop-up.
TEST_F(RandomWorld, MeetsNoFaultInTheBookmarksAndTheWondersDialog) {
    const int inputs = fromEnvironment("QM_MONKEY_INPUTS", 120);
    start();
    tap("#worldButton");
    wait("worldPanel");
    tap("#bookmarksButton");
    wait("bookmarkDialog");
    const auto list = monkeyOn("bookmarkDialog", inputs / 2, 7);
    EXPECT_THAT(list.faults, IsEmpty());

    // A connection that the monkey hung up, or a login that it had the server drop, has the player restart the game
    // until it is back.
    for (int restarts = 0; !isOpen("worldPanel") && !isInCity(); ++restarts) {
        ASSERT_LT(restarts, 3) << "the game does not come back after a restart";
        if (isOpen("errorResponseDialog")) tap("Restart");
        waitUntil(
            "the city, or the notice that the connection is lost",
            [&] { return isInCity() || isOpen("errorResponseDialog"); }, 60s);
    }
    // Whatever the monkey left open (the chat too) would cover the world button or the wonder.
    PanelManager::closeAllDialog();
    if (isOpen("chatDialog")) PanelManager::closeNewGui("chatDialog", false);
    settle();
    if (!isOpen("worldPanel")) {
        tap("#worldButton");
        wait("worldPanel");
    }
    tap("@300,0");
    wait("wonderLocationDialog");
    tap("View");
    wait("miracleDialog");
    const auto wonder = monkeyOn("miracleDialog", inputs / 2, 8);
    EXPECT_THAT(wonder.faults, IsEmpty());
}

class RandomPages : public Scenario, public WithParamInterface<std::pair<int, const char*>> {};

// The monkey let loose on a page that it seldom finds by itself: the academy's research, the forge's three pages,
// the general staff's marshals, the training camp's pages, and the pages of war: the command centre's three, the
// watchtower's search, the prefecture's lands and the stash.
TEST_P(RandomPages, MeetNoFault) {
    const auto [type, page] = GetParam();
    const int inputs = fromEnvironment("QM_MONKEY_INPUTS", 120);
    start();
    tap("@" + std::to_string(type));
    wait("buildingDialog");
    tap(page);
    const auto report = monkeyOn("buildingDialog", inputs, std::uint32_t(type));
    EXPECT_THAT(report.faults, IsEmpty()) << page;
}

INSTANTIATE_TEST_SUITE_P(Pages, RandomPages,
                         Values(std::pair(2, "Research"), std::pair(41, "Recipes"), std::pair(41, "Combine"),
                                std::pair(41, "Inventory"), std::pair(3, "Marshals"), std::pair(9, "Train"),
                                std::pair(9, "Training queue"), std::pair(9, "Hospital"), std::pair(8, "Army"),
                                std::pair(8, "Marches"), std::pair(8, "Reinforcements"), std::pair(6, "Search"),
                                std::pair(4, "Lands"), std::pair(5, "Troops")),
                         [](const auto& info) {
                             std::string name = info.param.second;
                             std::erase(name, ' ');
                             return name;
                         });

class RandomAlliance : public Scenario, public WithParamInterface<const char*> {};

// The monkey let loose on each page of the veteran's alliance dialog, opened from its menu: his alliance's sections,
// the list of alliances, the wall, the battles and the requests, with the forms and cards they open. A page's
// section follows its name after a slash.
TEST_P(RandomAlliance, MeetsNoFaultOnThePage) {
    const int inputs = fromEnvironment("QM_MONKEY_INPUTS", 120);
    start();
    tap("#allianceButton");
    wait("allianceDialog");
    // The dialog's caption reads as the list's entry in the menu, which is its second.
    for (const auto& title : text::split(GetParam(), "/")) tap(title == "Alliances" ? "#tab1" : title);
    const auto report = monkeyOn("allianceDialog", inputs, std::uint32_t(std::string_view(GetParam()).size()) + 41);
    EXPECT_THAT(report.faults, IsEmpty()) << GetParam();
    EXPECT_LE(report.longestWait, WaitDialogData::DEADLINE);
    std::cout << "the alliance's dialogs reached:" << allianceDialogsAmong(report.panels) << '\n';
}

INSTANTIATE_TEST_SUITE_P(Pages, RandomAlliance,
                         Values("My alliance", "My alliance/Members", "Alliances", "Wall", "Battles", "Requests"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::erase_if(name, [](char c) { return c == ' ' || c == '/'; });
                             return name;
                         });

class RandomFounding : public Scenario {
protected:
    /// A newcomer past the tutorial, with the level and the crystals to found an alliance or join one.
    RandomFounding()
        : Scenario({.player = NEW, .prepare = [](sandbox::Turn& turn) {
                        sandbox::finishTutorial(turn);
                        turn.player.level = 10;
                        turn.player.money = 1000;
                    }}) {}
};

// The monkey let loose in a newcomer's founding dialog: the form with its emblem editor, and the list of alliances
// with their cards and the application's form.
TEST_F(RandomFounding, MeetsNoFaultInTheFoundingDialog) {
    const int inputs = fromEnvironment("QM_MONKEY_INPUTS", 120);
    start();
    for (const auto& [tab, seed] : {std::pair("#tab0", 51u), std::pair("#tab1", 52u)}) {
        if (!isOpen("createAllianceDialog")) {
            PanelManager::closeAllDialog();
            settle();
            tap("#allianceButton");
            wait(UserProxy::alliance() ? "allianceDialog" : "createAllianceDialog");
        }
        if (isOpen("createAllianceDialog")) tap(tab);
        const auto report =
            monkeyOn(isOpen("createAllianceDialog") ? "createAllianceDialog" : "allianceDialog", inputs / 2, seed);
        EXPECT_THAT(report.faults, IsEmpty()) << tab;
        std::cout << tab << ": the alliance's dialogs reached:" << allianceDialogsAmong(report.panels) << '\n';
    }
}

/// One of the alliance's small forms and the taps that open it: the veteran's as his alliance's leader, the others
/// as a newcomer past the tutorial with the level and the crystals to found an alliance.
struct AllianceForm {
    const char* dialog;
    bool veteran;
    std::uint32_t seed;
};

class RandomAllianceForm : public Scenario, public WithParamInterface<AllianceForm> {
protected:
    RandomAllianceForm()
        : Scenario(GetParam().veteran ? sandbox::DriverOptions{}
                                      : sandbox::DriverOptions{.player = NEW, .prepare = [](sandbox::Turn& turn) {
                                                                   sandbox::finishTutorial(turn);
                                                                   turn.player.level = 10;
                                                                   turn.player.money = 1000;
                                                               }}) {}

    /// Makes the veteran his alliance's leader, and its leader an officer.
    void lead() {
        change([](sandbox::Turn& turn) {
            auto& alliance = turn.realm.alliances.at(sandbox::VETERANS_ALLIANCE);
            for (auto& [id, rank] : alliance.members) {
                if (rank == sandbox::Alliance::LEADER) rank = sandbox::Alliance::OFFICER;
            }
            alliance.members[turn.player.id] = sandbox::Alliance::LEADER;
        });
    }
    /// A member of the veteran's alliance of the lowest rank.
    int soldier() {
        for (const auto& [id, rank] : server().realm().alliances.at(sandbox::VETERANS_ALLIANCE).members) {
            if (id != server().player().id && rank == sandbox::Alliance::MEMBER + 1) return id;
        }
        return 0;
    }
    /// The city of the bot of the highest level who is in no alliance.
    sandbox::Site lonersCity() {
        sandbox::Site site{};
        int best = -1;
        for (const auto& [id, player] : server().realm().players) {
            if (!player.bot || player.cities.empty() || sandbox::allianceOf(server().realm(), id)) continue;
            if (player.level <= best) continue;
            best = player.level;
            site = {player.cities.begin()->second.x, player.cities.begin()->second.y};
        }
        return site;
    }
    void open(std::string_view dialog) {
        if (dialog == "editMemberDialog" || dialog == "leaveAllianceDialog") {
            const int member = soldier();
            ASSERT_NE(member, 0);
            const auto button =
                (dialog == "editMemberDialog" ? "#memberRank" : "#memberRemove") + std::to_string(member);
            tap("#allianceButton");
            wait("allianceDialog");
            advance(1s);
            tap("My alliance");
            tap("Members");
            scrollTo(button);
            tap(button);
        } else if (dialog == "declineAllianceDialog") {
            tap("#allianceButton");
            wait("allianceDialog");
            advance(1s);
            tap("Requests");
            advance(1s);
            tap("#requestDecline");
        } else if (dialog == "statusContextDialog") {
            tap("#allianceButton");
            wait("allianceDialog");
            advance(1s);
            // The menu's second entry: the dialog's caption reads "Alliances" too.
            tap("#tab1");
            advance(2s);
            tap("#allianceRelation");
        } else if (dialog == "inviteAllianceDialog") {
            const auto site = lonersCity();
            tap("#worldButton");
            wait("worldPanel");
            tap(fmt::format("@{},{}", site.x, site.y));
            wait("otherCityDialog");
            settle();
            tap("#invite");
        } else if (dialog == "requirestAllianceDialog") {
            // An alliance that admits at once would close the form's dialog with the application.
            change([](sandbox::Turn& turn) {
                for (auto& [id, alliance] : turn.realm.alliances) alliance.status = sandbox::Alliance::BY_APPLICATION;
            });
            tap("#allianceButton");
            wait("createAllianceDialog");
            tap("#tab1");
            advance(2s);
            tap("#allianceJoin");
        } else if (dialog == "createAllianceRecommendationDialog") {
            tap("#allianceButton");
            wait("createAllianceDialog");
            advance(2s);
            scrollTo(Language::allianceMobile::viewLabel());
            tap(Language::allianceMobile::viewLabel());
        } else if (dialog == "congratulateAllianceDialog") {
            tap("#allianceButton");
            wait("createAllianceDialog");
            advance(2s);
            tap("#allianceName");
            type("Riders of the Fen");
            tap("#allianceTag");
            type("FEN");
            advance(1s);
            // Down to the editor for a drawn emblem, then to the button.
            drag({100, 760}, {100, 200});
            advance(1s);
            tap("#emblemPreview");
            advance(2s);
            drag({100, 760}, {100, 200});
            advance(1s);
            tap(Language::tabAllianceCreate::create());
        }
        wait(dialog);
    }
};

// The monkey let loose on each of the alliance's small forms, which it seldom opens by itself: the rank dialog, the
// dismissal's and the decline's forms, the relation's choice, the invitation's and the application's forms, the
// emblem's advice and the congratulation on a founding.
TEST_P(RandomAllianceForm, MeetsNoFaultInTheForm) {
    const int inputs = fromEnvironment("QM_MONKEY_INPUTS", 120);
    start();
    if (GetParam().veteran) lead();
    open(GetParam().dialog);
    if (HasFatalFailure()) return;
    const auto report = monkeyOn(GetParam().dialog, inputs / 2, GetParam().seed);
    EXPECT_THAT(report.faults, IsEmpty()) << GetParam().dialog;
    EXPECT_LE(report.longestWait, WaitDialogData::DEADLINE);
    auto reached = report.panels;
    reached.insert(GetParam().dialog);
    std::cout << "the alliance's dialogs reached:" << allianceDialogsAmong(reached) << '\n';
}

INSTANTIATE_TEST_SUITE_P(
    Forms, RandomAllianceForm,
    Values(AllianceForm{"editMemberDialog", true, 61}, AllianceForm{"leaveAllianceDialog", true, 62},
           AllianceForm{"declineAllianceDialog", true, 63}, AllianceForm{"statusContextDialog", true, 64},
           AllianceForm{"inviteAllianceDialog", true, 65}, AllianceForm{"requirestAllianceDialog", false, 66},
           AllianceForm{"createAllianceRecommendationDialog", false, 67},
           AllianceForm{"congratulateAllianceDialog", false, 68}),
    [](const auto& info) { return std::string(info.param.dialog); });

class RandomMail : public Scenario {};

// The monkey let loose in the veteran's mail, from a conversation over the mail dialog, and in the chat.
TEST_F(RandomMail, MeetsNoFaultInTheMailAConversationAndTheChat) {
    const int inputs = fromEnvironment("QM_MONKEY_INPUTS", 120);
    start();
    tap("#mailButton");
    wait("mailDialog");
    tap("Personal");
    tap("Petra Swift");
    wait("mailPrivateDialog");
    const auto mail = monkeyOn("mailPrivateDialog", inputs / 2, 12);
    EXPECT_THAT(mail.faults, IsEmpty());

    PanelManager::closeAllDialog();
    settle();
    tap("#chatStrip");
    wait("chatDialog");
    const auto chat = monkeyOn("chatDialog", inputs / 2, 13);
    EXPECT_THAT(chat.faults, IsEmpty());
}

class RandomContests : public Scenario {};

// The monkey let loose in the ratings, the daily contest's leaders and the wheel.
TEST_F(RandomContests, MeetsNoFaultInTheRatingsTheContestAndTheWheel) {
    const int inputs = fromEnvironment("QM_MONKEY_INPUTS", 120);
    start();
    const auto let = [&](std::string_view dialog, std::uint32_t seed) {
        const auto report = monkeyOn(dialog, inputs / 3, seed);
        EXPECT_THAT(report.faults, IsEmpty()) << dialog;
        // A link of the ratings leads to the map, where the monkey may leave a cell's pop-up or the full screen.
        uncoverHud();
    };
    tap("#ratingButton");
    wait("ratingDialog");
    let("ratingDialog", 21);
    tap("#dailyQuestPanel");
    wait("dailyQuestDialog");
    tap("Leaders");
    let("dailyQuestDialog", 22);
    tap("#menuButton");
    wait("menuDialog");
    scrollTo("Fortune");
    tap("Fortune");
    wait("roleteDialog");
    let("roleteDialog", 23);
}

class RandomEvent : public Scenario {};

// The monkey let loose in the global event's dialog: on its description, in its shop and on a unit's view.
TEST_F(RandomEvent, MeetsNoFaultInTheEventsPagesAndViews) {
    const int inputs = fromEnvironment("QM_MONKEY_INPUTS", 120);
    start();
    const auto let = [&](const std::vector<std::string>& taps, std::uint32_t seed) {
        tap("#eventsPanel");
        wait("eventsDialog");
        for (const auto& target : taps) {
            scrollTo(target);
            tap(target);
            settle();
        }
        const auto report = monkeyOn("eventsDialog", inputs / 3, seed);
        EXPECT_THAT(report.faults, IsEmpty()) << seed;
        uncoverHud();
    };
    let({}, 31);
    let({"Shop"}, 32);
    let({"Shop", "Shade"}, 33);
}

INSTANTIATE_TEST_SUITE_P(Players, RandomPlay, Values(sandbox::PlayerKind::NEW, sandbox::PlayerKind::VETERAN),
                         [](const auto& info) { return info.param == sandbox::PlayerKind::NEW ? "New" : "Veteran"; });

} // namespace
} // namespace qm::test

#include <functional>
#include <regex>

#include "game/core/events/alliance_territory.hpp"
#include "game/core/events/world.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/alliance.hpp"
#include "game/core/panels/world.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/task.hpp"
#include "game/model/user_proxy.hpp"
#include "game/protocol/frame/frame.hpp"
#include "platform/base/text.hpp"
#include "sandbox/driver/monkey.hpp"
#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/alliances.hpp"
#include "sandbox/server/features/bookmarks.hpp"
#include "sandbox/server/features/events.hpp"
#include "sandbox/server/features/founding.hpp"
#include "sandbox/server/features/marches.hpp"
#include "sandbox/server/features/places.hpp"
#include "sandbox/server/features/rulers.hpp"
#include "sandbox/server/features/world.hpp"
#include "support/harness/files.hpp"
#include "support/scenario/mutator.hpp"
#include "support/scenario/scenario.hpp"
#include "support/scenario/soak.hpp"
#include "view/dialogs/chat/chat_dialog.hpp"
#include "view/dialogs/miracle/miracle_dialog.hpp"
#include "view/dialogs/private_wall/private_wall_dialog.hpp"

namespace qm::test {
namespace {

using namespace testing;

constexpr int RELEASE_SERVER = 3;
constexpr int BATCH = 25;

/// The server says once what kind it is, and a release server would never send that again changed.
bool isKept(const Json& command) {
    return command["e"].text() != "gam.stt";
}

class HostileServer : public Scenario {
protected:
    explicit HostileServer(sandbox::DriverOptions options = {}) : Scenario(asReleaseServer(std::move(options))) {}

    static sandbox::DriverOptions asReleaseServer(sandbox::DriverOptions options) {
        options.serverType = RELEASE_SERVER;
        return options;
    }

    /// What the server has sent since it was last asked whose command begins with one of the prefixes.
    Json::Items answersBeginningWith(std::span<const char* const> prefixes) {
        Json::Items answers = server().takeAnswers();
        std::erase_if(answers, [&](const Json& command) {
            return std::ranges::none_of(prefixes,
                                        [&](const char* prefix) { return command["e"].text().starts_with(prefix); });
        });
        return answers;
    }
    static std::set<std::string> kindsOf(const Json::Items& commands) {
        std::set<std::string> kinds;
        for (const Json& command : commands) kinds.insert(command["e"].text());
        return kinds;
    }
    /// What was logged of the bad data is as it should be; an exception that a handler dropped is not.
    static void expectNoneDropped(const std::map<std::string, int>& faults) {
        for (const auto& [fault, times] : faults) {
            if (fault.starts_with("FAULT: ")) ADD_FAILURE() << times << " times: " << fault;
            std::cout << times << " times: " << fault << '\n';
        }
    }

    /// Sends `total` of the originals back changed, in batches, with `before(sent)` ahead of each batch and
    /// `after(sent)` behind it, each changed by `mutated` where it is given, and expects no exception dropped.
    void pushMutated(const Json::Items& originals, Mutator& mutator, int total, const std::function<void(int)>& before,
                     const std::function<void(int)>& after = {}, const std::function<Json(const Json&)>& mutated = {}) {
        std::map<std::string, int> faults;
        for (int sent = 0; sent < total;) {
            if (before) before(sent);
            Json::Items batch;
            for (int i = 0; i < BATCH; ++i, ++sent) {
                const Json& original = originals[mutator.below(originals.size())];
                batch.push_back(mutated ? mutated(original) : mutator.mutate(original));
            }
            push(Json(std::move(batch)));
            server().takeAnswers();
            if (after) after(sent);
            for (const auto& fault : takeFaults()) ++faults[fault.substr(0, 160)];
        }
        settle();
        expectNoneDropped(faults);
    }

    /// So that the traffic holds a research's and a craft's queue, their ends and the pop-ups that tell of them.
    void playTheAcademyAndTheForge() {
        tap("@2");
        wait("buildingDialog");
        tap("Research");
        tap("Husbandry (level 5)");
        tap("#research");
        advance(200s);
        key("back");
        key("back");
        tap("@41");
        wait("buildingDialog");
        tap("Recipes");
        tap("Weapon");
        tap("Dagger");
        tap("Craft");
        advance(30s);
        key("back");
        key("back");
        key("back");
    }

    /// So that the traffic holds a hire, a piece of armour coming off and coming back, and a marshal's whole list.
    void playTheGeneralStaff() {
        tap("@3");
        wait("buildingDialog");
        tap("Marshals");
        scrollTo("Hrolf Redmane");
        tap("Hrolf Redmane");
        scrollTo("Hire");
        tap("Hire");
        scrollTo("Aldric the Steady");
        tap("Aldric the Steady");
        scrollTo("#takeOff3");
        tap("#takeOff3");
        tap("Yes");
        advance(301s);
        key("back");
        key("back");
    }

    /// So that the world map's messages come back too: its cells as it pans, a wonder's record and a march's rows.
    void openTheWorldAndMarch() {
        tap("#worldButton");
        wait("worldPanel");
        // Clear of the icons down the left side, which answer any touch that begins on them.
        drag({600, 500}, {250, 300});
        drag({250, 300}, {600, 700});
        const auto campSite = server().realm().players.at(UserProxy::userId()).campSite;
        change([&](sandbox::Turn& turn) {
            const auto& units = turn.city().units;
            if (!units.empty()) sandbox::startMarch(turn, {.target = campSite, .units = {*units.begin()}});
        });
        for (const auto& landmark : sandbox::realmPlan().landmarks) {
            if (landmark.type == sandbox::WONDER) {
                dispatch(UserActionStream::ALLIANCE_GET_LOCATION_INFO,
                         {landmark.type, landmark.site.x, landmark.site.y});
                break;
            }
        }
        advance(5s);
    }

    /// Then the alliance map, from the world map's navigation panel, panned, and back to the city.
    void openTheAllianceMap() {
        tap("#allianceMapButton");
        wait("allianceWorldPanel");
        advance(3s);
        drag({600, 500}, {150, 350});
        advance(2s);
        tap("#cityButton");
        waitForCity();
    }

    /// The location pop-ups over the world map: the own city's and the camp's open and close, and the wonder's stays
    /// open, so that the changed records, bookmarks and cells of the world reach an open pop-up too.
    void openThePopUps() {
        tap("#worldButton");
        wait("worldPanel");
        // Asked for as the quests' guidance asks, since the march's achievements may stand over the map by now.
        const auto openAndClose = [this](Point cell, std::string_view panel) {
            dispatch(ManagerStream::CHANGE_LOOK_AT_WORLD_LOCATON, {.position = cell, .showInfo = true});
            wait(panel);
            PanelManager::close(panel);
            settle();
        };
        openAndClose(CityProxy::position(), "myLocationViewDialog");
        const auto camp = server().realm().players.at(UserProxy::userId()).campSite;
        openAndClose(Point(camp.x, camp.y), "enemyLocationViewDialog");
        for (const auto& landmark : sandbox::realmPlan().landmarks) {
            if (landmark.type == sandbox::WONDER) {
                dispatch(ManagerStream::CHANGE_LOOK_AT_WORLD_LOCATON,
                         {.position = Point(landmark.site.x, landmark.site.y), .showInfo = true});
                break;
            }
        }
        // The map around the wonder is all in before the traffic is counted.
        wait("wonderLocationDialog");
        waitUntil("the map's sectors", [this] { return !isOpen("LoadingMapPanel"); });
        advance(5s);
    }

    /// Under the wonder's pop-up, the wonder's dialog on its reinforcements, and over that the bookmark list, so that
    /// the changed records of the place and the bookmarks ("bkm.*") reach them too.
    void openTheWonderAndTheBookmarks() {
        const auto alliance = UserProxy::alliance();
        ASSERT_TRUE(alliance && alliance->locationInfo);
        PanelManager::open(Panels::MIRACLE_DIALOG, {.info = alliance->locationInfo});
        wait("miracleDialog");
        // The pop-up lies over the dialog's tabs.
        for (auto* panel : PanelManager::getPanel("miracleDialog")) {
            if (auto* wonder = dynamic_cast<MiracleDialog*>(panel)) wonder->applyTab(1);
        }
        PanelManager::open(Panels::BOOKMARK_DIALOG, {}, {.isFromQueue = true});
        wait("bookmarkDialog");
        advance(2s);
        ASSERT_TRUE(isOpen("wonderLocationDialog"));
        ASSERT_TRUE(isOpen("miracleDialog"));
    }

    /// So that the traffic holds trainings in the queue, their ends, and a healing.
    void playTheTrainingCamp() {
        tap("@9");
        wait("buildingDialog");
        for (const char* count : {"20", "2"}) {
            tap("Train");
            tap("Swordsman");
            tap("#count");
            key("ctrl+a");
            type(count);
            tap("Train");
            key("back");
        }
        tap("Training queue");
        advance(5s);
        key("back");
        tap("Hospital");
        tap("#heal1");
        key("ctrl+a");
        type("3");
        tap("Heal");
        advance(20s);
        key("back");
        key("back");
    }
};

// The server's own messages come back changed, in batches and in any order, while the dialogs open and close.
// QM_HOSTILE_MESSAGES sets how many, and QM_HOSTILE_SEED their dice.
TEST_F(HostileServer, IsOutlasted) {
    const SoakClock clock;
    const int total = fromEnvironment("QM_HOSTILE_MESSAGES", 300);
    start();
    change(sandbox::leaveTheWonder); // the general staff's page hires into its seat
    playTheAcademyAndTheForge();
    playTheGeneralStaff();
    playTheTrainingCamp();
    openTheWorldAndMarch();
    openTheAllianceMap();
    openThePopUps();
    openTheWonderAndTheBookmarks();
    monkey(*this, 20, 3);
    takeFaults();
    Json::Items originals = server().takeAnswers();
    std::erase_if(originals, [](const Json& command) { return !isKept(command); });
    ASSERT_THAT(originals, Not(IsEmpty()));
    std::set<std::string> kinds;
    for (const Json& command : originals) kinds.insert(command["e"].text());
    EXPECT_THAT(kinds, IsSupersetOf({"wld.upd", "lcn.inf", "mrq.add"})) << "the world map's traffic";
    EXPECT_THAT(kinds, Contains("bkm.add")) << "the bookmarks' traffic";
    EXPECT_THAT(kinds, IsSupersetOf({"alm.rct", "aln.map"})) << "the alliance map's traffic";
    EXPECT_THAT(kinds,
                IsSupersetOf({"rsq.add", "rsq.del", "rsc.upd", "arc.add", "arc.del", "arm.add", "mat.upd", "pup.add"}))
        << "the academy's and the forge's traffic";

    const auto seed = std::uint32_t(fromEnvironment("QM_HOSTILE_SEED", 11));
    Mutator mutator(seed);
    const auto first = stats();
    takeLongestWait();
    std::map<std::string, int> faults;
    std::optional<sandbox::DriverStats> early;
    std::optional<sandbox::DriverStats> half;
    std::optional<double> halfMinutes;
    for (int sent = 0; sent < total;) {
        if (sent % (BATCH * 10) == 0) {
            monkey(*this, 4, std::uint32_t(sent)); // other dialogs come to the front, or none
            server().release();
            for (Json& answer : server().takeAnswers()) {
                if (originals.size() < 4000 && isKept(answer)) originals.push_back(std::move(answer));
            }
        }
        Json::Items batch;
        for (int i = 0; i < BATCH; ++i, ++sent)
            batch.push_back(mutator.mutate(originals[mutator.below(originals.size())]));
        if (mutator.below(3) == 0) std::ranges::reverse(batch);
        const Json frame(std::move(batch));
        const std::string body = frame.dump();
        try {
            // No server can send more than a frame holds: a batch beyond it goes a message at a time, and a message
            // beyond it alone is left out.
            if (body.size() < MAX_FRAME_BODY / 2) {
                push(frame);
            } else {
                for (const Json& command : frame.items()) {
                    if (command.dump().size() < MAX_FRAME_BODY / 2) push(Json::array({command}));
                }
            }
        } catch (const sandbox::DriverError&) {
            const auto file = buildDir() / "hostile_frame.json";
            std::cout << fmt::format("after {} messages, a frame of {} bytes, written to {}", sent, body.size(),
                                     file.string())
                      << std::endl;
            writeFile(file, body);
            throw;
        }
        // With what the screen holds, by which two runs' logs show whether they went alike: nothing in the loop hangs
        // on the total, so a seed's first messages are the same however many follow, but for the ports and keys that
        // each run's server draws anew.
        if (sent % 5000 == 0) {
            const auto now = stats();
            std::cout << fmt::format("{} messages, {:.1f} minutes, display objects {}, listeners {}", sent,
                                     clock.minutes(), now.displayObjects, now.listeners)
                      << std::endl;
        }
        server().takeAnswers();
        for (const auto& fault : takeFaults()) {
            if (++faults[fault.substr(0, 160)] == 1 && fault.starts_with("FAULT: ")) {
                std::cout << fault << "\n\tafter";
                for (const Json& command : frame.items()) std::cout << "\n\t" << command.dump().substr(0, 200);
                std::cout << '\n';
            }
        }
        if (!early && sent >= total / 4) early = stats();
        if (!half && sent >= total / 2) {
            half = stats();
            halfMinutes = clock.minutes();
        }
    }
    settle();
    // What it logs of the bad data is as it should be; an exception that a handler dropped is not.
    std::size_t dropped = 0;
    for (const auto& [fault, times] : faults) {
        if (fault.starts_with("FAULT: ")) {
            ADD_FAILURE() << times << " times: " << fault;
            dropped += std::size_t(times);
        }
        std::cout << times << " times: " << fault << '\n';
    }

    // Nothing piles up: what the screen holds stays near what it held a quarter of the way through.
    const sandbox::DriverStats late = stats();
    ASSERT_TRUE(early);
    EXPECT_LT(late.displayObjects, early->displayObjects * 2 + 2000);
    EXPECT_LT(late.listeners, early->listeners * 2 + 2000);
    std::cout << fmt::format("{} messages; display objects {} then {}, listeners {} then {}\n", total,
                             early->displayObjects, late.displayObjects, early->listeners, late.listeners);
    printSoakLine({.seed = seed,
                   .player = "veteran",
                   .unit = "messages",
                   .count = total,
                   .faults = dropped,
                   .longestWait = takeLongestWait(),
                   .early = first,
                   .half = half,
                   .late = late,
                   .minutes = clock.minutes(),
                   .halfMinutes = halfMinutes});
}

// The mailbox's, the chat's and a conversation's messages come back changed while their pages are open: the private
// conversation over the mail dialog, the contacts page, and the chat. Every balloon and line stays within its row.
TEST_F(HostileServer, OutlastsTheMailAndTheChat) {
    constexpr int TOTAL = 600;
    constexpr std::array KINDS{"usr.cht", "prv.msg", "prv.add", "prv.ins", "mal.add", "cnt.add", "blk.add"};
    start();
    tap("#mailButton");
    wait("mailDialog");
    tap("Personal");
    tap("Petra Swift");
    wait("mailPrivateDialog");
    advance(3min); // the rulers speak meanwhile
    Json::Items originals = server().takeAnswers();
    std::erase_if(originals,
                  [&](const Json& command) { return std::ranges::find(KINDS, command["e"].text()) == KINDS.end(); });
    std::set<std::string> kinds;
    for (const Json& command : originals) kinds.insert(command["e"].text());
    ASSERT_THAT(kinds, IsSupersetOf({"usr.cht", "prv.msg", "mal.add", "cnt.add"}));

    Mutator mutator(23);
    // A chat line's words and names are a JSON text of their own, which is changed inside too.
    const auto mutated = [&](const Json& original) {
        if (original["e"].text() != "usr.cht" || mutator.below(2) == 0) return mutator.mutate(original);
        Json command = original;
        command.set("m", mutator.mutate(Json::parse(original["m"].text())).dump());
        return command;
    };
    const auto withinRows = [&] {
        for (auto* panel : PanelManager::getPanel("mailPrivateDialog")) {
            auto* dialog = dynamic_cast<PrivateWallDialog*>(panel);
            auto* page = dialog ? dynamic_cast<PrivateWallTab*>(dialog->pageAt(0)) : nullptr;
            if (!page || !page->wall() || !page->wall()->list()) continue;
            for (const auto& row : page->wall()->list()->renderers()) {
                const auto* balloon = dynamic_cast<const WallMessage*>(row.get());
                if (balloon) EXPECT_LE(balloon->balloonBounds().right(), WallMessage::WIDTH + 0.5);
            }
        }
        for (auto* panel : PanelManager::getPanel("chatDialog")) {
            auto* dialog = dynamic_cast<ChatDialog*>(panel);
            auto* tab = dialog ? dynamic_cast<ChatTab*>(dialog->currentPage()) : nullptr;
            if (tab) EXPECT_LE(tab->widestLine(), MessageChat::WIDTH + 0.5);
        }
    };
    const auto before = [&](int sent) {
        if (sent == TOTAL / 3) {
            key("back");
            tap("#backButton");
            tap("Contacts");
        } else if (sent == 2 * TOTAL / 3) {
            PanelManager::closeAllDialog();
            settle();
            tap("#chatStrip");
            wait("chatDialog");
        }
    };
    pushMutated(
        originals, mutator, TOTAL, before, [&](int) { withinRows(); }, mutated);
    withinRows();
    EXPECT_TRUE(isOpen("chatDialog"));
}

// The reports come back changed, their list's rows and their bodies, while one of them is open: every body is read
// again as its report, and the dialog pages on through whatever the list then holds.
TEST_F(HostileServer, OutlastsTheReports) {
    constexpr int TOTAL = 300;
    constexpr std::array KINDS{"mal.add", "mal.opn", "def.add", "arm.add"};
    start();
    tap("#mailButton");
    wait("mailDialog");
    tap("Reports");
    // The login's rows, and each report's body as the list opens them.
    tap(Point{400, 180});
    wait("superReportDialog");
    for (int leaf = 0; leaf < 8 && isOpen("superReportDialog"); ++leaf) tap("#reportNext");
    PanelManager::closeAllDialog();
    settle();
    Json::Items originals = server().takeAnswers();
    std::erase_if(originals,
                  [&](const Json& command) { return std::ranges::find(KINDS, command["e"].text()) == KINDS.end(); });
    std::set<std::string> kinds;
    for (const Json& command : originals) kinds.insert(command["e"].text());
    ASSERT_THAT(kinds, IsSupersetOf({"mal.add", "mal.opn"}));

    tap("#mailButton");
    wait("mailDialog");
    tap("Reports");
    tap(Point{400, 180});
    wait("superReportDialog");
    Mutator mutator(29);
    pushMutated(originals, mutator, TOTAL, {}, [&](int pushed) {
        if (!isOpen("superReportDialog")) return;
        try {
            tap(pushed % 2 ? "#reportNext" : "#reportPrevious");
        } catch (const sandbox::DriverError&) {
            // disabled at an end of the list
        }
    });
}

// The contests' messages come back changed while their dialogs are open: the ratings, the wheel, and the daily
// contest's leaders.
TEST_F(HostileServer, OutlastsTheContests) {
    constexpr int TOTAL = 600;
    constexpr std::array PREFIXES{"dqt.", "rtn.", "rlt.", "evn."};
    start();
    tap("#ratingButton");
    wait("ratingDialog");
    settle();
    tap("Attack");
    tap("Alliances");
    settle();
    PanelManager::closeAllDialog();
    tap("#dailyQuestPanel");
    wait("dailyQuestDialog");
    tap("Leaders");
    settle();
    tap("#lastCompetition");
    settle();
    PanelManager::closeAllDialog();
    tap("#menuButton");
    wait("menuDialog");
    scrollTo("Fortune");
    tap("Fortune");
    wait("roleteDialog");
    tap("#spinButton");
    advance(10s);
    const Json::Items originals = answersBeginningWith(PREFIXES);
    ASSERT_THAT(kindsOf(originals), IsSupersetOf({"dqt.ldr", "dqt.ldp", "rtn.rtw", "rtn.alt", "rlt.awd"}));

    Mutator mutator(31);
    pushMutated(originals, mutator, TOTAL, [&](int sent) {
        if (sent == TOTAL / 3) {
            PanelManager::closeAllDialog();
            tap("#ratingButton");
            wait("ratingDialog");
        } else if (sent == 2 * TOTAL / 3) {
            PanelManager::closeAllDialog();
            settle();
            if (isOpen("dailyQuestPanel")) {
                tap("#dailyQuestPanel");
                wait("dailyQuestDialog");
            }
        }
    });
}

// The event dialog stays open on each of its pages, and on a unit's view, while the event's own messages come back
// mutated: the stages' removals and additions, the updates and the leaders' lists.
TEST_F(HostileServer, OutlastsTheGlobalEvent) {
    constexpr int TOTAL = 600;
    start();
    tap("#eventsPanel");
    wait("eventsDialog");
    tap("Leaders");
    settle();
    // A stage's end, so that its removal and the next one's addition are among the originals.
    change([](sandbox::Turn& turn) {
        for (const sandbox::Job* event : sandbox::jobsOf(turn.player, sandbox::GLOBAL_EVENT)) {
            sandbox::advance(turn, event->ends + 1);
            return;
        }
    });
    advance(2s);
    Json::Items originals = server().takeAnswers();
    std::erase_if(originals, [](const Json& command) { return !command["e"].text().starts_with("evn."); });
    std::set<std::string> kinds;
    for (const Json& command : originals) kinds.insert(command["e"].text());
    ASSERT_THAT(kinds, IsSupersetOf({"evn.rmv", "evn.add", "evn.ldr"}));

    const auto reopen = [&](const std::vector<std::string>& taps) {
        PanelManager::closeAllDialog();
        settle();
        if (!isOpen("eventsPanel") || !UserProxy::isTaskForType(model::Task::GLOBAL_EVENT)) return;
        tap("#eventsPanel");
        wait("eventsDialog");
        for (const auto& target : taps) {
            if (!sees(target)) return;
            tap(target);
            settle();
        }
    };
    Mutator mutator(32);
    pushMutated(originals, mutator, TOTAL, [&](int sent) {
        if (sent == TOTAL / 3) reopen({"Shop", "10 000 Food"});
        if (sent == 2 * TOTAL / 3) reopen({"Shop"});
    });
}

// The alliance's messages come back changed while its pages are open: every page of the veteran's alliance dialog is
// built first, and then the pushes of his alliance, its members, its requests, wall and battles, and his own
// applications, arrive changed over "My alliance", the requests, the wall and the battles in turn.
TEST_F(HostileServer, OutlastsTheAlliancePages) {
    constexpr int TOTAL = 600;
    constexpr std::array PREFIXES{"aln.", "mmb.", "alr.", "rta.", "rba.", "wll.", "bat.", "bdf."};
    constexpr std::array PAGES{"My alliance", "Requests", "Wall", "Battles"};
    start();
    // An application of his own waits at another alliance, so that his applications' rows come too.
    change([](sandbox::Turn& turn) {
        for (auto& [id, alliance] : turn.realm.alliances) {
            if (alliance.members.contains(turn.player.id)) continue;
            alliance.applications.push_back(
                {.key = turn.newKey(), .player = turn.player.id, .text = "Let me in", .sent = turn.now()});
            break;
        }
    });
    tap("#allianceButton");
    wait("allianceDialog");
    const auto openPage = [this](const char* title) {
        for (int step = 0; step < 3 && isOpen("allianceDialog") && !sees(title); ++step) key("back");
        if (!isOpen("allianceDialog")) {
            PanelManager::closeAllDialog();
            settle();
            tap("#allianceButton");
            wait("allianceDialog");
        }
        tap(title);
        advance(2s);
    };
    for (const char* title : {"My alliance", "Alliances", "Wall", "Battles", "Requests"}) openPage(title);
    tap("Sent");
    advance(1s);
    const Json::Items originals = answersBeginningWith(PREFIXES);
    ASSERT_THAT(kindsOf(originals), IsSupersetOf({"aln.add", "mmb.add", "alr.add", "rta.add", "rba.add", "wll.add"}));

    Mutator mutator(37);
    std::map<std::string, int> faults;
    for (int sent = 0; sent < TOTAL;) {
        // A push that takes his alliance away closes the dialog; the pages come back with the next that brings it.
        if (sent % (TOTAL / int(PAGES.size())) == 0 && UserProxy::alliance())
            openPage(PAGES[std::size_t(sent / (TOTAL / int(PAGES.size())))]);
        Json::Items batch;
        for (int i = 0; i < BATCH; ++i, ++sent)
            batch.push_back(mutator.mutate(originals[mutator.below(originals.size())]));
        if (mutator.below(3) == 0) std::ranges::reverse(batch);
        push(Json(std::move(batch)));
        server().takeAnswers();
        for (const auto& fault : takeFaults()) ++faults[fault.substr(0, 160)];
    }
    settle();
    expectNoneDropped(faults);
}

/// A newcomer past the tutorial, with the level and the crystals to found an alliance.
class HostileServerToANewcomer : public HostileServer {
protected:
    HostileServerToANewcomer()
        : HostileServer({.player = NEW, .prepare = [](sandbox::Turn& turn) {
                             sandbox::finishTutorial(turn);
                             turn.player.level = 10;
                             turn.player.money = 1000;
                         }}) {}
};

// A newcomer's founding form is open, its tag field with the focus and emptied, while his admission to an alliance and
// his dismissal come back changed: a push that makes him a member takes the form off the stage, the field still
// focused, as a server may at any moment.
TEST_F(HostileServerToANewcomer, OutlastsTheFoundingForm) {
    constexpr int TOTAL = 300;
    constexpr std::array PREFIXES{"aln.", "mmb."};
    start();
    int joined = 0;
    change([&](sandbox::Turn& turn) {
        auto& [id, alliance] = *turn.realm.alliances.begin();
        joined = id;
        sandbox::admit(turn.realm, alliance, turn.player.id, sandbox::Alliance::MEMBER);
    });
    settle();
    change([&](sandbox::Turn& turn) { sandbox::dismiss(turn.realm, turn.realm.alliances.at(joined), turn.player.id); });
    settle();
    const Json::Items originals = answersBeginningWith(PREFIXES);
    ASSERT_THAT(kindsOf(originals), IsSupersetOf({"aln.add", "aln.rmv"}));

    Mutator mutator(41);
    int openings = 0;
    pushMutated(originals, mutator, TOTAL, [&](int) {
        if (!isOpen("createAllianceDialog")) {
            ++openings;
            PanelManager::closeAllDialog();
            PanelManager::open(Panels::CREATE_ALLIANCE_DIALOG, {.tabId = 0});
            wait("createAllianceDialog");
        }
        tap("#allianceTag");
        type("A");
        key("backspace");
    });
    EXPECT_GE(openings, 2) << "no push took the form away";
}

// Each location pop-up stays open in turn while the places', the bookmarks' and the map's messages come back changed:
// the own city's, the camp's, a ruler's city's, a wasteland's, a field's, the obelisk's, the temple's and the
// wonder's. Each closes after its round, and the client still opens a pop-up at the end.
TEST_F(HostileServer, OutlastsTheLocationPopUps) {
    constexpr int ROUND = 50;
    constexpr std::array PREFIXES{"lcn.", "bkm.", "wld.upd"};
    start();
    tap("#worldButton");
    wait("worldPanel");
    settle();
    const int me = UserProxy::userId();
    const Point home = CityProxy::position();
    // The nearest cell to the city that passes the test, ring by ring.
    const auto nearest = [&](const std::function<bool(sandbox::Site)>& wanted) -> std::optional<sandbox::Site> {
        for (int ring = 1; ring <= 40; ++ring) {
            for (int dy = -ring; dy <= ring; ++dy) {
                for (int dx = -ring; dx <= ring; ++dx) {
                    const sandbox::Site site{int(home.x) + dx, int(home.y) + dy};
                    if (std::max(std::abs(dx), std::abs(dy)) == ring && wanted(site)) return site;
                }
            }
        }
        return std::nullopt;
    };
    const auto ofType = [&](int type) {
        return nearest([&](sandbox::Site site) {
            return sandbox::landAt(server().realm(), site).type == type &&
                   !sandbox::cityAt(server().realm(), site).city;
        });
    };
    const auto landmark = [](int type) -> std::optional<sandbox::Site> {
        for (const auto& each : sandbox::realmPlan().landmarks) {
            if (each.type == type) return each.site;
        }
        return std::nullopt;
    };
    const auto isField = [](const sandbox::Place& place) {
        return place.type >= sandbox::FOOD_FIELD && place.type <= sandbox::STONE_FIELD;
    };
    const auto ruler = nearest([&](sandbox::Site site) {
        const auto settler = sandbox::cityAt(server().realm(), site);
        return settler.player && settler.player->id != me;
    });
    const auto field = nearest([&](sandbox::Site site) {
        return isField(sandbox::landAt(server().realm(), site)) && !sandbox::cityAt(server().realm(), site).city;
    });
    const auto camp = server().realm().players.at(me).campSite;
    const auto waste = ofType(sandbox::WASTELAND);
    const auto obelisk = landmark(sandbox::OBELISK);
    const auto temple = landmark(sandbox::TEMPLE);
    const auto wonder = landmark(sandbox::WONDER);
    ASSERT_TRUE(ruler && field && waste && obelisk && temple && wonder);
    const std::vector<std::pair<sandbox::Site, std::string_view>> popUps{
        {{int(home.x), int(home.y)}, "myLocationViewDialog"},
        {camp, "enemyLocationViewDialog"},
        {*ruler, "otherCityDialog"},
        {*waste, "emptyLocationViewDialog"},
        {*field, "resourcesLocationViewDialog"},
        {*obelisk, "obelusLocationDialog"},
        {*temple, "templePowerLocationDialog"},
        {*wonder, "wonderLocationDialog"},
    };
    // Asked for as the quests' guidance asks, which pans the map to far places too.
    const auto open = [this](sandbox::Site site, std::string_view panel) {
        dispatch(ManagerStream::CHANGE_LOOK_AT_WORLD_LOCATON, {.position = Point(site.x, site.y), .showInfo = true});
        wait(panel);
        waitUntil("the map's sectors", [this] { return !isOpen("LoadingMapPanel"); });
        settle();
    };
    const auto close = [this](std::string_view panel) {
        if (isOpen(panel)) PanelManager::close(panel);
        settle();
    };

    // The originals: each place's record, a bookmark added, and a held field let go.
    for (const auto& [site, panel] : popUps) {
        open(site, panel);
        close(panel);
    }
    change([&](sandbox::Turn& turn) {
        sandbox::addBookmark(turn, *ruler, 1, "Watch him", "Ruler");
        for (const auto& [key, place] : turn.realm.world.changes) {
            if (place.owner == me && isField(place)) {
                sandbox::releaseField(turn.realm, place.site);
                break;
            }
        }
    });
    advance(2s);
    const Json::Items originals = answersBeginningWith(PREFIXES);
    ASSERT_THAT(kindsOf(originals), IsSupersetOf({"lcn.inf", "lcn.del", "bkm.add", "wld.upd"}));

    Mutator mutator(std::uint32_t(fromEnvironment("QM_HOSTILE_SEED", 41)));
    for (const auto& [site, panel] : popUps) {
        SCOPED_TRACE(panel);
        // The last round may have told of another kind of place on the cell: the true records come first.
        push(Json(Json::Items(originals)));
        settle();
        open(site, panel);
        pushMutated(originals, mutator, ROUND, {});
        EXPECT_TRUE(isOpen(panel)) << "the round came to the open pop-up";
        close(panel);
    }
    open({int(home.x), int(home.y)}, "myLocationViewDialog");
    EXPECT_TRUE(isOpen("myLocationViewDialog"));
}

// The war's messages come back changed while its pages are open: the command centre's marches, army and both lists of
// reinforcements, the watchtower's search and the attack dialog's two steps that it opens, the prefecture's lands and
// the stash. The originals are the veteran's login, a raid on Highmoor, a march of his own and a search.
TEST_F(HostileServer, OutlastsThePagesOfWar) {
    constexpr int ROUND = 50;
    constexpr std::array PREFIXES{"mrq.",    "ntc.",    "def.", "rnf.",   "lcn.",
                                  "wld.lcn", "mal.add", "unt.", "act.mr", "act.gwl"};
    start();
    const int me = UserProxy::userId();
    const auto* own = sandbox::allianceOf(server().realm(), me);
    int neighbour = 0;
    for (const auto& [id, player] : server().realm().players) {
        const auto* theirs = sandbox::allianceOf(server().realm(), id);
        if (id != me && !player.cities.empty() && player.loginId.empty() && (!own || !theirs || theirs->id != own->id))
            neighbour = id;
    }
    ASSERT_NE(neighbour, 0);
    const auto campSite = server().realm().players.at(me).campSite;
    change([&](sandbox::Turn& turn) {
        sandbox::startRaid(turn, neighbour, sandbox::ATTACK, {turn.city().x, turn.city().y}, {{1, 300}, {3, 20}});
        sandbox::startMarch(turn, {.target = campSite, .units = {{1, 20}}});
    });
    const auto openPage = [&](int building, std::string_view page) {
        tap("@" + std::to_string(building));
        wait("buildingDialog");
        tap(std::string(page));
        settle();
    };
    const auto closeAll = [&] {
        PanelManager::closeAllDialog();
        settle();
    };
    openPage(6, "Search");
    tap("#radarLevel");
    tap("4–6");
    closeAll();
    const Json::Items originals = answersBeginningWith(PREFIXES);
    ASSERT_THAT(kindsOf(originals),
                IsSupersetOf({"mrq.add", "ntc.add", "def.add", "rnf.add", "lcn.add", "wld.lcn", "mal.add"}));

    Mutator mutator(std::uint32_t(fromEnvironment("QM_HOSTILE_SEED", 43)));
    // Each round begins from the true records, which the last may have changed or removed.
    const auto round = [&](std::string_view panel) {
        SCOPED_TRACE(panel);
        pushMutated(originals, mutator, ROUND, {});
        EXPECT_TRUE(isOpen(panel)) << "the round came to the open page";
        push(Json(Json::Items(originals)));
        settle();
    };
    for (const auto& [building, page, list] : std::vector<std::tuple<int, const char*, const char*>>{
             {8, "Marches", nullptr},
             {8, "Army", nullptr},
             {8, "Reinforcements", "Mine"},
             {8, "Reinforcements", "Allies"},
             {4, "Lands", nullptr},
             {5, "Troops", nullptr},
             {6, "Search", nullptr},
         }) {
        SCOPED_TRACE(list ? list : page);
        openPage(building, page);
        if (list) tap(list);
        round("buildingDialog");
        closeAll();
    }

    // The attack dialog over the search, on its marshals and then on its units.
    openPage(6, "Search");
    const std::regex place(R"(^x: (-?\d+); y: (-?\d+)$)");
    std::string button;
    for (const auto& text : texts()) {
        std::smatch match;
        if (button.empty() && std::regex_match(text, match, place))
            button = fmt::format("#attack{},{}", match[1].str(), match[2].str());
    }
    ASSERT_FALSE(button.empty()) << "a camp to attack";
    tap(button);
    wait("attackDialog");
    round("attackDialog");
    tap("Next");
    round("attackDialog");
    closeAll();
}

// A server that repeats itself makes the client no work of it: each add that it sent, with its list told 500 times over
// in one message, as a broken list might, leaves the screen as one would, and the client comes to rest.
TEST_F(HostileServer, RepeatsNoWork) {
    constexpr int COPIES = 500;
    start();
    int tried = 0;
    for (const Json& original : server().takeAnswers()) {
        const std::string name = original["e"].text();
        if (!name.ends_with(".add") || !original.isObject()) continue;
        const auto list = std::ranges::find_if(
            original.members(), [](const auto& member) { return member.value.isArray() && member.value.size() > 0; });
        if (list == original.members().end()) continue;
        SCOPED_TRACE(name);
        ++tried;
        push(original);
        settle();
        const sandbox::DriverStats once = stats();

        Json copies = Json::array();
        for (int i = 0; i < COPIES; ++i) copies.push(list->value[0]);
        Json command = original;
        command.set(list->key, std::move(copies));
        push(command);
        settle();
        // Far below one a copy, and above what comes and goes meanwhile, such as a notice or a walker.
        EXPECT_LT(stats().displayObjects, once.displayObjects + COPIES / 5);
        EXPECT_LT(stats().listeners, once.listeners + COPIES / 5);
        takeFaults();
    }
    EXPECT_GT(tried, 5);
}

} // namespace
} // namespace qm::test

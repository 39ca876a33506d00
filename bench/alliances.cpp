// The alliance list and the founding page on the release client, beside a frame of the city in the same run. Fails
// unless receiving a list of 2,000 alliances costs at most four of the city's frames and a scrolled frame of it at
// most 1.15 times one of a list of 20, the longest frame while the founding page builds and loads its 135 tiles and
// three layers exceeds three of the city's (the median of five builds' longest), and composing and encoding the emblem
// costs at most one. Frames are judged by the
// process's CPU time, the software renderer's workers included, which leaves out the waits of a loaded machine; the
// real time is printed beside it.
// Last, with the veteran's alliance dialog open on its members, its wall and its battles built, and the HUD, one
// message of 10,000 and one of 100,000 members, wall lines and reports each, their keys repeated, is handled within
// a second of CPU, and the one of 10,000 leaves the lists and the pages as the same records one message each leave
// them.

#include "bench/frame_clock.hpp"
#include "bench/table.hpp"
#include "game/core/buses.hpp"
#include "game/core/events/server/alliance.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/alliance.hpp"
#include "game/model/user_proxy.hpp"
#include "game/protocol/decoders/alliance_decoder.hpp"
#include "sandbox/driver/driver.hpp"
#include "view/dialogs/alliance/alliance_battle_tab.hpp"
#include "view/dialogs/alliance/alliance_dialogs.hpp"
#include "view/dialogs/alliance/alliance_tab.hpp"
#include "view/dialogs/alliance/alliance_wall_tab.hpp"
#include "view/dialogs/alliance/create_alliance_tab.hpp"
#include "view/dialogs/alliance/members_section.hpp"
#include "view/dialogs/alliance/my_alliance_tab.hpp"
#include "view/windows/base_dialog_tab.hpp"
#include "view/windows/view_manager.hpp"

namespace qm {
namespace {

constexpr int FRAMES = 120, SMALL_LIST = 20, LARGE_LIST = 2000, BUILDS = 5;
constexpr double RECEIVING_FRAMES = 4, SCROLLED_RATIO = 1.15, BUILDING_FRAMES = 3, COMPOSING_FRAMES = 1;
constexpr int MANY_RECORDS[] = {10'000, 100'000};
constexpr int MANY_RECORDS_COMPARED = 10'000;
constexpr double MANY_RECORDS_MS = 1000;

bench::Frames steadyFrames(Sprite& nudged) {
    return bench::runFrames(FRAMES, [&](int frame) { nudged.setX(nudged.x() + (frame % 2 ? 1 : -1)); });
}

BaseDialogTab& dialog() {
    const auto panels = PanelManager::getPanel("createAllianceDialog");
    auto* found = panels.empty() ? nullptr : dynamic_cast<BaseDialogTab*>(panels.back());
    if (!found) throw std::runtime_error("the founding dialog did not open");
    return *found;
}

template <class Page>
Page& page(int index) {
    auto* found = dynamic_cast<Page*>(dialog().pageAt(index));
    if (!found) throw std::runtime_error("the dialog lacks its page");
    return *found;
}

Json listOf(int count) {
    Json list = Json::array();
    for (int id = 1; id <= count; ++id) {
        list.push(Json::object(
            {{"aid", 1000 + id},
             {"t", fmt::format("A{}", id % 1000)},
             {"n", fmt::format("Alliance of the moor {}", id)},
             {"g", "emblem_1.png"},
             {"d", "Shepherds and masons"},
             {"lv", 1 + id % 5},
             {"sid", 1 + id % 2},
             {"m", id % 50},
             {"r", 1000 * id},
             {"p", id},
             {"ldr", Json::object({{"uid", 5000 + id}, {"fn", "Lord"}, {"ln", "Of the Fen"}, {"ul", 20}})}}));
    }
    return Json::object({{"e", "aln.lst"}, {"lst", std::move(list)}, {"cnt", count}});
}

/// The frames' CPU until `done`, and their real time.
bench::Frames framesUntil(std::string_view what, const std::function<bool()>& done, int most = 600) {
    bench::Frames spent;
    for (int frame = 0; frame < most && !done(); ++frame) {
        const auto each = bench::runFrame();
        spent.cpu += each.cpu;
        spent.whole += each.whole;
    }
    if (!done()) throw std::runtime_error(fmt::format("{} did not happen", what));
    return spent;
}

/// Frames in which the list scrolls a little each time.
bench::Frames scrolledFrames(List<AllianceListItem>& list) {
    return bench::runFrames(
        FRAMES, [&](int frame) { list.setVerticalScrollPosition(std::min(list.maxScrollPosition().y, 40.0 * frame)); });
}

bool measureList(sandbox::Driver& driver, const bench::Frames& city) {
    PanelManager::open(Panels::CREATE_ALLIANCE_DIALOG, {.tabId = 1});
    driver.wait("createAllianceDialog");
    driver.advance(2s);
    auto& tab = page<AllianceTab>(1);
    driver.push(listOf(SMALL_LIST));
    driver.settle();
    auto& list = *tab.view()->list();
    const auto small = scrolledFrames(list);
    driver.push(listOf(LARGE_LIST));
    // As it is read: the decoding, the manager's records and the page's rows, and the frames until it shows.
    const auto start = bench::RealClock::now();
    const double startCpu = bench::processMilliseconds();
    driver.settle();
    const double settling = bench::processMilliseconds() - startCpu;
    const auto arrival = framesUntil("the list's arrival", [&] { return list.length() == LARGE_LIST; });
    const double receiving = settling + arrival.cpu;
    const double receivingReal = bench::millisecondsSince(start);
    list.setVerticalScrollPosition(0);
    const auto large = scrolledFrames(list);
    fmt::print(
        "a list of {} alliances: received in {:.1f} ms of CPU ({:.1f} ms real); a scrolled frame {:.2f} ms of CPU "
        "against {:.2f} ms for {} ({:.2f} against {:.2f} real); the city's frame {:.2f} ms of CPU ({:.2f} real)\n",
        LARGE_LIST, receiving, receivingReal, large.cpu, small.cpu, SMALL_LIST, large.whole, small.whole, city.cpu,
        city.whole);
    PanelManager::close(Panels::CREATE_ALLIANCE_DIALOG);
    driver.settle();
    const bool received =
        bench::atMost("alliances", "receiving 2,000 alliances, in city frames", receiving / city.cpu, RECEIVING_FRAMES);
    return bench::atMost("alliances", "a scrolled frame of 2,000 against one of 20", large.cpu / small.cpu,
                         SCROLLED_RATIO) &&
           received;
}

/// The longest frame, of CPU and real time, while the founding page builds once, from its opening to its last tile.
bench::Frames longestWhileBuilding(sandbox::Driver& driver) {
    PanelManager::open(Panels::CREATE_ALLIANCE_DIALOG, {.tabId = 0});
    const auto ready = [&] {
        const auto panels = PanelManager::getPanel("createAllianceDialog");
        auto* found = panels.empty() ? nullptr : dynamic_cast<BaseDialogTab*>(panels.back());
        auto* create = found ? dynamic_cast<CreateAllianceTab*>(found->pageAt(0)) : nullptr;
        auto* editor = create && create->view() ? create->view()->editor() : nullptr;
        if (!editor || editor->loading() || editor->columns().size() != 4) return false;
        for (const auto& column : editor->columns()) {
            auto* list = column->emblemComponentList();
            if (!list || !list->built()) return false;
            for (const auto& tile : list->tiles()) {
                if (!tile->isVisualized()) return false;
            }
        }
        return true;
    };
    bench::Frames longest;
    for (int frame = 0; frame < 900 && !ready(); ++frame) {
        const auto each = bench::runFrame();
        longest.cpu = std::max(longest.cpu, each.cpu);
        longest.whole = std::max(longest.whole, each.whole);
    }
    if (!ready()) throw std::runtime_error("the founding page did not build");
    driver.settle();
    return longest;
}

bool measureCreate(sandbox::Driver& driver, const bench::Frames& city) {
    // One build's worst frame turns with whatever else the machine does in it, so the verdict takes the median of
    // several builds' worst frames, as the other frame verdicts take a median.
    std::vector<double> longest, longestReal;
    for (int build = 0; build < BUILDS; ++build) {
        if (build > 0) {
            PanelManager::close(Panels::CREATE_ALLIANCE_DIALOG);
            driver.settle();
        }
        const auto each = longestWhileBuilding(driver);
        longest.push_back(each.cpu);
        longestReal.push_back(each.whole);
    }
    auto& editor = *page<CreateAllianceTab>(0).view()->editor();
    const double start = bench::processMilliseconds();
    const auto emblem = editor.armsBitmap();
    const auto png = emblem ? emblem->encodePng() : Bytes();
    const double composing = bench::processMilliseconds() - start;
    const double longestCpu = bench::median(longest);
    fmt::print("the founding page: its longest frame {:.2f} ms of CPU ({:.2f} ms real), the median of {} builds "
               "(the first {:.2f}, {:.2f} to {:.2f}); composing and encoding the emblem {:.2f} ms of CPU ({} bytes); "
               "the city's frame {:.2f} ms of CPU ({:.2f} real)\n",
               longestCpu, bench::median(longestReal), BUILDS, longest.front(), std::ranges::min(longest),
               std::ranges::max(longest), composing, png.size(), city.cpu, city.whole);
    PanelManager::close(Panels::CREATE_ALLIANCE_DIALOG);
    driver.settle();
    const bool built = bench::atMost("alliances", "the longest frame while the founding page builds, in city frames",
                                     longestCpu / city.cpu, BUILDING_FRAMES);
    return bench::atMost("alliances", "composing and encoding the emblem, in city frames", composing / city.cpu,
                         COMPOSING_FRAMES) &&
           !png.empty() && built;
}

/// The alliance dialog with its pages: the members of the own alliance's page, the wall and the battles.
struct AlliancePages {
    BaseDialogTab& dialog;

    template <class Page>
    Page& page(int index) const {
        auto* found = dynamic_cast<Page*>(dialog.pageAt(index));
        if (!found) throw std::runtime_error("the alliance dialog lacks a page");
        return *found;
    }
    MembersSectionUI& members() const {
        auto* section = page<MyAllianceTab>(0).membersSection();
        if (!section || !section->view()) throw std::runtime_error("the members' page was not built");
        return *section->view();
    }
    MessageWall& wall() const { return *page<AllianceWallTab>(2).wall(); }
    AllianceBattleTab& battles() const { return page<AllianceBattleTab>(3); }
    bool attacks() const { return battles().category() == AllianceBattleTab::MAIL_ATTACK; }

    /// The members' ids, the wall's and the battles' keys, in the model and on the pages, and the HUD's units.
    std::vector<std::vector<std::string>> shown() const {
        std::vector<std::vector<std::string>> all(6);
        const auto alliance = UserProxy::alliance();
        for (const auto& member : alliance->listMember) all[0].push_back(std::to_string(member->id));
        for (const auto& line : alliance->listWallMsg) all[1].push_back(line->key);
        for (const auto& mail : attacks() ? alliance->listAttackReports : alliance->listDefenceReports)
            all[2].push_back(mail->key);
        for (const auto& tile : members().tiles()) all[3].push_back(std::to_string(tile->member().id));
        for (const auto& row : wall().rows()) all[4].push_back(row.key);
        for (const auto& item : battles().view()->listData()) all[5].push_back(item.mailTileData->mail()->key);
        return all;
    }
};

AlliancePages openAlliancePages(sandbox::Driver& driver) {
    PanelManager::open(Panels::ALLIANCE_DIALOG);
    driver.wait("allianceDialog");
    const auto panels = PanelManager::getPanel("allianceDialog");
    auto* tabs = panels.empty() ? nullptr : dynamic_cast<BaseDialogTab*>(panels.back());
    if (!tabs) throw std::runtime_error("the alliance dialog did not open");
    // Each page is built on its first show, and then hears its notices while another shows.
    for (const int page : {2, 3, 0}) {
        tabs->applyTab(page);
        driver.advance(2s);
    }
    AlliancePages pages{*tabs};
    auto& own = pages.page<MyAllianceTab>(0);
    own.applySubTab(own.sectionCount() - 1);
    driver.settle();
    pages.members();
    return pages;
}

/// One push of each list, as the alliance plugin decodes it: the first half each of its own key, the rest again the
/// keys of the last forty of them.
struct ManyRecords {
    AllianceDataPlugin members, lines, reports;

    explicit ManyRecords(int count) {
        members.listMembers = SharedList<UserDataObject>();
        lines.listWall = std::vector<WallDataObject>();
        reports.listReports = std::vector<MailDataObject>();
        for (int number = 0; number < count; ++number) {
            const int key = number < count / 2 ? number : count / 2 - 1 - number % 40;
            auto member = std::make_shared<UserDataObject>();
            member->id = 200'000 + key;
            member->role = 9;
            member->firstName = "Osric";
            member->lastName = std::to_string(key);
            members.listMembers.push_back(std::move(member));
            const Json line = Json::object({{"t", 2}, {"m", fmt::format("Hail {}", key)}, {"u", 1002}, {"f", "Osric"}});
            lines.listWall.push_back({fmt::format("w{}", key), line.dump(), 1'700'000'000 + key});
            MailDataObject report;
            report.key = fmt::format("r{}", key);
            report.groupId = 1;
            report.type = 3;
            report.subtype = 2;
            report.dateTime = 1'700'000'000 + key;
            reports.listReports.push_back(std::move(report));
        }
    }
};

/// Each record of a push as a push of its own.
template <class Entries>
std::vector<AllianceDataPlugin> oneByOne(Maybe<Entries> AllianceDataPlugin::*entries, const AllianceDataPlugin& all) {
    std::vector<AllianceDataPlugin> single((all.*entries).size());
    for (std::size_t index = 0; index < single.size(); ++index) single[index].*entries = Entries{(all.*entries)[index]};
    return single;
}

/// The CPU and the real time from `start` on, in ms.
struct Spent {
    double cpu = bench::processMilliseconds();
    bench::RealClock::time_point start = bench::RealClock::now();

    std::pair<double, double> read() const {
        return {bench::processMilliseconds() - cpu, bench::millisecondsSince(start)};
    }
};

bool measureManyRecords(sandbox::Driver& driver) {
    const AlliancePages pages = openAlliancePages(driver);
    const int me = UserProxy::userId();
    const auto reportsInsert = pages.attacks() ? ServerStream::ALLIANCE_PLUGIN_REPORTS_ATTACK_INSERT
                                               : ServerStream::ALLIANCE_PLUGIN_REPORTS_DEFENCE_INSERT;
    const auto reportsAdd = pages.attacks() ? ServerStream::ALLIANCE_PLUGIN_REPORTS_ATTACK_ADD
                                            : ServerStream::ALLIANCE_PLUGIN_REPORTS_DEFENCE_ADD;
    const auto reportsAnswered = pages.attacks() ? ServerStream::ALLIANCE_PLUGIN_SUCCESS_GET_LIST_ATTACK_REPORT
                                                 : ServerStream::ALLIANCE_PLUGIN_SUCCESS_GET_LIST_DEFENCE_REPORT;
    // The player alone, an empty wall and no battles, the battles' page built again from them.
    const auto fromScratch = [&] {
        AllianceDataPlugin self;
        auto player = std::make_shared<UserDataObject>();
        player->id = me;
        player->role = 2;
        self.listMembers = SharedList<UserDataObject>{player};
        dispatch(ServerStream::ALLIANCE_PLUGIN_MEMBER_ADD, self);
        AllianceDataPlugin none;
        none.listWall = std::vector<WallDataObject>();
        none.listReports = std::vector<MailDataObject>();
        dispatch(ServerStream::ALLIANCE_PLUGIN_WALL_MESSAGE_ADD, none);
        dispatch(reportsAdd, none);
        dispatch(reportsAnswered);
        driver.settle();
    };
    bool fast = true, same = true;
    for (const int count : MANY_RECORDS) {
        fromScratch();
        const ManyRecords many(count);
        const Spent watch;
        dispatch(ServerStream::ALLIANCE_PLUGIN_MEMBER_INSERT, many.members);
        dispatch(ServerStream::ALLIANCE_PLUGIN_WALL_MESSAGE_INSERT, many.lines);
        dispatch(reportsInsert, many.reports);
        bench::runFrame();
        const auto [together, togetherReal] = watch.read();
        driver.settle();
        const auto inOne = pages.shown();

        fast = bench::atMost("alliances", fmt::format("one message of {} of each list, in ms of CPU", count), together,
                             MANY_RECORDS_MS) &&
               fast;
        // A message a record, with a frame now and then as the messages would come. At 100,000 the members' page
        // alone would be built 50,000 times, so only the smaller one is compared.
        if (count > MANY_RECORDS_COMPARED) {
            fmt::print("one message each of {} members, wall lines and reports, keys repeated, the alliance dialog and "
                       "the HUD open: {:.1f} ms of CPU ({:.1f} ms real); {} members, {} lines, {} reports kept, {} "
                       "member tiles, {} wall rows, {} battle rows\n",
                       count, together, togetherReal, inOne[0].size(), inOne[1].size(), inOne[2].size(),
                       inOne[3].size(), inOne[4].size(), inOne[5].size());
            continue;
        }
        fromScratch();
        const ManyRecords again(count);
        const auto members = oneByOne(&AllianceDataPlugin::listMembers, again.members);
        const auto lines = oneByOne(&AllianceDataPlugin::listWall, again.lines);
        const auto reports = oneByOne(&AllianceDataPlugin::listReports, again.reports);
        const Spent byOne;
        const auto pushEach = [](const auto& event, const std::vector<AllianceDataPlugin>& pushes) {
            for (std::size_t index = 0; index < pushes.size(); ++index) {
                dispatch(event, pushes[index]);
                if (index % 100 == 99) bench::runFrame();
            }
        };
        pushEach(ServerStream::ALLIANCE_PLUGIN_MEMBER_INSERT, members);
        pushEach(ServerStream::ALLIANCE_PLUGIN_WALL_MESSAGE_INSERT, lines);
        pushEach(reportsInsert, reports);
        bench::runFrame();
        const auto [single, singleReal] = byOne.read();
        driver.settle();
        const auto inMany = pages.shown();
        fmt::print("one message each of {} members, wall lines and reports, keys repeated, the alliance dialog and the "
                   "HUD open: {:.1f} ms of CPU ({:.1f} ms real); one message a record: {:.1f} ms of CPU ({:.1f} ms "
                   "real); {} members, {} lines, {} reports kept, {} member tiles, {} wall rows, {} battle rows\n",
                   count, together, togetherReal, single, singleReal, inOne[0].size(), inOne[1].size(), inOne[2].size(),
                   inOne[3].size(), inOne[4].size(), inOne[5].size());
        same = bench::atMost(
                   "alliances",
                   fmt::format("lists or pages that differ from those of one message a record, {} of each", count),
                   inOne == inMany ? 0 : 1, 0) &&
               same;
    }
    PanelManager::close(Panels::ALLIANCE_DIALOG);
    driver.settle();
    return fast && same;
}

bool run() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sandbox::Driver driver;
    driver.start();
    driver.advance(10s);
    const auto city = steadyFrames(*ViewManager::view());
    const bool list = measureList(driver, city);
    const bool create = measureCreate(driver, city);
    return measureManyRecords(driver) && create && list;
}

} // namespace
} // namespace qm

int main() {
    return qm::run() ? EXIT_SUCCESS : EXIT_FAILURE;
}

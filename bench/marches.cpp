// A hostile server's messages of many marches, reinforcements and squads at the player's city on the release client,
// with the command centre's army, reinforcements and marches pages and the HUD's march drawer open. For each kind, one
// message adds ten thousand and then a hundred thousand records (every tenth squad's key the one before it again), one
// updates as many (the kept ones over and over), and one takes as many away (the added keys, of which the client holds
// only the newest it keeps; of the marches only the kept, since taking away one that it does not hold is a fault of
// the server's). Fails unless each such message is handled within a second of CPU, two for a hundred thousand records,
// the software renderer's workers and the sandbox's turns included, and unless the ten thousand, sent one message a
// record, leave the same counts and rows on the pages and the HUD as the one message does. The real time is printed
// beside each.

#include "bench/frame_clock.hpp"
#include "bench/table.hpp"
#include "game/core/buses.hpp"
#include "game/core/events/server/march.hpp"
#include "game/core/panel_manager.hpp"
#include "game/managers/march/march_manager.hpp"
#include "game/model/user_proxy.hpp"
#include "game/protocol/decoders/world_decoders.hpp"
#include "game/protocol/records/decode_context.hpp"
#include "platform/runtime/main_loop.hpp"
#include "sandbox/driver/driver.hpp"
#include "view/components/military/squad_list.hpp"
#include "view/dialogs/building/building_dialog.hpp"
#include "view/dialogs/building/command_centre/march_tab.hpp"
#include "view/dialogs/building/command_centre/march_tab_tile.hpp"
#include "view/dialogs/building/command_centre/my_military_tab.hpp"
#include "view/hud/attack_panel.hpp"

#include <algorithm>
#include <array>
#include <vector>

namespace qm {
namespace {

constexpr std::array SIZES{10'000, 100'000};
/// Sent one message a record, as a check of the counts: a hundred thousand such would take minutes.
constexpr int EACH = 10'000;
/// For a message of ten thousand records, and of a hundred thousand.
constexpr std::array MESSAGE_MS{1000.0, 2000.0};

using MarchEvent = std::remove_cvref_t<decltype(ServerStream::MARCH_PLUGIN_ADD_QUEUE_MARCH)>;

using bench::Span;
using bench::Stopwatch;

/// One kind of record: its list's name in a message, its three commands' events, and a record of each.
struct Kind {
    std::string name;
    std::string list;
    MarchEvent add, update, remove;
    std::function<Json(const std::string& key)> added, updated, removed;
};

Json units(int count) {
    return Json::array({Json::object({{"uid", 1}, {"c", count}, {"l", 1}})});
}

std::vector<Kind> kinds() {
    using namespace ServerStream;
    const Json camp = Json::object({{"lid", 3}, {"lv", 5}, {"lx", 60}, {"ly", 60}, {"ln", "Stead"}});
    const Json home = Json::object({{"lx", 53}, {"ly", 51}, {"lid", 3}});
    return {
        {"marches", "mrq", MARCH_PLUGIN_ADD_QUEUE_MARCH, MARCH_PLUGIN_UPDATE_QUEUE_MARCH,
         MARCH_PLUGIN_DELETE_QUEUE_MARCH,
         [=](const std::string& key) {
             return Json::object({{"cid", 1},
                                  {"mkk", key},
                                  {"mid", 1},
                                  {"d", 1},
                                  {"t", 3000},
                                  {"s", 3600},
                                  {"lcn", camp},
                                  {"unt", units(10)}});
         },
         [](const std::string& key) {
             return Json::object({{"cid", 1}, {"mkk", key}, {"d", 1}, {"t", 2000}, {"unt", units(7)}});
         },
         [](const std::string& key) {
             return Json::object({{"cid", 1}, {"mkk", key}});
         }},
        {"reinforcements", "rnf", MARCH_PLUGIN_REINFORCE_ADD, MARCH_PLUGIN_REINFORCE_UPDATE,
         MARCH_PLUGIN_REINFORCE_REMOVE,
         [=](const std::string& key) {
             return Json::object({{"rkk", key},
                                  {"cid", 1},
                                  {"unt", units(10)},
                                  {"rnl", camp},
                                  {"usr", Json::object({{"uid", 5001}, {"fn", "Ally"}})}});
         },
         [](const std::string& key) {
             return Json::object({{"rkk", key}, {"cid", 1}, {"unt", units(7)}});
         },
         [](const std::string& key) {
             return Json::object({{"rkk", key}, {"cid", 1}});
         }},
        {"defending squads", "def", MARCH_PLUGIN_DEFENCE_ADD, MARCH_PLUGIN_DEFENCE_UPDATE, MARCH_PLUGIN_DEFENCE_REMOVE,
         [=](const std::string& key) {
             return Json::object({{"dkk", key},
                                  {"cur", home},
                                  {"dfl", Json::object({{"lx", 70}, {"ly", 40}})},
                                  {"unt", units(10)},
                                  {"usr", Json::object({{"uid", 5002}, {"fn", "Ally"}})}});
         },
         [=](const std::string& key) {
             return Json::object({{"dkk", key}, {"cur", home}, {"unt", units(7)}});
         },
         [=](const std::string& key) {
             return Json::object({{"dkk", key}, {"cur", home}});
         }},
    };
}

/// The keys of a message of `count` additions: every tenth squad's is the one before it again, which tells that squad
/// anew. A march added twice is a fault of the server's, which ends the handling of its message, so the marches are
/// named again only by their updates.
std::vector<std::string> keysOf(const Kind& kind, int count) {
    std::vector<std::string> keys;
    keys.reserve(count);
    const bool repeats = kind.list != "mrq";
    for (int number = 0; number < count; ++number) {
        keys.push_back(fmt::format("{}{}", kind.list, repeats && number % 10 == 9 ? number - 1 : number));
    }
    return keys;
}

/// The three messages: the additions, as many updates of the newest kept keys over and over, and the removal of every
/// key added.
std::array<MarchDataPlugin, 3> messagesOf(const Kind& kind, const std::vector<std::string>& keys, std::size_t kept) {
    Json added = Json::array(), updated = Json::array(), removed = Json::array();
    for (const auto& key : keys) added.push(kind.added(key));
    std::vector<std::string> distinct;
    for (auto key = keys.rbegin(); key != keys.rend() && distinct.size() < kept; ++key) {
        if (distinct.empty() || distinct.back() != *key) distinct.push_back(*key);
    }
    // The removal of a march that the client does not hold is a fault of the server's, which ends the handling of its
    // message: the marches' removal names the kept ones, the squads' every key added.
    for (const auto& key : kind.list == "mrq" ? distinct : keys) removed.push(kind.removed(key));
    for (std::size_t number = 0; number < keys.size(); ++number)
        updated.push(kind.updated(distinct[number % distinct.size()]));
    const auto message = [&](Json list) {
        return MarchDataPlugin::parse(Json::object({{kind.list, std::move(list)}}), DecodeContext{});
    };
    return {message(std::move(added)), message(std::move(updated)), message(std::move(removed))};
}

/// Each record of the message as a message of its own.
std::vector<MarchDataPlugin> eachOf(const MarchDataPlugin& message) {
    std::vector<MarchDataPlugin> each;
    const auto split = [&](const auto& rows, auto field) {
        for (const auto& row : rows) {
            MarchDataPlugin single;
            (single.*field).push_back(row);
            each.push_back(std::move(single));
        }
    };
    split(message.listMarchs, &MarchDataPlugin::listMarchs);
    split(message.listReinforces, &MarchDataPlugin::listReinforces);
    split(message.listDefence, &MarchDataPlugin::listDefence);
    return each;
}

BuildingDialog* centre() {
    for (auto* panel : PanelManager::getPanel("buildingDialog")) {
        if (auto* dialog = dynamic_cast<BuildingDialog*>(panel)) return dialog;
    }
    return nullptr;
}

template <class Page>
Page* pageOf() {
    auto* dialog = centre();
    for (int index = 0; dialog && index < dialog->tabCount(); ++index) {
        if (auto* page = dynamic_cast<Page*>(dialog->pageAt(index))) return page;
    }
    return nullptr;
}

/// What the pages and the HUD show: the lists' sizes, the marches page's rows, the army page's totals, the
/// reinforcements page's two lists and the drawer's rows.
std::vector<std::string> picture() {
    std::vector<std::string> shown{fmt::format("{} marches, {} reinforcements, {} squads",
                                               UserProxy::queueMarch().size(), UserProxy::listReinforce().size(),
                                               UserProxy::listDefence().size())};
    if (const auto* marches = pageOf<MarchTab>()) {
        std::size_t listed = 0;
        for (const auto& tile : marches->tiles()) listed += tile->parent() != nullptr;
        shown.push_back(fmt::format("{} march rows, {} listed", marches->tiles().size(), listed));
    }
    if (const auto* army = pageOf<MyMilitaryTab>()) {
        for (const auto& row : army->rows()) {
            const auto& counts = row->counts();
            shown.push_back(fmt::format("army {} {} {} {} {}", counts.city, counts.stash, counts.allies,
                                        counts.reinforcements, counts.onTheWay));
        }
    }
    if (const auto* squads = pageOf<AlliesTab>()) {
        shown.push_back(fmt::format("{} reinforcement rows, {} allies' rows", squads->reinforcementTiles().size(),
                                    squads->alliesTiles().size()));
    }
    for (auto* panel : PanelManager::getPanel("attackPanel")) {
        if (const auto* drawer = dynamic_cast<AttackPanel*>(panel)) {
            for (const auto& row : drawer->shownRows()) shown.push_back("HUD " + row);
        }
    }
    return shown;
}

/// Handles the message and the frame after it.
Span handle(const MarchEvent& event, const MarchDataPlugin& message) {
    const Stopwatch watch;
    dispatch(event, message);
    bench::runFrame();
    return watch.read();
}

/// Each record as a message of its own, every message followed by the loop's turn that a server's next one would wait
/// for, and one frame after them all.
Span handleEach(const MarchEvent& event, const MarchDataPlugin& message) {
    const auto each = eachOf(message);
    const Stopwatch watch;
    for (const auto& single : each) {
        dispatch(event, single);
        mainLoop().poll();
    }
    bench::runFrame();
    return watch.read();
}

bool measure(sandbox::Driver& driver, const Kind& kind, std::size_t kept) {
    bool passed = true;
    for (const int size : SIZES) {
        const auto keys = keysOf(kind, size);
        const auto messages = messagesOf(kind, keys, kept);
        const std::array<const MarchEvent*, 3> events{&kind.add, &kind.update, &kind.remove};
        const std::array<std::string_view, 3> what{"adding", "updating", "removing"};
        std::vector<std::vector<std::string>> together;
        for (int step = 0; step < 3; ++step) {
            const Span span = handle(*events[step], messages[step]);
            driver.settle();
            together.push_back(picture());
            fmt::print("one message {} {} {}, the pages and the HUD open: {:.1f} ms of CPU ({:.1f} ms real)\n",
                       what[step], size, kind.name, span.cpu, span.whole);
            passed =
                bench::atMost("marches", fmt::format("one message {} {} {}, in ms of CPU", what[step], size, kind.name),
                              span.cpu, MESSAGE_MS.back()) &&
                passed;
        }
        if (size != EACH) continue;
        std::vector<std::vector<std::string>> single;
        for (int step = 0; step < 3; ++step) {
            const Span span = handleEach(*events[step], messages[step]);
            driver.settle();
            single.push_back(picture());
            fmt::print("{} {} one message each: {:.1f} ms of CPU ({:.1f} ms real); the rows {}\n", what[step],
                       kind.name, span.cpu, span.whole, fmt::join(single.back(), "; "));
        }
        for (int step = 0; step < 3; ++step) {
            if (together[step] != single[step])
                fmt::print("{} {} in one message left the rows {}\n", what[step], kind.name,
                           fmt::join(together[step], "; "));
        }
        passed =
            bench::atMost(
                "marches",
                fmt::format("steps of {} whose counts and rows differ from those of one message a record", kind.name),
                together == single ? 0 : 1, 0) &&
            passed;
    }
    return passed;
}

/// The HUD's drawer in sight, the dialog closed: it reads the marches once for the message, and shows the kept ones.
bool measureDrawer(sandbox::Driver& driver, const Kind& marches) {
    for (int step = 0; step < 4 && driver.isOpen("buildingDialog"); ++step) driver.key("back");
    driver.settle();
    const int size = SIZES.back();
    const auto messages = messagesOf(marches, keysOf(marches, size), MarchManager::MAX_MARCHES);
    const Span span = handle(marches.add, messages[0]);
    driver.settle();
    std::vector<std::string> rows;
    for (auto* panel : PanelManager::getPanel("attackPanel")) {
        if (const auto* drawer = dynamic_cast<AttackPanel*>(panel)) rows = drawer->shownRows();
    }
    fmt::print("one message adding {} marches, the HUD's drawer in sight: {:.1f} ms of CPU ({:.1f} ms real); it shows "
               "{}\n",
               size, span.cpu, span.whole, fmt::join(rows, "; "));
    const bool counted = std::ranges::any_of(
        rows, [](const std::string& row) { return row.starts_with(std::to_string(MarchManager::MAX_MARCHES) + " "); });
    handle(marches.remove, messages[2]);
    return bench::atMost("marches",
                         fmt::format("one message adding {} marches, the drawer in sight, in ms of CPU", size),
                         span.cpu, MESSAGE_MS.back()) &&
           bench::atMost("marches", "drawers that do not count the marches kept", counted ? 0 : 1, 0);
}

bool run() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sandbox::Driver driver;
    driver.start();
    driver.advance(10s);
    // The HUD's drawer open, under the dialog.
    driver.tap("#marchTab");
    driver.settle();
    driver.tap("@8");
    driver.wait("buildingDialog");
    // Each page stays behind the list of pages, listening, once it has been shown.
    for (const char* page : {"Army", "Reinforcements", "Marches"}) {
        if (!driver.sees(page)) driver.key("back");
        driver.tap(page);
        driver.settle();
    }

    bool passed = true;
    const std::array<std::size_t, 3> kept{MarchManager::MAX_MARCHES, MarchManager::MAX_REINFORCEMENTS,
                                          MarchManager::MAX_DEFENCES};
    const auto all = kinds();
    for (std::size_t kind = 0; kind < all.size(); ++kind) passed = measure(driver, all[kind], kept[kind]) && passed;
    return measureDrawer(driver, all.front()) && passed;
}

} // namespace
} // namespace qm

int main() {
    return qm::run() ? EXIT_SUCCESS : EXIT_FAILURE;
}

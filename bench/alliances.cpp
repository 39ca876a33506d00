// The alliance list and the founding page on the release client, beside a frame of the city in the same run. Fails
// unless receiving a list of 2,000 alliances costs at most four of the city's frames and a scrolled frame of it at
// most 1.15 times one of a list of 20, no frame exceeds three of the city's while the founding page builds and loads
// its 135 tiles and three layers, and composing and encoding the emblem costs at most one. Frames are judged by the
// process's CPU time, the software renderer's workers included, which leaves out the waits of a loaded machine; the
// real time is printed beside it.

#include "bench/frame_clock.hpp"
#include "bench/table.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/alliance.hpp"
#include "sandbox/driver/driver.hpp"
#include "view/dialogs/alliance/alliance_tab.hpp"
#include "view/dialogs/alliance/create_alliance_tab.hpp"
#include "view/windows/base_dialog_tab.hpp"
#include "view/windows/view_manager.hpp"

namespace qm {
namespace {

constexpr int FRAMES = 120, SMALL_LIST = 20, LARGE_LIST = 2000;
constexpr double RECEIVING_FRAMES = 4, SCROLLED_RATIO = 1.15, BUILDING_FRAMES = 3, COMPOSING_FRAMES = 1;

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

bool measureCreate(sandbox::Driver& driver, const bench::Frames& city) {
    PanelManager::open(Panels::CREATE_ALLIANCE_DIALOG, {.tabId = 0});
    double longest = 0, longestReal = 0;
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
    for (int frame = 0; frame < 900 && !ready(); ++frame) {
        const auto each = bench::runFrame();
        longest = std::max(longest, each.cpu);
        longestReal = std::max(longestReal, each.whole);
    }
    if (!ready()) throw std::runtime_error("the founding page did not build");
    driver.settle();
    auto& editor = *page<CreateAllianceTab>(0).view()->editor();
    const double start = bench::processMilliseconds();
    const auto emblem = editor.armsBitmap();
    const auto png = emblem ? emblem->encodePng() : Bytes();
    const double composing = bench::processMilliseconds() - start;
    fmt::print("the founding page: its longest frame {:.2f} ms of CPU ({:.2f} ms real) while it built; composing and "
               "encoding the emblem {:.2f} ms of CPU ({} bytes); the city's frame {:.2f} ms of CPU ({:.2f} real)\n",
               longest, longestReal, composing, png.size(), city.cpu, city.whole);
    PanelManager::close(Panels::CREATE_ALLIANCE_DIALOG);
    driver.settle();
    const bool built = bench::atMost("alliances", "the longest frame while the founding page builds, in city frames",
                                     longest / city.cpu, BUILDING_FRAMES);
    return bench::atMost("alliances", "composing and encoding the emblem, in city frames", composing / city.cpu,
                         COMPOSING_FRAMES) &&
           !png.empty() && built;
}

bool run() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sandbox::Driver driver;
    driver.start();
    driver.advance(10s);
    const auto city = steadyFrames(*ViewManager::view());
    const bool list = measureList(driver, city);
    return measureCreate(driver, city) && list;
}

} // namespace
} // namespace qm

int main() {
    return qm::run() ? EXIT_SUCCESS : EXIT_FAILURE;
}

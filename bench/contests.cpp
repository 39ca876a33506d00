// The ratings dialog and the wheel of fortune on the release client, beside a frame of the city in the same run.
// Fails unless a frame of the ratings on 100 rows of six alliances' emblems, scrolled, costs the client (the graphics
// driver's calls aside) no more than 1.5 of the city's frames, in no more than one draw call for each emblem and font
// in view and 20 more; unless the dialog's build and its redraw on a list's notice take no more than four of the
// city's frames each; unless a message of 10,000 leaders with the page open costs the main thread no more than 15 of
// 100 leaders; and unless a frame of the spinning wheel costs the process no more CPU than 1.2 idle ones.

#include "bench/frame_clock.hpp"
#include "bench/table.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/quest.hpp"
#include "platform/kit/scroll_container.hpp"
#include "sandbox/driver/driver.hpp"
#include "sandbox/driver/screen.hpp"
#include "view/widgets/image_url.hpp"
#include "view/windows/view_manager.hpp"

namespace qm {
namespace {

constexpr int FRAMES = 120, ROWS = 100, EMBLEMS = 6, FONTS = 3, SPARE_DRAW_CALLS = 20;
constexpr double STEADY_FRAMES = 1.5, BUILD_FRAMES = 4, REDRAW_FRAMES = 4, SPINNING_SHARE = 1.2;
constexpr int LONG_LIST = 10'000;
/// A hundred times the leaders cost what their message's bytes cost to read, far below what a hundred times the rows
/// would.
constexpr double LONG_LIST_SHARE = 15;

double framesUntil(std::string_view what, const std::function<bool()>& done, int most = 600) {
    double spent = 0;
    for (int frame = 0; frame < most && !done(); ++frame) spent += bench::runFrames(1).whole;
    if (!done()) throw std::runtime_error(fmt::format("{} did not happen", what));
    return spent;
}

/// A week's attack list of `rows` rulers in six alliances, as the server would send it.
Json attackList(int round, int rows = ROWS) {
    Json list = Json::array();
    for (int place = 1; place <= rows; ++place) {
        const int alliance = 1 + place % EMBLEMS;
        list.push(Json::object({{"uid", 5000 + place},
                                {"p", place},
                                {"fn", fmt::format("Ruler {}", place)},
                                {"ln", "of the Moor"},
                                {"ul", 1 + place % 60},
                                {"r", 1'000'000 - place * 1000 - round},
                                {"aln", Json::object({{"aid", alliance},
                                                      {"t", fmt::format("T{}", alliance)},
                                                      {"n", fmt::format("Alliance {}", alliance)},
                                                      {"g", fmt::format("emblem_{}.png", alliance)}})},
                                {"lcn", Json::object({{"ln", "Greymere"}, {"lx", place}, {"ly", -place}})}}));
    }
    return Json::object(
        {{"e", "rtn.rtw"}, {"rtn", Json::object({{"lst", list}, {"p", 34}, {"t", 300000}, {"rid", 1}})}});
}

ScrollContainer* ratingList() {
    return dynamic_cast<ScrollContainer*>(sandbox::Screen::findNamed("ratingList"));
}

std::size_t rowsShown() {
    auto* list = ratingList();
    return list ? std::size_t(list->numChildren()) : 0;
}

/// The emblems that stand within the list's view.
int emblemsInView() {
    auto* list = ratingList();
    if (!list) return 0;
    int count = 0;
    const Rect view = list->boundsIn(nullptr);
    std::function<void(DisplayObject&)> visit = [&](DisplayObject& object) {
        if (dynamic_cast<ImageURL*>(&object) && object.visible() && view.intersects(object.boundsIn(nullptr))) ++count;
        if (auto* sprite = dynamic_cast<Sprite*>(&object)) {
            for (const auto& child : sprite->children()) visit(*child);
        }
    };
    for (const auto& row : list->children()) visit(*row);
    return count;
}

bool measureRatings(sandbox::Driver& driver, double city) {
    driver.push(attackList(0));
    driver.settle();
    // From the opening to the frame that shows the built page, with the rows of the list that the model holds; the
    // server's answer, which comes later, is a redraw.
    // A first opening loads what the dialog draws; the one measured draws from what is loaded, as the game does.
    PanelManager::open(Panels::RATING_DIALOG);
    driver.settle();
    driver.key("back");
    driver.settle();
    // The sandbox runs in this process, and would answer the dialog's list request within its first frame: held, the
    // answer comes later, as a remote server's does.
    driver.server().disturb(std::string(sandbox::SandboxServer::ANY_REQUEST),
                            {sandbox::Mishap::HOLD, sandbox::Mishap::ALWAYS});
    const auto start = bench::RealClock::now();
    PanelManager::open(Panels::RATING_DIALOG);
    const auto first = bench::runFrames(1);
    fmt::print("the ratings' first frame: {:.1f} ms, {:.1f} ms of it the client's own\n", first.whole, first.own);
    framesUntil("the ratings' build", [] { return ratingList() != nullptr; });
    const double build = bench::millisecondsSince(start);
    driver.server().release();
    driver.settle();
    driver.push(attackList(1));
    driver.settle();
    if (rowsShown() != ROWS) throw std::runtime_error(fmt::format("{} rows rather than {}", rowsShown(), ROWS));

    std::vector<double> redraws;
    for (int round = 2; round < 12; ++round) {
        const Json list = attackList(round);
        redraws.push_back(bench::runFrames(1, [&](int) { driver.push(list); }).whole);
    }
    const double redraw = bench::median(redraws);

    // A server's list far longer than any that the realm ranks: the page shows the rows that the client keeps, and
    // the message costs the main thread, from its arrival to the frame that shows it, about what a list of those does.
    const auto pushCpu = [&](const Json& message) {
        const double start = bench::threadMilliseconds();
        driver.push(message);
        return bench::threadMilliseconds() - start;
    };
    std::vector<double> shortPushes, longPushes;
    const Json longList = attackList(12, LONG_LIST);
    for (int round = 0; round < 3; ++round) {
        shortPushes.push_back(pushCpu(attackList(13 + round)));
        longPushes.push_back(pushCpu(longList));
    }
    const double shortPush = bench::median(shortPushes), longPush = bench::median(longPushes);
    fmt::print("a list's message with the page open, in the main thread's CPU: {} leaders {:.1f} ms, {} leaders "
               "{:.1f} ms\n",
               ROWS, shortPush, LONG_LIST, longPush);
    if (rowsShown() != ROWS) throw std::runtime_error(fmt::format("{} rows rather than {}", rowsShown(), ROWS));

    auto* list = ratingList();
    const auto scrolled = bench::runFrames(FRAMES, [&](int frame) {
        list->setVerticalScrollPosition(std::fmod(frame * 37.0, list->maxScrollPosition().y));
    });
    const int calls = driver.stats().drawCalls, emblems = emblemsInView();
    // What the rows add to the frame: the dialog's frame, its pickers and the HUD over it draw without them too.
    list->setVisible(false);
    bench::runFrames(2, [&](int frame) { list->setVerticalScrollPosition(frame); });
    const int without = driver.stats().drawCalls;
    list->setVisible(true);
    fmt::print("the ratings on {} rows: built in {:.1f} ms, redrawn in {:.2f} ms, a scrolled frame {:.2f} ms ({:.3f} "
               "own), {} draw calls ({} without the rows) with {} emblems in view; the city's frame {:.2f} ms\n",
               ROWS, build, redraw, scrolled.whole, scrolled.own, calls, without, emblems, city);
    driver.key("back");
    const bool built = bench::atMost("contests", "building the ratings, in city frames", build / city, BUILD_FRAMES);
    const bool redrawn = bench::atMost("contests", "redrawing 100 rows on a list's notice, in city frames",
                                       redraw / city, REDRAW_FRAMES);
    const bool steady = bench::atMost("contests", "a scrolled frame of 100 rows, the client's own, in city frames",
                                      scrolled.own / city, STEADY_FRAMES);
    const bool few = bench::atMost("contests", "draw calls that the rows add to a scrolled frame", calls - without,
                                   emblems + FONTS + SPARE_DRAW_CALLS);
    const bool bounded = bench::atMost(
        "contests", "a message of 10,000 leaders with the page open, in messages of 100, main thread's CPU",
        longPush / shortPush, LONG_LIST_SHARE);
    return built && redrawn && steady && few && bounded;
}

bool measureWheel(sandbox::Driver& driver) {
    PanelManager::open(Panels::ROLETE_DIALOG);
    driver.wait("roleteDialog");
    driver.advance(2s);
    // Three spins' highlight runs, each from the award's arrival to shortly before the stop, against idle frames.
    std::vector<bench::Frames> idleRuns, spinningRuns;
    for (int spin = 0; spin < 3; ++spin) {
        idleRuns.push_back(bench::runFrames(60));
        driver.tap("#spinButton");
        spinningRuns.push_back(bench::runFrames(60));
        driver.settle();
        driver.advance(5s);
    }
    const auto median = [](const std::vector<bench::Frames>& runs, double bench::Frames::*time) {
        std::vector<double> times;
        for (const auto& run : runs) times.push_back(run.*time);
        return bench::median(times);
    };
    const double idle = median(idleRuns, &bench::Frames::cpu), spinning = median(spinningRuns, &bench::Frames::cpu);
    fmt::print(
        "the wheel: an idle frame {:.2f} ms, a spinning one {:.2f} ms; in CPU {:.2f} ms and {:.2f} ms, of it the "
        "main thread's {:.2f} ms and {:.2f} ms\n",
        median(idleRuns, &bench::Frames::whole), median(spinningRuns, &bench::Frames::whole), idle, spinning,
        median(idleRuns, &bench::Frames::mainCpu), median(spinningRuns, &bench::Frames::mainCpu));
    driver.key("back");
    // By the process's CPU, the software renderer's workers included: the main thread spends under a tenth of a frame's
    // real time, and waits the rest for those workers, which on a loaded machine wait for a core.
    return bench::atMost("contests", "a spinning wheel's frame in CPU, in idle wheel's frames", spinning / idle,
                         SPINNING_SHARE);
}

bool run() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sandbox::Driver driver;
    driver.start();
    driver.advance(10s);
    const double city = bench::runFrames(FRAMES, [](int frame) {
                            Sprite& view = *ViewManager::view();
                            view.setX(view.x() + (frame % 2 ? 1 : -1));
                        }).whole;
    const bool ratings = measureRatings(driver, city);
    return measureWheel(driver) && ratings;
}

} // namespace
} // namespace qm

int main() {
    return qm::run() ? EXIT_SUCCESS : EXIT_FAILURE;
}

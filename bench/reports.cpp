// A joint attack's report on the release client, beside a frame of the city in the same run: 20 co-attackers and 10
// helpers of 12 unit types. Fails unless it stands whole within 8 of the city's frames, each frame of its battle
// slider's opening costs at most 2 (the first, which builds the 30 blocks, at most 10; both the medians of several
// openings, each against the city's frames just before it), left open for 10 s it draws at most 11 frames, and 20
// openings and closings leave what one leaves.

#include "bench/frame_clock.hpp"
#include "bench/quiet_rulers.hpp"
#include "bench/table.hpp"
#include "game/core/buses.hpp"
#include "game/core/events/settings.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/mail.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/report/battle_object.hpp"
#include "game/protocol/records/decode_context.hpp"
#include "game/protocol/records/mail.hpp"
#include "platform/runtime/clock.hpp"
#include "sandbox/driver/driver.hpp"
#include "view/dialogs/report/section/base_detail_section_slider.hpp"
#include "view/dialogs/report/section/super_report_ui.hpp"
#include "view/dialogs/report/super_report_dialog.hpp"
#include "view/windows/view_manager.hpp"

namespace qm {
namespace {

constexpr int FRAMES = 120, PARTNERS = 20, HELPERS = 10, UNIT_TYPES = 12, OPENINGS = 20;
/// The slider's openings measured, each in a report opened anew just after the city's frames of its own.
constexpr int SLIDER_OPENINGS = 7, CITY_FRAMES_BETWEEN = 30;
constexpr double STANDING_FRAMES = 8, SLIDER_FRAME = 2, FIRST_SLIDER_FRAME = 10, OPEN_SECONDS = 10;
constexpr std::size_t OPEN_FRAMES = 11;

Json side(int userId, int marshal) {
    Json units = Json::array();
    for (int unit = 1; unit <= UNIT_TYPES; ++unit)
        units.push(Json::object({{"uid", unit}, {"t", 100 + unit}, {"d", unit}, {"l", 1 + unit % 4}}));
    return Json::object(
        {{"unt", units},
         {"xp", 10},
         {"gnr", Json::object({{"gid", marshal}, {"gl", 5}, {"gx", 100}, {"arm", Json::array()}})},
         {"usr", Json::object({{"uid", userId},
                               {"fn", "Ruler"},
                               {"ln", std::to_string(userId)},
                               {"ul", 10},
                               {"lcn", Json::object({{"lid", 3}, {"ln", "Town"}, {"lx", userId % 90}, {"ly", 4}})}})}});
}

std::shared_ptr<model::BattleObject> jointAttack(int viewer) {
    Json partners = Json::array();
    for (int index = 0; index < PARTNERS; ++index) partners.push(side(2000 + index, 1 + index % 3));
    Json helpers = Json::array();
    for (int index = 0; index < HELPERS; ++index) helpers.push(side(3000 + index, 1 + index % 3));
    Json defender = side(4000, 2);
    defender.set(
        "usr",
        Json::object(
            {{"uid", 0},
             {"lcn", Json::object({{"lid", 12}, {"ln", "The Sunken Spire"}, {"lx", 300}, {"ly", 0}, {"lv", 2}})}}));
    MailDataObject data;
    data.parse(Json::object({{"mkk", "9001"},
                             {"gid", 1},
                             {"tid", 3},
                             {"p", 5},
                             {"rid", 1},
                             {"c", static_cast<int>(unixTimeMs() / 1000)},
                             {"atc", side(viewer, 1)},
                             {"def", defender},
                             {"rnf", helpers},
                             {"ats", partners}}),
               DecodeContext{});
    return std::make_shared<model::BattleObject>(std::make_shared<model::BattleMail>(data), "Joint attack won", false,
                                                 false, viewer);
}

SuperReportDialog* openReport() {
    const auto panels = PanelManager::getPanel("superReportDialog");
    return panels.empty() ? nullptr : dynamic_cast<SuperReportDialog*>(panels.back());
}

double framesUntil(std::string_view what, const std::function<bool()>& done, int most = 600) {
    double spent = 0;
    for (int frame = 0; frame < most && !done(); ++frame) spent += bench::runFrames(1).whole;
    if (!done()) throw std::runtime_error(fmt::format("{} did not happen", what));
    return spent;
}

bool run() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sandbox::Driver driver;
    driver.start();
    driver.advance(10s);
    Sprite& city = *ViewManager::view();
    const auto cityFrames = [&](int count) {
        return bench::runFrames(count, [&](int frame) { city.setX(city.x() + (frame % 2 ? 1 : -1)); }).whole;
    };
    const double cityFrame = cityFrames(FRAMES);
    const int viewer = driver.server().player().id;

    // Standing whole: every section of the plan added, and every part of it built.
    const auto report = jointAttack(viewer);
    const auto start = bench::RealClock::now();
    PanelManager::open(Panels::SUPER_REPORT_DIALOG, {.battleObject = report}, {.isFromQueue = true});
    const auto whole = [] {
        auto* dialog = openReport();
        return dialog && dialog->body() && dialog->body()->standsWhole();
    };
    framesUntil("the report standing whole", whole);
    const double standing = bench::millisecondsSince(start);
    driver.settle();

    // The slider's opening in the report on screen, opened just after the city's frames of `cityNow` ms: its first
    // frame and the median of those after it, each as it stands and in those city frames. One opening against a city
    // frame measured at another time met whatever the machine did in between, so the opening is measured several
    // times, each in a report opened anew after the city's frames of its own, and judged by the medians.
    std::vector<double> firstMs, stepMs, firsts, stepRatios;
    std::size_t stepCount = 0;
    const auto openSlider = [&](double cityNow) {
        const Weak<BaseDetailSectionSlider> held(
            static_cast<BaseDetailSectionSlider*>(openReport()->body()->section(model::ReportSection::DETAIL_BATTLE)));
        // The first frame of the opening holds the toggle, which builds every march block.
        const auto toggled = bench::RealClock::now();
        held.get()->toggle()->raise(Events::TRIGGERED);
        bench::runFrames(1);
        const double first = bench::millisecondsSince(toggled);
        std::vector<double> steps;
        while (held.get() && held.get()->isAnimated()) steps.push_back(bench::runFrames(1).whole);
        const double step = steps.empty() ? 0 : bench::median(steps);
        driver.settle();
        fmt::print("the slider's opening {}: its first frame {:.2f} ms, then {:.2f} ms ({} steps); the city's frame "
                   "just before {:.2f} ms\n",
                   firsts.size() + 1, first, step, steps.size(), cityNow);
        firstMs.push_back(first);
        stepMs.push_back(step);
        firsts.push_back(first / cityNow);
        stepRatios.push_back(step / cityNow);
        stepCount = steps.size();
    };
    openSlider(cityFrame);

    PanelManager::close(Panels::SUPER_REPORT_DIALOG.name);
    driver.settle();
    PanelManager::open(Panels::SUPER_REPORT_DIALOG, {.battleObject = report}, {.isFromQueue = true});
    driver.settle();

    const std::size_t drawnBefore = display().stats().framesDrawn;
    driver.advance(std::chrono::seconds(int(OPEN_SECONDS)));
    const std::size_t drawnOpen = display().stats().framesDrawn - drawnBefore;

    for (int opening = 1; opening < SLIDER_OPENINGS; ++opening) {
        PanelManager::close(Panels::SUPER_REPORT_DIALOG.name);
        driver.settle();
        const double cityNow = cityFrames(CITY_FRAMES_BETWEEN);
        PanelManager::open(Panels::SUPER_REPORT_DIALOG, {.battleObject = jointAttack(viewer)}, {.isFromQueue = true});
        framesUntil("the report standing whole", whole);
        driver.settle();
        openSlider(cityNow);
    }

    // What is left after openings and closings, each count taken with the report standing whole. The city's walkers
    // come and go on their own, 19 objects and their listeners each, whatever stands over them, and a ruler's line
    // adds a row to the HUD's chat strip: the walkers are sent home and the rulers keep silent first, so that the
    // counts are the dialogs' alone.
    GameProxy::settings().setWalker(false);
    dispatch(ManagerStream::USER_SETTINGS_UPDATE);
    bench::silenceRulers(driver);
    PanelManager::close(Panels::SUPER_REPORT_DIALOG.name);
    driver.settle();
    // What a plain full-screen dialog leaves each time, for comparison.
    const auto mailVisit = [&] {
        PanelManager::open(Panels::MAIL_DIALOG);
        driver.wait(Panels::MAIL_DIALOG.name);
        PanelManager::close(Panels::MAIL_DIALOG.name);
        driver.settle();
    };
    mailVisit();
    const auto mailOnce = driver.stats();
    for (int round = 1; round < OPENINGS; ++round) mailVisit();
    const auto mailTwenty = driver.stats();
    fmt::print("the mail dialog, after one opening and twenty: {} and {} objects, {} and {} listeners\n",
               mailOnce.displayObjects, mailTwenty.displayObjects, mailOnce.listeners, mailTwenty.listeners);

    const auto visit = [&] {
        PanelManager::close(Panels::SUPER_REPORT_DIALOG.name);
        driver.settle();
        PanelManager::open(Panels::SUPER_REPORT_DIALOG, {.battleObject = jointAttack(viewer)}, {.isFromQueue = true});
        driver.waitUntil("the report standing whole", whole);
    };
    visit();
    const auto once = driver.stats();
    for (int round = 1; round < OPENINGS; ++round) visit();
    const auto twenty = driver.stats();
    PanelManager::close(Panels::SUPER_REPORT_DIALOG.name);
    driver.settle();
    const double first = bench::median(firstMs), step = bench::median(stepMs);
    const double firstRatio = bench::median(firsts), stepRatio = bench::median(stepRatios);

    fmt::print("a joint attack's report of {} co-attackers and {} helpers of {} unit types: stands in {:.1f} ms, the "
               "slider's first frame {:.2f} ms and then {:.2f} ms ({} steps), the medians of {} openings ({:.2f} and "
               "{:.2f} city frames, from {:.2f} to {:.2f} and from {:.2f} to {:.2f}), {} frames drawn in {} s open; "
               "the city's frame {:.2f} ms\n",
               PARTNERS, HELPERS, UNIT_TYPES, standing, first, step, stepCount, firsts.size(), firstRatio, stepRatio,
               std::ranges::min(firsts), std::ranges::max(firsts), std::ranges::min(stepRatios),
               std::ranges::max(stepRatios), drawnOpen, OPEN_SECONDS, cityFrame);
    fmt::print("after one opening and twenty: {} and {} objects, {} and {} listeners, {} and {} texture bytes\n",
               once.displayObjects, twenty.displayObjects, once.listeners, twenty.listeners, once.textureBytes,
               twenty.textureBytes);
    const bool stands = bench::atMost("reports", "a joint report standing whole, in city frames", standing / cityFrame,
                                      STANDING_FRAMES);
    const bool opening =
        bench::atMost("reports", "the battle slider's first frame, in city frames", firstRatio, FIRST_SLIDER_FRAME);
    const bool sliding =
        bench::atMost("reports", "a frame of the slider's opening, in city frames", stepRatio, SLIDER_FRAME);
    const bool still =
        bench::atMost("reports", "frames drawn in 10 s of an open report", double(drawnOpen), double(OPEN_FRAMES));
    // Over what the mail dialog leaves in as many openings, which is the window system's and not the report's.
    const double plainObjects = double(mailTwenty.displayObjects) - double(mailOnce.displayObjects);
    const double plainListeners = double(mailTwenty.listeners) - double(mailOnce.listeners);
    const bool objects = bench::atMost("reports", "display objects after 20 openings, over one and a plain dialog's",
                                       double(twenty.displayObjects) - double(once.displayObjects) - plainObjects, 20);
    const bool listeners = bench::atMost("reports", "listeners after 20 openings, over one and a plain dialog's",
                                         double(twenty.listeners) - double(once.listeners) - plainListeners, 20);
    const bool textures = bench::atMost("reports", "texture bytes after 20 openings, to one",
                                        double(twenty.textureBytes) / std::max(1.0, double(once.textureBytes)), 1.02);
    return stands && opening && sliding && still && objects && listeners && textures;
}

} // namespace
} // namespace qm

int main() {
    return qm::run() ? EXIT_SUCCESS : EXIT_FAILURE;
}

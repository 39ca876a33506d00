// The world-location dialogs on a tall screen, beside a frame of the world map at its furthest zoom in the same run,
// and the bookmark list and the wonder's reinforcements beside a frame of the veteran's city.
// Fails unless the list of a hundred bookmarks draws its first frame within four of the city's, redraws for a changed
// bookmark or another category within two and, flung out of a drag, scrolls with no frame over one and a half; and
// unless the reinforcements of a hundred squads of eight unit types are built, and built again after a recall, within
// three. Fails unless each pop-up of a kind of cell in view opens without a frame, from the one that opens it to the
// one that has its pictures in, that takes longer than two of the map's frames; the frames of the standing pop-up and
// the client's own share of each frame are printed beside it. Frames are judged by the CPU that the process spends on
// them, the software renderer's threads included, which leaves out the waits of a loaded machine; the real time is
// printed beside it.

#include "bench/frame_clock.hpp"
#include "bench/table.hpp"
#include "game/core/events/alliance_territory.hpp"
#include "game/core/events/bookmark.hpp"
#include "game/core/events/settings.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/world.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/user_proxy.hpp"
#include "game/model/world_location.hpp"
#include "game/rules/dictionary_info.hpp"
#include "sandbox/driver/driver.hpp"
#include "sandbox/server/features/bookmarks.hpp"
#include "view/dialogs/bookmark/bookmark_dialog.hpp"
#include "view/dialogs/miracle/miracle_dialog.hpp"
#include "view/dialogs/miracle/reinforce_tab.hpp"
#include "view/scenes/camera/base_scene.hpp"
#include "view/scenes/world/location_city.hpp"
#include "view/scenes/world/map_tile.hpp"
#include "view/scenes/world/map_view.hpp"
#include "view/scenes/world/world_panel.hpp"
#include "view/windows/panel_data.hpp"
#include "view/windows/view_manager.hpp"

#include <fmt/format.h>

#include <map>
#include <optional>

namespace qm {
namespace {

constexpr int FRAMES = 150;
constexpr int OPENING_FRAMES = 12;
constexpr int BLINK_FRAMES = 4;
constexpr int OPENINGS = 5;
constexpr int STANDING_FRAMES = 30;
constexpr PixelSize TALL{1080, 1920};
constexpr double MAP_FRAMES = 2;
constexpr int BOOKMARKS = 100;
constexpr int SQUADS = 100;
constexpr int UNIT_TYPES = 8;
constexpr double LIST_FIRST_FRAME = 4, LIST_REDRAW = 2, LIST_FLING = 1.5, REINFORCEMENTS = 3;
constexpr int FLING_FRAMES = 40;
constexpr double FLING_STEP = 90; ///< px a frame, as a brisk fling moves the list
constexpr int DRAG_FRAMES = 4;
constexpr double DRAG_STEP = 10; ///< px a frame, as the finger moves the list before it lets go

MapView* worldView() {
    for (auto* panel : PanelManager::getPanel("worldPanel")) {
        if (auto* world = dynamic_cast<WorldPanel*>(panel); world && world->world()) return world->world()->view();
    }
    return nullptr;
}

/// The pop-up that a tap on a cell of that type opens; none for a cell that takes no taps.
std::optional<PanelKey<LocationDialogData>> popupOf(const model::WorldLocation& cell) {
    using namespace Panels;
    const auto& place = *cell.location;
    switch (place.type) {
    case 3: return place.user && place.user->id == UserProxy::userId() ? MY_LOCATION_VIEW_DIALOG : OTHER_CITY_DIALOG;
    case 4: return EMPTY_LOCATION_VIEW_DIALOG;
    case 5:
    case 6:
    case 7:
    case 8: return RESOURCES_LOCATION_VIEW_DIALOG;
    case 9:
    case 10: return ENEMY_LOCATION_VIEW_DIALOG;
    case 11: return TEMPLE_POWER_LOCATION_DIALOG;
    case 12: return WONDER_LOCATION_DIALOG;
    case 13: return OBELUS_LOCATION_DIALOG;
    default: return std::nullopt;
    }
}

/// One cell in view for each pop-up.
std::map<std::string, std::shared_ptr<model::WorldLocation>> cellsInView(MapView& view) {
    std::map<std::string, std::shared_ptr<model::WorldLocation>> cells;
    for (const auto& [key, sector] : view.sectors()) {
        for (const auto& location : sector->locations()) {
            const auto& cell = location->cell();
            if (!cell || !cell->location) continue;
            if (const auto panel = popupOf(*cell)) cells.emplace(std::string(panel->name), cell);
        }
    }
    return cells;
}

struct Opening {
    bench::Frames worst;    ///< of its frames, the largest of each time
    bench::Frames standing; ///< of a frame once it stands, medians
};

/// The worst frame from the opening of the pop-up on; the best of a few openings, since other programs share the
/// machine and a spike of the client's recurs.
Opening openingCost(sandbox::Driver& driver, const std::string& name, const std::shared_ptr<model::WorldLocation>& cell,
                    MapView& view) {
    std::optional<Opening> best;
    for (int run = 0; run < OPENINGS; ++run) {
        Opening opening;
        Sprite& scene = *view.scene();
        // A pop-up opens after its cell's blink, over a map that is being drawn: the first frame drawn after the map
        // stood still costs the software renderer more in any screen, and is no part of the opening.
        for (int frame = 0; frame < BLINK_FRAMES; ++frame) {
            bench::runFrame([&] { scene.setX(scene.x() + (frame % 2 ? 1 : -1)); });
        }
        for (int frame = 0; frame < OPENING_FRAMES; ++frame) {
            const auto measured = bench::runFrame([&] {
                if (frame == 0) PanelManager::openByName(name, PanelData::of(LocationDialogData{cell}), {});
                scene.setX(scene.x() + (frame % 2 ? 1 : -1));
            });
            opening.worst = bench::worstOf(opening.worst, measured);
        }
        opening.standing =
            bench::runFrames(STANDING_FRAMES, [&](int frame) { scene.setX(scene.x() + (frame % 2 ? 1 : -1)); });
        PanelManager::close(name);
        driver.settle();
        if (!best || opening.worst.cpu < best->worst.cpu) best = opening;
    }
    return *best;
}

/// The worst frame while `act` runs ahead of the first of `frames`, the largest of each time; the best of a few tries
/// by CPU.
bench::Frames worstFrame(const std::function<void()>& act, int frames = OPENING_FRAMES,
                         const std::function<void()>& undo = {}) {
    std::optional<bench::Frames> best;
    for (int run = 0; run < OPENINGS; ++run) {
        bench::Frames worst;
        for (int frame = 0; frame < frames; ++frame) {
            worst = bench::worstOf(worst, bench::runFrame([&] {
                                       if (frame == 0) act();
                                   }));
        }
        if (undo) undo();
        if (!best || worst.cpu < best->cpu) best = worst;
    }
    return *best;
}

template <class T>
T* panelOf(std::string_view name) {
    for (auto* panel : PanelManager::getPanel(name)) {
        if (auto* typed = dynamic_cast<T*>(panel)) return typed;
    }
    return nullptr;
}

/// The veteran's city, a pixel to and fro each frame, so that every frame is drawn.
bench::Frames cityFrame(sandbox::Driver& driver) {
    driver.settle();
    const auto city = bench::runFrames(FRAMES, [](int frame) {
        Sprite& view = *ViewManager::view();
        view.setX(view.x() + (frame % 2 ? 1 : -1));
    });
    fmt::print("the veteran's city: a frame {:.2f} ms, {:.3f} ms of it the client's own; in CPU {:.2f} ms, {:.3f} ms "
               "own\n",
               city.whole, city.own, city.cpu, city.ownCpu);
    return city;
}

/// A frame's times, real and CPU, for the lines that the benchmark prints.
std::string times(const bench::Frames& frame) {
    return fmt::format("{:.2f} ms ({:.3f} own), in CPU {:.2f} ms ({:.3f} own)", frame.whole, frame.own, frame.cpu,
                       frame.ownCpu);
}

bool measureBookmarks(sandbox::Driver& driver, const bench::Frames& city) {
    driver.change([](sandbox::Turn& turn) {
        for (int x = 1; turn.player.bookmarks.size() < BOOKMARKS; ++x) {
            sandbox::addBookmark(turn, {x, 200}, 1 + x % 5, "a comment of some length", "Open moor");
        }
    });
    driver.settle();
    const auto first = worstFrame([] { PanelManager::open(Panels::BOOKMARK_DIALOG); }, OPENING_FRAMES,
                                  [&] {
                                      PanelManager::close(Panels::BOOKMARK_DIALOG.name);
                                      driver.settle();
                                  });
    PanelManager::open(Panels::BOOKMARK_DIALOG);
    driver.settle();
    auto* list = panelOf<BookmarkDialog>(Panels::BOOKMARK_DIALOG.name);
    if (!list || list->view()->list()->items().size() != BOOKMARKS) {
        return bench::verdict("locations", "the bookmark list shows a hundred", "no", "yes", false);
    }
    const auto changed = list->view()->list()->items().front().bookmarkInfo;
    const auto update = worstFrame([&] { dispatch(ManagerStream::USER_BOOKMARK_UPDATE, {changed}); }, 3);
    int category = 0;
    const auto switched = worstFrame([&] { list->view()->selectCategory(category = category % 5 + 1); }, 3);
    list->view()->selectCategory(0);
    driver.settle();
    auto& rows = *list->view()->list();
    // A fling comes out of the finger's drag, whose frames are drawn already. The first frame drawn after the list
    // stood still costs the software renderer more in any screen (the city's too), so it is printed apart.
    const auto still = bench::runFrame([&] { rows.setVerticalScrollPosition(DRAG_STEP); });
    for (int frame = 2; frame <= DRAG_FRAMES; ++frame) {
        bench::runFrame([&] { rows.setVerticalScrollPosition(frame * DRAG_STEP); });
    }
    bench::Frames fling;
    for (int frame = 0; frame < FLING_FRAMES; ++frame) {
        fling = bench::worstOf(fling, bench::runFrame([&] {
                                   rows.setVerticalScrollPosition(std::fmod(rows.verticalScrollPosition() + FLING_STEP,
                                                                            rows.maxVerticalScrollPosition()));
                               }));
    }
    fmt::print("the bookmark list of {}: its first frame {}; a redraw for a changed bookmark {}; for another category "
               "{}; the first frame of the drag that starts a fling {}; the fling's worst frame {}\n",
               BOOKMARKS, times(first), times(update), times(switched), times(still), times(fling));
    PanelManager::close(Panels::BOOKMARK_DIALOG.name);
    driver.settle();
    const bool a = bench::atMost("locations", "the first frame of a hundred bookmarks, in city frames of CPU",
                                 first.cpu / city.cpu, LIST_FIRST_FRAME);
    const bool b = bench::atMost("locations", "the list's redraw for a changed bookmark, in city frames of CPU",
                                 update.cpu / city.cpu, LIST_REDRAW);
    const bool c = bench::atMost("locations", "the list's redraw for another category, in city frames of CPU",
                                 switched.cpu / city.cpu, LIST_REDRAW);
    const bool d = bench::atMost("locations", "the list's worst frame of a fling, in city frames of CPU",
                                 fling.cpu / city.cpu, LIST_FLING);
    return a && b && c && d;
}

/// The player's alliance's wonder with that many squads of eight unit types, his own first.
std::shared_ptr<LocationInfoDataObject> crowdedWonder(int squads) {
    auto info = std::make_shared<LocationInfoDataObject>();
    info->type = 12;
    info->subtype = 1;
    info->level = 3;
    info->worldX = 300;
    info->worldY = 0;
    info->aliance = std::make_shared<AllianceDataObject>();
    info->aliance->id = UserProxy::alliance() ? UserProxy::alliance()->id : 0;
    std::vector<int> units;
    for (const auto& [id, unit] : DictionaryInfo::units()) {
        if (units.size() < UNIT_TYPES) units.push_back(id);
    }
    SharedList<DefenceDataObject> defences;
    for (int index = 0; index < squads; ++index) {
        auto squad = std::make_shared<DefenceDataObject>();
        squad->key = fmt::format("s{}", index);
        squad->marshal = std::make_shared<MarshalDataObject>();
        squad->marshal->id = 1 + index % 4;
        squad->user->id = index == 0 ? UserProxy::userId() : 1000 + index;
        squad->user->firstName = fmt::format("Member {}", index);
        squad->locationDefence->name = "Fenhold";
        squad->locationCurrent->type = 12;
        squad->locationCurrent->x = 300;
        UnitGroups groups;
        for (const int id : units) {
            auto group = std::make_shared<UnitsDataObject>();
            group->id = id;
            group->count = 10 + index;
            group->level = 1 + index % 3;
            groups[id] = group;
        }
        squad->units->listUnits = groups;
        defences.push_back(squad);
    }
    info->listDefence = defences;
    return info;
}

bool measureReinforcements(sandbox::Driver& driver, const bench::Frames& city) {
    const auto info = crowdedWonder(SQUADS);
    const auto built = worstFrame([&] { PanelManager::open(Panels::MIRACLE_DIALOG, {.info = info}); }, OPENING_FRAMES,
                                  [&] {
                                      PanelManager::close(Panels::MIRACLE_DIALOG.name);
                                      driver.settle();
                                  });
    PanelManager::open(Panels::MIRACLE_DIALOG, {.info = info});
    driver.settle();
    auto* dialog = panelOf<MiracleDialog>(Panels::MIRACLE_DIALOG.name);
    auto* page = dialog ? dynamic_cast<MiracleReinforceTab*>(dialog->page(1)) : nullptr;
    if (!page) return bench::verdict("locations", "the reinforcements page opens", "no", "yes", false);
    dialog->applyTab(1);
    driver.settle();
    const auto after = crowdedWonder(SQUADS - 1);
    const auto rebuilt = worstFrame(
        [&] {
            page->list()->updateDefencesHandler();
            dispatch(ManagerStream::ALLIANCE_LOCATION_INFO_ADD, after);
        },
        3);
    const std::size_t rowsAfter = page->list()->rows().size();
    fmt::print("the reinforcements of {} squads of {} unit types: built with the dialog in {}; again after a recall in "
               "{}\n",
               SQUADS, UNIT_TYPES, times(built), times(rebuilt));
    PanelManager::close(Panels::MIRACLE_DIALOG.name);
    driver.settle();
    const bool a =
        bench::atMost("locations", "the wonder dialog with a hundred squads, its worst frame in city frames of CPU",
                      built.cpu / city.cpu, REINFORCEMENTS);
    const bool b = bench::atMost("locations", "the reinforcements built again after a recall, in city frames of CPU",
                                 rebuilt.cpu / city.cpu, REINFORCEMENTS);
    return a && b &&
           bench::verdict("locations", "the rows of the list built again", std::to_string(rowsAfter),
                          std::to_string(SQUADS - 1), rowsAfter == SQUADS - 1);
}

bool run() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sandbox::Driver driver({.size = TALL});
    driver.start();
    GameProxy::settings().setAnimation(true);
    dispatch(ManagerStream::USER_SETTINGS_UPDATE);

    const auto city = cityFrame(driver);
    const bool bookmarks = measureBookmarks(driver, city);
    const bool reinforcements = measureReinforcements(driver, city);

    driver.tap("#worldButton");
    driver.wait("worldPanel");
    for (int pinches = 0; pinches < 8 && worldView() && worldView()->scene()->getZoom() > 0; ++pinches) {
        driver.pinch(0.3);
    }
    driver.advance(20s);
    auto* view = worldView();
    if (!view || !view->scene()) return bench::verdict("locations", "the world map opens", "no", "yes", false);
    // As the pop-ups open over it: with the panels of the world map's screen.
    Sprite& scene = *view->scene();
    driver.settle();
    const auto map = bench::runFrames(FRAMES, [&](int frame) { scene.setX(scene.x() + (frame % 2 ? 1 : -1)); });
    fmt::print("the world map at zoom {:.2f}: a frame {}\n", view->scene()->getZoom(), times(map));

    const auto cells = cellsInView(*view);
    double worst = 0;
    std::string worstName = "none";
    for (const auto& [name, cell] : cells) {
        const auto cost = openingCost(driver, name, cell, *view);
        fmt::print("{} at {}#{}: its worst frame {}; once it stands a frame {}\n", name, cell->location->x,
                   cell->location->y, times(cost.worst), times(cost.standing));
        if (cost.worst.cpu > worst) worst = cost.worst.cpu, worstName = name;
    }
    const bool some = bench::verdict("locations", "kinds of pop-up opened over the world map",
                                     std::to_string(cells.size()), ">= 4", cells.size() >= 4);
    fmt::print("the costliest opening: {}\n", worstName);
    return bench::atMost("locations", "the worst frame of a pop-up opening over the world map, in map frames of CPU",
                         worst / map.cpu, MAP_FRAMES) &&
           some && bookmarks && reinforcements;
}

} // namespace
} // namespace qm

int main() {
    return qm::run() ? EXIT_SUCCESS : EXIT_FAILURE;
}

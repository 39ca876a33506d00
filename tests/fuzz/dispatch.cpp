#include "game/core/logger.hpp"
#include "game/core/new_error.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/holdings.hpp"
#include "game/protocol/records/army.hpp"
#include "game/protocol/server.hpp"
#include "platform/base/numbers.hpp"
#include "view/dialogs/building/command_centre/my_military_tab.hpp"
#include "view/dialogs/building/forge/forge_rules.hpp"
#include "view/scenes/world/map_tile.hpp"

#include <cstdlib>
#include <iostream>

namespace {

using namespace qm;

/// One command of each decoder, and those that have a handler of their own.
constexpr std::string_view COMMANDS[] = {
    "aln.add", "arm.add", "prp.add", "bld.add", "rss.upd", "dqt.add", "fbc.apa", "rtn.rtw", "evn.add", "itm.add",
    "mal.add", "mrq.add", "xch.add", "gnr.add", "pup.add", "qst.add", "rsc.add", "run.add", "evv.add", "unt.upd",
    "usr.mny", "tcc.add", "wld.upd", "scl.atn", "usr.upd", "dof.add", "usr.chb", "tut.upd", "alm.rct", "mal.opn",
};

Ref<Server> startServer() {
    // As on a release server: a decoder goes on after an unknown key, and nothing at all may throw.
    NewError::debugMode = false;
    setFaultSink([](std::string_view what) {
        std::cerr << what << '\n';
        std::abort();
    });
    auto server = make<Server>(ServerHooks{
        .armorSlot = [](int id) { return id % 2 ? std::optional(id % 5) : std::nullopt; },
    });
    server->initialize();
    return server;
}

/// The server's clock, as the last "srv.tim" of any input set it; the views count every time down against it.
std::int32_t serverClock = 1748788361;

/// Every figure of an object is taken as a time that the server sends, counted down against the clock as a status's
/// end is on the maps and shown as a countdown is, and against the object's other figures as a queue's time left is
/// against its whole time; and as a level, a camp's against a castle's of each other figure. Each figure with the
/// next one is a material's class and the count held in it, which the forge orders.
void reckonFiguresOf(const Json& object) {
    constexpr std::size_t MOST = 16;
    std::vector<std::int32_t> figures;
    for (const auto& member : object.members()) {
        if (member.value.isNumber() && figures.size() < MOST) figures.push_back(toInt(member.value.toNumber()));
    }
    for (const std::int32_t figure : figures) {
        const std::int32_t left = secondsBetween(serverClock, figure);
        static_cast<void>(GameUtils::getTimeToStringUniversal(std::max(0, left)));
        for (const std::int32_t other : figures) {
            static_cast<void>(secondsBetween(other, figure));
            static_cast<void>(HelperUserInfo::campBelowReach(other, figure));
        }
    }
    auto material = std::make_shared<model::MaterialInfo>();
    for (std::size_t index = 0; index + 1 < figures.size(); index += 2)
        material->classes[figures[index]] = figures[index + 1];
    if (!figures.empty()) material->id = figures.front();
    static_cast<void>(ForgeRules::materialTiles({material, material}, 0));
}

/// What the views reckon of a server's figures, whatever the decoders let through: every cell that a message names is
/// placed on the map, its counts are summed as the army page sums a unit's columns, and a list of counted groups is
/// summed as every page of a squad sums its men.
void reckonFigures(const Json& value) {
    if (value.isArray()) {
        UnitGroups squad;
        for (const Json& item : value.items()) {
            if (item["c"].isNumber()) {
                auto& group = squad[int(squad.size())] = std::make_shared<UnitsDataObject>();
                group->count = toInt(item["c"].toNumber());
            }
            reckonFigures(item);
        }
        static_cast<void>(GameUtils::countUnits(squad));
        return;
    }
    if (!value.isObject()) return;
    if (value[Server::CMD].text() == "srv.tim" && value["t"].isNumber()) serverClock = toInt(value["t"].toNumber());
    reckonFiguresOf(value);
    if (value["x"].isNumber() && value["y"].isNumber())
        MapTile::getTilePosition({toInt(value["x"].toNumber()), toInt(value["y"].toNumber())});
    ArmyCounts sums;
    for (const auto& member : value.members()) {
        if (member.value.isNumber()) {
            sums.add(&ArmyCounts::onTheWay, toInt(member.value.toNumber()));
            sums.add(&ArmyCounts::city, toInt(member.value.toNumber()));
        }
        reckonFigures(member.value);
    }
    static_cast<void>(sums.total());
}

} // namespace

/// The input is a frame's body. A lone object is also offered to every decoder, so that one mutation reaches them all.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto* const server = new Ref<Server>(startServer());
    const auto body = asText({data, size});

    (*server)->setRouletteRunning(size % 2 == 0);
    (*server)->receive(body);
    if (auto frame = Json::tryParse(body)) reckonFigures(*frame);
    if (auto message = Json::tryParse(body); message && message->isObject()) {
        Json frame = Json::array();
        for (auto command : COMMANDS) frame.push(message->set(Server::CMD, command));
        (*server)->receive(frame.dump());
    }
    (*server)->setRouletteRunning(false);
    // What the log keeps from one input to the next would look like a leak, and the search for one is slow.
    Logger::reset();
    return 0;
}

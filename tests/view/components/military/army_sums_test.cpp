#include "game/model/game_utils.hpp"
#include "game/model/troops.hpp"
#include "support/view/view_test.hpp"
#include "view/components/marshal_units.hpp"
#include "view/components/military/march_marshal_block.hpp"
#include "view/components/military/squad_pages.hpp"
#include "view/components/military/squad_tiles.hpp"

#include <gmock/gmock.h>

#include <functional>

namespace qm::test {
namespace {

using namespace testing;

constexpr int MOST = std::numeric_limits<int>::max();
constexpr int LEAST = std::numeric_limits<int>::min();

/// Unit id to count, as a server sends a squad's groups.
using Counts = std::vector<std::pair<int, int>>;

UnitGroups groupsOf(const Counts& counts) {
    UnitGroups groups;
    for (const auto& [id, count] : counts) {
        auto group = std::make_shared<UnitsDataObject>();
        group->id = id;
        group->count = count;
        group->level = 1;
        groups[id] = group;
    }
    return groups;
}

/// An ally's squad in the player's city, with nothing known of it but its units.
std::shared_ptr<model::DefenceInfo> squadOf(const Counts& counts) {
    DefenceDataObject data;
    data.units->listUnits = groupsOf(counts);
    return std::make_shared<model::DefenceInfo>(std::move(data));
}

using ArmySums = ViewTest;

// A server's counts may be anything: each page that adds up a squad's men stops at either end of the range of int.
TEST_F(ArmySums, HoldAtEitherEndOfTheRangeOnEveryPageThatAddsThemUp) {
    const struct {
        Counts counts;
        int total;
    } cases[]{
        {{{1, 123000}, {2, 456}}, 123456},         // as most squads are
        {{{1, 425}, {2, MOST}}, MOST},             // past the top
        {{{1, MOST}, {2, MOST}, {3, MOST}}, MOST}, // and on from it
        {{{1, LEAST}, {2, -1}}, LEAST},            // below the bottom
        {{{1, MOST}, {2, LEAST}}, -1},             // each group in its order
        {{}, 0},                                   // none
    };
    // A squad's men as each page that shows them adds them up.
    const std::pair<const char*, std::function<int(const Counts&)>> sites[]{
        {"the sum of the groups", [](const Counts& counts) { return GameUtils::countUnits(groupsOf(counts)); }},
        {"a squad's title band", [](const Counts& counts) { return SquadSides::ofDefence(*squadOf(counts)).total; }},
        {"a squad's page", [](const Counts& counts) { return make<InfoAlliesTab>(squadOf(counts))->total(); }},
        {"a march's squad",
         [](const Counts& counts) {
             return make<MarchInfoTabMarshalTile>(MarchSquad{.units = groupsOf(counts)}, 0, 700.0)->total();
         }},
        {"a squad's owner tile", [](const Counts& counts) { return MarshalInfoTile::countUnits(*squadOf(counts)); }},
        {"a squad's units panel",
         [this](const Counts& counts) { return show<MarshalUnitsComponent>(squadOf(counts))->countUnits(); }},
    };
    for (const auto& [site, total] : sites) {
        for (const auto& each : cases) {
            EXPECT_EQ(total(each.counts), each.total) << site << " of " << PrintToString(each.counts);
        }
    }
}

// A group that the record names without its units counts none.
TEST_F(ArmySums, AGroupWithoutItsRecordCountsNone) {
    UnitGroups groups = groupsOf({{1, 40}});
    groups[2] = nullptr;
    EXPECT_EQ(GameUtils::countUnits(groups), 40);
}

} // namespace
} // namespace qm::test

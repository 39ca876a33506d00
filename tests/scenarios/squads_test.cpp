#include "game/core/math_ex.hpp"
#include "game/language/mail_short.hpp"
#include "game/language/prefecture_dialog.hpp"
#include "platform/base/containers.hpp"
#include "sandbox/server/features/marches.hpp"
#include "sandbox/server/features/world.hpp"
#include "support/scenario/scenario.hpp"

#include <fmt/format.h>

namespace qm::test {
namespace {

using namespace testing;
using sandbox::Turn;

constexpr int PREFECTURE = 4;
constexpr int COMMAND_CENTRE = 8;

/// The veteran at war, with his squads on his field and with a neighbour, and a neighbour's squad in Highmoor; on both
/// screens.
class SquadsScenario : public Scenario, public WithParamInterface<PixelSize> {
protected:
    SquadsScenario() : Scenario({.size = GetParam()}) {}

    void openCentre(const std::string& page) {
        tap("@" + std::to_string(COMMAND_CENTRE));
        wait("buildingDialog");
        tap(page);
    }

    void shoot(const std::string& name) {
        advance(1200ms);
        saveShot(fmt::format("squads_{}_{}", GetParam().width, name));
    }
    void openLands() {
        tap("@" + std::to_string(PREFECTURE));
        wait("buildingDialog");
        tap("Lands");
    }
    void closeDialog() {
        for (int step = 0; step < 4 && isOpen("buildingDialog"); ++step) key("back");
    }
    /// The fields that the veteran's cities hold.
    std::vector<sandbox::Site> heldFields() {
        std::vector<sandbox::Site> fields;
        for (const auto& [key, place] : server().realm().world.changes) {
            if (place.owner == server().player().id && place.type >= sandbox::FOOD_FIELD &&
                place.type <= sandbox::STONE_FIELD)
                fields.push_back(place.site);
        }
        return fields;
    }
    /// The player's squads that stand at the site, and those on their way there.
    int squadsAt(sandbox::Site site) {
        return static_cast<int>(std::ranges::count_if(server().realm().squads, [&](const sandbox::Squad& squad) {
            return squad.owner == server().player().id && squad.place == site;
        }));
    }
    /// Every squad that stands at the site or is on its way there, the allies' too, as the lands page counts them.
    int allSquadsAt(sandbox::Site site) {
        return static_cast<int>(std::ranges::count_if(server().realm().squads, [&](const sandbox::Squad& squad) {
            return squad.place == site && squad.march == sandbox::REINFORCEMENT;
        }));
    }
    static std::string at(sandbox::Site site) { return fmt::format("{},{}", site.x, site.y); }
};

TEST_P(SquadsScenario, AHeldFieldIsReinforcedAndTheSquadRecalledFromItsPage) {
    start();
    const auto fields = heldFields();
    ASSERT_FALSE(fields.empty());
    const auto field = fields.front();
    const int before = squadsAt(field);
    const int shown = allSquadsAt(field);
    std::vector<std::string> standing;
    for (const auto& squad : server().realm().squads) standing.push_back(squad.key);
    openLands();
    shoot("lands");
    EXPECT_TRUE(sees(fmt::format("Squads: {};", shown)));

    tap("#reinforce " + at(field));
    wait("attackDialog");
    tap("Next");
    // A count that none of his other squads has, by which its line is found below.
    tap("#count");
    for (int i = 0; i < 6; ++i) key("backspace");
    type("7");
    key("enter");
    shoot("reinforcement");
    tap("Send");
    waitUntil("the march", [&] { return squadsAt(field) == before + 1; });
    advance(10min);
    waitUntil("its arrival", [&] {
        return std::ranges::any_of(server().realm().squads, [&](const sandbox::Squad& squad) {
            return squad.owner == server().player().id && squad.place == field && squad.arrived > 0 &&
                   !sandbox::hasMarchOf(server().player(), squad.key) && squad.units.size() > 0;
        });
    });
    closeDialog();
    openLands();
    EXPECT_TRUE(sees(fmt::format("Squads: {};", shown + 1)));
    closeDialog();

    tap("@" + std::to_string(COMMAND_CENTRE));
    wait("buildingDialog");
    tap("Reinforcements");
    tap("Mine");
    shoot("my_reinforcements");
    // The page of the squad just sent, by its count of troops.
    const auto sentOne = std::ranges::find_if(server().realm().squads, [&](const sandbox::Squad& squad) {
        return squad.owner == server().player().id && squad.place == field && !contains(standing, squad.key);
    });
    ASSERT_NE(sentOne, server().realm().squads.end());
    const std::string key = sentOne->key;
    int troops = 0;
    for (const auto& group : sentOne->units) troops += group.count;
    const auto standsThere = [&] {
        return std::ranges::any_of(server().realm().squads, [&](const sandbox::Squad& squad) {
            return squad.key == key && !sandbox::hasMarchOf(server().player(), squad.key);
        });
    };
    const auto wentBack = [&] {
        return std::ranges::count_if(server().player().reports, [](const sandbox::Report& report) {
            return Json::parse(report.body)["t"] == "Help went back";
        });
    };
    const auto toldBefore = wentBack();
    const std::string strip = "Troops: " + MathEX::numberToString(troops, false);
    scrollTo(strip);
    tap(strip);
    shoot("reinforcement_page");
    tap("Recall");
    wait("alertDialog");
    tap("Yes");
    waitUntil(
        "the recall", [&] { return !standsThere(); }, 60s);
    waitUntil("the page's close", [&] { return sees("Mine"); });

    // A help report says that it went back, and the mail lists it.
    waitUntil("the report", [&] { return wentBack() == toldBefore + 1; });
    closeDialog();
    tap("#mailButton");
    wait("mailDialog");
    tap("Reports");
    shoot("went_back_report");
    const auto rows = texts();
    const auto left = std::ranges::find(rows, Language::mailShort::reinforceGoneBack());
    ASSERT_NE(left, rows.end());
    EXPECT_NE(std::find(rows.begin(), left, "Farmland"), left) << "the newest row, from the field";
}

TEST_P(SquadsScenario, AFreeFieldTakenIsListedLastAndAbandoned) {
    start();
    const sandbox::City home = server().player().cities.at(1);
    std::optional<sandbox::Site> free;
    for (int radius = 1; radius < 12 && !free; ++radius) {
        for (int dx = -radius; dx <= radius && !free; ++dx) {
            const sandbox::Site site{home.x + dx, home.y + radius};
            const auto place = sandbox::landAt(server().realm(), site);
            if (place.type >= sandbox::FOOD_FIELD && place.type <= sandbox::STONE_FIELD && place.owner == 0 &&
                place.level <= 2)
                free = site;
        }
    }
    ASSERT_TRUE(free);
    // Taken by an attack from its pop-up on the map, with all that the marshal may lead.
    tap("#worldButton");
    wait("worldPanel");
    settle();
    tap(fmt::format("@{},{}", free->x, free->y));
    wait("resourcesLocationViewDialog");
    tap("Attack");
    wait("attackDialog");
    tap("Next");
    tap("Choose");
    tap("#sendMarch");
    EXPECT_FALSE(isOpen("attackDialog"));
    // Home again by Highmoor's cell.
    tap(fmt::format("@{},{}", home.x, home.y));
    wait("myLocationViewDialog");
    tap("View");
    waitForCity();
    waitUntil(
        "the capture", [&] { return sandbox::landAt(server().realm(), *free).owner == server().player().id; }, 30min);
    openLands();
    shoot("captured");
    // Listed after the field that Highmoor held before.
    const auto shown = texts();
    const auto position = [&](sandbox::Site site) {
        return std::ranges::find(shown, fmt::format("x: {}; y: {}", site.x, site.y)) - shown.begin();
    };
    const auto held = heldFields();
    ASSERT_EQ(held.size(), 2u);
    const auto before = held.front() == *free ? held.back() : held.front();
    EXPECT_LT(position(*free), std::ssize(shown));
    EXPECT_LT(position(before), position(*free));

    tap("#abandon " + at(*free));
    wait("alertDialog");
    tap("Yes");
    waitUntil("the abandonment", [&] { return sandbox::landAt(server().realm(), *free).owner == 0; });
    waitUntil("its line's removal", [&] { return !sees(fmt::format("x: {}; y: {}", free->x, free->y)); });

    // And the one that Highmoor held before: with none left the page shows its plug.
    EXPECT_FALSE(sees(Language::prefectureDialog::noLocations()));
    tap("#abandon " + at(before));
    wait("alertDialog");
    tap("Yes");
    waitUntil("the last abandonment", [&] { return heldFields().empty(); });
    waitUntil("the plug", [&] { return sees(Language::prefectureDialog::noLocations()); });
    EXPECT_FALSE(sees(fmt::format("x: {}; y: {}", before.x, before.y)));
    shoot("lands_empty");
}

/// The squad of a neighbour of his alliance that stands in Highmoor is sent home from its page.
TEST_P(SquadsScenario, AnAllysSquadInHighmoorIsSentHome) {
    start();
    const auto& home = server().player().cities.at(1);
    const sandbox::Site highmoor{home.x, home.y};
    // Allies stand on his field as well as in Highmoor.
    auto places = heldFields();
    places.push_back(highmoor);
    const auto alliedAt = [&](const std::vector<sandbox::Site>& at) {
        std::vector<const sandbox::Squad*> squads;
        for (const auto& squad : server().realm().squads)
            if (squad.owner != server().player().id && contains(at, squad.place) && squad.arrived > 0)
                squads.push_back(&squad);
        return squads;
    };
    const auto troopsOf = [](const sandbox::Squad& squad) {
        int troops = 0;
        for (const auto& group : squad.units) troops += group.count;
        return troops;
    };
    // One in Highmoor whose count of troops no other allied line has, by which its line is found.
    std::string key;
    int troops = 0;
    for (const auto* squad : alliedAt({highmoor})) {
        const int count = troopsOf(*squad);
        if (std::ranges::count_if(alliedAt(places), [&](const auto* other) { return troopsOf(*other) == count; }) ==
            1) {
            key = squad->key;
            troops = count;
            break;
        }
    }
    ASSERT_FALSE(key.empty()) << "no ally's squad in Highmoor";
    const auto before = alliedAt(places).size();
    const auto stands = [&] {
        return std::ranges::any_of(alliedAt(places), [&](const auto* squad) { return squad->key == key; });
    };

    openCentre("Reinforcements");
    tap("Allies");
    shoot("allies");
    const std::string strip = "Troops: " + MathEX::numberToString(troops, false);
    scrollTo(strip);
    tap(strip);
    shoot("ally_page");
    EXPECT_TRUE(sees("Highmoor"));
    tap("Abandon");
    wait("alertDialog");
    tap("Yes");
    waitUntil("the squad's departure", [&] { return !stands(); });
    EXPECT_EQ(alliedAt(places).size(), before - 1);
    waitUntil("the page's close", [&] { return sees("Allies"); });
    EXPECT_FALSE(sees(strip)) << "gone from the list";
    if (before == 1) EXPECT_TRUE(sees("No allied troops"));
}

INSTANTIATE_TEST_SUITE_P(Screens, SquadsScenario, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}),
                         [](const auto& info) { return fmt::format("w{}", info.param.width); });

} // namespace
} // namespace qm::test

/*
 * Plays the training camp by taps and typed counts against the sandbox server, then holds the
 * server's records against the texts on screen. The tests rest on the veteran's starting state,
 * 400 swordsmen at home with 35 of them and 12 succubi wounded, and work out their expected totals
 * from it. Amounts that depend on the rules, such as prices, barracks' room and level gains, are
 * read from the server's rules through `change`. Snapshots of stock, money or texts are taken
 * before the tap that alters them, so their place in a test matters.
 */
#include "game/core/math_ex.hpp"
#include "game/language/building_dialog.hpp"
#include "game/language/common.hpp"
#include "game/language/phrases.hpp"
#include "game/language/training_tab.hpp"
#include "game/language/units.hpp"
#include "game/rules/building_data.hpp"
#include "platform/base/containers.hpp"
#include "sandbox/server/features/production.hpp"
#include "support/scenario/fit.hpp"
#include "support/scenario/scenario.hpp"

#include <fmt/format.h>

namespace qm::test {
namespace {

using namespace testing;
using sandbox::Turn;
using B = BuildingData;

// The ids also end the names of the hospital's boxes: "heal1" is the swordsmen's and "heal6" the
// succubi's.
constexpr int SWORDSMAN = 1;
constexpr int SUCCUBUS = 6;
// An item id outside 25 to 34, the range that the speed-up test empties, so the drills keep their
// count there.
constexpr int DRILL = 37;

/// The veteran at the training camp, on both screens.
class TroopsScenario : public Scenario, public WithParamInterface<PixelSize> {
protected:
    // `GetParam` is static, so it can be read here before any base class is built.
    TroopsScenario() : Scenario({.size = GetParam()}) {}

    // A reference into the server's live record: every call reads the present state, and a value
    // to compare later must be copied first.
    const sandbox::City& city() { return server().player().cities.at(1); }
    int units(int id) { return valueAt(city().units, id); }
    int wounded(int id) { return valueAt(city().wounded, id); }
    int money() { return server().player().money; }
    // Returns a copy, so a stock taken before a tap still holds the old amounts after the server
    // has charged the city.
    std::map<int, double> stock() { return city().resources; }
    // Counts batches, not units, and a batch that waits its turn counts like the one under way.
    int trainings() {
        return static_cast<int>(
            std::ranges::count(server().player().jobs, std::string("training"), &sandbox::Job::kind));
    }

    void openCamp(const std::string& page) {
        tap("@" + std::to_string(B::TYPE_TRAINING_CAMP));
        wait("buildingDialog");
        tap(page);
    }
    /// Types over the whole box of that name.
    void retype(const std::string& box, const std::string& text) {
        // Selecting all first makes the typing replace the old text; otherwise a box that holds 1
        // would turn a typed 5 into 15 or 51.
        tap("#" + box);
        key("ctrl+a");
        type(text);
        settle();
    }
    void shoot(const std::string& name) {
        advance(1200ms);
        saveShot(fmt::format("troops_{}_{}", GetParam().width, name));
    }
    /// What so many swordsmen cost, by resource, by the server's rules.
    std::map<int, double> priceOf(int count) {
        std::map<int, double> price;
        // Only the first way to obtain the unit is read, and of its prices only the entries of
        // type 3, whose ids are the keys of the city's stock. An entry of value 50 gives 150 for a
        // count of 3.
        change([&](Turn& turn) {
            const Json& path = sandbox::unitLevel(turn.rules, turn.player, SWORDSMAN)["obtains"][0];
            for (const Json& entry : path["prices"].items()) {
                if (entry["type"].toInt() == 3) price[entry["id"].toInt()] = entry["value"].toNumber() * count;
            }
        });
        return price;
    }
    /// Orders swordsmen from the unit list, and comes to the queue.
    void train(int count) {
        // Must start on the unit list and ends on the queue, so a second order needs the back key
        // and "Train" in between.
        tap("Swordsman");
        retype("count", std::to_string(count));
        tap("Train");
        waitUntil("the queue", [&] { return sees("Training queue"); });
    }
};

TEST_P(TroopsScenario, FiveSwordsmenAreTrainedOnTheServersClock) {
    start();
    openCamp("Train");
    shoot("list");
    EXPECT_TRUE(sees("(400"));
    tap("Swordsman");
    retype("count", "5");
    shoot("swordsman");
    const auto before = stock();

    tap("Train");
    waitUntil("the queue", [&] { return sees("In training: 5"); });
    shoot("queue");
    EXPECT_TRUE(sees("Speed up"));
    // The price row showed what was charged.
    const double food = before.at(sandbox::FOOD) - stock().at(sandbox::FOOD);
    // The city goes on producing while the order is sent, so the difference may fall short of the
    // price and only its sign is checked.
    EXPECT_GT(food, 0);
    EXPECT_EQ(trainings(), 1);

    waitUntil(
        "the training's end", [&] { return units(SWORDSMAN) == 405; }, 600s);
    settle();
    EXPECT_TRUE(sees("No troops are in training"));
    key("back");
    tap("Train");
    EXPECT_TRUE(sees("(405"));
}

TEST_P(TroopsScenario, ASecondBatchIsCancelledAndTheFirstSpedUpWithADrill) {
    start();
    openCamp("Train");
    train(100);
    key("back");
    tap("Train");
    // Taken after the first batch was charged, so only the price of the three separates it from
    // the stock after their cancelling.
    const auto before = stock();
    train(3);
    EXPECT_EQ(trainings(), 2);
    EXPECT_TRUE(sees("Waiting: 3"));
    shoot("two_batches");

    tap("#cancel1");
    wait("alertDialog");
    // Read with the question still open, so that the refund falls between this stock and the next.
    // With a price of 150, a stock of 1000 drops to 850 here and must come back to 1000 or more.
    const auto atCancel = stock();
    tap("Yes");
    waitUntil("the row's removal", [&] { return !sees("Waiting: 3"); });
    EXPECT_EQ(trainings(), 1);
    // Back comes the whole price of three, on top of what the city has made meanwhile.
    const auto after = stock();
    for (const auto& [resource, price] : priceOf(3)) {
        EXPECT_GE(after.at(resource) - atCancel.at(resource), price) << resource;
        EXPECT_GE(after.at(resource), before.at(resource)) << resource;
    }

    // The drill is then the only speed-up with a "Use" button.
    change([](Turn& turn) {
        for (auto& [id, count] : turn.player.items) {
            if (id >= 25 && id <= 34) count = 0;
        }
    });
    const int drills = valueAt(server().player().items, DRILL);
    tap("#speedUp");
    wait("speedUpDialog");
    scrollTo("Takes 1 hour off training.");
    // Drags upwards by a quarter of the screen, from y 960 to 480 on the tall one, to bring up
    // more of the list below the text.
    const Point middle{GetParam().width / 2.0, GetParam().height / 2.0};
    drag(middle, middle - Point(0, GetParam().height / 4.0));
    shoot("speed_up");
    tap("Use");
    waitUntil("the drill", [&] { return valueAt(server().player().items, DRILL) == drills - 1; });
    // 400 at home and the batch of 100; the cancelled three must not appear.
    waitUntil("the first batch", [&] { return units(SWORDSMAN) == 500; });
}

TEST_P(TroopsScenario, ACountTypedBeyondTheSliderIsBoughtAtOnce) {
    start();
    openCamp("Train");
    tap("Swordsman");
    // Adds up what all barracks can train at their present levels. Levels count from 1 and the
    // array from 0, so a building of level 3 reads entry 2.
    const int room = [&] {
        int total = 0;
        change([&](Turn& turn) {
            for (const auto& building : turn.city().buildings) {
                if (sandbox::typeOf(turn.rules, building) == sandbox::BARRACKS)
                    total += turn.rules.building(building.id)["levels"][building.level - 1]["maxTrain"].toInt();
            }
        });
        return total;
    }();
    const int count = room + 20;
    retype("count", std::to_string(count));
    shoot("typed_beyond");
    const int before = money();
    const int home = units(SWORDSMAN);
    // Kept from before the purchase, since the sum paid is known only afterwards, when the page
    // already shows another figure.
    const auto shown = texts();

    tap("Buy");
    waitUntil("the purchase", [&] { return units(SWORDSMAN) == home + count; });
    settle();
    // Dividing this by the count gives the price of one: 2400 paid for 120 would leave 20 on the
    // page.
    const int paid = before - money();
    EXPECT_THAT(shown, Contains(MathEX::numberToString(paid)));
    EXPECT_EQ(trainings(), 0);
    // The count is 1 again, and so is the purchase's figure.
    EXPECT_TRUE(sees(MathEX::numberToString(paid / count)));
    shoot("bought");
}

// Two kinds of lock: the shade's page only names the event shop, while the harpy's names the
// missing building and leads to it. Neither may offer "Buy".
TEST_P(TroopsScenario, TheHarpyLacksHerRoostAndTheShadeHisContract) {
    start();
    openCamp("Train");
    scrollTo("Shade");
    tap("Shade");
    EXPECT_TRUE(sees("Unlock these troops in the event shop"));
    EXPECT_FALSE(sees("Buy"));
    shoot("shade");

    key("back");
    scrollTo("Harpy");
    tap("Harpy");
    shoot("harpy");
    EXPECT_TRUE(sees("Harpy Roost lvl 1"));
    EXPECT_FALSE(sees("Buy"));
    tap("Go there");
    wait("shopBuildingDialog");
    settle();
    EXPECT_TRUE(sees("The higher the roost, the fiercer the flock."));
    shoot("harpy_shop");
}

TEST_P(TroopsScenario, TheHospitalHealsWhatIsChosenForItsPrice) {
    start();
    openCamp("Hospital");
    EXPECT_TRUE(sees("Swordsman"));
    EXPECT_TRUE(sees("Succubus"));
    EXPECT_TRUE(sees("/35"));
    EXPECT_TRUE(sees("/12"));
    EXPECT_EQ(wounded(SUCCUBUS), 12);
    retype("heal1", "10");
    shoot("hospital");
    EXPECT_TRUE(sees(Language::discountOf(70)));
    const int before = money();
    const auto shown = texts();

    tap("Heal");
    // 35 wounded less the 10 chosen; the same 10 join the 400 at home.
    waitUntil("the healing", [&] { return wounded(SWORDSMAN) == 25; });
    settle();
    EXPECT_EQ(units(SWORDSMAN), 410);
    const int paid = before - money();
    EXPECT_GT(paid, 0);
    // The row and the summary both read the sum that was paid.
    EXPECT_EQ(std::ranges::count(shown, Language::sumOf(paid)), 2);

    retype("heal1", "25");
    retype("heal6", "12");
    tap("Heal");
    // The map itself must be empty, so a unit healed to the last man loses its entry instead of
    // staying at 0.
    waitUntil("the rest healed", [&] { return city().wounded.empty(); });
    settle();
    EXPECT_TRUE(sees("The hospital is empty"));
    EXPECT_FALSE(sees("Cost of healing"));
    shoot("hospital_empty");
}

// The width names each instance, so two sizes of the same width would clash.
INSTANTIATE_TEST_SUITE_P(Screens, TroopsScenario, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}),
                         [](const auto& screen) { return std::to_string(screen.param.width); });

/// The swordsman's page on the narrow phone and the tablet, in English, German and French.
class UnitPageScenario : public ScenarioInLanguage {};

// Beside health, attack and load stands what the next level adds to the server's records, cut.
TEST_P(UnitPageScenario, TheSwordsmansGainsAreWhatItsNextLevelAdds) {
    start();
    tap("@" + std::to_string(B::TYPE_TRAINING_CAMP));
    wait("buildingDialog");
    // Captions come from the language tables, since the test also runs in German and French.
    tap(Language::buildingDialog::buyUnitsTab());
    tap(Language::units::name(SWORDSMAN));
    struct Figure {
        const std::string& (*caption)();
        const char* field;
        bool rounded;
    };
    std::vector<std::string> expected;
    change([&](Turn& turn) {
        const Json& now = sandbox::unitLevel(turn.rules, turn.player, SWORDSMAN);
        const Json& next = turn.rules.unitLevel(SWORDSMAN, now["levelId"].toInt() + 1);
        // A failed assertion leaves only this lambda; the test goes on, already marked as failed.
        ASSERT_TRUE(next.isObject()) << "below the top level";
        using namespace Language::trainingTab;
        for (const auto& [caption, field, rounded] :
             {Figure{lifeCaption, "health", false}, Figure{attackCaption, "attack", false},
              Figure{loadCaption, "load", true}}) {
            const double current = now[field].toNumber();
            // The difference is cut, not the two values: from 10.6 to 12.4 the gain is 1, though
            // the cut values 10 and 12 lie 2 apart. The current value beside it reads 10, or 11
            // where the figure is rounded.
            const int gain = static_cast<int>(std::trunc(next[field].toNumber() - current));
            ASSERT_GT(gain, 0) << caption();
            // The no-break space takes two bytes in UTF-8, hence the length of 2 in the
            // replacement below.
            std::string line =
                fmt::format("{}{} {} + {}", caption(), Language::common::doubleDot(),
                            MathEX::numberToString(rounded ? std::round(current) : std::trunc(current)), gain);
            // The screen reads a no-break space, as French sets before its colon, as a blank.
            for (auto at = line.find("\u00A0"); at != std::string::npos; at = line.find("\u00A0", at))
                line.replace(at, 2, " ");
            expected.push_back(std::move(line));
        }
    });
    scrollTo(Language::trainingTab::loadCaption());
    advance(1200ms);
    saveShotOfScreen("troops_unit_gains");
    EXPECT_THAT(texts(), IsSupersetOf(expected));
    // Does not stop the test, so every text that does not fit is reported in one run.
    for (const auto& fault : misfitTexts()) ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(Screens, UnitPageScenario, smallScreensIn({"en", "de", "fr"}), nameOfScreenInLanguage);

} // namespace
} // namespace qm::test

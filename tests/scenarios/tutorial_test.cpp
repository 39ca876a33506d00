#include "game/language/common.hpp"
#include "game/language/common_mobile.hpp"
#include "game/language/mail_short.hpp"
#include "game/language/quest_dialog.hpp"
#include "game/language/quest_tutorial_server_mobile.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/quest_info.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/quest_data.hpp"
#include "platform/base/text.hpp"
#include "platform/display/display.hpp"
#include "platform/kit/control.hpp"
#include "platform/kit/text_input.hpp"
#include "sandbox/driver/screen.hpp"
#include "sandbox/server/features/cities.hpp"
#include "sandbox/server/features/gifts.hpp"
#include "sandbox/server/features/marches.hpp"
#include "sandbox/server/features/quests.hpp"
#include "sandbox/server/features/world.hpp"
#include "sandbox/server/turn.hpp"
#include "support/scenario/scenario.hpp"
#include "support/scenario/tutorial_arrow.hpp"
#include "view/components/tutorial_pointer.hpp"
#include "view/scenes/city/building.hpp"

#include <fmt/format.h>

namespace qm::test {
namespace {

using namespace testing;
namespace Screen = sandbox::Screen;

/// What the screen asks of the player.
struct Move {
    std::string name;
    std::function<void()> make;
};

/// A player who knows nothing of the quests: he reads the stories and taps where he is shown. On his own he only types
/// his name, picks a free slot and waits for his builders.
class Tutorial : public Scenario {
protected:
    static constexpr int LAST_QUEST = 8;

    explicit Tutorial(PixelSize size = {768, 1024}, std::string language = "en")
        : Scenario({.player = NEW, .size = size, .language = std::move(language)}) {}

    /// `before` sees each move first, and may call it off by answering false.
    void playThrough(const std::function<bool(const Move&)>& before, int lastQuest = LAST_QUEST) {
        constexpr int MOST_MOVES_A_QUEST = 20;
        std::map<int, int> counts;
        while (!server().player().questsDone.contains(lastQuest) || !topDialog().empty()) {
            const auto move = nextMove();
            ASSERT_TRUE(move) << "nothing leads on in quest " << questId() << ", after "
                              << fmt::format("{}", fmt::join(_moves, ", "));
            ASSERT_LT(++counts[questId()], MOST_MOVES_A_QUEST)
                << "the player goes round in circles: " << fmt::format("{}", fmt::join(_moves, ", "));
            if (!before(*move)) continue;
            _moves.push_back(move->name);
            move->make();
        }
        EXPECT_EQ(UserProxy::firstName(), "Ada");
    }

    int questId() { return server().player().quests.empty() ? 0 : server().player().quests.front().id; }

    std::optional<Move> nextMove() {
        const std::string top = topDialog();
        if (top == "newLevelDialog" || top == "newAchivmentsDialog") {
            return Move{top, [this] { tap(Language::questDialog::getAwardBtn()); }};
        }
        if (!top.empty()) return Move{top, [this] { readStory(); }};

        if (const auto* pointer = seen<TutorialPointer>([](const auto&) { return true; })) {
            const Point spot = pointer->localToGlobal({TutorialPointer::RADIUS, TutorialPointer::RADIUS});
            return Move{"pointer in " + Screen::ownerName(*pointer), [this, spot] { follow(spot); }};
        }
        if (const auto* building = seen<Building>([](const auto& each) { return each.showsArrow(); })) {
            return Move{"arrow", [this, name = building->name()] { tap(name); }};
        }
        if (CityProxy::createMode) return Move{"slot", [this] { tap("#slot"); }};
        if (!CityProxy::queueBuildings().empty()) return Move{"wait", [this] { waitForBuilders(); }};
        return std::nullopt;
    }

    /// The first object of that class on the screen that matches, or its part.
    template <class T>
    static const T* seen(const auto& matches) {
        for (const auto& sight : Screen::sights()) {
            for (const DisplayObject* object = sight.object; object; object = object->parent()) {
                const auto* found = dynamic_cast<const T*>(object);
                if (found && matches(*found)) return found;
            }
        }
        return nullptr;
    }

    std::vector<std::string> _moves;

    /// Opens the quest whose caption begins so from the list, continues it, does `deed` and takes the award, with the
    /// congratulations that follow.
    void doQuest(std::string_view caption, const std::function<void()>& deed) {
        SCOPED_TRACE(caption);
        tap("Quests");
        wait("questDialog");
        tap(shownStartingWith(caption));
        scrollTo("Continue");
        tap("Continue");
        settle();
        deed();
        closeDialogs();
        tap("Quests");
        wait("questDialog");
        tap(shownStartingWith(caption));
        scrollTo(Language::questDialog::getAwardBtn());
        tap(Language::questDialog::getAwardBtn());
        closeDialogs();
    }
    /// The building that the shop offers, on the first free slot, once the builders are done.
    void buildOffered() {
        tap("Build");
        while (CityProxy::createMode) tap("#slot");
        waitForBuilders();
    }
    void buildFromShop(const std::string& category, const std::string& building) {
        tap("#buildButton");
        tap(category);
        scrollTo(building);
        tap(building);
        buildOffered();
    }
    /// The open dialogs, and the congratulations that came meanwhile, whose awards are taken.
    void closeDialogs() {
        settle();
        for (int step = 0; step < 8; ++step) {
            if (isOpen("newLevelDialog") || isOpen("newAchivmentsDialog")) {
                tap(Language::questDialog::getAwardBtn());
            } else if (isOpen("buildingDialog") || isOpen("questDialog")) {
                key("back");
            } else {
                break;
            }
            settle();
        }
    }
    std::string shownStartingWith(std::string_view start) const {
        const auto shown = texts();
        const auto found =
            std::ranges::find_if(shown, [&](const std::string& each) { return each.starts_with(start); });
        if (found == shown.end()) throw sandbox::DriverError(fmt::format("no text begins with \"{}\"", start));
        return *found;
    }
    /// The speed that the unit card shows, in miles an hour.
    double shownSpeed() const {
        const std::string unit = " " + Language::common::ligPerHour();
        for (const std::string& each : texts()) {
            if (!each.ends_with(unit)) continue;
            // After the caption, if the row shows one: "Speed: 36 miles/h".
            const auto figure = each.rfind(' ', each.size() - unit.size() - 1);
            const auto from = figure == std::string::npos ? 0 : figure + 1;
            return std::stod(each.substr(from, each.size() - unit.size() - from));
        }
        throw sandbox::DriverError(fmt::format("no speed in \"{}\" is shown", unit));
    }

private:
    /// The frontmost story or congratulation, if any is open.
    std::string topDialog() const {
        constexpr std::array<std::string_view, 5> NAMES{"startDialog", "tutorialQuestDialog", "endTutorialDialog",
                                                        "newLevelDialog", "newAchivmentsDialog"};
        if (isOpen("startDialog")) return "startDialog";
        const auto open = panels();
        const auto found = std::find_first_of(open.rbegin(), open.rend(), NAMES.begin(), NAMES.end());
        return found == open.rend() ? "" : *found;
    }

    void readStory() {
        advance(3500ms);
        tap(Language::commonMobile::btnNext());
    }
    void follow(Point spot) {
        tap(spot);
        if (isOpen("renameUserDialog") && display().focus()) type("Ada");
    }
    void waitForBuilders() {
        waitUntil("the builders have finished", [] { return CityProxy::queueBuildings().empty(); });
        settle();
    }
};

struct TutorialOnAScreen : Tutorial, WithParamInterface<PixelSize> {
    TutorialOnAScreen() : Tutorial(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(Screens, TutorialOnAScreen, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}));

TEST_P(TutorialOnAScreen, IsFinishedByFollowingThePointer) {
    start();
    ASSERT_NO_FATAL_FAILURE(playThrough([this](const Move&) {
        // One quest of each kind: the name, a new building, the castle's upgrade; and the farewell.
        if (contains(std::array{1, 2, 5}, questId()) || GameProxy::tutorialComplete()) {
            saveShot(fmt::format("tutorial_{}_{:02}", GetParam().width, _moves.size()));
        }
        return true;
    }));
    EXPECT_TRUE(GameProxy::tutorialComplete());
    EXPECT_THAT(_moves, Contains("startDialog").Times(1));
    EXPECT_THAT(_moves, Contains("tutorialQuestDialog").Times(8));
    EXPECT_THAT(_moves, Contains("endTutorialDialog").Times(1));
    EXPECT_THAT(sentNames(), Contains("act.bdc"));
    EXPECT_GT(server().player().quests.size(), 1u) << "ordinary quests follow";
}

// The quests that follow arrive while the farewell is open: their banner waits for the city, and is not lost under
// the advisor.
TEST_P(TutorialOnAScreen, AnnouncesTheNextQuestOnceItsFarewellHasClosed) {
    start();
    std::set<std::string> names;
    bool underFarewell = false;
    ASSERT_NO_FATAL_FAILURE(playThrough([&](const Move& move) {
        if (move.name != "endTutorialDialog") return true;
        for (const auto& quest : HelperUserInfo::getQuests()) {
            if (quest->questData()) names.insert(text::replaceAll(quest->questData()->name(), "\n", " "));
        }
        // Drawn, though the farewell covers it.
        for (const auto& sight : Screen::sights()) {
            const auto* text = dynamic_cast<const TextBlock*>(sight.object);
            if (text && names.contains(text->shownText()) && !Screen::visibleArea(*text).empty()) underFarewell = true;
        }
        return true;
    }));
    EXPECT_FALSE(underFarewell);
    ASSERT_FALSE(names.empty());
    settle();
    saveShot(fmt::format("tutorial_{}_next_quest", GetParam().width));
    EXPECT_TRUE(std::ranges::any_of(names, [&](const auto& name) { return sees(name); }))
        << "no banner of " << fmt::format("{}", fmt::join(names, ", "));
}

/// Once the tutorial is over, the newcomer tries the ten swordsmen that it gave him on the camp nearest his city, by
/// taps on the map. Every camp around his city is of the first level, which those ten beat.
TEST_P(TutorialOnAScreen, IsFollowedByAFirstAttackThatItsTroopsWin) {
    constexpr int SWORDSMAN = 1;
    constexpr int AROUND = 4;
    start();
    ASSERT_NO_FATAL_FAILURE(playThrough([](const Move&) { return true; }));
    const auto city = server().player().cities.at(1);
    ASSERT_EQ(valueAt(city.units, SWORDSMAN), 10) << "the barracks' reward";
    std::optional<sandbox::Site> nearest;
    for (int dy = -AROUND; dy <= AROUND; ++dy) {
        for (int dx = -AROUND; dx <= AROUND; ++dx) {
            const sandbox::Site site{city.x + dx, city.y + dy};
            const auto place = sandbox::landAt(server().realm(), site);
            if (place.type != sandbox::CAMP) continue;
            EXPECT_EQ(place.level, 1) << "the camp at " << site.x << ", " << site.y;
            const auto distance = [&](sandbox::Site each) { return std::hypot(each.x - city.x, each.y - city.y); };
            if (!nearest || distance(site) < distance(*nearest)) nearest = site;
        }
    }
    ASSERT_TRUE(nearest) << "no camp near the newcomer";

    const auto look = [&](std::string_view name) {
        saveShot(fmt::format("first_attack_{}_{}", name, GetParam().width));
    };
    const auto openCamp = [&] {
        tap("#worldButton");
        wait("worldPanel");
        settle();
        tap(fmt::format("@{},{}", nearest->x, nearest->y));
        wait("enemyLocationViewDialog");
        settle();
    };
    openCamp();
    look("camp");
    tap("Attack");
    // An army needs a marshal: the alert leads to the general staff, built and staffed on the way.
    wait("alertDialog");
    look("no_marshal");
    tap("Yes");
    wait("shopBuildingDialog");
    look("staff_offer");
    buildOffered();
    tap("@" + std::to_string(BuildingData::TYPE_MARSHAL_STAFF));
    wait("buildingDialog");
    tap("Marshals");
    look("staff");
    tap("Aldric the Steady");
    scrollTo("Hire");
    tap("Hire");
    ASSERT_EQ(server().player().marshals.size(), 1u);
    for (int step = 0; step < 3 && isOpen("buildingDialog"); ++step) key("back");
    settle();
    // Without a command centre no army may leave.
    tap("#buildButton");
    tap("Command");
    scrollTo("Command Center");
    tap("Command Center");
    buildOffered();
    openCamp();
    tap("Attack");
    wait("attackDialog");
    tap("Next");
    tap("Choose");
    look("units");
    tap("#sendMarch");
    EXPECT_FALSE(isOpen("attackDialog"));
    const auto jobs = sandbox::jobsOf(server().player(), sandbox::MARCH_OUT);
    ASSERT_THAT(jobs, SizeIs(1));
    const auto way = std::chrono::seconds(jobs.front()->duration);
    advance(way / 2);
    look("march");
    advance(way / 2 + 2s);

    EXPECT_GT(sandbox::landAt(server().realm(), *nearest).restores, 0) << "the beaten camp burns";
    ASSERT_FALSE(server().player().reports.empty());
    EXPECT_EQ(Json::parse(server().player().reports.back().body)["rid"], 1) << "won";
    const auto& squads = server().realm().squads;
    const auto* back = findIf(squads, [&](const sandbox::Squad& squad) { return squad.owner == server().player().id; });
    ASSERT_TRUE(back) << "the swordsmen march home";
    EXPECT_GT(back->units.front().count, 5) << "most of them";
    EXPECT_FALSE(back->loot.empty()) << "with the camp's stores";
    tap("#mailButton");
    wait("mailDialog");
    tap("Reports");
    tap(Language::mailShort::youSuccessfullyAttack());
    wait("superReportDialog");
    settle();
    look("report");
}

/// The newcomer's first attack, as the hints lead him to it from his founding: the tutorial, then the quests that the
/// list offers, each done as its words ask, up to the lesson whose story opens the map on the camp that it names; its
/// pointer leads through the attack to the send key, and the alert of the missing marshal to the general staff, after
/// which the lesson's page leads back to the camp and the pointer shows again on its attack. A mile away, swordsmen at
/// the 36 miles an hour that their card shows march there in 100 s and as long home.
TEST_P(TutorialOnAScreen, LeadsToAFirstAttackThatMarchesUnderTwoMinutesEachWay) {
    constexpr int SWORDSMAN = 1;
    constexpr auto EACH_WAY = 100s;
    constexpr auto AT_MOST = 120s;
    start();
    ASSERT_NO_FATAL_FAILURE(playThrough([](const Move&) { return true; }));
    ASSERT_EQ(valueAt(server().player().cities.at(1).units, SWORDSMAN), 10) << "the barracks' reward";
    const auto look = [&](std::string_view name) {
        saveShot(fmt::format("first_march_{}_{}", name, GetParam().width));
    };
    // The lesson's pointer, on the key that it names when that is a word, is what the player taps.
    const auto followTo = [&](std::string_view key) {
        SCOPED_TRACE(key);
        waitUntil(fmt::format("the pointer at {}", key), [] { return tutorialPointer().has_value(); });
        if (!key.starts_with('#')) ASSERT_TRUE(pointerPointsAt(areaOf(key), GetParam()));
        tap(*tutorialPointer());
    };

    // The army's quests, one after the other: each is opened from the list and then done as it says.
    ASSERT_NO_FATAL_FAILURE(doQuest("Build: Training Camp", [&] { buildFromShop("Command", "Training Camp"); }));
    ASSERT_NO_FATAL_FAILURE(doQuest("Build: Swordsmen's Hall", [&] { buildFromShop("Military", "Swordsmen's Hall"); }));
    double speed = 0;
    ASSERT_NO_FATAL_FAILURE(doQuest("Train: Swordsman", [&] {
        tap("@" + std::to_string(BuildingData::TYPE_TRAINING_CAMP));
        wait("buildingDialog");
        tap("Train");
        tap("Swordsman");
        scrollTo("Speed");
        look("unit_card");
        speed = shownSpeed();
        tap("#count");
        key("ctrl+a");
        type("20");
        scrollTo("Train");
        tap("Train");
        waitUntil(
            "the swordsmen's training", [] { return CityProxy::queueUnits().empty(); }, 600s);
        closeDialogs();
    }));
    EXPECT_EQ(speed, 36) << "the swordsman's card, in miles an hour";
    ASSERT_NO_FATAL_FAILURE(doQuest("Build: Command Center", [&] { buildFromShop("Command", "Command Center"); }));

    wait("tutorialQuestDialog");
    look("story");
    advance(3500ms);
    tap(Language::commonMobile::btnNext());
    wait("worldPanel");
    settle();
    const auto camp = server().player().campSite;
    const sandbox::Site home{server().player().cities.at(1).x, server().player().cities.at(1).y};
    const auto openCamp = [&] {
        tap(fmt::format("@{},{}", camp.x, camp.y));
        wait("enemyLocationViewDialog");
        advance(1s);
        settle();
    };
    openCamp();
    look("camp");
    ASSERT_NO_FATAL_FAILURE(followTo("Attack"));
    // An army needs a marshal: the alert leads to the general staff, built and staffed on the way.
    wait("alertDialog");
    tap(Language::common::btnYes());
    wait("shopBuildingDialog");
    buildOffered();
    closeDialogs();
    tap("@" + std::to_string(BuildingData::TYPE_MARSHAL_STAFF));
    wait("buildingDialog");
    tap("Marshals");
    tap("Aldric the Steady");
    scrollTo("Hire");
    tap("Hire");
    ASSERT_EQ(server().player().marshals.size(), 1u);
    closeDialogs();
    // The lesson's page leads back to its camp.
    tap("Quests");
    wait("questDialog");
    tap("First Blood");
    scrollTo("Continue");
    tap("Continue");
    wait("worldPanel");
    settle();
    openCamp();
    look("camp_again");
    ASSERT_NO_FATAL_FAILURE(followTo("Attack"));
    wait("attackDialog");
    settle();
    ASSERT_NO_FATAL_FAILURE(followTo("Next"));
    settle();
    look("units");
    EXPECT_TRUE(sees("01m 40s")) << "the march's time, before it is sent";
    sent();
    ASSERT_NO_FATAL_FAILURE(followTo("#sendMarch"));
    EXPECT_FALSE(isOpen("attackDialog"));
    EXPECT_THAT(sentNames(), Contains("act.mra"));

    const auto out = sandbox::jobsOf(server().player(), sandbox::MARCH_OUT);
    ASSERT_THAT(out, SizeIs(1));
    EXPECT_EQ(std::chrono::seconds(out.front()->duration), EACH_WAY);
    EXPECT_LE(std::chrono::seconds(out.front()->duration), AT_MOST);
    ASSERT_THAT(UserProxy::queueMarch(), SizeIs(1));
    EXPECT_EQ(std::chrono::seconds(UserProxy::queueMarch().front()->allTime), EACH_WAY) << "the client counts the same";
    fmt::print("The first attack marches {} s to its camp, {} mile off.\n", out.front()->duration,
               std::hypot(camp.x - home.x, camp.y - home.y));
    advance(EACH_WAY / 2);
    look("march");
    advance(EACH_WAY / 2 + 2s);

    EXPECT_EQ(Json::parse(server().player().reports.back().body)["rid"], 1) << "won";
    const auto back = sandbox::jobsOf(server().player(), sandbox::MARCH_HOME);
    ASSERT_THAT(back, SizeIs(1));
    EXPECT_EQ(std::chrono::seconds(back.front()->duration), EACH_WAY);
    EXPECT_LE(std::chrono::seconds(back.front()->duration), AT_MOST);
    fmt::print("It marches {} s home.\n", back.front()->duration);
    look("home");
    advance(EACH_WAY + 2s);
    EXPECT_THAT(sandbox::jobsOf(server().player(), sandbox::MARCH_HOME), IsEmpty()) << "home again";
    EXPECT_GT(valueAt(server().player().cities.at(1).units, SWORDSMAN), 5) << "most of them";
}

/// A newcomer whose device speaks Russian reads every lesson in Russian, the welcome first, to the farewell.
struct TutorialInRussian : Tutorial, WithParamInterface<PixelSize> {
    TutorialInRussian() : Tutorial(GetParam(), "ru") {}
};

INSTANTIATE_TEST_SUITE_P(Screens, TutorialInRussian, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}));

TEST_P(TutorialInRussian, ReadsTheLessonsInRussian) {
    start();
    EXPECT_TRUE(sees("Добро пожаловать!"));
    ASSERT_THAT(Language::questTutorialServerMobile::name(4), StartsWith("Хлеб"));
    const auto showsALesson = [this] {
        for (int type = 1; type <= 19; ++type) {
            if (sees(Language::questTutorialServerMobile::name(type))) return true;
        }
        return false;
    };
    int stories = 0;
    ASSERT_NO_FATAL_FAILURE(playThrough([&](const Move& move) {
        if (move.name != "tutorialQuestDialog") return true;
        EXPECT_TRUE(showsALesson()) << "story " << stories;
        saveShot(fmt::format("tutorial_ru_{}_{:02}", GetParam().width, _moves.size()));
        ++stories;
        return true;
    }));
    EXPECT_EQ(stories, 8);
    EXPECT_TRUE(GameProxy::tutorialComplete());
}

/// A newcomer on a German or a Russian device, whom the realm calls by its name for the nameless in his language from
/// the first start, as the name's lesson shows.
struct NameOnADevice : Tutorial, WithParamInterface<std::tuple<std::string, PixelSize>> {
    NameOnADevice() : Tutorial(std::get<1>(GetParam()), std::get<0>(GetParam())) {}
};

INSTANTIATE_TEST_SUITE_P(Devices, NameOnADevice,
                         Combine(Values("de", "ru"), Values(PixelSize{768, 1024}, PixelSize{1080, 1920})),
                         [](const auto& info) {
                             return fmt::format("{}_{}", std::get<0>(info.param), std::get<1>(info.param).width);
                         });

TEST_P(NameOnADevice, TheFoundingsNameDialogOffersTheRealmsNameInTheDevicesLanguage) {
    const std::string language = std::get<0>(GetParam());
    const std::string now = language == "de" ? "Jetzt: Fremder" : "Сейчас: Незнакомец";
    start();
    while (!isOpen("renameUserDialog")) nextMove().value().make();
    EXPECT_TRUE(sees(now)) << fmt::format("{}", fmt::join(texts(), " | "));
    EXPECT_FALSE(sees("Stranger"));
    saveShot(fmt::format("tutorial_name_{}_{}", language, std::get<1>(GetParam()).width));
    tap("#name");
    type(language == "de" ? "Adelheid" : "Всеслав");
    tap(language == "de" ? "Speichern" : "Сохранить");
    EXPECT_FALSE(isOpen("renameUserDialog"));
    EXPECT_EQ(server().player().firstName, language == "de" ? "Adelheid" : "Всеслав");
}

struct TutorialQuest : Tutorial, WithParamInterface<int> {};

// The name, the farm, the castle and the barracks, whose award ends the tutorial. The other quests are played just as
// the farm's is.
INSTANTIATE_TEST_SUITE_P(Kinds, TutorialQuest, Values(1, 2, 5, 8));

TEST_P(TutorialQuest, GoesOnAfterARestartAtAnyStep) {
    start();
    std::set<std::string> interrupted;
    const auto restartOnce = [&](const Move& move) {
        if (questId() != GetParam()) return true;
        if (!interrupted.insert(move.name).second) return true;
        _moves.push_back("restart before " + move.name);
        start();
        return false;
    };
    playThrough(restartOnce, GetParam());
}

/// The pointer leaves the middle of the empty field, where its caret blinks, the back key leaves the question open, and
/// an empty name is asked for again.
TEST_P(TutorialOnAScreen, TheNameFieldShowsItsCaretAndRefusesNothing) {
    start();
    while (!isOpen("renameUserDialog")) nextMove().value().make();
    tap("#name");
    const auto* field = dynamic_cast<const TextInput*>(Screen::findNamed("name"));
    ASSERT_TRUE(field);
    EXPECT_TRUE(field->hasFocus());
    const Rect area = field->boundsIn(nullptr);
    const auto* pointer = seen<TutorialPointer>([](const auto&) { return true; });
    ASSERT_TRUE(pointer);
    const Point corner = pointer->localToGlobal({});
    const Point far = pointer->localToGlobal({2 * TutorialPointer::RADIUS, 2 * TutorialPointer::RADIUS});
    const Rect ring(corner, Size(far.x - corner.x, far.y - corner.y));
    EXPECT_FALSE(ring.contains(area.center())) << "the pointer covers the caret";
    EXPECT_TRUE(area.contains(ring.center())) << "the pointer still shows the field";
    EXPECT_TRUE(sees("Now: Stranger"));
    saveShot(fmt::format("tutorial_name_{}", GetParam().width));
    key("back");
    EXPECT_FALSE(isOpen("alertDialog")) << "the back key asks nothing over the name";
    EXPECT_TRUE(isOpen("renameUserDialog"));

    tap("Save");
    EXPECT_TRUE(isOpen("renameUserDialog"));
    EXPECT_TRUE(sees("Type the new name first"));
    EXPECT_TRUE(field->hasFocus()) << "ready for the name";
    saveShot(fmt::format("tutorial_name_empty_{}", GetParam().width));
    type("Ada");
    tap("Save");
    EXPECT_FALSE(isOpen("renameUserDialog"));
    EXPECT_EQ(server().player().firstName, "Ada");
}

TEST_F(Tutorial, LeadsThroughTheMenuWhenTheNameIsPutOff) {
    start();
    while (!isOpen("renameUserDialog")) nextMove().value().make();
    for (const auto* expected : {"pointer in questHelpDialog", "pointer in menuDialog"}) {
        if (isOpen("renameUserDialog")) tap("Cancel");
        const auto move = nextMove().value();
        ASSERT_EQ(move.name, expected);
        saveShot("tutorial_menu");
        move.make();
    }
    tap("Cancel");
    EXPECT_EQ(nextMove().value().name, "pointer in menuDialog");
    key("back");
    EXPECT_EQ(nextMove().value().name, "pointer in questHelpDialog");
}

// The next start after the tutorial offers the day's free spin of the wheel, which pays only once the wheel stops.
TEST_F(Tutorial, IsFollowedAtTheNextStartByTheWheelsFreeSpin) {
    start();
    ASSERT_NO_FATAL_FAILURE(playThrough([](const Move&) { return true; }));
    EXPECT_FALSE(isOpen("roleteDialog")) << "not during the tutorial";
    quit();
    launch();
    waitForCity();
    wait("roleteDialog");
    settle();
    EXPECT_TRUE(sees("FREE"));
    const auto spinEnabled = [] {
        const auto* button = dynamic_cast<const Control*>(Screen::findNamed("spinButton"));
        return button && button->isEnabled();
    };
    tap("#spinButton");
    EXPECT_TRUE(sandbox::hasJob(server().player(), sandbox::WHEEL_REST)) << "the day's free spin is spent";
    waitUntil("the wheel at rest", spinEnabled, 20s);
    EXPECT_FALSE(sees("FREE"));
    EXPECT_EQ(UserProxy::money(), server().player().money);
    saveShot("tutorial_free_spin");
}

} // namespace
} // namespace qm::test

#include "game/core/math_ex.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/achievement_dialog.hpp"
#include "game/language/battle_report_dialog.hpp"
#include "game/language/building_dialog.hpp"
#include "game/language/craft_dialog.hpp"
#include "game/language/daily_quest_dialog.hpp"
#include "game/language/game_market.hpp"
#include "game/language/game_radar.hpp"
#include "game/language/hint_building_panel.hpp"
#include "game/language/language.hpp"
#include "game/language/location.hpp"
#include "game/language/location_view_dialog.hpp"
#include "game/language/mail_dialog_mobile.hpp"
#include "game/language/mail_short.hpp"
#include "game/language/phrases.hpp"
#include "game/language/text_table.hpp"
#include "game/language/underground_window.hpp"
#include "game/language/units_recovery_tab.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/quest_info.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/codes/building_codes.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/location_data.hpp"
#include "game/rules/quest_data.hpp"
#include "game/rules/research_data.hpp"
#include "game/rules/unit_data.hpp"
#include "platform/base/containers.hpp"
#include "platform/base/json.hpp"
#include "platform/base/text.hpp"
#include "platform/display/display.hpp"
#include "platform/kit/label.hpp"
#include "sandbox/driver/screen.hpp"
#include "sandbox/server/features/cities.hpp"
#include "sandbox/server/features/founding.hpp"
#include "sandbox/server/features/marches.hpp"
#include "sandbox/server/features/production.hpp"
#include "sandbox/server/features/quests.hpp"
#include "sandbox/server/features/reports.hpp"
#include "sandbox/server/features/world.hpp"
#include "support/sample_pack/sample_pack.hpp"
#include "support/scenario/fit.hpp"
#include "support/scenario/language_screens.hpp"
#include "view/dialogs/building/research/research_figures.hpp"
#include "view/dialogs/quest/quest_kinds.hpp"

#include <fmt/format.h>

#include <map>

namespace qm::test {
namespace {

using namespace testing;
using namespace std::chrono_literals;

constexpr int SWORDSMAN = 1;
/// An event unit with one of the longest names.
constexpr int STORM_GIANT = 30;
/// The boost of a peace pact.
constexpr int PACT = 7;

/// A page of a building's dialog, by its tab's caption, and what its picture is called.
struct BuildingTab {
    int type;
    const std::string& (*caption)();
    std::string_view where;
};

/// The languages that the client offers, each on every screen that it offers.
auto everyLanguageOnEveryScreen() {
    return Combine(Values("en", "de", "ru", "fr"),
                   Values(PixelSize{640, 1136}, PixelSize{768, 1024}, PixelSize{1080, 1920}));
}

/// "ru_768".
std::string languageAndWidth(const TestParamInfo<std::tuple<std::string, PixelSize>>& info) {
    return fmt::format("{}_{}", std::get<0>(info.param), std::get<1>(info.param).width);
}

bool isHelpReport(const sandbox::Report& report) {
    return report.type == sandbox::HELP_REPORT;
}

class Languages : public LanguageScreens, public WithParamInterface<PixelSize> {
protected:
    Languages() : LanguageScreens({.size = GetParam()}) {}

    struct Offered {
        std::string_view code, settings, change;
    };

    /// Through the menu's settings, as a player changes the language, and the restart that it asks for.
    void speak(const Offered& was, const Offered& next) {
        tap("#menuButton");
        wait("menuDialog");
        scrollTo(was.settings);
        tap(was.settings);
        tap(was.change);
        tap(fmt::format("#language_{}", next.code));
        tap(Language::byName("alertDialogDescription", fmt::format("btnRefresh_{}", next.code)));
        waitForCity();
        _code = next.code;
    }

    /// The city and its HUD, every building's dialog and its pages, the shops and the bank, a place of the world map,
    /// the mail and a report, the alliance, the daily contest.
    void tour() {
        _hud = sandbox::Screen::panels().size();
        check("city");
        for (const int type : builtTypes()) {
            // A building may open its own window, as the wheel of fortune does.
            tap(fmt::format("@{}", type));
            settle();
            check(fmt::format("building{}", type));
            closeAll();
        }
        tap("#buildButton");
        check("build_menu");
        closeAll();
        tap("#itemsButton");
        check("items");
        closeAll();
        tap(MathEX::numberToString(UserProxy::money()));
        check("bank");
        closeAll();
        tap("#mailButton");
        wait("mailDialog");
        check("mail");
        tap(Language::byName("mailDialog", "battleTab"));
        check("reports");
        // Edit mode with every report chosen: each row's boxes beside its title and date, and the bar over the rows.
        tap(Language::mailDialogMobile::btnChange());
        tap(Language::mailDialogMobile::selectAll());
        check("reports_edit");
        closeAll();
        tap("#allianceButton");
        check("alliance");
        tap(Language::byName("tabAllianceCreate", "tabName"));
        check("my_alliance");
        tap(Language::byName("tabAllianceInfo", "caption"));
        check("members");
        closeAll();
        tap("#dailyQuestPanel");
        wait("dailyQuestDialog");
        check("daily_contest");
        // The places' prizes, whose names are the longest.
        scrollTo(Language::dailyQuestDialog::places(3));
        check("daily_contest_prizes");
        closeAll();
        tap("#worldButton");
        wait("worldPanel");
        check("world");
        const Point home = CityProxy::position();
        tap(fmt::format("@{},{}", home.x, home.y));
        wait("myLocationViewDialog");
        check("place");
        tap(Point(5, 5)); // beside the pop-up, which closes it
        settle();
        // From the world map the way home leads over the alliance map.
        tap("#allianceMapButton");
        wait("allianceWorldPanel");
        check("alliance_map");
        tap("#cityButton");
        waitForCity();
    }
};

INSTANTIATE_TEST_SUITE_P(Screens, Languages, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}));

TEST_P(Languages, EveryScreenSpeaksTheChosenLanguageWithinItsBoxes) {
    const Offered languages[] = {
        {"en", "Settings", "Change"},     {"de", "Einstellungen", "Ändern"}, {"ru", "Настройки", "Изменить"},
        {"fr", "Paramètres", "Modifier"}, {"en", "Settings", "Change"},
    };
    start();
    for (std::size_t index = 1; index < std::size(languages); ++index) {
        speak(languages[index - 1], languages[index]);
        tour();
    }
}

/// The pages behind the first ones, for a player whose device and saved settings speak one language from the start.
class LaterPages : public LanguageScreens, public WithParamInterface<std::tuple<std::string, PixelSize>> {
protected:
    LaterPages()
        : LanguageScreens({
              // The server speaks the language that the saved settings name; the client keeps the device's.
              .prepare = [code = std::get<0>(GetParam())](
                             sandbox::Turn& turn) { turn.player.settings = fmt::format(R"({{"ln": "{}"}})", code); },
              .size = std::get<1>(GetParam()),
              .language = std::get<0>(GetParam()),
          }) {}

    /// Drags the frontmost list up by most of the screen, as a player reads on.
    void readOn() {
        const double x = std::get<1>(GetParam()).width / 2.0, height = std::get<1>(GetParam()).height;
        drag({x, height * 0.7}, {x, height * 0.3});
        settle();
    }
};

INSTANTIATE_TEST_SUITE_P(Screens, LaterPages,
                         Combine(Values("en", "de", "ru", "fr"), Values(PixelSize{768, 1024}, PixelSize{1080, 1920})),
                         languageAndWidth);

TEST_P(LaterPages, SpeakTheChosenLanguageWithinTheirBoxes) {
    start();
    _hud = sandbox::Screen::panels().size();
    // The rulers' lines on the chat strip, the French ones the longest.
    for (int minute = 0; minute < 20 && UserProxy::iPhoneChatMessages().size() < 3; ++minute) advance(60s);
    check("chat_strip");

    // The build menu's other tabs, and every shelf of the shop.
    tap("#buildButton");
    for (const auto* tab : {"Military", "Residential"}) {
        tap(said(tab));
        check(fmt::format("build_{}", tab));
    }
    closeAll();
    for (const auto* shelf : {"Resources", "Speed-ups", "General", "Arsenal", "Castle"}) {
        tap("#itemsButton");
        scrollTo(said(shelf));
        tap(said(shelf));
        check(fmt::format("shop_{}", shelf));
        closeAll();
    }
    tap("#itemsButton");
    tap(said("My items"));
    check("my_items");
    closeAll();

    // The bank's packs down to the last.
    tap(MathEX::numberToString(UserProxy::money()));
    for (int page = 1; page <= 8; ++page) {
        check(fmt::format("bank_{}", page));
        const auto before = texts();
        readOn();
        if (texts() == before) break;
    }
    closeAll();

    // The mail's other tabs, a report and those after it.
    for (const auto* tab : {"Personal", "Contacts", "Blocked", "System"}) {
        openPage("#mailButton", "mailDialog", tab);
        // The veteran's letters were written when he was founded, before his settings named a language.
        check(fmt::format("mail_{}", tab), tab == std::string_view("System"));
        closeAll();
    }
    openPage("#mailButton", "mailDialog", "Reports");
    tap(Point{400, 180});
    wait("superReportDialog");
    check("report_1");
    readOn();
    check("report_1_on");
    for (int report = 2; report <= 3 && isOpen("superReportDialog"); ++report) {
        tap("#reportNext");
        check(fmt::format("report_{}", report));
    }
    closeAll();

    // The alliance's other pages, and the wall, whose dates stand at the right.
    for (const auto* page : {"Wall", "Battles", "Requests"}) {
        openPage("#allianceButton", "allianceDialog", page);
        check(fmt::format("alliance_{}", page));
        closeAll();
    }

    // The daily contest's leaders.
    tap("#dailyQuestPanel");
    wait("dailyQuestDialog");
    tap(said("Leaders"));
    check("daily_contest_leaders");
    closeAll();

    // Every building's pages behind its first.
    const struct {
        int type;
        const std::string& (*caption)();
    } pages[] = {
        {BuildingCodes::TYPE_CASTLE, Language::buildingDialog::statisticTab},
        {BuildingCodes::TYPE_CASTLE, Language::achievementDialog::achievementCaption},
        {BuildingCodes::TYPE_ACADEMY, Language::buildingDialog::exploringTab},
        {BuildingCodes::TYPE_MARKET, Language::gameMarket::tabName},
        {BuildingCodes::TYPE_FORGE, Language::craftDialog::tabNameRecept},
        {BuildingCodes::TYPE_FORGE, Language::craftDialog::tabNameCombine},
        {BuildingCodes::TYPE_FORGE, Language::craftDialog::tabNameInventory},
        {BuildingCodes::TYPE_MARSHAL_STAFF, Language::buildingDialog::myGeneralTab},
        {BuildingCodes::TYPE_TRAINING_CAMP, Language::buildingDialog::trainingTab},
        {BuildingCodes::TYPE_TRAINING_CAMP, Language::buildingDialog::recoveryTabName},
        {BuildingCodes::TYPE_COMMAND_CENTER, Language::buildingDialog::myUnitsTab},
        {BuildingCodes::TYPE_COMMAND_CENTER, Language::buildingDialog::onWayTab},
        {BuildingCodes::TYPE_COMMAND_CENTER, Language::buildingDialog::reinforcementTab},
        {BuildingCodes::TYPE_PREFECTURE, Language::buildingDialog::locationTab},
        {BuildingCodes::TYPE_RADAR, Language::gameRadar::tabName},
        {BuildingCodes::TYPE_STASH, Language::undergroundWindow::tabName},
    };
    for (std::size_t index = 0; index < std::size(pages); ++index) {
        tap(fmt::format("@{}", pages[index].type));
        wait("buildingDialog");
        tap(pages[index].caption());
        check(fmt::format("building{}_page{}", pages[index].type, index));
        closeAll();
    }

    // A research's card and a recipe's, each with its offer to save time and resources between two buttons.
    const BuildingTab cards[] = {
        {BuildingCodes::TYPE_ACADEMY, Language::buildingDialog::exploringTab, "research"},
        {BuildingCodes::TYPE_FORGE, Language::craftDialog::tabNameRecept, "recipe"},
    };
    const double scale = std::get<1>(GetParam()).width / 768.0;
    for (const auto& card : cards) {
        tap(fmt::format("@{}", card.type));
        wait("buildingDialog");
        tap(card.caption());
        tap(Point{400 * scale, 330 * scale}); // the list's first row
        check(std::string(card.where));
        closeAll();
    }

    // The unit card of the training camp, with its speed in miles an hour.
    tap(fmt::format("@{}", BuildingData::TYPE_TRAINING_CAMP));
    wait("buildingDialog");
    tap(said("Train"));
    check("training");
    tap(DictionaryInfo::units()[SWORDSMAN]->name());
    check("training_unit");
    scrollTo(said("Speed"));
    check("training_unit_speed");
    closeAll();

    // A marshal's page in the staff, with his equipment, and a squad's page behind the reinforcements, whose marshal
    // shows the names of his three empty slots.
    tap(fmt::format("@{}", BuildingCodes::TYPE_MARSHAL_STAFF));
    wait("buildingDialog");
    tap(Language::buildingDialog::myGeneralTab());
    tap(Point{706 * scale, 335 * scale}); // the first marshal's arrow
    check("marshal");
    closeAll();
    tap(fmt::format("@{}", BuildingCodes::TYPE_COMMAND_CENTER));
    wait("buildingDialog");
    tap(Language::buildingDialog::reinforcementTab());
    tap(Point{683 * scale, 620 * scale}); // the second squad's arrow: his marshal wears nothing
    check("reinforcement_squad");
    // The squad's own city is named as the language heads a city, "Ville de Highmoor", not its kind and its name
    // side by side.
    const std::string titled = StringUtils::format(Language::locationViewDialog::cityTitle(), CityProxy::name());
    const std::string joined = LocationData::nameStatic(LocationData::TYPE_CITY) + " " + CityProxy::name();
    EXPECT_TRUE(sees(titled)) << titled;
    if (titled != joined) EXPECT_FALSE(sees(joined)) << joined;
    closeAll();

    // The hospital after a healing, whose next row moves up into the place of the first.
    tap(fmt::format("@{}", BuildingData::TYPE_TRAINING_CAMP));
    wait("buildingDialog");
    tap(Language::buildingDialog::recoveryTabName());
    check("hospital");
    tap(fmt::format("#heal{}", SWORDSMAN));
    key("ctrl+a");
    type(std::to_string(valueAt(server().player().cities.at(1).wounded, SWORDSMAN)));
    tap(Language::unitsRecoveryTab::btnRecovery());
    waitUntil("the healing", [&] { return valueAt(server().player().cities.at(1).wounded, SWORDSMAN) == 0; });
    settle();
    check("hospital_healed");
    closeAll();

    // The boosts, a peace pact's first among them with its long line.
    change([](sandbox::Turn& turn) { sandbox::startBoost(turn, PACT, 0, 8 * sandbox::HOUR); });
    advance(60s);
    tap("#boostPanel");
    wait("BoostDialog");
    check("boosts");
    closeAll();

    // A finished quest's reward, under its picture.
    tap("#questPanel");
    wait("questDialog");
    tap(Point{200 * scale, 220 * scale}); // the first quest, which is done
    check("quest_reward");
    closeAll();

    // The report of a reinforcement that went home, whose title is the longest.
    change([](sandbox::Turn& turn) {
        for (const auto& squad : turn.realm.squads) {
            if (squad.owner == turn.player.id && squad.march == sandbox::REINFORCEMENT) {
                sandbox::callBack(turn, squad.key);
                return;
            }
        }
    });
    for (int minute = 0; minute < 30 && !std::ranges::any_of(server().player().reports, isHelpReport); ++minute)
        advance(60s);
    openPage("#mailButton", "mailDialog", "Reports");
    tap(Point{400, 180});
    wait("superReportDialog");
    check("report_help");
    closeAll();
}

/// Every unit's name whole wherever the veteran's pages show it, on every screen that the client offers: the training
/// camp's list down to its last tile, the unit's page, the queue and the hospital, the command centre's army and the
/// stash. He has storm giants in each of them.
class UnitNames : public LanguageScreens, public WithParamInterface<std::tuple<std::string, PixelSize>> {
protected:
    UnitNames()
        : LanguageScreens({
              .prepare =
                  [code = std::get<0>(GetParam())](sandbox::Turn& turn) {
                      turn.player.settings = fmt::format(R"({{"ln": "{}"}})", code);
                      sandbox::City& city = turn.player.cities.at(1);
                      city.units[STORM_GIANT] = 12;
                      city.wounded[STORM_GIANT] = 5;
                      city.stashed[STORM_GIANT] = 4;
                      turn.start({.kind = "training",
                                  .subject = STORM_GIANT,
                                  .amount = 3,
                                  .target = "1",
                                  .duration = 8 * sandbox::HOUR});
                  },
              .size = std::get<1>(GetParam()),
              .language = std::get<0>(GetParam()),
          }) {}

    void openBuilding(int type, const std::string& page) {
        tap(fmt::format("@{}", type));
        wait("buildingDialog");
        tap(page);
    }
};

INSTANTIATE_TEST_SUITE_P(Screens, UnitNames, everyLanguageOnEveryScreen(), languageAndWidth);

TEST_P(UnitNames, StandWholeOnEveryPage) {
    start();
    _hud = sandbox::Screen::panels().size();
    const PixelSize size = std::get<1>(GetParam());
    openBuilding(BuildingData::TYPE_TRAINING_CAMP, Language::buildingDialog::buyUnitsTab());
    check("unit_list");
    // Down the list as a player reads on, to its last row.
    for (int page = 2; page <= 3; ++page) {
        const auto before = texts();
        drag({size.width / 2.0, size.height * 0.7}, {size.width / 2.0, size.height * 0.3});
        settle();
        if (texts() == before) break;
        check(fmt::format("unit_list_{}", page));
    }
    const std::string& giant = DictionaryInfo::units()[STORM_GIANT]->name();
    EXPECT_TRUE(sees(giant)) << giant;
    tap(giant);
    check("unit_page");
    closeAll();

    const BuildingTab pages[] = {
        {BuildingCodes::TYPE_TRAINING_CAMP, Language::buildingDialog::trainingTab, "unit_queue"},
        {BuildingCodes::TYPE_TRAINING_CAMP, Language::buildingDialog::recoveryTabName, "unit_hospital"},
        {BuildingCodes::TYPE_COMMAND_CENTER, Language::buildingDialog::myUnitsTab, "unit_army"},
        {BuildingCodes::TYPE_STASH, Language::undergroundWindow::tabName, "unit_stash"},
    };
    for (const auto& page : pages) {
        openBuilding(page.type, page.caption());
        scrollTo(giant);
        check(std::string(page.where));
        closeAll();
    }
}

/// The check of every text tells a unit's name that the client cut to its box, or that a text shortens with dots, from
/// a text whose own words end in dots.
class UnitNameCheck : public Scenario {
protected:
    UnitNameCheck()
        : Scenario(
              {.prepare = [](sandbox::Turn& turn) { turn.player.settings = R"({"ln": "ru"})"; }, .language = "ru"}) {}

    void placeLabel(std::string text, const TextStyle& style, double y) {
        _labels.push_back(display().stage().addChild(make<Label>(std::move(text), style)));
        _labels.back()->setPosition({200, y});
    }
    void TearDown() override {
        for (const auto& label : _labels) label->removeFromParent();
        Scenario::TearDown();
    }

private:
    std::vector<Ref<Label>> _labels;
};

TEST_F(UnitNameCheck, FindsANameCutOrShortenedButNotATextThatEndsInDotsOfItsOwn) {
    start();
    const std::string& giant = DictionaryInfo::units()[STORM_GIANT]->name();
    placeLabel(giant, TextStyle::white(26).boxed(120), 300);
    placeLabel(text::substr(giant, 0, 8) + "…", TextStyle::white(26), 360);
    // Whole, with dots of its own; and a player's name, which a box may cut.
    placeLabel(giant + "...", TextStyle::white(26), 420);
    placeLabel("Ингрид Длинноимённая", TextStyle::white(26).boxed(120), 480);
    settle();
    const auto faults = misfitTexts();
    EXPECT_THAT(faults, Contains(HasSubstr(fmt::format("is cut short to its box, which the name \"{}\"", giant))));
    EXPECT_THAT(faults, Contains(HasSubstr(fmt::format("shortens the name \"{}\"", giant))));
    EXPECT_EQ(std::ranges::count_if(faults, [](const std::string& fault) { return fault.find("name") != fault.npos; }),
              2)
        << testing::PrintToString(faults);
}

/// The veteran reads the notice of his scouts who turned back from a land, rather than the city, of a ruler who has
/// joined his alliance: it names the kind of place as the language quotes a name.
class TurnedBackNotice : public LanguageScreens, public WithParamInterface<std::tuple<std::string, PixelSize>> {
protected:
    TurnedBackNotice()
        : LanguageScreens({
              .prepare = [code = std::get<0>(GetParam())](
                             sandbox::Turn& turn) { turn.player.settings = fmt::format(R"({{"ln": "{}"}})", code); },
              .size = std::get<1>(GetParam()),
              .language = std::get<0>(GetParam()),
          }) {}

    static constexpr int SAME_ALLIANCE = 3, FARMLAND = 5;

    /// Moves the scouts' turned-back march of the mailbox from the ally's city to a farmland, in the report and in its
    /// row of the mailbox, which carries the sides too.
    static void atAFarmland(sandbox::Turn& turn) {
        const auto moved = [](const std::string& record) {
            Json whole = Json::parse(record);
            Json place = whole["def"]["usr"]["lcn"];
            place.set("lid", FARMLAND);
            Json user = whole["def"]["usr"];
            user.set("lcn", std::move(place));
            Json defender = whole["def"];
            defender.set("usr", std::move(user));
            whole.set("def", std::move(defender));
            return whole.dump();
        };
        for (auto& report : turn.player.reports) {
            if (report.type != sandbox::FAILED_SPYING || Json::parse(report.body)["fr"].toInt() != SAME_ALLIANCE)
                continue;
            report.body = moved(report.body);
            report.header = moved(report.header);
        }
    }
};

INSTANTIATE_TEST_SUITE_P(Screens, TurnedBackNotice, everyLanguageOnEveryScreen(), languageAndWidth);

TEST_P(TurnedBackNotice, QuotesTheKindOfPlaceThatTheScoutsTurnedBackFrom) {
    // The mailbox is filed when the veteran first comes; the client reads it anew as it starts again.
    start();
    change(atAFarmland);
    start();
    tap("#mailButton");
    wait("mailDialog");
    tap(said("Reports"));
    scrollTo(Language::mailShort::failSpy());
    tap(Language::mailShort::failSpy());
    wait("mailIncomingDialog");
    checkJoined("turned_back_notice");
    EXPECT_TRUE(
        sees(Language::namedPlace(Language::battleReportDialog::locationCase(), Language::location::name(FARMLAND))));
}

/// A newcomer past the tutorial who places his command centre, whose banner at the top of the screen names it, on a
/// tall and narrow phone too.
class BuildBanner : public LanguageScreens, public WithParamInterface<std::tuple<std::string, PixelSize>> {
protected:
    BuildBanner()
        : LanguageScreens({
              .player = sandbox::PlayerKind::NEW,
              .prepare =
                  [code = std::get<0>(GetParam())](sandbox::Turn& turn) {
                      sandbox::finishTutorial(turn);
                      turn.player.settings = fmt::format(R"({{"ln": "{}"}})", code);
                  },
              .size = std::get<1>(GetParam()),
              .language = std::get<0>(GetParam()),
          }) {}
};

INSTANTIATE_TEST_SUITE_P(Screens, BuildBanner, everyLanguageOnEveryScreen(), languageAndWidth);

TEST_P(BuildBanner, NamesTheBuildingWithinItsBand) {
    start();
    // The start shows the news and the day's free spin; both step aside for the city.
    for (const char* dialog : {"newsDialog", "roleteDialog", "newsDialog"}) {
        if (isOpen(dialog)) key("back");
    }
    _hud = sandbox::Screen::panels().size();
    tap("#buildButton");
    tap(said("Command Center"));
    // The button, below the dialog's title, which German words alike.
    std::optional<Rect> button;
    for (const auto& text : sandbox::Screen::texts()) {
        if (text::trim(text.text) == said("Build") && (!button || text.area.y > button->y)) button = text.area;
    }
    ASSERT_TRUE(button);
    tap(button->center());
    wait("hintBuildingPanel");
    settle();
    check("build_banner");
    // One line, clear of the screen's top.
    const std::string name = said("Command Center");
    const auto banner =
        sandbox::Screen::findText(StringUtils::format(Language::hintBuildingPanel::clickForBuild(), " " + name, name));
    ASSERT_TRUE(banner);
    const auto& block = dynamic_cast<const TextBlock&>(*banner->object);
    EXPECT_EQ(block.numLines(), 1) << banner->text;
    EXPECT_GE(sandbox::Screen::lettersOf(block).y, 8 * std::get<1>(GetParam()).width / 768.0) << banner->text;
}

/// The lines that the client joins from a level, a count and a name, in the language that the veteran's settings name,
/// on the tall phone and the tablet: a building's and a research's requirements, the stash's quest, the attack's title
/// on an outlaw camp and the toast of a finished training. The places of the marches and of the other attack titles are
/// the `PlaceCaptions` tour's.
class JoinedLines : public LanguageScreens, public WithParamInterface<std::tuple<std::string, PixelSize>> {
protected:
    JoinedLines()
        : LanguageScreens({
              .prepare =
                  [code = std::get<0>(GetParam())](sandbox::Turn& turn) {
                      turn.player.settings = fmt::format(R"({{"ln": "{}"}})", code);
                      // The quests of the army done up to the one that asks for troops in the stash, under way as
                      // his others are.
                      sandbox::jumpToQuest(turn, STASH_QUEST);
                      turn.player.quests.push_back(
                          {.key = turn.newKey(), .id = STASH_QUEST, .status = sandbox::Quest::ACTIVE});
                      // A warlock tower whose next level asks for a castle above his, and plunder, whose next
                      // level asks for more logistics than he has.
                      sandbox::addBuilding(turn, turn.city(), BuildingCodes::TYPE_WARLOCK_HOME, 3);
                      turn.player.researches[PLUNDER] = 2;
                  },
              .size = std::get<1>(GetParam()),
              .language = std::get<0>(GetParam()),
          }) {}

    /// The outlaw camp of the highest level within a few cells of his city, which his army does not find beneath it.
    sandbox::Site strongCamp() {
        const sandbox::City& home = server().player().cities.at(1);
        std::optional<sandbox::Place> best;
        sandbox::Site site;
        for (int dy = -RADIUS; dy <= RADIUS; ++dy) {
            for (int dx = -RADIUS; dx <= RADIUS; ++dx) {
                const sandbox::Site cell{home.x + dx, home.y + dy};
                const auto place = sandbox::landAt(server().realm(), cell);
                if (place.type == sandbox::CAMP && (!best || place.level > best->level)) {
                    best = place;
                    site = cell;
                }
            }
        }
        EXPECT_TRUE(best) << "no camp near his city";
        return site;
    }

    static constexpr int STASH_QUEST = 306;
    static constexpr int PLUNDER = 9;
    static constexpr int LOGISTICS = 5;
    /// The castle's record.
    static constexpr int CASTLE = 1;
    static constexpr int RADIUS = 12;
};

INSTANTIATE_TEST_SUITE_P(Screens, JoinedLines,
                         Combine(Values("en", "ru", "de", "fr"), Values(PixelSize{640, 1136}, PixelSize{768, 1024})),
                         languageAndWidth);

TEST_P(JoinedLines, ReadAsTheLanguageWritesThemWithinTheirBoxes) {
    start();
    _hud = sandbox::Screen::panels().size();
    const auto shows = [&](const std::string& words) {
        return std::ranges::any_of(texts(), [&](const std::string& text) { return text.find(words) != text.npos; });
    };

    // The warlock tower's next level, which needs a castle of a level.
    tap(fmt::format("@{}", BuildingCodes::TYPE_WARLOCK_HOME));
    wait("buildingDialog");
    checkJoined("requirements");
    EXPECT_TRUE(shows(DictionaryInfo::buildings()[CASTLE]->name()));
    closeAll();

    // Plunder's card, whose next level needs logistics of a level.
    tap(fmt::format("@{}", BuildingCodes::TYPE_ACADEMY));
    wait("buildingDialog");
    tap(Language::buildingDialog::exploringTab());
    const std::string plunder = ResearchTexts::caption(*DictionaryInfo::research()[PLUNDER], 2);
    scrollTo(plunder);
    tap(plunder);
    checkJoined("requirements_research");
    EXPECT_TRUE(shows(DictionaryInfo::research()[LOGISTICS]->name()));
    closeAll();

    // The quest that asks for troops in the stash, which names their count and their kind.
    tap("#questPanel");
    wait("questDialog");
    const auto quests = HelperUserInfo::getQuests();
    const auto* stash = findIf(quests, [](const auto& quest) { return quest->id == STASH_QUEST; });
    ASSERT_TRUE(stash);
    const std::string name = recordOf(**stash).name();
    scrollTo(name);
    checkJoined("stash_quest_row");
    tap(name);
    checkJoined("stash_quest");
    const std::string& swordsman = DictionaryInfo::units()[SWORDSMAN]->name();
    EXPECT_TRUE(shows(swordsman));
    closeAll();

    // The attack's title on an outlaw camp.
    tap("#worldButton");
    wait("worldPanel");
    settle();
    openFarCell(strongCamp(), "enemyLocationViewDialog");
    tap(Language::locationViewDialog::attackBtn());
    wait("attackDialog");
    settle();
    checkJoined("attack_camp");
    const std::string& camp = Language::location::name(sandbox::CAMP);
    EXPECT_TRUE(shows(camp));
    // The title heads a place's kind as the marches list does: English with its article.
    const std::map<std::string, std::string> headings{{"en", "Attack the Outlaw Camp"},
                                                      {"ru", "Атака: Лагерь разбойников"},
                                                      {"de", "Angriff: Räuberlager"},
                                                      {"fr", "Attaque : Camp de hors-la-loi"}};
    const std::string& heading = headings.at(std::get<0>(GetParam()));
    std::vector<std::string> titles;
    for (const std::string& text : texts())
        if (text.find(camp) != std::string::npos) titles.push_back(text);
    EXPECT_TRUE(std::ranges::any_of(titles, [&](const std::string& title) { return title.starts_with(heading); }))
        << heading << " in " << PrintToString(titles);
    // The first marshal leads all that he may against it, and the march home is listed with the camp and its level.
    tap(said("Next"));
    tap(said("Choose"));
    tap("#sendMarch");
    waitUntil("the march", [&] { return !isOpen("attackDialog"); });
    leaveWorld("enemyLocationViewDialog");
    waitUntil(
        "the march home", [&] { return !sandbox::jobsOf(server().player(), sandbox::MARCH_HOME).empty(); }, 3600s);
    tap(fmt::format("@{}", BuildingCodes::TYPE_COMMAND_CENTER));
    wait("buildingDialog");
    tap(Language::buildingDialog::onWayTab());
    scrollTo(camp);
    checkJoined("march_home");
    closeAll();

    // Fifty swordsmen trained, and the toast when they are ready.
    tap(fmt::format("@{}", BuildingCodes::TYPE_TRAINING_CAMP));
    wait("buildingDialog");
    tap(Language::buildingDialog::buyUnitsTab());
    tap(DictionaryInfo::units()[SWORDSMAN]->name());
    tap("#count");
    key("ctrl+a");
    type("50");
    settle();
    tap(said("Train"));
    closeAll();
    // The toast when they are ready names the swordsmen and their count.
    waitUntil(
        "the training's toast",
        [&] {
            return std::ranges::any_of(texts(), [&](const std::string& text) {
                return text.find(swordsman) != text.npos && text.find("50") != text.npos;
            });
        },
        3600s);
    checkJoined("training_toast");
}
} // namespace
} // namespace qm::test

#include "game/language/building_dialog.hpp"
#include "game/language/building_shop_dialog.hpp"
#include "game/language/common.hpp"
#include "game/language/explorings.hpp"
#include "game/language/game_radar.hpp"
#include "game/language/general_staff_dialog.hpp"
#include "game/language/location_view_dialog_mobile.hpp"
#include "game/language/phrases.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/quest_info.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/marshal_data.hpp"
#include "game/rules/quest_data.hpp"
#include "sandbox/driver/screen.hpp"
#include "support/scenario/language_screens.hpp"
#include "view/dialogs/quest/quest_kinds.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace qm::test {
namespace {

using namespace testing;
using namespace std::chrono_literals;
using B = BuildingData;

constexpr int HUSBANDRY = 1;
constexpr int LOGISTICS = 5;
constexpr int PLUNDER = 9;

/// The pages that name a level, a count or a caption with its value, in each language on the narrow phone and the
/// tablet: a research's and a building's requirements, the building's title, the watchtower's ranges, the staff's
/// lock and a quest's rewards.
class LevelWords : public LanguageScreens, public WithParamInterface<std::tuple<std::string, PixelSize>> {
protected:
    LevelWords()
        : LanguageScreens({
              .prepare = [code = std::get<0>(GetParam())](
                             sandbox::Turn& turn) { turn.player.settings = fmt::format(R"({{"ln": "{}"}})", code); },
              .size = std::get<1>(GetParam()),
              .language = std::get<0>(GetParam()),
          }) {}

    void openBuilding(int type, const std::string& page = {}) {
        tap(fmt::format("@{}", type));
        wait("buildingDialog");
        if (!page.empty()) tap(page);
    }
    void openCard(const std::string& name) {
        scrollTo(name);
        tap(name);
    }
    /// Backs out of every dialog; a toast or the quest's hint that stays up is none.
    void closeDialogs() {
        const auto anyDialog = [this] {
            return std::ranges::any_of(panels(), [](const std::string& name) {
                return name.ends_with("Dialog") && name != "questWindowHelpDialog";
            });
        };
        for (int presses = 0; presses < 6 && anyDialog(); ++presses) key("back");
    }
    static std::string nameOf(int building) { return DictionaryInfo::buildings().orEmpty(building).name(); }
    int levelOf(int building) {
        for (const auto& placed : server().player().cities.at(1).buildings)
            if (placed.id == building) return placed.level;
        return 0;
    }
};

INSTANTIATE_TEST_SUITE_P(Screens, LevelWords,
                         Combine(Values("en", "de", "ru", "fr"), Values(PixelSize{640, 1136}, PixelSize{768, 1024})),
                         [](const TestParamInfo<std::tuple<std::string, PixelSize>>& info) {
                             return fmt::format("{}_{}", std::get<0>(info.param), std::get<1>(info.param).width);
                         });

TEST_P(LevelWords, StandInTheLanguagesOrderWithinTheirBoxes) {
    start();
    _hud = sandbox::Screen::panels().size();
    const int academy = levelOf(B::ACADEMY);
    change([&](sandbox::Turn& turn) {
        turn.player.researches[HUSBANDRY] = academy;
        turn.player.researches[LOGISTICS] = 2;
        turn.player.researches[PLUNDER] = 2;
    });
    advance(1s);

    // A research that asks for a higher academy, and the academy's own page with its title and gains.
    openBuilding(B::TYPE_ACADEMY, Language::buildingDialog::exploringTab());
    openCard(Language::explorings::names(HUSBANDRY));
    EXPECT_TRUE(sees(Language::thingLevel(nameOf(B::ACADEMY), academy + 1)));
    check("research_needs_building");
    tap(said("Go there"));
    EXPECT_TRUE(sees(Language::nameWithLevel(GameUtils::toUp(nameOf(B::ACADEMY)), academy)));
    check("building_info");
    closeDialogs();

    // A research that asks for another.
    openBuilding(B::TYPE_ACADEMY, Language::buildingDialog::exploringTab());
    openCard(Language::explorings::names(PLUNDER));
    EXPECT_TRUE(sees(Language::common::requiredCaption() + " " +
                     Language::thingLevel(Language::explorings::names(LOGISTICS), 3)));
    check("research_needs_research");
    closeDialogs();

    // The watchtower's ranges of levels, the list open.
    openBuilding(B::TYPE_RADAR, Language::gameRadar::tabName());
    tap("#radarLevel");
    EXPECT_TRUE(sees(Language::levelRange(1, 3)));
    check("radar_levels");
    closeDialogs();

    // The staff with every seat taken names the level that another seat needs.
    openBuilding(B::TYPE_MARSHAL_STAFF, Language::buildingDialog::myGeneralTab());
    const auto next = [] { return DictionaryInfo::marshal()[static_cast<int>(UserProxy::listMarshals().size()) + 1]; };
    openCard(next()->name());
    if (sees(Language::generalStaffDialog::addGeneralBtn())) {
        tap(Language::generalStaffDialog::addGeneralBtn());
        openCard(next()->name());
    }
    EXPECT_TRUE(sees(Language::generalStaffDialog::needGeneralShtabDescription()));
    EXPECT_TRUE(sees(Language::shortLevel(levelOf(B::MARSHAL_STAFF) + 1)));
    check("hire_locked");
    closeDialogs();

    // The prefecture's lands part each land's squads and troops by the language's semicolon: "… 2 ; Troupes : …".
    openBuilding(B::TYPE_PREFECTURE, Language::buildingDialog::locationTab());
    EXPECT_TRUE(sees(Language::coordinatePair("0", Language::locationViewDialogMobile::allArmyLabelDD()).substr(1)));
    check("lands");
    closeDialogs();

    // A quest's rewards: experience is counted without a unit word.
    const auto quests = HelperUserInfo::getQuests();
    ASSERT_FALSE(quests.empty());
    tap("#questPanel");
    wait("questDialog");
    openCard(recordOf(*quests.front()).name());
    check("quest_rewards");
    closeDialogs();

    // A building that the castle's level keeps locked, in the shop.
    change([](sandbox::Turn& turn) {
        for (auto& building : turn.city().buildings)
            if (building.id == B::CASTLE) building.level = 2;
    });
    advance(1s);
    tap("#buildButton");
    tap(Language::buildingShopDialog::militaryBuildingsTab());
    openCard(nameOf(B::WARLOCK_HOME));
    check("locked_building");
}

} // namespace
} // namespace qm::test

#include "game/core/panel_manager.hpp"
#include "game/language/building_dialog.hpp"
#include "game/language/building_info_tab.hpp"
#include "game/language/common.hpp"
#include "game/language/game_radar.hpp"
#include "game/language/mail_dialog.hpp"
#include "game/language/phrases.hpp"
#include "game/language/production_tab.hpp"
#include "game/language/units.hpp"
#include "game/model/game_utils.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/item_data.hpp"
#include "game/rules/material_data.hpp"
#include "sandbox/driver/screen.hpp"
#include "sandbox/server/features/production.hpp"
#include "sandbox/server/features/rulers.hpp"
#include "support/scenario/fit.hpp"
#include "support/scenario/scenario.hpp"

#include <cmath>
#include <iostream>

#include <fmt/format.h>

namespace qm::test {
namespace {

using namespace testing;
using namespace std::chrono_literals;

constexpr int SWORDSMAN = 1;
constexpr int HEALED = 10;

/// The veteran's pages that join a count, a sign or a caption's colon in code, in each language on the narrow phone
/// and the tablet.
class CountsAndSigns : public ScenarioInLanguage {
protected:
    /// A text as the screen's list gives it, which shows a no-break space as a blank.
    static std::string plain(std::string_view text) {
        std::string result(text);
        for (auto at = result.find("\u00a0"); at != std::string::npos; at = result.find("\u00a0", at))
            result.replace(at, 2, " ");
        return result;
    }
    bool seesWhole(const std::string& text) { return std::ranges::count(texts(), plain(text)) > 0; }
    void expectWithinBoxes() {
        for (const auto& fault : misfitTexts()) ADD_FAILURE() << fault;
    }
};

INSTANTIATE_TEST_SUITE_P(Screens, CountsAndSigns, smallScreensIn({"en", "ru", "de", "fr"}), nameOfScreenInLanguage);

// The unit page heads its three cells with the language's colon alike, and the hospital writes its price as the
// language writes a discount and a sum: "70 −70 % = 21".
TEST_P(CountsAndSigns, TheUnitPagesCaptionsAndTheHospitalsPriceTakeTheLanguagesSigns) {
    start();
    tap("@" + std::to_string(BuildingData::TYPE_TRAINING_CAMP));
    wait("buildingDialog");
    tap(Language::buildingDialog::buyUnitsTab());
    tap(Language::units::name(SWORDSMAN));
    settle();
    advance(1200ms);
    saveShotOfScreen("unit_page_captions");
    for (const std::string& caption : {Language::captionOnly(Language::gameRadar::type()),
                                       Language::captionOnly(Language::productionTab::troopUseHint()),
                                       Language::captionOnly(Language::common::owned())}) {
        EXPECT_TRUE(seesWhole(caption)) << caption;
    }
    expectWithinBoxes();
    PanelManager::closeAllDialog();
    settle();

    int perUnit = 0;
    change([&](sandbox::Turn& turn) {
        // The price in crystals is the level's second path's.
        for (const Json& path : sandbox::unitLevel(turn.rules, turn.player, SWORDSMAN)["obtains"].items()) {
            for (const Json& entry : path["prices"].items())
                if (entry["type"].toInt() == 2) perUnit = entry["value"].toInt();
        }
    });
    ASSERT_GT(perUnit, 0) << "the swordsman has a price in crystals";
    tap("@" + std::to_string(BuildingData::TYPE_TRAINING_CAMP));
    wait("buildingDialog");
    tap(Language::buildingDialog::recoveryTabName());
    settle();
    // Nothing chosen yet: the summary reads nothing to pay.
    EXPECT_TRUE(seesWhole(Language::sumOf(0)));
    EXPECT_TRUE(seesWhole(Language::discountOf(70)));
    tap("#heal1");
    key("ctrl+a");
    type(std::to_string(HEALED));
    settle();
    advance(1200ms);
    saveShotOfScreen("hospital_price");
    const int full = perUnit * HEALED;
    const int healing = static_cast<int>(std::floor(perUnit * 0.3 * HEALED));
    EXPECT_TRUE(seesWhole(std::to_string(full)));
    // The swordsmen's row and the summary; the succubi's row has nothing chosen.
    EXPECT_EQ(std::ranges::count(texts(), plain(Language::discountOf(70))), 3);
    EXPECT_EQ(std::ranges::count(texts(), plain(Language::sumOf(healing))), 2);
    EXPECT_EQ(std::ranges::count(texts(), plain(Language::sumOf(0))), 1);
    expectWithinBoxes();
}

// A won battle's trophies are counted as the award lines count a thing: "2 × Coton", "Хлопок × 2".
TEST_P(CountsAndSigns, ABattleReportCountsItsTrophiesAsTheAwardLinesDo) {
    start();
    std::string target;
    int material = 0;
    change([&](sandbox::Turn& turn) {
        if (const sandbox::Player* foe = sandbox::nearestFoe(turn.realm, turn.player)) {
            target = foe->cities.begin()->second.name;
        }
        material = turn.rules["materials"][0]["mid"].toInt();
    });
    ASSERT_FALSE(target.empty()) << "a foe near the veteran";
    tap("#mailButton");
    wait("mailDialog");
    tap(Language::mailDialog::battleTab());
    settle();
    // The newest of the reports on his city, the top row: the won attack.
    const auto texts = sandbox::Screen::texts();
    const auto row = std::ranges::find(texts, target, &sandbox::Screen::Text::text);
    ASSERT_NE(row, texts.end()) << target;
    tap(row->area.center());
    wait("superReportDialog");
    settle();
    const auto item = DictionaryInfo::items()[1];
    ASSERT_TRUE(item);
    const std::string itemTile =
        Language::awardLine(Language::RewardList::REPORT, Language::RewardKind::ITEM, item->name(), 2);
    scrollTo(plain(itemTile));
    advance(1200ms);
    saveShotOfScreen("report_trophies");
    EXPECT_TRUE(seesWhole(itemTile)) << itemTile;
    if (const auto found = DictionaryInfo::materials()[material]) {
        const std::string materialTile =
            Language::awardLine(Language::RewardList::REPORT, Language::RewardKind::MATERIAL, found->caption(), 2);
        EXPECT_TRUE(seesWhole(materialTile)) << materialTile;
    } else {
        ADD_FAILURE() << "the report's material " << material << " is in the rules";
    }
    expectWithinBoxes();
}

// A construction's countdown, on its HUD tile and over the building, writes its figures and units as the language
// does, "23 h 59 min" in French and German, «23 ч 59 мин» in Russian, and stands within its ribbon on both
// screens.
TEST_P(CountsAndSigns, ACountdownWritesItsUnitsAsTheLanguageDoesWithinItsRibbon) {
    start();
    tap("@" + std::to_string(BuildingData::TYPE_CASTLE));
    wait("buildingDialog");
    tap(Language::buildingInfoTab::btnUpgradeCaption());
    PanelManager::closeAllDialog();
    settle();
    // The widest duration of a countdown that runs for hours: hours and minutes, both of two figures.
    constexpr int seconds = 23 * 3600 + 59 * 60 + 30;
    change([&](sandbox::Turn& turn) { turn.player.jobs.back().ends = turn.now() + seconds; });
    advance(2s);
    const std::string left = GameUtils::getTimeToStringUniversal(seconds - 2);
    if (language() == "fr" || language() == "de") EXPECT_EQ(plain(left), "23 h 59 min");
    if (language() == "ru") EXPECT_EQ(plain(left), "23 ч 59 мин");
    if (language() == "en") EXPECT_EQ(left, "23h 59m");
    saveShotOfScreen("countdown");
    int shown = 0;
    for (const auto& text : sandbox::Screen::texts()) {
        if (text.text.find(plain(left)) == std::string::npos) continue;
        ++shown;
        const auto* block = dynamic_cast<const TextBlock*>(text.object);
        ASSERT_TRUE(block);
        // How wide the countdown's letters are, and whether its box had to shrink them.
        std::cout << language() << " " << screen().width << " \"" << text.text << "\": letters "
                  << sandbox::Screen::lettersOf(*block).width << " at the scale " << block->scaleX() << "\n";
    }
    EXPECT_GE(shown, 1) << left;
    for (const auto& fault : misfitTexts())
        if (fault.find(plain(left)) != std::string::npos) ADD_FAILURE() << fault;
}

} // namespace
} // namespace qm::test

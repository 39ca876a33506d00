#include "game/language/building_dialog.hpp"
#include "game/language/building_shop_dialog.hpp"
#include "game/language/buildings.hpp"
#include "game/language/items_mr.hpp"
#include "game/language/language.hpp"
#include "game/language/text_table.hpp"
#include "game/language/units.hpp"
#include "game/rules/building_data.hpp"
#include "platform/base/json.hpp"
#include "sandbox/server/features/world.hpp"
#include "support/sample_pack/sample_pack.hpp"
#include "support/scenario/scenario.hpp"

#include <fmt/format.h>

#include <set>

namespace qm::test {
namespace {

using namespace testing;
using B = BuildingData;

/// The getters whose texts are the names of the game's records.
constexpr std::pair<std::string_view, std::string_view> NAMES[] = {
    {"buildings", "name"},   {"units", "name"},        {"itemsMR", "name"},        {"generals", "name"},
    {"explorings", "names"}, {"materialList", "name"}, {"ammunitionList", "name"}, {"achievement", "names"},
    {"location", "name"},    {"globalEvent", "name"},  {"legendaryItems", "name"},
};

/// A language file of the pack as its texts by key.
Json languageFile(std::string_view code) {
    return Json::parse(samplePack().read(fmt::format("settings/language/mobile-{}.json", code)));
}

/// The English names that read otherwise in `code`: none of them may show once the game speaks it. A name that is
/// also a word of the interface ("Castle", a shop's category) is left to the tables of the interface's texts, and
/// one that names another record in that language stands as it is.
std::set<std::string> englishOnlyNames(std::string_view code) {
    const Json english = languageFile("en");
    const Json other = languageFile(code);
    std::set<std::string> nameKeys;
    for (const auto& [topic, getter] : NAMES) {
        if (const Language::Getter* found = Language::findGetter(topic, getter)) {
            for (const Language::Key key : found->keys) nameKeys.insert(fmt::format("id{}", key));
        }
    }
    std::set<std::string> interface;
    for (const Json::Member& member : english.members()) {
        if (!nameKeys.contains(member.key) && member.value.isString()) interface.insert(member.value.text());
    }
    // German calls the warlock what English calls his twin.
    std::set<std::string> ownNames;
    for (const std::string& id : nameKeys) ownNames.insert(other[id].isNull() ? "" : other[id].text());
    std::set<std::string> names;
    for (const std::string& id : nameKeys) {
        const Json& name = english[id];
        if (name.isNull() || name.text().empty() || ownNames.contains(name.text())) continue;
        if (!interface.contains(name.text())) names.insert(name.text());
    }
    return names;
}

class GameNames : public Scenario, public WithParamInterface<std::string_view> {
protected:
    void SetUp() override {
        start();
        tap("#menuButton");
        tap("Settings");
        tap("Change");
        tap(fmt::format("#language_{}", GetParam()));
        tap(Language::byName("alertDialogDescription", fmt::format("btnRefresh_{}", GetParam())));
        waitForCity();
        advance(2s);
        _english = englishOnlyNames(GetParam());
        ASSERT_GT(_english.size(), 100u);
    }

    /// No visible text is an English name, or begins with one and a level in brackets, as a title does.
    void expectNoEnglishName(std::string_view screen) {
        settle();
        for (const std::string& text : texts()) {
            const std::string name = text.substr(0, text.find(" ("));
            EXPECT_FALSE(_english.contains(name)) << "\"" << text << "\" on " << screen << " in " << GetParam();
        }
        saveShot(fmt::format("names_{}_{}", screen, GetParam()));
    }

    std::set<std::string> _english;
};

INSTANTIATE_TEST_SUITE_P(, GameNames, Values("ru", "de", "fr"),
                         [](const auto& info) { return std::string(info.param); });

TEST_P(GameNames, EveryScreenNamesTheGameInTheChosenLanguage) {
    expectNoEnglishName("city");

    tap("@" + std::to_string(B::TYPE_CASTLE));
    wait("buildingDialog");
    EXPECT_TRUE(sees(Language::buildings::name(B::CASTLE))) << Language::buildings::name(B::CASTLE);
    expectNoEnglishName("castle");
    key("back");

    tap("@" + std::to_string(B::TYPE_TRAINING_CAMP));
    wait("buildingDialog");
    tap(Language::buildingDialog::buyUnitsTab());
    EXPECT_TRUE(sees(Language::units::name(1))) << Language::units::name(1);
    expectNoEnglishName("training");
    key("back");

    tap("#buildButton");
    wait("shopBuildingDialog");
    tap(Language::buildingShopDialog::militaryBuildingsTab());
    expectNoEnglishName("build_menu_military");
    tap(Language::buildingShopDialog::civilTab());
    expectNoEnglishName("build_menu_residential");
    key("back");

    tap("#itemsButton");
    settle();
    expectNoEnglishName("items");
    key("back");

    // The client saves the settings, which name the language, a while after a building's tab was chosen; from then
    // on the server words the names of its places in it.
    advance(31s);
    EXPECT_EQ(server().realm().language, GetParam());
    tap("#worldButton");
    wait("worldPanel");
    const sandbox::RealmPlan::Landmark* temple = nullptr;
    for (const auto& landmark : sandbox::realmPlan().landmarks) {
        if (landmark.type == sandbox::TEMPLE) temple = &landmark;
    }
    ASSERT_TRUE(temple);
    tap("#searchButton");
    wait("selectLocationDialog");
    tap("#X");
    type(std::to_string(temple->site.x));
    tap("#Y");
    type(std::to_string(temple->site.y));
    tap(Language::byName("navigationDialogMobile", "labelGoto"));
    settle();
    tap(fmt::format("@{},{}", temple->site.x, temple->site.y));
    wait("templePowerLocationDialog");
    EXPECT_TRUE(sees(temple->name.in(GetParam()))) << temple->name.in(GetParam());
    expectNoEnglishName("temple");
}

} // namespace
} // namespace qm::test

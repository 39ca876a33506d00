#include "game/content/resource_manager.hpp"
#include "game/core/app_settings.hpp"
#include "game/core/events/marshal.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/errors.hpp"
#include "game/managers/armor/armor_manager.hpp"
#include "game/managers/building/building_manager.hpp"
#include "game/managers/error/error_manager.hpp"
#include "game/managers/item/item_manager.hpp"
#include "game/managers/marshal/marshal_manager.hpp"
#include "game/managers/unit/unit_manager.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/item_data.hpp"
#include "game/rules/unit_data.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "game/services/sound/sound_data.hpp"
#include "game/services/sound/sound_manager.hpp"
#include "support/managers/manager_test.hpp"

namespace qm::test {
namespace {

using StringUtils::russianToTranslit;
using testing::ElementsAre;
using namespace UserActionStream;

/// What an action sounds like, and what the tracker is told of it.
class FeedbackTest : public ManagerTest {
protected:
    FeedbackTest() {
        SettingsFile file;
        file.developmentApplicationId = "another";
        AppSettings::initialize(file);
        user().profile.network = "vkontakte"; // The only network with a tracker.
        AnaliticsManager::initialize();

        SoundData::appStarted = true;
        SoundManager::getInstance().events.listen(
            scope(), SoundManagerEvent::SOUND_ITEM_PLAY_START,
            [this](const SoundManagerEvent& event) { _lines.push_back(event.soundItem->name); });
        enrich();
    }
    ~FeedbackTest() override { ResourceManager::finalizeGlobal(); }

    /// Since the last call: the sounds, and then the reports as "category/action/label".
    std::vector<std::string> feedback() {
        runFrames(4 * 71);
        for (const auto& event : std::exchange(desktop().webTracker().events, {})) {
            _lines.push_back(fmt::format("{}/{}/{}", event.category, event.action, event.label.value_or("")));
        }
        return std::exchange(_lines, {});
    }

private:
    std::vector<std::string> _lines;
};

TEST_F(FeedbackTest, EachErrorIsSoundedAndReportedOnce) {
    start<ErrorManager>();
    const std::pair<int, std::string> cases[]{
        {147, "error/common/id_147; , 147"},
        {403, "error/internal_errors/id_403; , " + Language::errors::internalError(3)},
        {1001, "warning/id_1001; , idError - 1:" + Language::errors::warningList(1) + "/"},
    };
    for (const auto& [code, report] : cases) {
        push(fmt::format(R"({{"e":"act.err","eid":{}}})", code));
        EXPECT_THAT(feedback(), ElementsAre("error", russianToTranslit(report)));
    }
}

TEST_F(FeedbackTest, Buildings) {
    start<BuildingManager>();
    build("keep", BuildingData::TYPE_CASTLE, 5);
    const int id = build("house", BuildingData::TYPE_HOME, 1)->id;
    const std::string name = russianToTranslit(DictionaryInfo::buildings()[id]->name());

    dispatch(BUILDING_ADD, {.id = id});
    EXPECT_THAT(feedback(), ElementsAre("construction_1", "building_detail_upgrade_virtual/" + name + "/level_1"));
    dispatch(BUILDING_UPGRADE, {.key = "house", .real = true});
    EXPECT_THAT(feedback(), ElementsAre("buy_real", "building_detail_upgrade_real/" + name + "/level_2"));
    dispatch(BUILDING_MOVE, {"house", 1, 2});
    EXPECT_THAT(feedback(), ElementsAre("moves", "building/move/"));
    dispatch(BUILDING_DELETE, {"house"});
    windows.press(&AlertDialogData::yes);
    EXPECT_THAT(feedback(), ElementsAre("building_demolition_v2", "building/remove/" + name));
}

TEST_F(FeedbackTest, Units) {
    start<UnitManager>();
    const auto unit = DictionaryInfo::units()[1];
    const std::string name = russianToTranslit(unit->name());
    build("camp", BuildingData::TYPE_TRAINING_CAMP, 1);
    build("hall", unit->buildingType, 1);
    build("barracks", BuildingData::TYPE_BARRACKS, 1);

    dispatch(UNITS_BUY, {.id = 1, .count = 2});
    EXPECT_THAT(feedback(), ElementsAre("training_start", "units/train/virtual", "units/train_virtual/" + name));
    dispatch(UNITS_RECOVERY, {1, {{1, 10}, {2, 0}}});
    EXPECT_THAT(feedback(), ElementsAre("main_click", "buy_real", "units/recovery/" + name));
}

TEST_F(FeedbackTest, ItemsAndMarshals) {
    start<ItemManager>();
    start<MarshalManager>();
    start<ArmorManager>();
    const std::string name = russianToTranslit(DictionaryInfo::items()[ItemData::SPHERE_1]->name());
    dispatch(ITEMS_BUY, {.id = ItemData::SPHERE_1});
    EXPECT_THAT(feedback(), ElementsAre("sphere_purchase_v3", "item/buy/" + name));

    build("staff", BuildingData::TYPE_MARSHAL_STAFF, 1);
    dispatch(MARSHAL_BUY, {.real = true});
    push(R"({"e":"gnr.add","gnr":[{"gid":1,"gl":5,"st":1}]})");
    dispatch(ARMOR_GENERAL_ADD_ARMOR, {1, "mace", 3});
    EXPECT_THAT(feedback(), ElementsAre("buy_real", "hire_marshall", "dress_thing"));
}

} // namespace
} // namespace qm::test

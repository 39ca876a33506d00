/*
 * Drives the managers with dispatched user actions and pushed server messages, and checks which
 * sounds start and what the web tracker is told. The fixture gathers both in one list: a listener
 * adds a sound's name as it starts to play, then feedback() adds the tracker's events and hands
 * the list over. Within one result the sounds therefore stand before the reports, whatever order
 * the manager made them in. A test starts the managers it needs, sets up the buildings, units or
 * marshals the action relies on, and then alternates between acting and calling feedback().
 */
#include "game/content/resource_manager.hpp"
#include "game/core/app_settings.hpp"
#include "game/core/events/alliance.hpp"
#include "game/core/events/alliance_members.hpp"
#include "game/core/events/alliance_wall.hpp"
#include "game/core/events/chat.hpp"
#include "game/core/events/marshal.hpp"
#include "game/core/events/quest.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/errors.hpp"
#include "game/managers/alliance/alliance_manager.hpp"
#include "game/managers/armor/armor_manager.hpp"
#include "game/managers/building/building_manager.hpp"
#include "game/managers/error/error_manager.hpp"
#include "game/managers/item/item_manager.hpp"
#include "game/managers/mail/mail_manager.hpp"
#include "game/managers/march/march_manager.hpp"
#include "game/managers/marshal/marshal_manager.hpp"
#include "game/managers/quest/quest_manager.hpp"
#include "game/managers/unit/unit_manager.hpp"
#include "game/managers/user/user_manager.hpp"
#include "game/model/world_location.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/item_data.hpp"
#include "game/rules/location_data.hpp"
#include "game/rules/unit_data.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "game/services/sound/sound_data.hpp"
#include "game/services/sound/sound_manager.hpp"
#include "support/managers/manager_test.hpp"

namespace qm::test {
namespace {

using StringUtils::russianToTranslit;
using testing::ElementsAre;
using testing::ElementsAreArray;
using namespace UserActionStream;

/// What an action sounds like, and what the tracker is told of it.
class FeedbackTest : public ManagerTest {
protected:
    // The settings and the profile's network are in place before AnaliticsManager::initialize()
    // runs, so keep that call after both.
    FeedbackTest() {
        SettingsFile file;
        file.developmentApplicationId = "another";
        AppSettings::initialize(file);
        user().profile.network = "vkontakte"; // The only network with a tracker.
        AnaliticsManager::initialize();

        SoundData::appStarted = true;
        // The name is recorded on the play-start event, so a sound that is asked for but does not
        // start leaves no line. The listener captures this and is bound to the fixture's scope().
        SoundManager::getInstance().events.listen(
            scope(), SoundManagerEvent::SOUND_ITEM_PLAY_START,
            [this](const SoundManagerEvent& event) { _lines.push_back(event.soundItem->name); });
        enrich();
    }
    // ResourceManager's state is global and would outlive the fixture, so it is finalised as each
    // test ends.
    ~FeedbackTest() override { ResourceManager::finalizeGlobal(); }

    /// Since the last call: the sounds, and then the reports as "category/action/label".
    std::vector<std::string> feedback() {
        // Frames have to run before the list is read, because a sound's line appears only once
        // playing has started.
        runFrames(4 * 71);
        // Swapping in an empty list means the next call sees only newer events. A missing label
        // becomes an empty string, which leaves a trailing slash, as in "building/move/".
        for (const auto& event : std::exchange(desktop().webTracker().events, {})) {
            _lines.push_back(fmt::format("{}/{}/{}", event.category, event.action, event.label.value_or("")));
        }
        // Hands over the lines and leaves the member empty, so each expectation covers just the
        // actions since the previous one.
        return std::exchange(_lines, {});
    }

private:
    std::vector<std::string> _lines;
};

// The texts are looked up by an offset of the code: 403 takes internal error 3, and 1001 takes
// warning 1. ElementsAre demands exactly one sound and one report, so a second report of the same
// error would fail. The expected line is transliterated because the texts it quotes are.
TEST_F(FeedbackTest, EachErrorIsSoundedAndReportedOnce) {
    start<ErrorManager>();
    const std::pair<int, std::string> cases[]{
        {147, "error/common/id_147; , 147"},
        {403, "error/internal_errors/id_403; , " + Language::errors::internalError(3)},
        {1001, "warning/id_1001; , idError - 1:" + Language::errors::warningList(1) + "/"},
    };
    for (const auto& [code, report] : cases) {
        // Doubled braces are literal ones for fmt, so code 147 gives {"e":"act.err","eid":147}.
        push(fmt::format(R"({{"e":"act.err","eid":{}}})", code));
        EXPECT_THAT(feedback(), ElementsAre("error", russianToTranslit(report)));
    }
}

TEST_F(FeedbackTest, Buildings) {
    start<BuildingManager>();
    build("keep", BuildingData::TYPE_CASTLE, 5);
    // The dictionary is indexed by the id of the built record, and the same id is sent with
    // BUILDING_ADD, so the expected name follows the rules rather than a literal.
    const int id = build("house", BuildingData::TYPE_HOME, 1)->id;
    const std::string name = russianToTranslit(DictionaryInfo::buildings()[id]->name());

    dispatch(BUILDING_ADD, {.id = id});
    EXPECT_THAT(feedback(), ElementsAre("construction_1", "building_detail_upgrade_virtual/" + name + "/level_1"));
    // The real flag changes both the sound and the category: "virtual" with level_1 for the
    // addition above, "real" with level_2 here, one above the level the house was built at.
    dispatch(BUILDING_UPGRADE, {.key = "house", .real = true});
    EXPECT_THAT(feedback(), ElementsAre("buy_real", "building_detail_upgrade_real/" + name + "/level_2"));
    dispatch(BUILDING_MOVE, {"house", 1, 2});
    EXPECT_THAT(feedback(), ElementsAre("moves", "building/move/"));
    dispatch(BUILDING_DELETE, {"house"});
    // Deletion asks through an alert first, so its yes is pressed before the demolition sound and
    // report are expected.
    windows.press(&AlertDialogData::yes);
    EXPECT_THAT(feedback(), ElementsAre("building_demolition_v2", "building/remove/" + name));
}

// Training gives two reports, one with the kind of payment as its label and one with the unit's
// name. The unit's own buildingType decides which hall is built, so the test holds if the rules
// move unit 1 elsewhere.
TEST_F(FeedbackTest, Units) {
    start<UnitManager>();
    const auto unit = DictionaryInfo::units()[1];
    const std::string name = russianToTranslit(unit->name());
    build("camp", BuildingData::TYPE_TRAINING_CAMP, 1);
    build("hall", unit->buildingType, 1);
    build("barracks", BuildingData::TYPE_BARRACKS, 1);

    dispatch(UNITS_BUY, {.id = 1, .count = 2});
    EXPECT_THAT(feedback(), ElementsAre("training_start", "units/train/virtual", "units/train_virtual/" + name));
    // Two units are named but the second has a count of 0, and only unit 1 is reported. A report
    // for each entry would add a fourth line.
    dispatch(UNITS_RECOVERY, {1, {{1, 10}, {2, 0}}});
    EXPECT_THAT(feedback(), ElementsAre("main_click", "buy_real", "units/recovery/" + name));
}

// The item's purchase is both heard and reported, while the three marshal steps that follow are
// checked together and yield sounds alone.
TEST_F(FeedbackTest, ItemsAndMarshals) {
    start<ItemManager>();
    start<MarshalManager>();
    start<ArmorManager>();
    const std::string name = russianToTranslit(DictionaryInfo::items()[ItemData::SPHERE_1]->name());
    dispatch(ITEMS_BUY, {.id = ItemData::SPHERE_1});
    EXPECT_THAT(feedback(), ElementsAre("sphere_purchase_v3", "item/buy/" + name));

    build("staff", BuildingData::TYPE_MARSHAL_STAFF, 1);
    dispatch(MARSHAL_BUY, {.real = true});
    // The general with gid 1 has to arrive before the armor action, which names general 1.
    push(R"({"e":"gnr.add","gnr":[{"gid":1,"gl":5,"st":1}]})");
    dispatch(ARMOR_GENERAL_ADD_ARMOR, {1, "mace", 3});
    EXPECT_THAT(feedback(), ElementsAre("buy_real", "hire_marshall", "dress_thing"));
}

TEST_F(FeedbackTest, Pushes) {
    start<MailManager>();
    start<MarchManager>();
    start<UserManager>();
    // The triple braces are one literal pair around the placeholder, so the fields land inside a
    // single record of the "mal" array.
    const auto mail = [](std::string_view fields) {
        return fmt::format(R"({{"e":"mal.add","mal":[{{{}}}]}})", fields);
    };
    // An empty sound means the push must stay silent. The same rid works in opposite ways for two
    // mail types: with tid 3, rid 1 sounds, while with tid 4, rid 1 is silent and rid 2 sounds.
    // The managers live through the whole table, so order matters: the "mrq.del" row removes the
    // march that the row before it added.
    const std::pair<std::string, std::string> cases[]{
        {mail(R"("tid":2)"), ""},
        {mail(R"("tid":3,"rid":1)"), "attack2"},
        {mail(R"("tid":4,"rid":1)"), ""},
        {mail(R"("tid":4,"rid":2)"), "attack3"},
        {mail(R"("tid":3,"p":1,"rid":2,"def":{"usr":{"lcn":{"lid":12}}})"), ""},
        {mail(R"("tid":6,"p":1,"def":{"usr":{"lcn":{"lid":12}}})"), "attack3"},
        {R"({"e":"ntc.add","ntc":[{"nkk":"a","mid":1}]})", "attack_warning"},
        {R"({"e":"ntc.add","ntc":[{"nkk":"b","mid":2}]})", ""},
        {R"({"e":"ntc.add","ntc":[{"nkk":"c","mid":3}]})", "reinforcement"},
        {R"({"e":"mrq.add","mrq":[{"cid":1,"mkk":"m"}]})", ""},
        {R"({"e":"mrq.del","mrq":[{"cid":1,"mkk":"m"}]})", "attack4"},
        {R"({"e":"dgp.add","dgp":[{"did":1}]})", "assign_title_positive"},
        {R"({"e":"dgn.add","dgn":[{"did":1}]})", "assign_title_negative"},
    };
    for (const auto& [message, sound] : cases) {
        // Stops what the previous case started, so that each message is judged by its own sound.
        SoundData::stopSounds();
        push(message);
        // The single string is treated as an array of length 0 or 1. Length 0 demands an empty
        // result, which also rules out any tracker report.
        EXPECT_THAT(feedback(), ElementsAreArray(&sound, sound.empty() ? 0 : 1)) << message;
    }
}

TEST_F(FeedbackTest, Marches) {
    start<MarchManager>();
    build("centre", BuildingData::TYPE_COMMAND_CENTER, 1);
    // A marshal and a command centre are set up at once, so the units are what the first attempt
    // lacks. They are added only after it.
    user().listMarshals = {std::make_shared<model::MarshalInfo>(MarshalDataObject{.id = 1, .state = 1})};
    const auto target = std::make_shared<model::WorldLocation>();
    // The type and level set here return in the reports as "city" and "level_4".
    target->location->type = LocationData::TYPE_CITY;
    target->location->level = 4;

    dispatch(MARCH_PRE_ATTACK, {target, 1});
    EXPECT_THAT(feedback(), ElementsAre("main_click")) << "no units";

    city().listUnits = {{1, 10}};
    // March type, expected sound and the name used in the reports. The name appears twice per
    // march, once with the target's type and once under march_time.
    const std::tuple<int, const char*, std::string> kinds[]{{1, "attack1", "attack"},
                                                            {2, "espionage_v3", "spy"},
                                                            {3, "reinforcement_v3", "reinforce"},
                                                            {5, "temple_start_attack", "temple_attack"}};
    for (const auto& [type, sound, name] : kinds) {
        dispatch(MARCH_SEND_MARCH, {1, 1, type, 5, 6, {{1, 10}}, target});
        EXPECT_THAT(feedback(), ElementsAre(sound, "battle/type_attack_" + name + "/city", "battle/city/level_4",
                                            "battle/march_time/type_attack_" + name));
    }
}

TEST_F(FeedbackTest, QuestsAndChat) {
    start<QuestManager>();
    start<MailManager>();
    // The two quests differ in status: s 1 is reported as "activate" without a sound, and s 3 as
    // "complete" with the award sound. Each closing is reported under two categories, with spaces
    // of the quest's title turned into underscores.
    push(R"({"e":"qst.add","qst":[{"qkk":"a","qid":101,"s":1},{"qkk":"b","qid":5,"s":3}]})");
    dispatch(GAME_QUEST_CLOSE_DIALOG_ESC, {user().listQuests.at(0)});
    EXPECT_THAT(feedback(), ElementsAre("quest_status_new/quest_name_101_Build:_Stash/activate",
                                        "quest_new/activate/quest_name_101_Build:_Stash"));
    dispatch(GAME_QUEST_CLOSE_DIALOG, {user().listQuests.at(1)});
    EXPECT_THAT(feedback(), ElementsAre("pick_up_award", "quest_status_new/quest_name_5_A_Worthy_Seat/complete",
                                        "quest_new/complete/quest_name_5_A_Worthy_Seat"));

    // Neither action makes a sound. The black list report joins the id and both names into its
    // action, and its label stays empty.
    dispatch(SEND_CHAT_MESSAGE, {"hail", 0});
    dispatch(ADD_BLACK_LIST, {8, "Bo", "Ash"});
    EXPECT_THAT(feedback(), ElementsAre("chat/mail_send/", "black_list_add/8_Bo_Ash/"));
}

TEST_F(FeedbackTest, Alliances) {
    start<AllianceManager>();
    user().level = 5;
    // An empty form gives only the click, with no creation sound or report.
    dispatch(ALLIANCE_CREATE, {});
    EXPECT_THAT(feedback(), ElementsAre("main_click"));
    dispatch(ALLIANCE_CREATE, {"Larks", "LRK"});
    // One push may carry an array of messages. The alliance record comes first and the reply to
    // the request second, and the creation is expected only after both.
    push(R"([{"e":"aln.add","aln":{"aid":1,"rid":1}},{"e":"act.acr"}])");
    EXPECT_THAT(feedback(), ElementsAre("alliance_created", "alliance/create/"));

    // These three actions are silent, and their reports must come in the order of dispatch.
    dispatch(ALLIANCE_LEADER_SEND_REQUEST, {"Come", 11});
    dispatch(ALLIANCE_SEND_CHAT_MESSAGE, {"hail", 2});
    dispatch(ALLIANCE_SEND_MAIL_WALL, {"hail"});
    EXPECT_THAT(feedback(),
                ElementsAre("alliance/leader_send_request/", "chat_alliance/mail_send/", "alliance/add_wall_msg/"));

    // Dissolving takes three steps: the action, the yes in the alert, and the server's "act.arm".
    // Sound and report are expected after the last.
    dispatch(ALLIANCE_REMOVE);
    windows.press(&AlertDialogData::yes);
    push(R"({"e":"act.arm"})");
    EXPECT_THAT(feedback(), ElementsAre("alliance_dissolved", "alliance/remove/"));
}

} // namespace
} // namespace qm::test

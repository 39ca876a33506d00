/*
 * Follows marshals, armour, materials and runes through their managers: an intent is checked
 * against what the player holds, a request goes out, and pushed messages change the lists and
 * timed tasks. The three managers start together, and the tests supply the server's side
 * themselves. Tasks are addressed by queue key, so later speed-up, cancel and complete requests
 * name that key and not the marshal, piece or rune. Steps within a test build on each other, since
 * model and open waits carry over.
 */
#include "game/core/events/marshal.hpp"
#include "game/core/events/rune.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/language/generals.hpp"
#include "game/managers/armor/armor_manager.hpp"
#include "game/managers/marshal/marshal_manager.hpp"
#include "game/managers/rune/rune_manager.hpp"
#include "game/rules/building_data.hpp"
#include "support/managers/manager_test.hpp"

namespace qm::test {
namespace {

using model::Task;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using namespace UserActionStream;
namespace Texts = Language::alertDialogDescription;

class EquipmentTest : public ManagerTest {
protected:
    EquipmentTest() {
        start<MarshalManager>();
        start<ArmorManager>();
        start<RuneManager>();
    }

    // Adds marshal 1 at level 1 with st 1, a state in which dressing is allowed; the tests switch
    // to st 3 for one who is away.
    void addMarshal() { push(R"({"e":"gnr.add","gnr":[{"gid":1,"gl":1,"n":"Bryn","st":1}]})"); }

    // Starts a craft as the server would, with no request before it. A second call pushes the same
    // key "c" again, which must not create a second task.
    std::shared_ptr<Task> beginCraft() {
        push(R"({"e":"arc.add","arc":[{"akk":"c","aid":1,"t":100,"s":100}]})");
        return task(Task::ARMOR, "c");
    }
};

TEST_F(EquipmentTest, HiresAsManyMarshalsAsTheStaffAllows) {
    build("staff", BuildingData::TYPE_MARSHAL_STAFF, 1);
    // Nothing is held yet, so each way of paying fails with its own text: resources by default,
    // crystals when real is set.
    dispatch(MARSHAL_BUY, {});
    EXPECT_TRUE(refused(Texts::resoursesShortageDescription()));
    dispatch(MARSHAL_BUY, {.real = true});
    EXPECT_TRUE(refused(Texts::crystalShortageDescription()));

    enrich();
    dispatch(MARSHAL_BUY, {});
    EXPECT_TRUE(asked(fmt::format(R"({{"e":"act.gnb","m":false,"n":"{}"}})", Language::generals::name(1))));
    addMarshal();
    push(R"({"e":"act.gnb"})");
    EXPECT_FALSE(waiting());
    // The request proposes a name from the language table, but the model keeps the name the server
    // sends back.
    EXPECT_EQ(user().listMarshals.at(0)->name, "Bryn");
    // Resources are plentiful by now, so this failure comes from the limit: a level 1 staff
    // building has room for one marshal.
    dispatch(MARSHAL_BUY, {});
    EXPECT_TRUE(reported("not buy marshal"));
}

TEST_F(EquipmentTest, AMarshalIsDressedAtHomeAndAtThePiecesLevel) {
    addMarshal();
    dispatch(ARMOR_GENERAL_ADD_ARMOR, {1, "mace", 3});
    EXPECT_TRUE(refused(Texts::noEquipArmorMarchalnoLevel()));
    // Level and state change in one push. At level 5 the marshal may wear a level 3 piece, so the
    // refusal that follows can only come from st 3.
    push(R"({"e":"gnr.upd","gnr":[{"gid":1,"gl":5,"st":3}]})");
    dispatch(ARMOR_GENERAL_ADD_ARMOR, {1, "mace", 3});
    EXPECT_TRUE(refused(Texts::generalBusyInMarch()));
    dispatch(ARMOR_GENERAL_UNDRESS_START, {1, 1});
    EXPECT_TRUE(refused(Texts::generalBusyInMarch()));

    push(R"({"e":"gnr.upd","gnr":[{"gid":1,"gl":5,"st":1}]})");
    dispatch(ARMOR_GENERAL_ADD_ARMOR, {1, "mace", 3});
    EXPECT_TRUE(asked(R"({"e":"act.gaa","gid":1,"akk":"mace"})"));
    int dressed = 0;
    listen(scope(), ManagerStream::MARSHAL_UPDATE_ARMOR, [&](const auto& marshal) { dressed = marshal->id; });
    // Marshal 9 is not held and carries no armour; it must be skipped without keeping the reply
    // behind it from ending the wait.
    push(R"([{"e":"gnr.arm","gnr":[{"gid":1,"arm":[{"akk":"mace","aid":3}]},{"gid":9}]},{"e":"act.gaa"}])");
    EXPECT_EQ(dressed, 1);
    EXPECT_EQ(user().listMarshals[0]->armors.at(1)->key, "mace");
    EXPECT_FALSE(waiting());
}

TEST_F(EquipmentTest, TakingAPieceOffIsAskedForSpedUpAndCancelled) {
    addMarshal();
    dispatch(ARMOR_GENERAL_UNDRESS_START, {1, 2});
    windows.press(&AlertDialogData::yes);
    EXPECT_TRUE(asked(R"({"e":"act.gar","gid":1,"pid":2})"));
    push(R"({"e":"grr.add","grr":[{"gkk":"u","gid":1,"pid":2,"t":600,"s":600}]})");
    // Speeding up sends its request at once, while taking a piece off and cancelling both ask
    // first. The task is found by "u", the key the server chose.
    dispatch(ARMOR_GENERAL_UNDRESS_SPEED, {task(Task::REMOVE_ARMOR, "u"), 25, false});
    EXPECT_TRUE(asked(R"({"e":"act.gas","gkk":"u","iid":25,"m":false})"));
    dispatch(ARMOR_GENERAL_UNDRESS_CANCEL, {task(Task::REMOVE_ARMOR, "u")});
    windows.press(&AlertDialogData::yes);
    EXPECT_TRUE(asked(R"({"e":"act.gac","gkk":"u"})"));
    push(R"({"e":"grr.del","grr":[{"gkk":"u"}]})");
    EXPECT_THAT(user().listQueueRemoveRune, IsEmpty());
}

TEST_F(EquipmentTest, ACraftRunsFromMaterialsToAPiece) {
    // The price is 2 of material 3, class 1, for one craft. With 3 held, crafting two needs 2 * 2
    // = 4 and is refused, while crafting one needs 2 and passes.
    const Condition price{.price = {MaterialRequirement(Condition::MATERIAL, 2, 3, 1)}};
    const auto obtains = std::make_shared<Obtains>(Obtains{.virtual_ = price});
    // An update merges by class: class 1 becomes 3 and class 2 stays 7. It does not add material
    // 4, which was never held, and a deletion that lists no classes removes nothing.
    push(R"([{"e":"mat.add","mat":[{"mid":3,"cls":[{"cid":1,"c":1},{"cid":2,"c":7}]}]},
             {"e":"mat.upd","mat":[{"mid":3,"cls":[{"cid":1,"c":3}]},{"mid":4,"cls":[{"cid":1,"c":3}]}]},
             {"e":"mat.del","mat":[{"mid":3}]}])");
    ASSERT_EQ(user().listMaterials.size(), 1u);
    EXPECT_THAT(user().listMaterials[0]->classes, ElementsAre(Pair(1, 3), Pair(2, 7)));

    dispatch(ARMOR_CRAFT_MATERIAL, {obtains, 2, 3, 2});
    EXPECT_TRUE(refused(Texts::notEnoughMaterials()));
    dispatch(ARMOR_CRAFT_MATERIAL, {obtains, 1, 3, 2});
    EXPECT_TRUE(asked(R"({"e":"act.crm","c":1,"mid":3,"cid":2,"m":false})"));
    dispatch(ARMOR_CRAFT_START, {obtains, 1, 1});
    EXPECT_TRUE(asked(R"({"e":"act.crs","aid":1,"cid":1,"m":false})"));

    BusRecorder notices(ManagerStream::ARMOR_ADD_QUEUE, ManagerStream::ARMOR_DELETE_QUEUE,
                        ManagerStream::ARMOR_ARMORS_ADD);
    const auto craft = beginCraft();
    // The repeated key is reported and makes no second queue notice, which is why armorAddQueue
    // appears once in the list below.
    beginCraft();
    EXPECT_TRUE(reported("the task already exists"));
    dispatch(ARMOR_CRAFT_COMPLETE, craft);
    EXPECT_TRUE(asked(R"({"e":"act.acm","ckk":"c"})"));
    push(R"([{"e":"arc.del","arc":[{"akk":"c"}]},{"e":"arm.add","arm":[{"akk":"p","aid":1}]},{"e":"act.acm"}])");
    EXPECT_THAT(notices.take(), ElementsAre("armorAddQueue", "armorDeleteQueue", "armorArmorsAdd"));
    EXPECT_EQ(user().listArmors.at(0)->key, "p");
    // The craft has left the queue, though the test still holds its task. Completing it again must
    // neither send a request nor open a wait that no reply would end.
    dispatch(ARMOR_CRAFT_COMPLETE, craft);
    EXPECT_TRUE(sent("[]"));
    EXPECT_FALSE(waiting());
}

TEST_F(EquipmentTest, AFinishedPieceClosesOnlyTheQuestionWhetherToCancelIt) {
    const auto craft = beginCraft();
    const auto* piece = R"({"e":"arm.add","arm":[{"akk":"p","aid":1}]})";
    dispatch(ARMOR_CRAFT_CANCEL, {craft});
    windows.press(&AlertDialogData::yes);
    EXPECT_TRUE(asked(R"({"e":"act.acc","ckk":"c"})"));

    dispatch(ARMOR_CRAFT_CANCEL, {craft});
    // The other alert takes the place of the open question before the piece arrives. It must
    // survive, so the manager has to check what is on screen, not just that it once asked.
    Alerts::tell("another");
    push(piece);
    EXPECT_TRUE(refused("another"));

    dispatch(ARMOR_CRAFT_CANCEL, {craft});
    // Same rule when the player closes the question: a finished piece must not close whatever
    // alert is opened later.
    PanelManager::close(Panels::ALERT_DIALOG);
    Alerts::tell("another");
    push(piece);
    EXPECT_TRUE(refused("another"));
}

TEST_F(EquipmentTest, MergesTwoHeldRunesOfOneTypeAndLevel) {
    enrich();
    push(R"({"e":"run.add","run":[{"rid":1,"lvl":[{"lid":3,"c":2},{"lid":15,"c":2}]},
                                  {"rid":11,"lvl":[{"lid":3,"c":1}]}]})");
    // The list holds one entry per type and level: type 1 at level 3, type 1 at level 15, type 11
    // at level 3. Copying the list keeps entries within reach after the model drops them.
    const auto runes = user().runes;
    ASSERT_EQ(runes.size(), 3u);
    dispatch(RUNE_CLICK_UPGRADE, {runes[0], runes[2]});
    EXPECT_TRUE(reported("type !="));
    dispatch(RUNE_CLICK_UPGRADE, {runes[1], runes[1]});
    EXPECT_TRUE(reported("RuneObtains == null"));
    // The same entry may be given twice because two runes of that level are held. At level 15
    // there are two as well, but no result exists for merging them.
    dispatch(RUNE_CLICK_UPGRADE, {runes[0], runes[0], true});
    EXPECT_TRUE(asked(R"({"e":"act.rcm","rfs":1,"rsc":1,"m":true,"l":3})"));

    push(R"([{"e":"run.del","run":[{"rid":1,"lvl":[{"lid":3}]}]},{"e":"act.rcm"},
             {"e":"rcm.add","cmb":[{"rfs":1,"rsc":1,"rkk":"m","l":4,"t":600,"s":600}]}])");
    EXPECT_FALSE(waiting());
    dispatch(RUNE_CLICK_UPGRADE, {runes[0], runes[0]});
    EXPECT_TRUE(reported("rune not found"));
    // Level 3 was deleted above, so its update is reported; the level 15 entry in the same message
    // must still be applied.
    push(R"({"e":"run.upd","run":[{"rid":1,"lvl":[{"lid":3,"c":1},{"lid":15,"c":9}]}]})");
    EXPECT_TRUE(reported("rune not founded"));
    EXPECT_EQ(runes[1]->count, 9);

    dispatch(RUNE_SPEED_UP_QUEUE, {task(Task::UPGRADE_RUNE, "m"), 25, false});
    EXPECT_TRUE(asked(R"({"e":"act.rcs","rkk":"m","iid":25,"m":false})"));
    dispatch(RUNE_CLICK_CANSEL, task(Task::UPGRADE_RUNE, "m"));
    windows.press(&AlertDialogData::yes);
    EXPECT_TRUE(asked(R"({"e":"act.rcc","rkk":"m"})"));
}

} // namespace
} // namespace qm::test

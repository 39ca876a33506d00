/*
 * Checks which armour pieces a marshal may put on, first through the pure rules on a small
 * hand-made table, then through the dialog that lists them. The dialog tests put pieces into the
 * user's holdings, open the dialog for a marshal and a slot, and read back the rows, the details
 * view and the empty notice. Equipping ends in a request on the user action bus, which the fixture
 * collects in a vector. Holdings must be set before the dialog opens; a later change reaches the
 * open page through a manager event.
 */
#include "view/dialogs/select_armor/select_armor_dialog.hpp"

#include "game/core/buses.hpp"
#include "game/core/events/armor.hpp"
#include "game/core/new_error.hpp"
#include "game/model/holdings.hpp"
#include "game/rules/armor_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "support/dialog/dialog_test.hpp"
#include "view/widgets/buttons.hpp"
#include "view/widgets/empty_ui.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;

constexpr int HELMET = 3;
// Helmets of the sample rules: class 1 needs level 1, 2 level 5, 3 level 9, 4 level 13.
constexpr int HOOD = 17;
constexpr int LIGHT_HELM = 18;
constexpr int SKULL_MASK = 19;
constexpr int BARBUTE = 20;
constexpr int CROWN = 21;
constexpr int CENTURION = 23;
constexpr int DAGGER = 1;

// Four plain ints in the order id, slot, class, level, so a swap compiles: armor(1, 3, 5, 20) is
// armour 1 for slot 3, of class 5, wearable from level 20.
std::shared_ptr<ArmorData> armor(int id, int slot, int grade, int level) {
    auto record = std::make_shared<ArmorData>();
    record->id = id;
    record->protectionId = slot;
    record->classData.id = grade;
    record->classData.minGeneralLevel = level;
    return record;
}

// A repeated id gives separate pieces with their own keys, which the cases about counts and the
// first key depend on.
SharedList<model::ArmorInfo> pieces(std::initializer_list<std::pair<const char*, int>> list) {
    SharedList<model::ArmorInfo> all;
    for (const auto& [key, id] : list) all.push_back(std::make_shared<model::ArmorInfo>(model::ArmorInfo{key, id}));
    return all;
}

// Reduces rows to plain pairs so that a whole result, order included, compares in one step. The
// count is dropped here and has to be checked apart.
std::vector<std::pair<int, std::string>> idsAndKeys(const std::vector<SelectArmorRules::Row>& rows) {
    std::vector<std::pair<int, std::string>> all;
    for (const auto& row : rows) all.emplace_back(row.armor->id, row.key);
    return all;
}

TEST(SelectArmorRulesTest, FitsTheSlotAndTheLevelAndOrdersByClassLevelAndId) {
    // Armours 2 and 7 differ in nothing but their id, 3 differs from 2 in its level alone, and 6
    // is the one piece for slot 1, so each sort key and the slot filter can be seen separately.
    RecordMap<ArmorData> armors;
    for (const auto& record : {armor(1, 3, 5, 20), armor(2, 3, 4, 10), armor(3, 3, 4, 8), armor(4, 3, 3, 5),
                               armor(5, 3, 3, 5), armor(6, 1, 1, 1), armor(7, 3, 4, 10)})
        armors.emplace(record->id, record);
    // Class and level sort downwards, the id upwards. In the first case armour 1 needs level 20
    // and falls out at level 10; 2 and 3 share class 4, so level 10 goes before level 8; 4 is of
    // class 3 and comes last.
    const struct {
        const char* what;
        SharedList<model::ArmorInfo> held;
        int slot;
        int level;
        std::vector<std::pair<int, std::string>> rows;
    } cases[]{
        {"class, then level, then id; the class above his level is left out",
         pieces({{"a", 4}, {"b", 1}, {"c", 3}, {"d", 2}}),
         3,
         10,
         {{2, "d"}, {3, "c"}, {4, "a"}}},
        {"same class and level: the lower id first", pieces({{"a", 7}, {"b", 2}}), 3, 10, {{2, "b"}, {7, "a"}}},
        {"three pieces: one row, the first piece's key", pieces({{"x", 5}, {"y", 5}, {"z", 5}}), 3, 10, {{5, "x"}}},
        {"another slot", pieces({{"a", 6}, {"b", 4}}), 1, 10, {{6, "a"}}},
        {"no slot", pieces({{"a", 6}, {"b", 4}}), 0, 10, {}},
        {"an armour the rules lack", pieces({{"a", 99}, {"b", 4}}), 3, 10, {{4, "b"}}},
        {"the level itself fits", pieces({{"a", 2}}), 3, 10, {{2, "a"}}},
        {"one below does not", pieces({{"a", 2}}), 3, 9, {}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(idsAndKeys(SelectArmorRules::rows(each.held, armors, each.slot, each.level)), each.rows) << each.what;

    // Three pieces of armour 5 fold into one row that counts them.
    const auto counted = SelectArmorRules::rows(pieces({{"x", 5}, {"y", 5}, {"z", 5}}), armors, 3, 10);
    ASSERT_EQ(counted.size(), 1u);
    EXPECT_EQ(counted.front().count, 3);
    EXPECT_EQ(SelectArmorRules::keyOf(pieces({{"x", 5}, {"y", 4}}), 4), "y");
    EXPECT_EQ(SelectArmorRules::keyOf(pieces({{"x", 5}}), 4), "");
}

class SelectArmorDialogTest : public DialogTest {
protected:
    // The size is a parameter so that the tall-screen fixture below can reuse the whole setup.
    explicit SelectArmorDialogTest(PixelSize size = {768, 1024}) : DialogTest(LOADED, size) {}

    // Level 6 lies between the needs of class 2 (level 5) and class 3 (level 9), so helmets of the
    // first two classes fit this marshal and higher ones do not.
    void SetUp() override {
        auto marshal = std::make_shared<model::MarshalInfo>();
        marshal->id = 1;
        marshal->level = 6;
        marshal->name = "Aldous";
        user().listMarshals.push_back(marshal);
        listen(_scope, UserActionStream::ARMOR_GENERAL_ADD_ARMOR,
               [this](const GeneralAddArmor& request) { requests.push_back(request); });
    }
    // Runs two frames before handing the dialog over. The result can be empty, so callers assert
    // it before they reach for the page.
    Ref<SelectArmorDialog> openFor(int marshal, int slot) {
        auto dialog = open<SelectArmorDialog>(Panels::SELECT_ARMOR_DIALOG, {.marshalId = marshal, .type = slot});
        runFrames(2);
        return dialog;
    }
    // Keeps the order of the rows on screen, so ElementsAre on the result checks the sorting too.
    static std::vector<int> ids(const SelectArmorTab& page) {
        std::vector<int> all;
        for (const auto& row : page.rowsShown()) all.push_back(row.armor->id);
        return all;
    }

    std::vector<GeneralAddArmor> requests;

private:
    // Declared after the requests and therefore destroyed before them; the listener registered
    // with it appends to that vector.
    Scope _scope;
};

TEST_F(SelectArmorDialogTest, ListsWhatFitsOpensItsDetailsAndEquipsTheFirstPiece) {
    // The skull mask is held twice, as k1 and k5: its row must show x2, and equipping must name
    // k1.
    user().listArmors =
        pieces({{"k1", SKULL_MASK}, {"k2", BARBUTE}, {"k3", HOOD}, {"k4", CROWN}, {"k5", SKULL_MASK}, {"k6", DAGGER}});
    const auto dialog = openFor(1, HELMET);
    ASSERT_TRUE(dialog && dialog->page());
    auto& page = *dialog->page();
    EXPECT_THAT(ids(page), ElementsAre(SKULL_MASK, BARBUTE, HOOD)) << "no crown above his level, no dagger";
    EXPECT_FALSE(page.emptyView()->visible());
    EXPECT_TRUE(shows("x2"));
    saveScreenshot("select_armor_list");

    // Captions come from the loaded rules, so the tap finds its row whatever the sample data calls
    // the piece.
    tapText(DictionaryInfo::armors()[BARBUTE]->caption());
    ASSERT_TRUE(page.showsDetails());
    EXPECT_FALSE(page.list()->visible());
    EXPECT_EQ(page.details()->bonusRows().size(), DictionaryInfo::armors()[BARBUTE]->classData.boosts.size());
    saveScreenshot("select_armor_details");
    back();
    EXPECT_FALSE(page.showsDetails()) << "back leads from the details to the list";
    EXPECT_TRUE(page.list()->visible());

    tapText(DictionaryInfo::armors()[SKULL_MASK]->caption());
    ASSERT_TRUE(page.showsDetails());
    tap(page.details()->equipButton());
    runFrames(2);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.front().generalId, 1);
    EXPECT_EQ(requests.front().armorKey, "k1");
    EXPECT_EQ(requests.front().armorId, SKULL_MASK);
    // No server answer is dispatched here: sending the request is enough to close the dialog.
    EXPECT_TRUE(dialog->disposed());
}

TEST_F(SelectArmorDialogTest, AnArmourChangeKeepsTheDetailsWhileAPieceIsHeldAndOtherwiseReturnsToTheList) {
    user().listArmors = pieces({{"k1", SKULL_MASK}, {"k2", SKULL_MASK}, {"k3", HOOD}});
    const auto dialog = openFor(1, HELMET);
    ASSERT_TRUE(dialog);
    auto& page = *dialog->page();
    tapText(DictionaryInfo::armors()[SKULL_MASK]->caption());
    ASSERT_TRUE(page.showsDetails());

    // The event carries no list, so the holdings are replaced first and the page reads them anew.
    // With k1 gone, k2 is the first skull mask left and the open details must move on to its key.
    user().listArmors = pieces({{"k2", SKULL_MASK}, {"k3", HOOD}});
    dispatch(ManagerStream::ARMOR_ARMORS_DELETE);
    runFrames(1);
    EXPECT_TRUE(page.showsDetails());
    EXPECT_FALSE(page.list()->visible()) << "the details stand alone";
    EXPECT_EQ(page.details()->row().key, "k2");

    // Now no skull mask is left for the details to show, so the page has to fall back to the list.
    user().listArmors = pieces({{"k3", HOOD}});
    dispatch(ManagerStream::ARMOR_ARMORS_DELETE);
    runFrames(1);
    EXPECT_FALSE(page.showsDetails());
    EXPECT_TRUE(page.list()->visible());
    EXPECT_THAT(ids(page), ElementsAre(HOOD));

    // Cancel closes the whole dialog, also from the details.
    tapText(DictionaryInfo::armors()[HOOD]->caption());
    // Unlike back, which leads from the details to the list, cancel ends the dialog in one step
    // and sends nothing.
    tap(page.details()->cancelButton());
    runFrames(2);
    EXPECT_TRUE(dialog->disposed());
    EXPECT_TRUE(requests.empty());
}

TEST_F(SelectArmorDialogTest, NothingThatFitsShowsTheNoticeUntilAPieceArrives) {
    // One helmet out of reach for level 6 and one piece for another slot: the user holds armour,
    // yet no row results.
    user().listArmors = pieces({{"k1", CENTURION}, {"k2", DAGGER}});
    const auto dialog = openFor(1, HELMET);
    ASSERT_TRUE(dialog);
    auto& page = *dialog->page();
    EXPECT_TRUE(page.rowsShown().empty());
    EXPECT_TRUE(page.emptyView()->visible());
    saveScreenshot("select_armor_empty");

    user().listArmors.push_back(std::make_shared<model::ArmorInfo>(model::ArmorInfo{"k3", LIGHT_HELM}));
    dispatch(ManagerStream::ARMOR_ARMORS_ADD);
    runFrames(1);
    EXPECT_THAT(ids(page), ElementsAre(LIGHT_HELM));
    EXPECT_FALSE(page.emptyView()->visible());
    back();
    EXPECT_TRUE(dialog->disposed()) << "back from the list closes the dialog";
}

// A zero in the data is a fault that a test server alerts and a release reports; an unknown marshal is not.
TEST_F(SelectArmorDialogTest, DataWithoutAMarshalOrASlotShowsTheNotice) {
    // Static, so that the callback can fill it without a capture. It outlives a round of the loop,
    // hence the clear at the start of each.
    static std::vector<std::string> reports;
    NewError::debugMode = false;
    // Keeps the first line of a report; without a line break find gives npos and substr keeps the
    // whole text.
    NewError::callback = [](std::string_view report) { reports.emplace_back(report.substr(0, report.find('\n'))); };
    // A shared_ptr runs its deleter even for a null pointer, so the global error settings are put
    // back on leaving the test, also when an ASSERT returns early from the loop.
    const std::shared_ptr<void> restore(nullptr, [](void*) {
        NewError::debugMode = true;
        NewError::callback = nullptr;
    });
    // The hood would fit marshal 1 in the helmet slot, so an empty list below comes from the
    // missing marshal or slot and not from the holdings.
    user().listArmors = pieces({{"k1", HOOD}});
    for (const auto& [marshal, slot, reported] :
         {std::tuple(0, HELMET, true), std::tuple(1, 0, true), std::tuple(9, HELMET, false)}) {
        reports.clear();
        const auto dialog = openFor(marshal, slot);
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(dialog->page()->rowsShown().empty()) << marshal << " " << slot;
        EXPECT_TRUE(dialog->page()->emptyView()->visible());
        EXPECT_EQ(reports, reported ? std::vector<std::string>{"incorrect data"} : std::vector<std::string>{})
            << marshal << " " << slot;
        back();
    }
}

class TallSelectArmorDialogTest : public SelectArmorDialogTest {
protected:
    TallSelectArmorDialogTest() : SelectArmorDialogTest({1080, 1920}) {}
};

TEST_F(TallSelectArmorDialogTest, FitsATallScreen) {
    user().listArmors = pieces({{"k1", SKULL_MASK}, {"k2", BARBUTE}, {"k3", HOOD}});
    const auto dialog = openFor(1, HELMET);
    ASSERT_TRUE(dialog);
    saveScreenshot("select_armor_tall");
    tapText(DictionaryInfo::armors()[BARBUTE]->caption());
    saveScreenshot("select_armor_details_tall");
}

} // namespace
} // namespace qm::test

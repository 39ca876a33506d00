/*
 * Covers the dialog that shows a marshal from loose data: first the conversion of that data into a
 * marshal record, then the card drawn from it. Worn armour can arrive in several forms, and
 * whichever is used has to end in the same slots. The second test opens the dialog with ids by
 * slot, looks at the card and checks that it is disposed together with the dialog.
 */
#include "view/dialogs/select_marshal/select_marshal_dialog.hpp"

#include "game/language/common.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/marshal_data.hpp"
#include "support/dialog/dialog_test.hpp"
#include "view/components/marshal_card.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;

constexpr int MACE = 3;        // a weapon
constexpr int CHAIN_MAIL = 13; // body armour
constexpr int HOOD = 17;       // headgear

// Follows the iteration order of the armour map and writes 0 for an empty piece, so a slot holding
// nothing would show up in the comparison.
std::vector<int> wornIds(const model::MarshalInfo& marshal) {
    std::vector<int> ids;
    for (const auto& [slot, piece] : marshal.armors) ids.push_back(piece ? piece->id : 0);
    return ids;
}

class SelectMarshalDialogTest : public DialogTest {};

TEST_F(SelectMarshalDialogTest, EveryFormOfArmourBecomesTheMarshalsSlots) {
    using Data = SelectMarshalDialogData;
    // Sets no slot, just the armour id. The records case passes the hood before the mace and
    // expects the mace first, so the result follows the slots and not the order of the records.
    auto record = [](int armorId) {
        auto piece = std::make_shared<ArmorDataObject>();
        piece->armorId = armorId;
        return piece;
    };
    const struct {
        std::string form;
        Data data;
        std::vector<int> worn;
    } cases[]{
        {"absent", {.id = 3, .level = 5, .xp = 100}, {}},
        {"ids by slot",
         {.id = 3, .level = 5, .xp = 100, .armors = Data::IdsBySlot{{1, MACE}, {3, HOOD}}},
         {MACE, HOOD}},
        {"pieces by slot",
         {.id = 3,
          .level = 5,
          .xp = 100,
          .armors = Data::PiecesBySlot{{1, std::make_shared<model::ArmorInfo>(model::ArmorInfo{"k1", MACE})},
                                       {2, std::make_shared<model::ArmorInfo>(model::ArmorInfo{"k2", CHAIN_MAIL})}}},
         {MACE, CHAIN_MAIL}},
        {"records",
         {.id = 3, .level = 5, .xp = 100, .armors = Data::Records{record(HOOD), record(MACE)}},
         {MACE, HOOD}},
    };
    for (const auto& [form, data, worn] : cases) {
        const auto marshal = SelectMarshalDialog::marshalOf(data);
        EXPECT_EQ(marshal->id, 3) << form;
        EXPECT_EQ(marshal->level, 5) << form;
        EXPECT_EQ(marshal->xp, 100) << form;
        EXPECT_EQ(marshal->name, " ") << form;
        EXPECT_EQ(marshal->state, model::MarshalInfo::TYPE_STATE_FREE) << form;
        EXPECT_EQ(wornIds(*marshal), worn) << form;
    }

    // His own record is shown as it is.
    auto own = std::make_shared<model::MarshalInfo>();
    own->id = 1;
    // Compares pointers: the very same object must come back, and the id 3 given beside it is
    // ignored.
    EXPECT_EQ(SelectMarshalDialog::marshalOf({.info = own, .id = 3}), own);
}

TEST_F(SelectMarshalDialogTest, ShowsTheMarshalReadOnlyUnderItsTitleAndLetsHisCardGoWhenItCloses) {
    const auto dialog = open<SelectMarshalDialog>(
        Panels::SELECT_MARSHAL_DIALOG,
        {.id = 3, .level = 5, .xp = 100, .armors = SelectMarshalDialogData::IdsBySlot{{1, MACE}, {2, CHAIN_MAIL}}});
    ASSERT_TRUE(dialog);
    runFrames(3);
    EXPECT_EQ(dialog->header().titleText(), Language::common::general());
    ASSERT_TRUE(dialog->card());
    EXPECT_DOUBLE_EQ(dialog->card()->y(), 105);
    ASSERT_TRUE(dialog->card()->component());
    // Left to right: headgear, body armour, weapon.
    EXPECT_THAT(dialog->card()->component()->slot(2).boosts(), Not(IsEmpty()));
    // The card counts its slots the other way round: the mace from slot 1 sits at index 2, the
    // chain mail from slot 2 at index 1, and index 0 stays without boosts because no headgear was
    // given.
    EXPECT_THAT(dialog->card()->component()->slot(1).boosts(), Not(IsEmpty()));
    EXPECT_THAT(dialog->card()->component()->slot(0).boosts(), IsEmpty());
    EXPECT_TRUE(shows(DictionaryInfo::marshal()[3]->name()));
    saveScreenshot("select_marshal_dialog");

    // Holds the card in a Ref of its own before closing, so that its state can still be asked once
    // the dialog has gone.
    const Ref<MarshalPanel> card(dialog->card());
    back();
    runFrames(1);
    EXPECT_TRUE(dialog->disposed());
    EXPECT_TRUE(card->disposed());
}

} // namespace
} // namespace qm::test

/*
 * Checks what a marshal's badge shows once fill() has given it a record: his texts, his portrait,
 * and the pieces of armour in their slots. Most expected values are read from the dictionary and
 * language tables, so those checks hold whatever the wording is. One badge is filled before it
 * joins the stage and the others after it, and two badges are filled twice to show that the later
 * record replaces the earlier one.
 */
#include "view/components/military/marshal_badge.hpp"

#include "game/core/math_ex.hpp"
#include "game/language/common.hpp"
#include "game/language/craft_dialog.hpp"
#include "game/rules/armor_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/marshal_data.hpp"
#include "support/view/view_test.hpp"
#include "view/components/marshal_card.hpp"
#include "view/widgets/empty_ui.hpp"
#include "view/widgets/labeled_progress_bar.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;
namespace Common = Language::common;

constexpr int MACE = 3;        // a weapon
constexpr int CHAIN_MAIL = 13; // body armour

class MarshalBadgeTest : public ViewTest {};

TEST_F(MarshalBadgeTest, ShowsWhatWasSetBeforeItWasBuiltAndWearsPiecesInTheirSlots) {
    // make() leaves the badge off the stage, so the record and the selection below must be kept
    // until addChild() and the frames after it.
    auto badge = make<MarshalBadge>(MarshalBadge::Options{.radio = true, .separator = true});
    badge->fill({.id = 2, .level = 4, .xp = 120, .armors = std::map<int, int>{{1, MACE}, {2, CHAIN_MAIL}}});
    badge->setSelected(true);
    stage().addChild(badge);
    runFrames(2);

    EXPECT_EQ(badge->levelBadge()->text(), "4");
    EXPECT_EQ(badge->textName()->text(), DictionaryInfo::marshal()[2]->name());
    EXPECT_EQ(badge->portrait(), DictionaryInfo::marshal()[2]->mainFaceSource());
    // Below the top level the bar sets the experience against marshalThreshold() of the marshal's
    // own level, here 120 against the threshold of level 4.
    EXPECT_EQ(badge->progress()->text(), "<b>" + Common::hintXP() + Common::doubleDot() + "</b> 120/<b>" +
                                             MathEX::numberToString(marshalThreshold(4)) + "</b>");
    EXPECT_EQ(badge->worn(1), DictionaryInfo::armors()[MACE]->iconSmallSource());
    EXPECT_EQ(badge->worn(2), DictionaryInfo::armors()[CHAIN_MAIL]->iconSmallSource());
    EXPECT_EQ(badge->worn(3), "");
    EXPECT_FALSE(badge->emptyPicture(1)->visible());
    EXPECT_FALSE(badge->slotLabel(2)->visible());
    EXPECT_TRUE(badge->emptyPicture(3)->visible());
    // Slots count from 1 but radioType() from 0, so slot 3 is captioned with radioType(2).
    EXPECT_EQ(badge->slotLabel(3)->text(), Language::craftDialog::radioType(2));
    EXPECT_EQ(badge->slotLabel(1)->text(), Language::craftDialog::radioType(0));
    EXPECT_TRUE(badge->radioMark()->visible());
    badge->setSelected(false);
    // Deselecting leaves the mark in place, because the radio option and not the selection decides
    // whether it is there.
    EXPECT_TRUE(badge->radioMark()->visible());
    EXPECT_EQ(badge->radioMark(), badge->childAt(1));
    saveScreenshot("marshal_badge");

    // A piece taken off brings the slot's picture and caption back; the same marshal keeps his portrait.
    auto* portrait = badge->iconSlot()->numChildren() > 0 ? badge->iconSlot() : nullptr;
    ASSERT_TRUE(portrait);
    const auto before = badge->portrait();
    badge->fill({.id = 2, .level = 4, .xp = 120, .armors = std::map<int, int>{{2, CHAIN_MAIL}}});
    EXPECT_EQ(badge->portrait(), before);
    EXPECT_TRUE(badge->emptyPicture(1)->visible());
    EXPECT_TRUE(badge->slotLabel(1)->visible());
}

TEST_F(MarshalBadgeTest, AHiddenMarshalShowsAQuestionMarkTheWordForAMarshalAndEmptySlots) {
    const auto badge = show<MarshalBadge>();
    badge->fill({.id = 2, .level = 4, .xp = 120, .armors = std::map<int, int>{{1, MACE}}});
    // The hidden record still carries id, level and experience, and follows a fill that showed
    // them, so this checks both that they are withheld and that the old texts, portrait and mace
    // are cleared.
    badge->fill({.id = 2, .level = 4, .xp = 120, .armors = std::nullopt, .hidden = true});
    EXPECT_EQ(badge->levelBadge()->text(), "?");
    EXPECT_EQ(badge->textName()->text(), Common::marshal());
    EXPECT_EQ(badge->progress()->text(), Common::hintXP() + Common::doubleDot() + " ?");
    EXPECT_EQ(badge->portrait(), "");
    for (int slot : MarshalBadge::SLOTS) EXPECT_TRUE(badge->emptyPicture(slot)->visible()) << slot;
    EXPECT_EQ(badge->radioMark(), nullptr);
}

TEST_F(MarshalBadgeTest, AtTheTopLevelTheBarTellsTheExperienceAlone) {
    const auto badge = show<MarshalBadge>();
    // Level 20 has no next threshold to show, so the slash and the second figure are gone.
    badge->fill({.id = 1, .level = 20, .xp = 250000});
    EXPECT_EQ(badge->progress()->text(),
              "<b>" + Common::hintXP() + Common::doubleDot() + "</b> " + MathEX::numberToString(250000));
}

} // namespace
} // namespace qm::test

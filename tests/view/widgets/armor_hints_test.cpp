/*
 * Checks two pop-up hints against a live display tree: each is hung on a 60-pixel target, the
 * pointer is moved on and off it, and the panel's text, place and opacity are read back. The
 * fixture hands both hint classes the overlay as their static layer, which has to happen before a
 * hint is made, and takes it away afterwards. Expected places are worked out from the target's
 * corner, and time passes through the test's own calls, so a fade can be caught half way.
 */
#include "game/core/math_ex.hpp"
#include "game/language/craft_dialog.hpp"
#include "game/language/rating_window.hpp"
#include "game/rules/achievement_data.hpp"
#include "game/rules/armor_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "platform/display/text/vector_text.hpp"
#include "support/view/view_test.hpp"
#include "view/widgets/classic/armor_hint.hpp"

namespace qm::test {
namespace {

using namespace std::chrono_literals;

class ArmorHintsTest : public ViewTest {
protected:
    ArmorHintsTest() {
        ArmorHint::setTarget(&overlay());
        LegendaryHint::setTarget(&overlay());
        // A light ground, on which the panels' shadow shows in the pictures.
        overlay().addQuad({0, 0, 768, 1024}, 0xB9A98A)->setTouchable(false);
    }
    ~ArmorHintsTest() override {
        // The layer is static and outlasts a single test; left set, it would still point at this
        // test's overlay.
        ArmorHint::setTarget(nullptr);
        LegendaryHint::setTarget(nullptr);
    }

    /// A clip of the overlay, which takes the pointer where its sprites are hit.
    Ref<Sprite> targetAt(Point at) {
        const auto clip = overlay().add<Sprite>();
        clip->setPosition(at);
        clip->addQuad({0, 0, 60, 60}, 0x8A6A3A);
        return clip;
    }
    static VectorText& field(const HoverHint& hint, std::string_view name) {
        // Dereferences both the panel and the child, so the name must exist and the hint must not
        // be destroyed yet: panel() is null from then on.
        return *hint.panel()->child<VectorText>(name);
    }
    // Picks the first armour with at least two boosts, so that heights are tested on more than one
    // line. Returns null when the dictionary has none.
    static std::shared_ptr<const ArmorData> armorWithBoosts() {
        for (const auto& [id, armor] : DictionaryInfo::armors()) {
            if (armor->classData.boosts.size() > 1) return armor;
        }
        return nullptr;
    }
    void hover(const DisplayObject& target) {
        // (30, 30) is the middle of the 60 by 60 quad, and 600 ms is long enough for the fade-in
        // to reach full.
        moveTo(target.localToGlobal({30, 30}));
        advance(600ms);
    }
    void leave() {
        moveTo({5, 1015});
        advance(600ms);
    }
};

TEST_F(ArmorHintsTest, AnArmourHintDescribesThePieceAndOpensBelowOrAboveItsTarget) {
    const auto armor = armorWithBoosts();
    ASSERT_TRUE(armor);
    const auto target = targetAt({300, 200});
    const auto hint = make<ArmorHint>(target, armor);
    EXPECT_EQ(hint->parent(), &overlay());
    EXPECT_FALSE(hint->panel()->visible());
    // The piece's identifier counts from 1 and the captions from 0: a protectionId of 3 reads
    // radioType(2).
    EXPECT_EQ(field(*hint, "typeValue").text(), Language::craftDialog::radioType(armor->protectionId - 1));
    EXPECT_EQ(field(*hint, "classValue").text(), Language::craftDialog::captionChangeTypeOne(armor->classId()));
    EXPECT_EQ(field(*hint, "nameCaption").text(), Language::craftDialog::itemView());
    const VectorText& bonuses = field(*hint, "boostValue");
    const int lines = int(armor->classData.boosts.size());
    EXPECT_EQ(bonuses.numLines(), lines);
    // Each boost takes a line of 17.5 and the field adds 2, so two boosts give 37. The centre
    // piece stretches to that height and pushes the bottom piece down.
    EXPECT_EQ(bonuses.height(), lines * 17.5 + 2);
    const auto& center = *hint->panel()->child("center");
    EXPECT_EQ(center.height(), bonuses.height());
    EXPECT_EQ(hint->panel()->child("bottom")->y(), center.y() + center.height());

    hover(*target);
    EXPECT_TRUE(hint->panel()->visible());
    EXPECT_EQ(hint->panel()->alpha(), 1);
    // The target ends at 200 + 60 = 260 and the panel opens 3 below it, centred on 300 + 30 = 330.
    EXPECT_EQ(hint->panel()->y(), 263);
    EXPECT_NEAR(hint->panel()->bounds().center().x, 330, 1);
    saveScreenshot("armor_hint");
    leave();
    EXPECT_FALSE(hint->panel()->visible());

    // At the foot of the screen it opens above; leaving during the fade-in fades out from full.
    target->setY(900);
    moveTo(target->localToGlobal({30, 30}));
    advance(100ms);
    EXPECT_EQ(hint->panel()->bounds().bottom(), 897);
    const double fadingIn = hint->panel()->alpha();
    EXPECT_LT(fadingIn, 0.6);
    moveTo({5, 5}); // which runs a frame of the fade-out from full
    EXPECT_GT(hint->panel()->alpha(), 0.8);
    advance(600ms);
    EXPECT_FALSE(hint->panel()->visible());

    // Disabled, it stays hidden.
    hint->setEnabled(false);
    hover(*target);
    EXPECT_FALSE(hint->panel()->visible());
    hint->destroy();
    EXPECT_EQ(hint->parent(), nullptr);
    EXPECT_EQ(hint->panel(), nullptr);
}

TEST_F(ArmorHintsTest, AClassWithoutBonusesLeavesOneEmptyLine) {
    auto bare = std::make_shared<ArmorData>();
    bare->protectionId = 3;
    bare->classData.id = ArmorClassData::CLASS_EPIC;
    const auto hint = make<ArmorHint>(targetAt({100, 100}), bare);
    // No boosts still take the room of one line: 17.5 + 2.
    EXPECT_EQ(field(*hint, "boostValue").height(), 19.5);
    EXPECT_EQ(field(*hint, "typeValue").text(), Language::craftDialog::radioType(2));
}

TEST_F(ArmorHintsTest, ALegendaryHintAddsTheMightAndHangsAboveOrBelow) {
    ASSERT_FALSE(DictionaryInfo::legendaryAchievements().empty());
    const auto& [id, record] = *DictionaryInfo::legendaryAchievements().begin();
    const auto target = targetAt({400, 400});
    const auto hint = make<LegendaryHint>(id, "Dragon slayer", "Slew a dragon of the northern wastes.", 10, 20, target);
    const VectorText& description = field(*hint, "description");
    EXPECT_EQ(description.text(), fmt::format("Slew a dragon of the northern wastes.\n\n{}: {}",
                                              Language::ratingWindow::might(), MathEX::numberToString(record->power)));
    EXPECT_EQ(description.height(), description.textSize().height + 7);
    EXPECT_EQ(hint->panel()->child("center")->height(), description.height() + 7);
    EXPECT_EQ(hint->panel()->parent(), nullptr);

    hover(*target);
    const Rect panel = hint->panel()->bounds();
    EXPECT_EQ(hint->panel()->parent(), hint.get());
    EXPECT_NEAR(hint->panel()->x(), 410 - hint->panel()->width() / 2, 0.01);
    // Above the target the offset of 20 is added and a gap of 30 taken off, so the panel's bottom
    // edge lands on 400 + 20 - 30 = 390 whatever its height.
    EXPECT_NEAR(hint->panel()->y(), 400 + 20 - hint->panel()->height() - 30, 0.01);
    saveScreenshot("legendary_hint");
    EXPECT_LT(panel.bottom(), 400);
    leave();

    // Below, and never above the top of the layer.
    const auto below = make<LegendaryHint>(0, "Plain", "Only this.", 0, 5, target, LegendaryHint::DIRECTION_BOTTOM);
    EXPECT_EQ(field(*below, "description").text(), "Only this.");
    hover(*target);
    // Below the target the offset is subtracted instead: 400 - 5 + 30 = 425.
    EXPECT_EQ(below->panel()->y(), 400 - 5 + 30);
    leave();
    target->setY(10);
    hover(*target);
    // The first hint still listens to this target. Unclamped it would stand at 10 + 20 - 30 minus
    // its height, above the layer, so it is held at 0.
    EXPECT_EQ(hint->panel()->y(), 0);
}

TEST_F(ArmorHintsTest, AHintMadeWithoutItsLayerStaysUnseen) {
    ArmorHint::setTarget(nullptr);
    const auto target = targetAt({100, 100});
    const auto hint = make<ArmorHint>(target, armorWithBoosts());
    EXPECT_EQ(hint->parent(), nullptr);
    hover(*target);
    EXPECT_FALSE(hint->panel()->visible());
}

} // namespace
} // namespace qm::test

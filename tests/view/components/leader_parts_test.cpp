/*
 * Checks two parts of the leader lists: the badge for a place and the name with an alliance tag.
 * The badge tests read the display objects back into a `Shown` and compare it with the expected
 * one, so they depend on what is visible and not on how the badge is built. The name tests need no
 * stage.
 */
#include "view/components/leader_parts.hpp"

#include "game/protocol/records/user.hpp"
#include "support/view/view_test.hpp"

#include <gmock/gmock.h>

namespace qm {
namespace {

using namespace testing;
using LeaderPartsTest = test::ViewTest;

/// What a badge shows: the picture among its images that is visible, by name, its opacity, and its number.
struct Shown {
    // Stays empty when no visible image has one of the names that `shownBy` knows.
    std::string picture;
    double alpha = 1;
    std::string number;

    friend bool operator==(const Shown&, const Shown&) = default;
    // Lets a failed comparison print both badges in words.
    friend std::ostream& operator<<(std::ostream& out, const Shown& shown) {
        return out << shown.picture << " at " << shown.alpha << " numbered '" << shown.number << "'";
    }
};

Shown shownBy(const PlaceBadge& badge) {
    Shown shown;
    for (const auto& child : badge.children()) {
        if (const auto* label = dynamic_cast<const Label*>(child.get()); label && label->visible()) {
            shown.number = label->text();
        }
        const auto* image = dynamic_cast<const Image*>(child.get());
        // A badge may keep hidden images among its children; only a visible one may set the
        // picture and its opacity.
        if (!image || !image->visible()) continue;
        for (const char* name : {"rating_icon_gold", "rating_icon_silver", "rating_icon_bronze", "rating_gold",
                                 "rating_silver", "rating_bronze"}) {
            // An image does not tell its name, so its texture is compared with the one the atlas
            // gives for each known name.
            if (image->texture() == guiTexture(name)) {
                shown.picture = name;
                shown.alpha = image->alpha();
            }
        }
    }
    return shown;
}

TEST_F(LeaderPartsTest, APlaceBadgeShowsTheFirstThreeAndDimsTheRest) {
    using Style = PlaceBadge::Style;
    struct Case {
        Style style;
        int place;
        Shown shown;
    };
    // Both trophy styles always show the number, and past place 3 they show the gold cup dimmed.
    // The medal style has either a medal or a number: place 3 has no text, place 4 no picture.
    // Place 0 has no picture in the styles tried.
    const std::vector<Case> cases{
        {Style::TROPHY_NUMBER_UNDER, 1, {"rating_icon_gold", 1, "1"}},
        {Style::TROPHY_NUMBER_UNDER, 2, {"rating_icon_silver", 1, "2"}},
        {Style::TROPHY_NUMBER_OVER, 3, {"rating_icon_bronze", 1, "3"}},
        {Style::TROPHY_NUMBER_OVER, 7, {"rating_icon_gold", PlaceBadge::DIMMED, "7"}},
        {Style::TROPHY_NUMBER_UNDER, 153, {"rating_icon_gold", PlaceBadge::DIMMED, "153"}},
        {Style::TROPHY_NUMBER_OVER, 0, {"", 1, "0"}},
        {Style::MEDAL, 1, {"rating_gold", 1, ""}},
        {Style::MEDAL, 3, {"rating_bronze", 1, ""}},
        {Style::MEDAL, 4, {"", 1, "4"}},
        {Style::NUMBER, 2, {"", 1, "2"}},
        {Style::NUMBER, 0, {"", 1, "0"}},
    };
    for (const Case& each : cases) {
        const auto badge = show<PlaceBadge>(each.style, each.place);
        EXPECT_EQ(shownBy(*badge), each.shown) << "place " << each.place;
        badge->dispose();
    }
    const auto badge = show<PlaceBadge>(Style::TROPHY_NUMBER_UNDER, 5);
    // Place 5 was dimmed gold, so both the picture and the opacity have to change.
    badge->setPlace(2);
    EXPECT_EQ(shownBy(*badge), (Shown{"rating_icon_silver", 1, "2"})) << "a new place shows as a first one does";
}

TEST(TaggedName, TakesTheTagByEachListsRule) {
    AllianceDataObject member;
    member.id = 4;
    member.tag = "SALT";
    AllianceDataObject named;
    named.name = "Salt and Ember";
    named.tag = "SALT";
    // `MEMBER` asks for an id and `NAMED` for a name. Each alliance here has just one of the two,
    // so it gets its tag under one rule and not under the other.
    EXPECT_EQ(taggedName(&member, TagRule::MEMBER, "Osric Hale"), "[SALT] Osric Hale");
    EXPECT_EQ(taggedName(&member, TagRule::NAMED, "Osric Hale"), "Osric Hale");
    EXPECT_EQ(taggedName(&named, TagRule::NAMED, "Osric Hale"), "[SALT] Osric Hale");
    EXPECT_EQ(taggedName(&named, TagRule::MEMBER, "Osric Hale"), "Osric Hale");
    EXPECT_EQ(taggedName(nullptr, TagRule::MEMBER, "Osric Hale"), "Osric Hale");
}

} // namespace
} // namespace qm

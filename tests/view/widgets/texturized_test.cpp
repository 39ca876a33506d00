/*
 * Checks views that cannot be built until the atlases of their textures are loaded. The fixture
 * starts with nothing loaded, so a view put on the stage waits until settle() lets the atlases
 * arrive, and whatever a test does before that call happens during the wait. A probe counts its
 * builds, which shows whether a view was built at once, late, twice or not at all. The last test
 * repeats whole life cycles and compares the counts of live objects.
 */
#include "support/harness/faults.hpp"
#include "support/view/view_test.hpp"
#include "view/widgets/buttons.hpp"
#include "view/widgets/component_texture_name.hpp"
#include "view/widgets/header_dialog.hpp"
#include "view/widgets/small_components.hpp"
#include "view/widgets/texturized_controls.hpp"

#include <gmock/gmock.h>

namespace qm {
namespace {

// Wraps a texturized base to count its builds and to choose what it waits for. With names unset,
// the base's own list applies and "keyhole" is drawn; with names set, the first of them is also
// the picture drawn.
template <class Base>
class Probe : public Base {
public:
    std::optional<TextureNames> names;
    int builds = 0;

    TextureNames listTextureNames() const override { return names ? *names : Base::listTextureNames(); }

protected:
    void visualize() override {
        ++builds;
        this->addImage(names ? names->front() : "keyhole");
    }
};

using Simple = Probe<TexturizedSprite>;

class TexturizedTest : public test::ViewTest {
protected:
    TexturizedTest() : ViewTest(COLD) {}

    // The list is filled in while the view is still off the stage, before it can start to wait.
    static Ref<Simple> listing(TextureNames names) {
        auto view = make<Simple>();
        view->names = std::move(names);
        return view;
    }
};

TEST_F(TexturizedTest, AViewIsBuiltOnceAndAlikeBeforeAndAfterItsAtlasesArrive) {
    const auto early = stage().add<Simple>();
    early->add<HeaderDialog>("Title");
    EXPECT_TRUE(early->inProgress());
    EXPECT_EQ(early->builds, 0);
    settle();
    const auto picture = screenshot();

    early->removeFromParent();
    const auto late = make<Simple>();
    stage().addChild(late);
    // The atlases are loaded by now, so this view is built as it is added, with no settle()
    // between.
    EXPECT_EQ(late->builds, 1);
    // The early view got its header before its own image, the late one has its image already.
    // Index 0 puts the header beneath it, which gives both the same drawing order.
    late->addChildAt(make<HeaderDialog>("Title"), 0);
    EXPECT_TRUE(screenshot() == picture);

    // A plain view keeps its build when it returns, so the count stays at 1; once reusable it is
    // built anew and the count goes to 2.
    stage().addChild(early);
    EXPECT_TRUE(early->isVisualized());
    EXPECT_EQ(early->builds, 1);
    early->removeFromParent();
    early->setReusable(true);
    stage().addChild(early);
    EXPECT_EQ(early->builds, 2);
}

TEST_F(TexturizedTest, AViewThatLeavesWhileItWaitsIsBuiltOnItsReturnOrNever) {
    const auto away = stage().addChild(listing({"wait_responce_back"}));
    const auto closed = stage().addChild(listing({"wait_responce_back"}));
    away->removeFromParent();
    closed->dispose();
    settle();
    EXPECT_TRUE(away->isAvailable());
    // Neither was built: one was off the stage when the atlas came, the other disposed.
    EXPECT_EQ(away->builds + closed->builds, 0);
    stage().addChild(away);
    EXPECT_EQ(away->builds, 1);

    test::ExpectedFaults faults;
    EXPECT_EQ(away->addImage("keyhole")->size(), Size(1, 1)) << "of an atlas that it did not wait for";
    EXPECT_EQ(faults.take().size(), 1u);
}

TEST_F(TexturizedTest, AComplexViewWaitsOnlyForChildrenThatWillReport) {
    // Built before it gets its parent, so it will not report a second time.
    const auto used = stage().addChild(listing({"keyhole"}));
    settle();

    // Of the four children, one is already built, one lists no textures, one leaves during the
    // wait and one is slow. If the parent waited for any but the slow one, it would never be
    // built.
    const auto parent = make<Probe<TexturizedComplexSprite>>();
    parent->names = {"keyhole"};
    parent->addChild(used);
    parent->addChild(listing({}));
    const auto leaver = parent->addChild(listing({"cross"}));
    const auto slow = parent->addChild(listing({"wait_responce_back"}));
    std::vector<DisplayObject*> built;
    // Listening on the stage catches the event of each view below it, and the target tells them
    // apart.
    stage().on(scope(), TexturizedObjectEvent::VISUALIZED,
               [&](const DisplayEvent& event) { built.push_back(&event.target()); });

    stage().addChild(parent);
    leaver->removeFromParent();
    EXPECT_EQ(parent->builds, 0);
    settle();
    EXPECT_THAT(built, testing::UnorderedElementsAre(slow.get(), parent.get()));
}

TEST_F(TexturizedTest, WhatIsSetBeforeTheBuildHolds) {
    const auto button = stage().add<BackButton>(BackButton::UP);
    button->setEnabled(false);
    // Direction 0 stands for no arrow, so the inner button must end up without an icon.
    button->setArrowDirection(0);
    settle();
    const auto* inner = dynamic_cast<Button*>(button->childAt(1));
    EXPECT_FALSE(inner->isEnabled() || inner->icon() || button->touchable());
}

TEST_F(TexturizedTest, TheSmallMembersWaitForTheirTexturesAndBuildOnce) {
    const auto improve = stage().add<TexturizedImproveButton>();
    ASSERT_TRUE(improve->content()) << "wired before its skins exist";
    EXPECT_FALSE(improve->content()->skin());
    const auto icon = stage().add<TexturizedIconContainer>("keyhole");
    EXPECT_EQ(icon->numChildren(), 0);
    settle();
    EXPECT_TRUE(improve->content()->skin());
    EXPECT_EQ(icon->numChildren(), 1);
    icon->removeFromParent();
    stage().addChild(icon);
    settle();
    EXPECT_EQ(icon->numChildren(), 0) << "it empties for good once it has left";

    const auto button = stage().add<GreenRegularButton>("A label far too long for its button");
    button->setWidth(120);
    EXPECT_LE(button->labelTextWidth(), 120) << "never wider than the button";
    EXPECT_GT(button->labelTextHeight(), 0);
    // Without a label the width is -1, not 0.
    EXPECT_EQ(stage().add<GreenRegularButton>()->labelTextWidth(), -1);

    const auto up = guiTexture("ico_plus_btn");
    const auto square = stage().add<SmallSquareButton>(up, up, guiTexture("back_240x240"));
    EXPECT_EQ(square->size(), up.size()) << "a larger back does not make it larger";
}

TEST_F(TexturizedTest, APickerIsBuiltBeforeItsOwnSetUp) {
    // The build has to supply the button, because the list's own set-up comes after visualize()
    // and relies on it.
    struct Picker : TexturizedPickerList<int> {
        void visualize() override {
            EXPECT_FALSE(isInitialized());
            setButton(skinnedButton(ComponentTextureName::BANK_BUTTON));
        }
    };
    // With the atlases loaded beforehand, the picker is built and set up within add(), so it can
    // be checked at once.
    TextureManager::preloadGuiAtlases();
    settle();
    const auto picker = stage().add<Picker>();
    EXPECT_TRUE(picker->isInitialized() && picker->button().skin());
}

TEST_F(TexturizedTest, ViewsLeaveNothingBehind) {
    const auto cycle = [&] {
        stage().add<HeaderDialog>("Title")->add<GreenRegularButton>("OK");
        runFrames();
        stage().disposeChildren();
        runFrames();
        return std::tuple(Object::liveCount(), Registration::liveCount(), TextureManager::sizeTextures());
    };
    // The first pass is the measure, not zero, since the stage and what it needs stay alive.
    const auto first = cycle();
    for (int i = 0; i < 50; ++i) ASSERT_EQ(cycle(), first);

    // A reusable view is built anew at each arrival, and must drop all of the former build.
    const auto header = stage().add<HeaderDialog>("Title");
    const auto again = [&] {
        header->removeFromParent();
        runFrames();
        stage().addChild(header);
        runFrames();
        // The number of children is compared too: a build that kept the former children would
        // raise it at each return.
        return std::tuple(Object::liveCount(), Registration::liveCount(), header->numChildren());
    };
    const auto once = again();
    for (int i = 0; i < 50; ++i) ASSERT_EQ(again(), once);
}

} // namespace
} // namespace qm

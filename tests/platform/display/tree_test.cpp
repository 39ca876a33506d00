/*
 * Puts the display tree through adding, moving, masking, sorting and disposing, and checks what
 * its objects hear, where they stand and what stays alive. Watched sprites write the events that
 * reach them into one shared log, which a test compares with the exact order it expects. Several
 * tests change the tree from inside a listener, while the operation that raised the event is still
 * running.
 */
#include "support/harness/faults.hpp"
#include "support/stage/stage_test.hpp"

namespace qm::test {
namespace {

using testing::ElementsAre;

class TreeTest : public StageTest {
protected:
    /// A sprite that logs what it hears of the tree.
    Ref<Sprite> watched(const std::string& name) {
        auto sprite = make<Sprite>();
        sprite->setName(name);
        // An added or removed object's event bubbles, so a line names first the sprite that heard
        // it and then the one it happened to: "top+a" is top hearing that a was added.
        sprite->on(scope(), Events::ADDED,
                   [=, this](const DisplayEvent& e) { log.push_back(name + "+" + e.target().name()); });
        sprite->on(scope(), Events::REMOVED,
                   [=, this](const DisplayEvent& e) { log.push_back(name + "-" + e.target().name()); });
        sprite->on(scope(), Events::ADDED_TO_STAGE, [=, this] { log.push_back(name + " on"); });
        sprite->on(scope(), Events::REMOVED_FROM_STAGE, [=, this] { log.push_back(name + " off"); });
        return sprite;
    }
    // Hands over the log and leaves it empty, so that each expectation covers only what happened
    // since the last call. Tests also call it to drop the lines of their own setup.
    std::vector<std::string> heard() { return std::exchange(log, {}); }

    std::vector<std::string> log;
};

TEST_F(TreeTest, TellsOfAddingAndRemovingInOrder) {
    const auto top = stage().addChild(watched("top"));
    const auto a = watched("a");
    a->addChild(watched("b"))->setVisible(false);
    heard();
    top->addChild(a);
    // The stage events go to each object of the subtree itself, the invisible b included, and do
    // not bubble: there is no second "top on".
    EXPECT_THAT(heard(), ElementsAre("a+a", "top+a", "a on", "b on"));
    top->addChild(a);
    EXPECT_THAT(heard(), ElementsAre());
    stage().addChild(a);
    // A move is a full removal followed by a full adding, even within one stage.
    EXPECT_THAT(heard(), ElementsAre("a-a", "top-a", "a off", "b off", "a+a", "a on", "b on"));
    const Weak b = a->child("b");
    a->dispose();
    // Disposing silences a's own listeners, while its child still hears that it left the stage.
    EXPECT_THAT(heard(), ElementsAre("b off"));
    EXPECT_FALSE(b);
    EXPECT_EQ(stage().numChildren(), 1);
}

TEST_F(TreeTest, ListenersMayRebuildTheTree) {
    const auto a = watched("a");
    const auto doomed = a->addChild(watched("doomed"));
    a->on(scope(), Events::ADDED_TO_STAGE, [&] {
        doomed->dispose();
        a->addChild(watched("late"));
    });
    heard();
    stage().addChild(a);
    // The late sprite joins while a's arrival is still being announced, and must hear "late on"
    // just once. The doomed one goes before its turn, so it never logs that it is on.
    EXPECT_THAT(heard(), ElementsAre("a+a", "a on", "a-doomed", "late+late", "a+late", "late on"));

    Token rescue = a->on(scope(), Events::REMOVED_FROM_STAGE, [&] {
        rescue.cancel();
        a->removeAllListeners();
        overlay().addChild(a);
    });
    a->removeFromParent();
    EXPECT_EQ(a->stage(), &overlay());
    EXPECT_EQ(a->child("late")->stage(), &overlay());
    EXPECT_EQ(stage().numChildren(), 0);
    // If the interrupted removal went on to the children after the rescue, "late off" would come
    // last here.
    EXPECT_EQ(heard().back(), "late on");

    // Disposes of the parent in the middle of its own loop over the children.
    a->child("late")->on(scope(), Events::REMOVED, [&] { a->dispose(); });
    a->removeChildren();
    EXPECT_EQ(overlay().numChildren(), 0);
}

TEST_F(TreeTest, LeavesNothingBehind) {
    const std::size_t objects = DisplayObject::liveCount();
    const auto dialog = stage().add<Sprite>();
    dialog->add<Sprite>()->addText("text", TextStyle::white(20))->setMask(make<Quad>(5, 5));
    // A mask or child that is an ancestor of its new owner would close a cycle, so both calls
    // throw.
    EXPECT_THROW(dialog->childAt(0)->setMask(dialog), std::invalid_argument);
    EXPECT_THROW(dialog->add<Sprite>()->addChild(dialog), std::invalid_argument);
    dialog->dispose();
    // Adding to a disposed sprite must not leave a live object either, although the test still
    // holds the dialog.
    dialog->add<Sprite>();
    EXPECT_EQ(DisplayObject::liveCount(), objects);
}

TEST_F(TreeTest, AMaskGivenToAnotherObjectLeavesTheFirst) {
    const auto first = stage().add<Sprite>();
    const auto second = stage().add<Sprite>();
    const auto mask = make<Quad>(5, 5);
    first->setMask(mask);
    second->setMask(mask);
    EXPECT_EQ(first->mask(), nullptr);
    EXPECT_EQ(second->mask(), mask.get());
    second->setMask(mask);
    EXPECT_EQ(second->mask(), mask.get()) << "given again to the same object, it stays";

    mask->dispose();
    EXPECT_EQ(first->mask(), nullptr);
    EXPECT_EQ(second->mask(), nullptr);
    first->setMask(make<Quad>(5, 5));
    // The second sprite gave up its mask earlier, so its end must not touch the one that the first
    // has now.
    second->dispose();
    EXPECT_NE(first->mask(), nullptr);
}

TEST_F(TreeTest, EventsBubbleWithTheirPayloadUntilStopped) {
    static constexpr BubblingEvent<int> PICKED{"picked"};
    const auto parent = stage().add<Sprite>();
    const auto child = parent->add<Sprite>();
    ExpectedFaults faults;
    child->on(scope(), PICKED, [] { throw std::runtime_error("oops"); });
    parent->on(scope(), PICKED, [&](int id) { log.push_back(fmt::format("later {}", id)); });
    const auto stopper = [&](int id, const DisplayEvent& event) {
        if (id == 1) event.stopPropagation();
        if (id == 2) event.stopImmediatePropagation();
        if (id == 3) parent->dispose();
    };
    // Priority 1 puts the stopper ahead of the "later" listener, although it is registered after
    // it.
    parent->on(scope(), PICKED, stopper, 1);
    stage().on(scope(), PICKED, [&](int id) { log.push_back(fmt::format("stage {}", id)); });
    for (const int id : {0, 1, 2, 3, 4}) child->raise(PICKED, id);
    // Stopping propagation at 1 still lets the parent's other listener run; the immediate stop at
    // 2 silences that too. Disposing of the parent at 3 drops its remaining listener, but the
    // event still reaches the stage. By 4 the child is disposed as well, so its throwing listener
    // leaves four faults, not five.
    EXPECT_THAT(log, ElementsAre("later 0", "stage 0", "later 1", "stage 3"));
    EXPECT_EQ(faults.take().size(), 4u);
}

TEST_F(TreeTest, EnterFrameReachesOnlyWhatIsOnAStage) {
    int frames = 0;
    const auto sprite = make<Sprite>();
    sprite->on(scope(), Events::ENTER_FRAME, [&] { ++frames; });
    runFrames(2);
    stage().addChild(sprite);
    runFrames(3);
    sprite->dispose();
    runFrames(2);
    // Only the three turns on the stage count, not the two before or the two after.
    EXPECT_EQ(frames, 3);
}

TEST_F(TreeTest, SizesComeFromChildrenAndSettingThemScales) {
    const auto sprite = stage().add<Sprite>();
    sprite->setPosition(100, 200);
    EXPECT_EQ(sprite->bounds(), Rect(100, 200, 0, 0));
    sprite->addQuad({10, 10, 20, 20}, WHITE);
    const auto hidden = sprite->addQuad({40, 0, 10, 50}, WHITE);
    hidden->setVisible(false);
    // The hidden quad counts: together they span 10 to 50 across and 0 to 50 down.
    EXPECT_EQ(sprite->size(), Size(40, 50));
    sprite->setScaleX(-1);
    sprite->setWidth(80);
    // Setting a width keeps the mirroring: 80 over the unscaled 40 gives 2, and the sign stays
    // negative.
    EXPECT_EQ(sprite->scaleX(), -2);
    // Mirrored about x = 100, the edges 40 and 50 land at 20 and 0.
    EXPECT_EQ(hidden->boundsIn(nullptr), Rect(0, 200, 20, 50));
    EXPECT_EQ(hidden->globalToLocal(hidden->localToGlobal({3, 4})), Point(3, 4));
    sprite->setPosition(NAN, INFINITY);
    EXPECT_EQ(sprite->position(), Point());
}

TEST_F(TreeTest, ReordersAndSortsStably) {
    const auto order = [&] {
        std::string names;
        for (const auto& child : stage().children()) names += child->name();
        return names;
    };
    for (const auto& [name, y] : {std::pair("a", 3), {"b", 1}, {"c", 1}, {"d", 0}}) {
        stage().addQuad({0, y, 1, 1}, WHITE)->setName(name);
    }
    stage().setChildIndex(stage().child("a"), 2);
    // A negative index counts as 0, which turns "bcad" into "dbca".
    stage().addChildAt(stage().child("d"), -5);
    EXPECT_EQ(order(), "dbca");
    stage().swapChildren(stage().child("d"), stage().child("c"));
    stage().sortChildren();
    // The swap gives "cbda". Sorting by y then moves d to the front and keeps c before b, as both
    // have y = 1.
    EXPECT_EQ(order(), "dcba");
}

TEST_F(TreeTest, PlacesByBounds) {
    const auto panel = stage().add<Sprite>();
    panel->setScale(2);
    const auto frame = panel->addQuad({10, 20, 101, 50}, WHITE);
    const auto icon = panel->addQuad({0, 0, 20, 10}, WHITE);
    icon->centerPivot();
    icon->setScaleX(-1);
    place(icon).below(frame, 5).centerHorizontally(frame);
    // Bounds are placed, not the pivot or the mirrored origin: y is 20 + 50 + 5, and the centred x
    // of 50.5 becomes a whole 50.
    EXPECT_EQ(icon->bounds(), Rect(50, 75, 20, 10));
    place(icon).leftOf(frame, 4).alignBottom(frame, 1);
    EXPECT_EQ(icon->bounds(), Rect(-14, 59, 20, 10));

    const auto badge = stage().addQuad({0, 0, 10, 10}, WHITE);
    place(badge).cover(frame);
    // The badge lies outside the panel, so the frame's bounds reach it doubled by the panel's
    // scale.
    EXPECT_EQ(badge->bounds(), Rect(20, 40, 202, 100));

    const auto number = panel->addQuad({0, 0, 60, 40}, WHITE);
    place(number).shrinkToFit(30);
    centerRow({icon, nullptr, number}, Rect(0, 0, 100, 40), 10);
    // The null entry takes neither room nor a gap: 20 + 10 + 30 leaves 20 on each side, which puts
    // the number at 50.
    EXPECT_EQ(number->bounds(), Rect(50, 10, 30, 20));
    // The result is the bottom edge, with no gap after the last item: 100 + 10 + 5 + 20.
    EXPECT_EQ(stackDown({icon, number}, 100, 5), 135);
}

} // namespace
} // namespace qm::test

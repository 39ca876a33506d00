#include "kit_test.hpp"
#include "platform/kit/reveal.hpp"
#include "platform/kit/scroll_container.hpp"

#include <functional>

namespace qm::test {
namespace {

using testing::ElementsAre;

/// A block that counts the times it is drawn.
class CountedBlock : public Quad {
public:
    CountedBlock(double width, double height, Color color) : Quad(width, height, color) {}

    mutable int draws = 0;

protected:
    void draw(Painter& painter) const override {
        ++draws;
        Quad::draw(painter);
    }
};

/// A row that counts the times that all it draws is measured, as the sight check does for one outside the view.
class WalkedRow : public NumberRow {
public:
    Rect drawnBounds() const override {
        ++walks;
        return NumberRow::drawnBounds();
    }

    static inline int walks = 0;
};

class Scrolling : public KitTest {
protected:
    /// 300 by 400, over ten buttons of 300 by 100.
    Ref<ScrollContainer> addColumn() {
        auto column = stage().add<ScrollContainer>();
        column->setSize(300, 400);
        column->setLayout(ItemLayout::vertical());
        for (int i = 0; i < 10; ++i) column->add<Button>(block(300, 100, 0xFF0000));
        runFrames();
        return column;
    }
};

TEST_F(Scrolling, ADragScrollsAndIsNoTap) {
    const auto column = addColumn();
    const int& triggers = count(column, Events::TRIGGERED);
    const int& completions = count(column, Scroller::SCROLL_COMPLETE);
    const auto ribbon = column->addRawChild(block(20, 20));
    pull({100, 350}, {130, 150});
    comeToRest();
    EXPECT_EQ(column->scrollPosition(), Point(0, 200));
    EXPECT_EQ(ribbon->localToGlobal({}), Point());
    EXPECT_EQ(triggers, 0);
    EXPECT_EQ(completions, 1);

    column->setMinimumDragDistance(0.5);
    pull({100, 60}, {100, 20});
    EXPECT_EQ(column->verticalScrollPosition(), 200);
    EXPECT_EQ(triggers, 0) << "a drag too short to scroll is still no tap";
    pull({100, 60}, {104, 54});
    EXPECT_EQ(triggers, 1);

    EXPECT_TRUE(isColor(pixelAt(100, 450), BLACK));
    column->setClipContent(false);
    EXPECT_TRUE(isColor(pixelAt(100, 450), 0xFF0000));
}

TEST_F(Scrolling, AThrowFliesOnAndEdgesSpringBack) {
    const auto column = addColumn();
    const int& triggers = count(column, Events::TRIGGERED);
    drag({100, 350}, {100, 230});
    runFrames(3);
    EXPECT_GT(column->verticalScrollPosition(), 150);
    tap({100, 100});
    EXPECT_FALSE(column->isScrolling());
    EXPECT_EQ(triggers, 0) << "a tap on flying content only stops it";

    drag({100, 390}, {100, 10}, 3);
    comeToRest();
    EXPECT_EQ(column->verticalScrollPosition(), 600);

    for (const bool elastic : {true, false}) {
        column->setElasticEdges(elastic);
        press({100, 300});
        moveTo({100, 200});
        EXPECT_NEAR(column->verticalScrollPosition(), elastic ? 633 : 600, 0.01);
        release({100, 200});
        comeToRest();
        EXPECT_EQ(column->verticalScrollPosition(), 600);
    }
}

TEST_F(Scrolling, CodeAndTheWheelScrollWithinTheContent) {
    const auto column = addColumn();
    column->setVerticalScrollPosition(300, 0.5);
    runFrames(5);
    EXPECT_THAT(column->verticalScrollPosition(), testing::AllOf(testing::Gt(0), testing::Lt(300)));
    comeToRest();
    wheel({10, 10}, -1);
    wheel({10, 10}, -1);
    comeToRest();
    EXPECT_EQ(column->verticalScrollPosition(), 480);

    column->setVerticalScrollPolicy(ScrollPolicy::OFF);
    pull({100, 350}, {100, 150});
    EXPECT_EQ(column->verticalScrollPosition(), 480);

    // A tile that builds itself late, and one that goes.
    const auto tile = column->add<Sprite>();
    runFrames();
    tile->addChild(block(10, 70));
    column->scrollToEnd();
    EXPECT_EQ(column->verticalScrollPosition(), 670);
    column->childAt(0)->dispose();
    runFrames();
    EXPECT_EQ(tile->y(), 900);
    EXPECT_EQ(column->verticalScrollPosition(), 570);
    column->scrollTo({NAN, NAN});
    EXPECT_EQ(column->scrollPosition(), Point());
}

TEST_F(Scrolling, OfNestedScrollersOneTakesEachDrag) {
    const auto outer = addColumn();
    const auto strip = outer->addChildAt(make<ScrollContainer>(), 2);
    strip->setWidth(300);
    strip->addChild(block(900, 150));
    runFrames();

    press({250, 250});
    moveTo({200, 240});
    moveTo({150, 50});
    runFrames(5);
    release({150, 50});
    EXPECT_EQ(strip->scrollPosition(), Point(100, 0));
    EXPECT_EQ(outer->scrollPosition(), Point());

    press({250, 250});
    moveTo({240, 200});
    moveTo({20, 150});
    runFrames(5);
    release({20, 150});
    EXPECT_EQ(strip->scrollPosition(), Point(100, 0));
    EXPECT_EQ(outer->scrollPosition(), Point(0, 100));

    strip->setHeight(100);
    runFrames();
    pull({100, 180}, {100, 140});
    EXPECT_EQ(strip->scrollPosition(), Point(100, 40)) << "along one axis the inner one comes first";
    EXPECT_EQ(outer->scrollPosition(), Point(0, 100));
}

/// Of every list and scroller, whether or not it can move that way, only a press that stays near where it began acts.
TEST_F(Scrolling, OnlyATouchThatStaysNearIsATap) {
    struct Case {
        const char* name;
        std::function<Ref<Scroller>()> make;
    };
    const auto row = [&] {
        auto strip = stage().add<ScrollContainer>();
        strip->setSize(300, 100);
        strip->setLayout(ItemLayout::horizontal());
        for (int i = 0; i < 6; ++i) strip->add<Button>(block(100, 100, 0xFF0000));
        return strip;
    };
    const auto fitting = [&] {
        auto column = stage().add<ScrollContainer>();
        column->setSize(300, 400);
        column->add<Button>(block(300, 400, 0xFF0000));
        return column;
    };
    const std::vector<Case> cases{
        {"a list", [&] { return Ref<Scroller>(addList(30)); }},
        {"a column of buttons", [&] { return Ref<Scroller>(addColumn()); }},
        {"a horizontal strip", [&] { return Ref<Scroller>(row()); }},
        {"content that fits", [&] { return Ref<Scroller>(fitting()); }},
    };
    const Point from{60, 30};
    const std::vector<Point> swipes{{40, 0}, {-40, 0}, {0, 40}, {0, -40}, {30, 30}, {-30, 25}, {12, 0}, {0, -11}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const auto scroller = each.make();
        runFrames();
        const int& triggers = count(scroller, Events::TRIGGERED);
        for (const Point way : swipes) {
            pull(from, from + way);
            comeToRest();
            scroller->scrollTo({});
            EXPECT_EQ(triggers, 0) << "a swipe of " << way.x << ", " << way.y;
        }
        // Out and back is a swipe too.
        press(from);
        moveTo(from + Point(0, 0));
        moveTo(from + Point(30, 0));
        runFrames();
        moveTo(from);
        release(from);
        comeToRest();
        EXPECT_EQ(triggers, 0) << "out and back";

        pull(from, from + Point(6, -6));
        EXPECT_EQ(triggers, 1) << "a finger's wobble";
        tap(from);
        EXPECT_EQ(triggers, 2);
        scroller->removeFromParent();
    }
}

TEST_F(Scrolling, AScrollBarTellsHowFarAndOnlyWhenThereIsMore) {
    const auto column = addColumn();
    // 400 of 1 000 are in view, on a track of 392.
    const auto barAt = [&] {
        const Bitmap shot = screenshot();
        for (int y = 0; y < 400; ++y) {
            if (!isColor(shot.pixel(292, y), 0xFF0000)) return y;
        }
        return -1;
    };
    EXPECT_EQ(barAt(), 4);
    column->scrollToEnd();
    runFrames();
    EXPECT_EQ(barAt(), 239) << "its foot at 396, 157 long";
    EXPECT_TRUE(isColor(pixelAt(200, 300), 0xFF0000)) << "beside it the content";

    column->setShowsScrollBar(false);
    runFrames();
    EXPECT_EQ(barAt(), -1);
    column->setShowsScrollBar(true);
    column->setHeight(1000);
    runFrames();
    EXPECT_EQ(barAt(), -1) << "content that fits has none";
}

TEST(Arrangement, PlacesLinesTilesAndPages) {
    struct Case {
        ItemLayout layout;
        Size content;
        Point last;
    };
    const std::vector<Size> items{{100, 50}, {100, 30}, {100, 50}, {100, 50}, {80, 40}};
    const Case cases[] = {
        {ItemLayout::vertical(5).padded({.top = 7, .left = 5}), {105, 247}, {5, 207}},
        {ItemLayout::vertical().withRowHeight(60).aligned(HorizontalAlign::CENTER), {100, 300}, {85, 240}},
        {ItemLayout::horizontal(10).aligned(VerticalAlign::BOTTOM), {520, 50}, {440, 80}},
        {ItemLayout::tiledRows(10, 20), {210, 190}, {10, 145}},
        {ItemLayout::tiledRows(10, 20).aligned(HorizontalAlign::CENTER).paged(), {500, 120}, {280, 5}},
    };
    for (const auto& [layout, content, last] : cases) {
        const Arrangement arrangement(layout, {250, 120}, items);
        EXPECT_EQ(arrangement.contentSize(), content);
        EXPECT_EQ(arrangement.positionOf(4, items[4]), last);
        EXPECT_EQ(Arrangement(layout, {}, {}).itemsIn({0, 0, 10, 10}), std::pair(0, 0));
    }
}

TEST_F(Scrolling, PagesComeToRestWhole) {
    const auto grid = addList(40);
    grid->setLayout(ItemLayout::tiledRows().paged());
    EXPECT_EQ(grid->pageCount(), 5);
    pull({250, 100}, {150, 100});
    comeToRest();
    EXPECT_EQ(grid->horizontalScrollPosition(), 0);
    drag({250, 100}, {150, 100}, 3);
    comeToRest();
    EXPECT_EQ(grid->horizontalScrollPosition(), 300);
    EXPECT_EQ(texts().front().text, "row 8");
    grid->scrollToIndex(30);
    runFrames();
    EXPECT_EQ(grid->pageIndex(), 3);
}

TEST_F(Scrolling, ALongListReusesAFewRows) {
    const std::size_t before = DisplayObject::liveCount();
    const auto list = addList(10'000);
    list->scrollToIndex(5000);
    EXPECT_EQ(list->rendererAt(5000)->localToGlobal({}), Point());
    drag({100, 390}, {100, 10});
    comeToRest();
    list->scrollToEnd(0.5);
    comeToRest();
    EXPECT_EQ(texts().back().text, "row 9999");
    EXPECT_EQ(list->verticalScrollPosition(), 499'600);
    EXPECT_LT(DisplayObject::liveCount() - before, 100u);

    list->setItems(numbers(30));
    list->setVirtual(false);
    EXPECT_EQ(list->renderers().size(), 30u);
    list->removeAll();
    runFrames();
    EXPECT_TRUE(texts().empty());
    EXPECT_EQ(list->scrollPosition(), Point());
}

TEST_F(Scrolling, RowsOfTheirOwnHeightsDoNotJumpAsTheyBecomeKnown) {
    const auto list = addList(300, 70);
    list->scrollToEnd();
    EXPECT_EQ(list->rendererAt(299)->boundsIn(nullptr).bottom(), 400);
    for (int pulls = 0; pulls < 4; ++pulls) {
        const int index = list->renderers().front()->index();
        const double top = list->rendererAt(index)->localToGlobal({}).y;
        pull({100, 20}, {100, 320});
        EXPECT_EQ(list->rendererAt(index)->localToGlobal({}).y, top + 300);
    }
    list->scrollToIndex(100);
    EXPECT_EQ(list->rendererAt(100)->localToGlobal({}).y, 0);
    EXPECT_EQ(list->rendererAt(102)->localToGlobal({}).y, 170);
}

TEST_F(Scrolling, SelectionKeepsItsOrderAndFollowsItsItems) {
    const auto list = addList(50);
    const int& changes = count(list, Events::CHANGE);
    for (const char* row : {"row 1", "row 3", "row 3"}) tapText(row);
    EXPECT_EQ(*list->selectedItem(), 3);
    EXPECT_EQ(changes, 2);

    list->setAllowMultipleSelection(true);
    for (const char* row : {"row 5", "row 0", "row 3", "row 2"}) tapText(row);
    EXPECT_THAT(list->selectedIndices(), ElementsAre(5, 0, 2));
    list->addItemAt(77, 1);
    list->removeItemAt(3);
    list->setItemAt(2, 88);
    EXPECT_THAT(list->selectedIndices(), ElementsAre(5, 0));
    EXPECT_TRUE(list->rendererAt(5)->isSelected());
    EXPECT_TRUE(shows("row 77") && shows("row 88") && !shows("row 2"));

    list->scrollToIndex(20);
    for (const auto& row : list->renderers()) EXPECT_FALSE(row->isSelected());
    list->setEnabled(false);
    tapText("row 21");
    pull({100, 350}, {100, 150});
    EXPECT_THAT(list->selectedIndices(), ElementsAre(5, 0));
    EXPECT_EQ(list->verticalScrollPosition(), 1000);
}

// Many items come and go in one step, the rows and the selection following them as they follow one item.
TEST_F(Scrolling, ARunOfItemsComesAndGoesInOneStep) {
    const auto list = addList(10);
    list->setAllowMultipleSelection(true);
    list->setSelectedIndices({2, 7});
    list->addItemsAt({100, 101, 102}, 1);
    EXPECT_THAT(list->items(), ElementsAre(0, 100, 101, 102, 1, 2, 3, 4, 5, 6, 7, 8, 9));
    EXPECT_THAT(list->selectedIndices(), ElementsAre(5, 10));
    EXPECT_TRUE(shows("row 101") && shows("row 2"));

    list->removeItemsAt(4, 4);
    EXPECT_THAT(list->items(), ElementsAre(0, 100, 101, 102, 5, 6, 7, 8, 9));
    EXPECT_THAT(list->selectedIndices(), ElementsAre(6));
    EXPECT_EQ(*list->itemAt(6), 7);
    EXPECT_TRUE(list->rendererAt(6)->isSelected());
    EXPECT_FALSE(shows("row 2"));

    // What lies beyond the list is passed over.
    list->removeItemsAt(7, 99);
    list->addItemsAt({}, 0);
    EXPECT_THAT(list->items(), ElementsAre(0, 100, 101, 102, 5, 6, 7));
    runFrames();
    EXPECT_TRUE(shows("row 7") && !shows("row 8"));
}

/// A row that counts the items it is given.
class FilledRow : public NumberRow {
public:
    void setData(int number) {
        ++fills;
        NumberRow::setData(number);
    }

    static inline int fills = 0;
};

// Rows that show nothing of their index keep what they show when items come before them: only the new row is filled.
TEST_F(Scrolling, AnIndexBlindListFillsOnlyTheRowsOfNewItems) {
    for (const bool blind : {false, true}) {
        auto list = stage().add<List<int>>();
        list->setSize(300, 400);
        list->setVirtual(false);
        list->setIndexBlind(blind);
        list->setRenderer<FilledRow>();
        list->setItems(numbers(20));
        runFrames();
        FilledRow::fills = 0;
        list->addItemAt(100, 0);
        list->removeItemsAt(18, 3);
        runFrames();
        EXPECT_EQ(FilledRow::fills, blind ? 1 : 18) << blind;
        EXPECT_EQ(list->rendererAt(0)->localToGlobal({}), list->localToGlobal({}));
        EXPECT_TRUE(shows("row 100") && shows("row 6") && !shows("row 17"));
        EXPECT_EQ(list->rendererAt(5)->localToGlobal({}).y - list->localToGlobal({}).y, 250);
        list->dispose();
    }
}

TEST_F(Scrolling, AnItemRefilledInPlaceLaysTheRowsOutOnlyWhenItsRowResizes) {
    const auto list = addList(20, 30);
    const auto top = [&](int index) { return list->rendererAt(index)->localToGlobal({}).y; };
    list->refillItemAt(0, 3);
    EXPECT_TRUE(shows("row 3"));
    EXPECT_FALSE(list->refreshPending()) << "a row of the same size leaves the others where they are";
    runFrames();
    EXPECT_EQ(top(1), 50);

    list->refillItemAt(0, 2); // a higher row
    runFrames();
    EXPECT_EQ(top(1), 80);
    EXPECT_EQ(*list->itemAt(0), 2);

    // Out of view, the item waits for its row.
    list->refillItemAt(15, 100);
    list->scrollToIndex(15);
    runFrames();
    EXPECT_TRUE(shows("row 100"));
}

TEST_F(Scrolling, HandlersAndRowsMayChangeOrDisposeTheList) {
    const auto list = addList(0);
    list->setRendererFactory([] { return make<NumberRow>(); },
                             [&](NumberRow& row, int number) {
                                 if (number % 2 == 1) return list->removeItemAt(row.index());
                                 row.setData(number);
                             });
    list->setItems(numbers(8));
    runFrames();
    EXPECT_THAT(list->items(), ElementsAre(0, 2, 4, 6));
    EXPECT_EQ(texts().size(), 4u);

    list->on(scope(), Events::CHANGE, [&] { list->dispose(); });
    tapText("row 4");
    EXPECT_TRUE(texts().empty());
}

TEST_F(Scrolling, RowsThatBuildThemselvesLateAreNotAllMade) {
    const auto list = addList(5000);
    list->setRendererFactory([] { return make<ListItemRenderer>(); }, [](ListItemRenderer&, int) {});
    runFrames();
    EXPECT_LT(list->renderers().size(), 50u);
    for (const auto& row : list->renderers()) row->addChild(block(300, 100));
    runFrames();
    EXPECT_EQ(list->rendererAt(3)->y(), 300);
}

TEST_F(Scrolling, ASliderInARowKeepsItsDragAndLeavesTheListItsOwn) {
    const auto list = addList(100);
    list->setRendererFactory(
        [] {
            auto row = make<ListItemRenderer>();
            row->addChild(percentSlider())->setName("slider");
            return row;
        },
        [](ListItemRenderer&, int) {});
    const auto slider = list->rendererAt(5)->child<Slider>("slider");
    runFrames();

    pull({10, 220}, {110, 60});
    EXPECT_EQ(slider->value(), 50);
    pull({30, 220}, {170, 200});
    EXPECT_EQ(slider->value(), 80);
    EXPECT_EQ(list->verticalScrollPosition(), 0);

    pull({30, 220}, {40, 120});
    EXPECT_EQ(slider->value(), 80);
    EXPECT_EQ(list->verticalScrollPosition(), 100);
}

// The rows that lie wholly outside the view are not drawn, yet count for the content's size; changed meanwhile they
// draw nothing, and once scrolled in they show as they now are, the repaired picture the same as one drawn in full.
TEST_F(Scrolling, RowsOutOfSightAreLeftOutAndShowAsTheyAreOnceScrolledIn) {
    auto column = stage().add<ScrollContainer>();
    column->setSize(300, 400);
    column->setLayout(ItemLayout::vertical());
    std::vector<Ref<CountedBlock>> rows;
    for (int i = 0; i < 10; ++i) rows.push_back(column->add<CountedBlock>(300, 100, 0x202020 + 0x100000 * i));
    // A row that draws beyond its bounds, as a shadow does, is in sight while that reaches in.
    rows[4]->setShadow(Shadow{.distance = 0, .blur = 8});

    // Each frame, then the window's picture as the repairing path leaves it.
    const auto frames = [&](int count = 1) {
        for (int frame = 0; frame < count; ++frame) {
            runFrames();
            display().drawIfChanged();
        }
    };
    const auto drawnRows = [&] {
        std::vector<int> drawn;
        for (int i = 0; i < 10; ++i) {
            if (std::exchange(rows[i]->draws, 0) > 0) drawn.push_back(i);
        }
        return drawn;
    };
    frames();
    EXPECT_THAT(drawnRows(), ElementsAre(0, 1, 2, 3, 4));
    EXPECT_EQ(column->maxVerticalScrollPosition(), 600) << "the rows left out still count";

    const auto drawn = display().stats().framesDrawn;
    rows[8]->setColor(0x30C030);
    rows[0]->setColor(0x3030C0);
    frames();
    EXPECT_EQ(display().stats().framesDrawn, drawn + 1);
    EXPECT_THAT(drawnRows(), testing::Not(testing::Contains(8)));
    rows[8]->setColor(0xC03030);
    frames();
    EXPECT_EQ(display().stats().framesDrawn, drawn + 1) << "a row out of sight damages nothing";

    column->setVerticalScrollPosition(550);
    frames();
    EXPECT_THAT(drawnRows(), ElementsAre(5, 6, 7, 8, 9));
    EXPECT_TRUE(isColor(display().windowPicture().pixel(100, 300), 0xC03030));
    EXPECT_EQ(repairedAgainstWhole(), 0);

    column->setVerticalScrollPosition(0, 0.3);
    frames(30);
    EXPECT_TRUE(isColor(display().windowPicture().pixel(100, 50), 0x3030C0));
    EXPECT_EQ(repairedAgainstWhole(), 0);

    // A row that leaves the list for elsewhere is seen there.
    const auto moved = rows[9];
    column->removeChild(moved);
    stage().addChild(moved);
    moved->setPosition(0, 500);
    frames();
    EXPECT_TRUE(isColor(display().windowPicture().pixel(100, 550), 0xB02020));
    EXPECT_EQ(repairedAgainstWhole(), 0);

    drawnRows();
    column->setClipContent(false);
    frames();
    EXPECT_THAT(drawnRows(), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9)) << "all show without the clip";
    EXPECT_EQ(repairedAgainstWhole(), 0);
}

// While the view moves with a layout to come, as a virtual list's does at each step, the layout tells which children
// are in sight once it has placed them: the rows that have just left are not first measured in all their parts, and
// what lies outside the view is still left out of the picture.
TEST_F(Scrolling, AViewMovedBeforeItsLayoutIsToldWhatIsInSightByTheLayout) {
    auto list = stage().add<List<int>>();
    list->setSize(300, 400);
    list->setRenderer<WalkedRow>();
    list->setItems(numbers(100));
    runFrames();
    list->setVerticalScrollPosition(4010, 0.5);
    for (int frame = 0; frame < 20; ++frame) {
        runFrames();
        display().drawIfChanged();
    }
    EXPECT_EQ(list->verticalScrollPosition(), 4010);
    WalkedRow::walks = 0;
    list->setVerticalScrollPosition(110, 0.5);
    int walks = std::exchange(WalkedRow::walks, 0);
    for (int frame = 0; frame < 20; ++frame) {
        runFrames();
        walks += std::exchange(WalkedRow::walks, 0);
        display().drawIfChanged();
        WalkedRow::walks = 0; // the picture measures what changed
    }
    EXPECT_EQ(walks, 0) << "the rows in sight meet the view, and the others were taken off it";
    EXPECT_EQ(texts().front().text, "row 2");
    EXPECT_EQ(repairedAgainstWhole(), 0);

    // Content that stays where it is when out of sight is left out once its layout has run.
    auto column = stage().add<ScrollContainer>();
    column->setSize(300, 400);
    column->setLayout(ItemLayout::vertical());
    std::vector<Ref<CountedBlock>> rows;
    for (int i = 0; i < 10; ++i) rows.push_back(column->add<CountedBlock>(300, 100, 0x202020 + 0x100000 * i));
    runFrames();
    display().drawIfChanged();
    column->setVerticalScrollPosition(600, 0.3);
    for (int frame = 0; frame < 12; ++frame) {
        column->invalidate();
        runFrames();
        for (auto& row : rows) row->draws = 0;
        display().drawIfChanged();
        const double top = column->verticalScrollPosition();
        for (int i = 0; i < 10; ++i) {
            if (i * 100 + 100 <= top || i * 100 >= top + 400) EXPECT_EQ(rows[i]->draws, 0) << i << " at " << top;
        }
    }
    EXPECT_EQ(column->verticalScrollPosition(), 600);
    for (int i = 6; i < 10; ++i)
        EXPECT_TRUE(isColor(display().windowPicture().pixel(100, i * 100 - 550), 0x202020 + 0x100000 * i));
}

// A row that joins the list is left out of the pictures only until the layout tells where it stands: wherever it is
// added, and whether the list is on the stage then or not, it shows once it stands in sight.
TEST_F(Scrolling, RowsAddedToAListShowWhereTheyEndInSight) {
    auto column = stage().add<ScrollContainer>();
    column->setSize(300, 400);
    column->setLayout(ItemLayout::vertical());
    const auto frames = [&] {
        runFrames();
        display().drawIfChanged();
    };
    std::vector<Ref<CountedBlock>> rows;
    const auto row = [&](Color color) { return rows.emplace_back(make<CountedBlock>(300, 100, color)); };
    for (int i = 0; i < 3; ++i) column->addChild(row(0x202020 * (i + 1)));
    frames();

    // At the end, partly in sight, and far below it.
    for (int i = 0; i < 5; ++i) column->addChild(row(0x30C030 + i));
    frames();
    EXPECT_TRUE(isColor(display().windowPicture().pixel(100, 350), 0x30C030));
    EXPECT_EQ(rows[4]->draws, 0);
    EXPECT_EQ(repairedAgainstWhole(), 0);

    // At the top, which moves the rest down; and one added and taken out again before any frame.
    column->addChildAt(row(0x3030C0), 0);
    const auto gone = row(0xC0C030);
    column->addChild(gone);
    column->removeChild(gone);
    stage().addChild(gone);
    gone->setPosition(0, 400);
    frames();
    EXPECT_TRUE(isColor(display().windowPicture().pixel(100, 50), 0x3030C0));
    EXPECT_TRUE(isColor(display().windowPicture().pixel(100, 350), 0x606060));
    EXPECT_TRUE(isColor(display().windowPicture().pixel(100, 450), 0xC0C030)) << "seen where it went";
    EXPECT_EQ(repairedAgainstWhole(), 0);

    // Added while the list is off the stage, and shown when it is back.
    stage().removeChild(column);
    column->addChildAt(row(0xC03030), 0);
    frames();
    stage().addChild(column);
    frames();
    EXPECT_TRUE(isColor(display().windowPicture().pixel(100, 50), 0xC03030));
    EXPECT_EQ(repairedAgainstWhole(), 0);

    // Scrolled to, a row added far below shows as the others do.
    column->setVerticalScrollPosition(column->maxVerticalScrollPosition());
    frames();
    EXPECT_TRUE(isColor(display().windowPicture().pixel(100, 350), 0x30C034));
    EXPECT_EQ(repairedAgainstWhole(), 0);
}

TEST_F(Scrolling, RevealScrollsEveryHolderAsLittleAsShowsAllOfIt) {
    // A padded page of 300 by 400 over a column that it scrolls, and in the column a list of ten rows of 100.
    auto page = stage().add<ScrollContainer>();
    page->setSize(300, 400);
    page->setPadding({.top = 20, .bottom = 20});
    page->setLayout(ItemLayout::vertical());
    page->add<Quad>(300, 500, BLACK);
    const auto column = page->add<ScrollContainer>();
    column->setSize(300, 300);
    column->setLayout(ItemLayout::vertical());
    std::vector<Ref<Quad>> rows;
    for (int i = 0; i < 10; ++i) rows.push_back(column->add<Quad>(300, 100, WHITE));
    runFrames();

    // The seventh row ends at 700 in a column of 300, which ends at 800 in a page that shows 360 from 20.
    reveal(*rows[6]);
    EXPECT_EQ(column->scrollPosition(), Point(0, 400));
    EXPECT_EQ(page->scrollPosition(), Point(0, 440));
    EXPECT_EQ(rows[6]->localToGlobal({}).y + 100, 380) << "at the bottom of the page's view";

    // Back up to the first row, which the column then shows at its top; the page has it in view already.
    reveal(*rows[0]);
    EXPECT_EQ(column->scrollPosition(), Point(0, 0));
    EXPECT_EQ(page->scrollPosition(), Point(0, 440));

    // What is in view already stays where it is; what is taller than a view shows its top.
    reveal(*rows[1]);
    EXPECT_EQ(column->scrollPosition(), Point(0, 0));
    const auto tall = column->add<Quad>(300, 500, WHITE);
    runFrames();
    reveal(*tall);
    EXPECT_EQ(column->scrollPosition(), Point(0, 1000));
}

} // namespace
} // namespace qm::test

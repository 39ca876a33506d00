#include "platform/display/damage.hpp"
#include "platform/display/frame_clip.hpp"
#include "platform/display/shape.hpp"
#include "platform/runtime/runtime.hpp"

#include "render_test.hpp"

#include <SDL.h>

namespace qm::test {
namespace {

using namespace std::chrono_literals;

/// How many pixels differ, and where the first of them is.
std::string differences(const Bitmap& repaired, const Bitmap& whole) {
    if (repaired.width() != whole.width() || repaired.height() != whole.height()) return "another size";
    int count = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < whole.height(); ++y) {
        for (int x = 0; x < whole.width(); ++x) {
            const Rgba a = repaired.pixel(x, y), b = whole.pixel(x, y);
            if (a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a) continue;
            if (count++ == 0) firstX = x, firstY = y;
        }
    }
    return count == 0 ? "" : fmt::format("{} pixels, the first at {}, {}", count, firstX, firstY);
}

/// The window's picture drawn in full.
Bitmap wholePicture() {
    display().setFullRedraw(true);
    display().drawIfChanged();
    display().setFullRedraw(false);
    return display().windowPicture();
}

/// A little city: a ground, flattened buildings, one of them with a clip that plays, walkers, a countdown, a
/// scroller's clip, a mask and a turning flag. Every frame is drawn by the repairing path, and now and then the
/// window is compared with the same frame drawn in full.
class DamageTest : public StageTest {
protected:
    DamageTest() : StageTest({240, 320}) {
        stage().addImage(ground)->setScale(60);
        for (int i = 0; i < 3; ++i) {
            auto building = stage().add<Sprite>();
            building->setPosition(20 + 70 * i, 40);
            building->addImage(ground.region({0, 0, 4, 4}))->setScale(10);
            building->addText("Inn", TextStyle::white(16), {4, 44});
            building->flattenToPicture();
            buildings.push_back(building);
        }
        std::vector<Texture> frames;
        for (const Color color : {RED, GREEN, BLUE}) frames.push_back(solidTexture(12, 12, color));
        smoke = buildings[1]->add<FrameClip>(frames, 12);
        smoke->setPosition(10, 5);
        smoke->play();
        for (int i = 0; i < 4; ++i) walkers.push_back(stage().addQuad({30.0 + 40 * i, 150, 7, 11}, 0xC08040));
        countdown = stage().addText("0:30", TextStyle::white(20), {150, 10});
        auto list = stage().add<Sprite>();
        list->setPosition(20, 230);
        list->setClipRect(Rect(0, 0, 120, 40));
        row = list->add<Shape>();
        row->addRect({0, 0, 60, 18}, {.color = 0x4060A0}, 4);
        auto masked = stage().add<Sprite>();
        masked->addImage(solidTexture(50, 50, 0x30A030))->setPosition(170, 220);
        lens = make<Quad>(20, 20, WHITE);
        lens->setPosition(170, 220);
        masked->setMask(lens);
        flag = stage().addQuad({0, 0, 16, 10}, 0xE0E040);
        flag->setPosition(200, 120);
        flag->setPivot(0, 5);
    }

    /// One frame of life, drawn as usual.
    void step(int frame) {
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            walkers[i]->setPosition(walkers[i]->x() + 0.7 + 0.3 * double(i), 150 + 20 * std::sin(frame * 0.2 + i));
        }
        if (frame % 30 == 0) countdown->setText(fmt::format("0:{:02}", 30 - frame / 30));
        row->setY(std::fmod(frame * 1.5, 60) - 10);
        lens->setX(170 + frame % 30);
        flag->setRotation(std::sin(frame * 0.3) * 0.4);
        advance(34ms);
        display().drawIfChanged();
    }

    /// The window as the repairing path left it, against the same frame drawn in full.
    void expectSameAsWhole(const std::string& when) {
        const Bitmap repaired = display().windowPicture();
        display().setFullRedraw(true);
        display().drawIfChanged();
        EXPECT_EQ(differences(repaired, display().windowPicture()), "") << when;
        display().setFullRedraw(false);
    }

    void live(int frames, const std::string& when) {
        for (int frame = 0; frame < frames; ++frame) step(_frame++);
        expectSameAsWhole(when);
    }

    Ref<Sprite> dialog() {
        auto sheet = stage().add<Sprite>();
        sheet->addQuad({0, 0, 150, 90}, 0x604020);
        sheet->addText("Barracks", TextStyle::white(18), {12, 8});
        sheet->setPosition(45, 100);
        sheet->setShadow(Shadow{.distance = 4, .blur = 6});
        return sheet;
    }

    const Texture ground = Texture::fromBitmap(quarters(2));
    std::vector<Ref<Sprite>> buildings;
    Ref<FrameClip> smoke;
    std::vector<Ref<Quad>> walkers;
    Ref<BitmapText> countdown;
    Ref<Shape> row;
    Ref<Quad> lens;
    Ref<Quad> flag;
    int _frame = 0;
};

TEST_F(DamageTest, RepairedFramesEqualFramesDrawnInFull) {
    display().drawIfChanged();
    live(1, "after the first frame");
    live(12, "with walkers, a clip, a scroller, a mask and a flag moving");
    live(40, "after the countdown ticked");

    auto sheet = dialog();
    live(3, "with a dialog open");
    sheet->removeFromParent();
    live(3, "after the dialog closed");

    buildings[0]->setX(buildings[0]->x() + 1); // a flattened picture moved by a whole pixel
    buildings[2]->setVisible(false);
    live(2, "after a building moved and another hid");
    buildings[2]->setVisible(true);
    display().setBackground(0x102030);
    live(2, "after a new background");

    window().loseContext();
    live(3, "after a lost context");

    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 300, 320);
    live(3, "after a resize");
}

TEST_F(DamageTest, AStillPictureDamagesNothingAndAWalkerOnlyItsNeighbourhood) {
    smoke->stop();
    for (int frame = 0; frame < 3; ++frame) {
        advance(34ms);
        display().drawIfChanged();
    }
    EXPECT_EQ(display().stats().damagedPixels, 0);

    const std::size_t drawn = display().stats().framesDrawn;
    walkers[0]->setX(walkers[0]->x() + 3);
    advance(34ms);
    display().drawIfChanged();
    EXPECT_EQ(display().stats().framesDrawn, drawn + 1);
    const auto damaged = display().stats().damagedPixels;
    EXPECT_GT(damaged, 0);
    // The old and the new place of a 7 by 11 quad, with a margin around both.
    EXPECT_LE(damaged, (7 + 3 + 4) * (11 + 4));
    expectSameAsWhole("after one step");

    display().setFullRedraw(true);
    walkers[0]->setX(walkers[0]->x() + 3);
    advance(34ms);
    display().drawIfChanged();
    EXPECT_EQ(display().stats().damagedPixels, display().stats().windowPixels);
}

// Beneath a dialog over the whole window the little city is left out, and a still dialog draws nothing again; drawn in
// full, every frame draws all of the window, which is the dialog, as the frames that nothing repairs would.
TEST_F(DamageTest, DrawnInFullEveryFrameDrawsTheWholeWindowThoughNothingShownChanged) {
    smoke->stop();
    const std::vector<Ref<DisplayObject>> city = stage().children();
    auto sheet = stage().add<Sprite>();
    sheet->addQuad({0, 0, 240, 320}, 0x604020)->setOpaque(true);
    sheet->addText("Academy", TextStyle::white(18), {12, 8});
    for (const auto& part : city) display().setUnseen(*part, true);
    const auto frames = [&](int count) {
        const std::size_t drawn = display().stats().framesDrawn;
        for (int frame = 0; frame < count; ++frame) step(_frame++);
        return display().stats().framesDrawn - drawn;
    };
    frames(1);
    EXPECT_EQ(frames(3), 0U) << "the city lives on below, yet nothing on the window changes";

    display().setFullRedraw(true);
    EXPECT_EQ(frames(3), 3U);
    EXPECT_EQ(display().stats().damagedPixels, display().stats().windowPixels);
    const Bitmap whole = display().windowPicture();
    display().setFullRedraw(false);
    EXPECT_TRUE(isColor(whole.pixel(200, 300), 0x604020)) << "the dialog, and nothing of the city below it";
    EXPECT_EQ(frames(3), 0U);
    EXPECT_EQ(differences(display().windowPicture(), whole), "");
}

TEST_F(DamageTest, ADepthSortDamagesOnlyWhatMovedInTheOrder) {
    auto layer = stage().add<Sprite>();
    std::vector<Ref<Quad>> row;
    for (int i = 0; i < 12; ++i)
        row.push_back(layer->addQuad({10.0 + 15 * i, 100.0 + i, 30, 30}, 0x203040 + 0x0A0000 * i));
    smoke->stop();
    advance(34ms);
    display().drawIfChanged();

    row[0]->setY(150); // from the bottom of the order to its top, over all the others
    layer->sortChildren();
    ASSERT_EQ(layer->childAt(11), row[0].get());
    advance(34ms);
    display().drawIfChanged();
    EXPECT_LE(display().stats().damagedPixels, (30 + 4) * (30 + 50 + 4));
    expectSameAsWhole("after the sort");
}

TEST_F(DamageTest, EachDamagedRectangleDrawsOnlyWhatReachesIt) {
    // Two specks in opposite corners, far from everything; the ground reaches the first one's.
    auto first = stage().addQuad({1, 1, 6, 6}, 0x40C0C0);
    auto second = stage().addQuad({230, 310, 6, 6}, 0x40C0C0);
    smoke->stop();
    advance(34ms);
    display().drawIfChanged();

    for (const double shift : {2, 4}) { // the first picture after the smoke stopped keeps the buildings anew
        first->setX(1 + shift);
        second->setX(230 - shift);
        advance(34ms);
        display().drawIfChanged();
    }
    EXPECT_LE(display().stats().damagedPixels, 2 * (8 + 4) * (6 + 4));
    // The black below, the ground and a speck in one, the black and a speck in the other: no call for the buildings,
    // texts and shapes between.
    EXPECT_EQ(display().stats().drawCalls, 5);
    expectSameAsWhole("after the specks moved");
}

/// An opaque sheet over part of the little city, with a text on it and a badge that reaches beyond it.
class CoverTest : public DamageTest {
protected:
    CoverTest() {
        sheet = stage().add<Sprite>();
        sheet->setPosition(45.5, 100.25); // its edges fall inside pixels, which blend with what lies below
        cover = sheet->addQuad({0, 0, 150, 90}, 0x604020);
        sheet->addText("Barracks", TextStyle::white(18), {12, 8});
        badge = stage().addQuad({180, 90, 30, 30}, 0x2040C0);
        cover->setOpaque(true);
    }

    /// The picture drawn in full with the cover's help, against the same without it.
    void expectSameAsUncovered(const std::string& when) {
        display().setFullRedraw(true);
        display().drawIfChanged();
        const Bitmap covered = display().windowPicture();
        cover->setOpaque(false);
        display().drawIfChanged();
        EXPECT_EQ(differences(covered, display().windowPicture()), "") << when;
        cover->setOpaque(true);
        display().setFullRedraw(false);
    }
    int fullDrawCalls() {
        display().setFullRedraw(true);
        display().drawIfChanged();
        display().setFullRedraw(false);
        return display().stats().drawCalls;
    }

    Ref<Sprite> sheet;
    Ref<Quad> cover;
    Ref<Quad> badge;
};

TEST_F(CoverTest, WhatLiesBelowAnOpaqueObjectIsDrawnOnlyAroundItAndThePictureStaysTheSame) {
    display().drawIfChanged();
    expectSameAsUncovered("over a part of the city");
    live(12, "with walkers, a clip, a scroller, a mask and a flag moving below and beside it");
    expectSameAsUncovered("after they moved");
    sheet->setX(46); // on whole pixels
    live(2, "after the sheet moved");
    expectSameAsUncovered("after the sheet moved");

    // Over all of the window, the city costs no call; the sheet, its text and the badge do.
    sheet->setPosition(0, 0);
    cover->setSize(240, 320);
    const int covered = fullDrawCalls();
    cover->setOpaque(false);
    const int uncovered = fullDrawCalls();
    cover->setOpaque(true);
    EXPECT_LE(covered, 3);
    EXPECT_GT(uncovered, covered + 3);
    expectSameAsUncovered("over the whole window");
    live(3, "with the city moving under the sheet");
    smoke->stop();
    walkers[0]->setX(walkers[0]->x() + 3);
    advance(34ms);
    display().drawIfChanged();
    EXPECT_EQ(display().stats().drawCalls, 1) << "the sheet alone, over a walker that moved under it";
}

// Where the cover may let pixels through, everything below is drawn as before.
TEST_F(CoverTest, ACoverThatIsNotShownAsItIsDrawnHidesNothing) {
    sheet->setPosition(0, 0);
    cover->setSize(240, 320);
    fullDrawCalls(); // which makes the buildings' pictures
    const int hiding = fullDrawCalls();
    const std::vector<std::pair<std::string, std::function<void(bool)>>> cases{
        {"half transparent", [&](bool on) { sheet->setAlpha(on ? 0.5 : 1); }},
        {"hidden", [&](bool on) { cover->setVisible(!on); }},
        {"under a colour matrix",
         [&](bool on) { sheet->setColorMatrix(on ? std::optional(ColorMatrix::saturation(0)) : std::nullopt); }},
        {"clipped", [&](bool on) { sheet->setClipRect(on ? std::optional(Rect(0, 0, 120, 160)) : std::nullopt); }},
        {"turned", [&](bool on) { sheet->setRotation(on ? 0.1 : 0); }},
        {"off the stage",
         [&](bool on) {
             if (on) {
                 sheet->removeFromParent();
             } else {
                 stage().addChildAt(sheet, stage().numChildren() - 1);
             }
         }},
    };
    for (const auto& [what, make] : cases) {
        make(true);
        EXPECT_GT(fullDrawCalls(), hiding + 3) << what;
        expectSameAsUncovered(what);
        make(false);
        EXPECT_EQ(fullDrawCalls(), hiding) << what << ", undone";
    }
}

// A covered part is not drawn at all, its changes damage nothing, and uncovering it draws it as it now is.
TEST_F(DamageTest, ACoveredPartIsLeftOutAndDrawnAgainOnceUncovered) {
    smoke->stop();
    const Bitmap before = wholePicture();
    buildings[1]->setCovered(true);
    EXPECT_NE(differences(wholePicture(), before), "");
    display().drawIfChanged();

    const auto drawn = display().stats().framesDrawn;
    buildings[1]->setX(buildings[1]->x() + 5);
    smoke->play();
    advance(340ms);
    display().drawIfChanged();
    EXPECT_EQ(display().stats().framesDrawn, drawn) << "neither its move nor its clip shows";

    buildings[1]->setCovered(false);
    advance(34ms);
    display().drawIfChanged();
    EXPECT_EQ(display().stats().framesDrawn, drawn + 1);
    expectSameAsWhole("uncovered where it has moved");
    buildings[1]->setX(buildings[1]->x() - 5);
    smoke->stop();
    advance(34ms);
    display().drawIfChanged();
    expectSameAsWhole("back in its place");
    EXPECT_EQ(differences(display().windowPicture(), before), "");
}

// A part left unseen is not drawn, even where it would show, and an opaque plate in it hides nothing; yet it lives on,
// its clip playing, while its changes damage nothing; once it is seen again the repaired picture shows it as it now is.
TEST_F(CoverTest, AnUnseenPartIsLeftOutYetGoesOnAndShowsAsItNowIsOnceSeenAgain) {
    smoke->stop();
    auto part = stage().add<Sprite>();
    part->setPosition(60, 110);
    part->addQuad({0, 0, 40, 30}, 0x208020)->setOpaque(true);
    const auto figure = part->addText("7", TextStyle::white(16), {4, 4});
    std::vector<Texture> frames;
    for (const Color color : {RED, GREEN, BLUE}) frames.push_back(solidTexture(8, 8, color));
    const auto clip = part->add<FrameClip>(frames, 12);
    clip->setPosition(28, 4);
    clip->play();
    part->setVisible(false);
    const Bitmap without = wholePicture();
    part->setVisible(true);
    const Bitmap with = wholePicture();
    ASSERT_NE(differences(with, without), "");

    display().setUnseen(*part, true);
    EXPECT_TRUE(display().unseen(*part));
    EXPECT_FALSE(part->covered());
    EXPECT_EQ(differences(wholePicture(), without), "");
    const int frame = clip->currentFrame();
    display().drawIfChanged(); // what the pictures in full leave to repair
    const auto drawn = display().stats().framesDrawn;
    figure->setText("8");
    advance(170ms);
    display().drawIfChanged();
    EXPECT_NE(clip->currentFrame(), frame) << "its clip plays on";
    EXPECT_EQ(display().stats().framesDrawn, drawn) << "and draws nothing again";
    EXPECT_EQ(differences(display().windowPicture(), without), "") << "nor is its change drawn";

    display().setUnseen(*part, false);
    EXPECT_FALSE(display().unseen(*part));
    clip->stop();
    advance(34ms);
    display().drawIfChanged();
    expectSameAsWhole("seen again");
    EXPECT_NE(differences(display().windowPicture(), with), "") << "with its new figure";
}

TEST(MergeDamage, JoinsWhatOverlapsOrWastesLittleAndKeepsAtMostSoMany) {
    const gpu::Box screen{0, 0, 1000, 1000};
    struct Case {
        std::vector<gpu::Box> areas;
        std::size_t most;
        std::vector<gpu::Box> merged;
    };
    const std::vector<Case> cases{
        {{{0, 0, 10, 10}, {5, 5, 20, 20}}, 4, {{0, 0, 20, 20}}},                                 // overlapping
        {{{0, 0, 10, 10}, {10, 0, 20, 10}}, 4, {{0, 0, 20, 10}}},                                // touching
        {{{0, 0, 10, 10}, {30, 0, 40, 10}}, 4, {{0, 0, 40, 10}}},                                // near and small
        {{{0, 0, 100, 100}, {800, 800, 900, 900}}, 4, {{0, 0, 100, 100}, {800, 800, 900, 900}}}, // far apart
        {{{0, 0, 100, 100}, {800, 800, 900, 900}, {0, 800, 100, 900}},
         2,
         {{0, 0, 100, 900}, {800, 800, 900, 900}}}, // the cheapest pair joins
        {{{-50, -50, 10, 10}, {990, 990, 1200, 1200}, {400, 400, 400, 500}},
         4,
         {{0, 0, 10, 10}, {990, 990, 1000, 1000}}},                                   // clipped; empty ones go
        {{{0, 0, 10, 10}, {200, 0, 210, 10}, {5, 0, 205, 10}}, 4, {{0, 0, 210, 10}}}, // a join that reaches another
    };
    for (const auto& [areas, most, merged] : cases) EXPECT_EQ(mergeDamage(areas, screen, most), merged);

    std::vector<gpu::Box> many;
    for (int i = 0; i < 300; ++i) many.push_back({3 * i, 2 * i, 3 * i + 1, 2 * i + 1});
    EXPECT_EQ(mergeDamage(many, screen, 4), (std::vector<gpu::Box>{{0, 0, 898, 599}}));
}

TEST(RepairHistory, RepairsWhatChangedSinceTheBuffersPictureAndNoMore) {
    const gpu::Box screen{0, 0, 1000, 1000};
    const auto at = [](int x) { return std::vector<gpu::Box>{{x, x, x + 10, x + 10}}; }; // far apart: never joined
    RepairHistory history;
    EXPECT_EQ(history.repair(at(0), 1, screen, 16), at(0)); // nothing known before: a kept buffer needs no more
    history.drewAll();
    EXPECT_EQ(history.repair(at(100), 2, screen, 16), std::vector<gpu::Box>()) << "a picture in full on the way";
    history.drewAll();

    // Buffers that come back every second picture: each repairs its own change and the one before, not all of them.
    EXPECT_EQ(history.repair(at(200), 1, screen, 16), at(200));
    for (int picture = 3; picture < 8; ++picture) {
        const auto repaired = history.repair(at(100 * picture), 2, screen, 16);
        EXPECT_EQ(repaired, (std::vector<gpu::Box>{at(100 * picture)[0], at(100 * picture - 100)[0]})) << picture;
    }
    EXPECT_EQ(history.repair(at(900), 3, screen, 16).size(), 3u);

    for (const std::size_t age : {std::size_t(0), RepairHistory::OLDEST + 1}) {
        EXPECT_EQ(history.repair(at(0), age, screen, 16), std::vector<gpu::Box>()) << age;
        history.drewAll();
    }
    EXPECT_EQ(history.repair(at(0), 3, screen, 16), std::vector<gpu::Box>()) << "older than what is known";
}

} // namespace
} // namespace qm::test

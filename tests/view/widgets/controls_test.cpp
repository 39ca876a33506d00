/*
 * Exercises pictures, sliders, bars, clips, links, labels, list rows and drawing helpers on a live
 * stage. A typical test shows a widget, subscribes a counter to its events, acts on it by touch,
 * typing or a setter, lets time or frames run, and reads back its state or its pixels. The order
 * matters: a counter hears only what comes after it is subscribed, and pictures, bar widths and
 * saved files change in later frames, not always inside the call that asks for them.
 */
#include "game/content/picture_paths.hpp"
#include "game/core/panels/system.hpp"
#include "platform/base/fault.hpp"
#include "support/view/view_test.hpp"
#include "support/windows/recording_windows.hpp"
#include "view/graphics/texture_manager.hpp"
#include "view/widgets/fit_width.hpp"
#include "view/widgets/game_utils_drawing.hpp"
#include "view/widgets/image_frames.hpp"
#include "view/widgets/labels.hpp"
#include "view/widgets/progress_bars.hpp"
#include "view/widgets/sliders.hpp"
#include "view/widgets/texturized_movie_clip.hpp"
#include "view/widgets/tile_renderers.hpp"

#include <gmock/gmock.h>

#include <map>

namespace qm {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

class ControlsTest : public test::ViewTest {
protected:
    /// Counts the event from now on.
    template <class Channel, class P>
    const int& count(DisplayPtr source, const Event<Channel, P>& event) {
        // Both the handler and the caller keep a reference to this counter, so it must stay where
        // it is for the rest of the test.
        auto& counter = _counters.emplace_back();
        source->on(scope(), event, [&counter] { ++counter; });
        return counter;
    }

private:
    // A deque leaves its elements in place when it grows at the end; a vector would move them and
    // break the references handed out before.
    std::deque<int> _counters;
};

TEST_F(ControlsTest, APictureLoadsAtEachArrivalAndIsAnnouncedAfterItsFade) {
    const auto picture = show<ImageURLFitted>(GuiConstants::EMPTY_MAIL(), 300, 50);
    const auto& loads = count(picture, ImageURL::COMPLETE_LOAD);
    EXPECT_DOUBLE_EQ(picture->height(), 50);
    // The box is 50 high before a picture has arrived, and it is centred on the widget's own
    // position, hence -25.
    EXPECT_DOUBLE_EQ(picture->bounds().y, -25);

    // Taken off the stage before a frame has run, the widget must not load. The sum of both counts
    // is zero only if neither an announcement nor a child came.
    picture->removeFromParent();
    advance(2s);
    EXPECT_EQ(loads + picture->numChildren(), 0);
    stage().addChild(picture);
    // Leaving and returning within one frame starts a second wait; the first must be dropped, or
    // the picture would be announced twice.
    picture->removeFromParent();
    stage().addChild(picture);
    advance(2s);
    EXPECT_EQ(std::tuple(loads, picture->numChildren(), picture->alpha()), std::tuple(1, 1, 1.0));

    // A file that does not exist clears the old picture and is not announced, so the count stays
    // at 1 even after a long wait.
    picture->setUrl(FileList::contentPath() + "assets/none.png");
    advance(30s);
    EXPECT_EQ(std::tuple(loads, picture->numChildren()), std::tuple(1, 0));
}

// The rows of a list that show a picture one after another send it to the graphics memory once.
TEST_F(ControlsTest, PicturesOfOneAddressShareATextureAndEachIsAnnounced) {
    // The picture is the widget's first child once it has arrived. Before that an empty texture is
    // returned, which the assertion below tells apart from a loaded one.
    const auto textureOf = [](const ImageURL& picture) {
        const auto* image = picture.numChildren() ? dynamic_cast<const Image*>(picture.childAt(0)) : nullptr;
        return image ? image->texture() : Texture();
    };
    const auto first = show<ImageURL>(GuiConstants::EMPTY_MAIL());
    advance(2s);
    ASSERT_TRUE(textureOf(*first));
    for (const bool fading : {true, false}) {
        const auto next = stage().add<ImageURL>(GuiConstants::EMPTY_MAIL(), ImageURL::Options{.alphaEffect = fading});
        EXPECT_EQ(next->numChildren(), 0) << "it shows in the next frame, as a loaded one does";
        // Subscribing after the widget is on the stage is early enough, since even a picture at
        // hand is announced later.
        const auto& loads = count(next, ImageURL::COMPLETE_LOAD);
        advance(2s);
        EXPECT_EQ(loads, 1) << fading;
        EXPECT_EQ(textureOf(*next), textureOf(*first)) << fading;
    }
    // Given another address and then its own back, a reused picture shows its own again.
    first->setUrl(FileList::contentPath() + "assets/none.png");
    // No frame runs between the two addresses, so the failing one must neither clear nor delay the
    // one set last.
    first->setUrl(GuiConstants::EMPTY_MAIL());
    advance(2s);
    EXPECT_EQ(first->numChildren(), 1);
}

// A reused list row that shows another place shows that place's picture with the rest of the row.
TEST_F(ControlsTest, AShownPictureGivenAnAddressWhosePictureIsAtHandShowsItAtOnceInItsPlace) {
    const auto textureOf = [](const ImageURL& picture) {
        const auto* image = picture.numChildren() ? dynamic_cast<const Image*>(picture.childAt(0)) : nullptr;
        return image ? image->texture() : Texture();
    };
    // Three pictures share a size and one is twice as wide, because the size decides whether a new
    // picture is swapped into the present image or replaces it.
    const std::vector<std::tuple<std::string, Size, Color>> pictures{{"swap/red.png", {40, 40}, 0xFF0000},
                                                                     {"swap/green.png", {40, 40}, 0x00FF00},
                                                                     {"swap/wide.png", {80, 40}, 0x0000FF},
                                                                     {"swap/blue.png", {40, 40}, 0x0000FF}};
    std::map<std::string, Texture> textures;
    for (const auto& [url, size, color] : pictures) {
        textures[url] = test::solidTexture(int(size.width), int(size.height), color);
        // Registered under the key the widget looks up for a content address, the textures are at
        // hand without any file of that name.
        TextureManager::addTexture("content:" + url, textures[url], TextureManager::PRIORITY_LOW);
    }
    for (const bool fading : {true, false}) {
        SCOPED_TRACE(fading);
        const auto picture =
            show<ImageURL>("swap/red.png", ImageURL::Options{.alphaEffect = fading, .box = Size{30, 30}});
        advance(2s);
        ASSERT_EQ(textureOf(*picture), textures["swap/red.png"]);
        // A weak handle does not keep the image alive, so the comparison below holds only if the
        // widget itself has kept that same image.
        const Weak<DisplayObject> image = picture->childAt(0);
        const Rect bounds = picture->bounds();
        // These count the comings and goings of the image inside, which the widget hears as they
        // bubble up; the widget itself stays on the stage while they are compared.
        const auto& arrivals = count(picture, Events::ADDED);
        const auto& departures = count(picture, Events::REMOVED);
        const auto& loads = count(picture, ImageURL::COMPLETE_LOAD);

        picture->setUrl("swap/green.png");
        EXPECT_EQ(textureOf(*picture), textures["swap/green.png"]) << "before the next frame";
        EXPECT_EQ(picture->childAt(0), image.get());
        EXPECT_EQ(picture->bounds(), bounds);
        // A swap in place still fades when asked to, but from 0.6 and not from nothing, so a
        // reused row does not blink.
        EXPECT_EQ(picture->alpha(), fading ? 0.6 : 1);
        EXPECT_EQ(loads, 0) << "heard after the call";
        advance(2s);
        // One announcement and no arrival or departure: whoever listens for children being added
        // sees nothing change.
        EXPECT_EQ(std::tuple(loads, arrivals, departures, picture->alpha()), std::tuple(1, 0, 0, 1.0));

        // Of another size, it comes a frame later as a new picture, which those around it hear of; so does one whose
        // picture is not at hand.
        picture->setUrl("swap/wide.png");
        EXPECT_EQ(std::tuple(picture->numChildren(), departures), std::tuple(0, 1));
        advance(2s);
        EXPECT_EQ(std::tuple(textureOf(*picture), loads, arrivals), std::tuple(textures["swap/wide.png"], 2, 1));
        EXPECT_NE(picture->bounds(), bounds);
        picture->setUrl(FileList::contentPath() + "assets/none.png");
        // The second departure: wide.png goes at once, although nothing will come in its place.
        EXPECT_EQ(std::tuple(picture->numChildren(), departures), std::tuple(0, 2));
        // This texture is at hand too, but no image is left to swap it into, so it arrives a frame
        // later. With red.png's size it ends up with the same bounds.
        picture->setUrl("swap/blue.png");
        advance(2s);
        EXPECT_EQ(std::tuple(textureOf(*picture), loads, picture->bounds()),
                  std::tuple(textures["swap/blue.png"], 3, bounds));

        // Off the stage it waits for its next arrival, as before.
        picture->removeFromParent();
        picture->setUrl("swap/red.png");
        stage().addChild(picture);
        EXPECT_EQ(picture->numChildren(), 0);
        advance(2s);
        EXPECT_EQ(textureOf(*picture), textures["swap/red.png"]);
        picture->removeFromParent();
    }
}

TEST_F(ControlsTest, APictureWithoutAnAddressWaitsForOneAndOnlyAnAddressSetEmptyIsNoted) {
    std::vector<std::string> notices;
    // The sink writes to a local vector, so the previous one has to be put back before this test
    // returns.
    const auto previous = setNoticeSink([&](std::string_view text) { notices.emplace_back(text); });
    // Made without an address, the widget stays quiet both at first and when it arrives on the
    // stage again.
    const auto picture = show<ImageURLFitted>("", 300, 50);
    picture->removeFromParent();
    stage().addChild(picture);
    advance(2s);
    EXPECT_THAT(notices, testing::IsEmpty());

    picture->setUrl(GuiConstants::EMPTY_MAIL());
    advance(2s);
    EXPECT_EQ(picture->numChildren(), 1);
    picture->setUrl("");
    setNoticeSink(previous);
    // Exactly one notice in the whole test, and it stems from the explicit setUrl with an empty
    // text.
    EXPECT_THAT(notices, ElementsAre("Warning! The URL is empty"));
}

TEST_F(ControlsTest, AFrameKeepsItsPictureForTheSameAddress) {
    const auto slot = show<OutlineImage>();
    slot->setContent(GuiConstants::EMPTY_MAIL());
    // The content is the frame's second child. The weak handle shows whether that very object
    // survives: it does for the same address and is gone once a quad takes its place.
    const Weak<DisplayObject> first = slot->childAt(1);
    slot->setContent(GuiConstants::EMPTY_MAIL());
    EXPECT_TRUE(first);
    slot->setContent(make<Quad>(5, 5));
    EXPECT_FALSE(first);
    slot->setContent(GuiConstants::EMPTY_MAIL());
    EXPECT_TRUE(dynamic_cast<ImageURL*>(slot->childAt(1)));
}

TEST_F(ControlsTest, TheSlidersBoxTakesTypingAndEndsWithTheValue) {
    const auto slider = show<MobileSlider>();
    slider->setRange(0, 500);
    slider->setValue(7);
    const auto& changes = count(slider, MobileSlider::VALUE_CHANGE);

    // The tap puts the caret in the box and must not move the thumb to the point touched.
    tapText("7");
    EXPECT_EQ(slider->value(), 7) << "the box is no part of the track";
    type("x9");
    // The letter is dropped and the digit kept. Either result is right, as the caret may stand
    // before or after the 7.
    EXPECT_THAT(slider->value(), testing::AnyOf(79, 97));
    // With these digits the number is far too large for 32 bits; it has to end at the maximum
    // instead of overflowing.
    type("99999999999");
    EXPECT_EQ(slider->current(), 500);
    type("9");
    EXPECT_EQ(std::tuple(slider->current(), changes), std::tuple(500, 3));

    // The second point is where the drag ends. The left edge of the stage lies beyond the track's
    // start, so the value drops from 500 to the minimum.
    drag(centerOf(slider->thumb()), {0, 30});
    EXPECT_EQ(slider->current(), 0);
}

TEST_F(ControlsTest, ASuppliedBoxSetsZeroButIsIgnoredWhileEmpty) {
    for (const Ref<LinkedSlider>& slider : {Ref<LinkedSlider>(show<SmallMobileSlider>()), {show<LongMobileSlider>()}}) {
        const auto box = make<TextInput>();
        slider->setTextInput(box);
        slider->setRange(0, 20);
        box->setText("25");
        // A value out of range is corrected in the box as well as in the slider.
        EXPECT_EQ(box->text(), "20");
        box->setText("");
        // An empty box is a pause in typing, not a zero: the slider keeps 20 until a number is
        // there, while a typed 0 does count.
        EXPECT_EQ(slider->value(), 20);
        box->setText("0");
        EXPECT_EQ(slider->value(), 0);
    }
}

TEST_F(ControlsTest, BarsGlideAndDrawAnEmptyRangeEmpty) {
    const auto time = show<TimeProgressLine>();
    const auto* line = time->childAt(1);
    // The line at its longest is 7 units shorter than the track behind it.
    const double full = time->childAt(0)->width() - 7;
    // Without a maximum there is nothing to divide by, so the line stays empty whatever the value
    // is.
    time->update(5, "no maximum", -1, true);
    EXPECT_EQ(line->width(), 0);
    // 500 of 100 is held to the full width, and halfway through its glide the line is about half
    // as long; the tolerance allows for frame timing.
    time->update(500, "", 100);
    advance(500ms);
    EXPECT_NEAR(line->width(), full / 2, full / 10);
    // A maximum of -1 keeps the earlier 100, so 25 means a quarter. The second of waiting
    // afterwards shows that the interrupted glide does not carry on and overwrite it.
    time->update(25, "", -1, true);
    advance(1s);
    EXPECT_DOUBLE_EQ(line->width(), full / 4);

    const auto bar = show<DoubleMiniProgressBar>();
    const double stub = bar->fillSkin()->width();
    // The second line lies directly beneath the fill in the order of children.
    const auto* second = bar->childAt(bar->childIndex(bar->fillSkin()) - 1);
    bar->setSecondValue(9);
    runFrames();
    EXPECT_NEAR(second->width(), bar->width() - 7.1, 0.01);
    // A minimum of 1 leaves the range without length, and both lines fall back to the stub
    // measured at the start.
    bar->setMinimum(1);
    runFrames();
    EXPECT_EQ(std::pair(bar->fillSkin()->width(), second->width()), std::pair(stub, stub));
}

TEST_F(ControlsTest, TheShadeIsWipedClockwise) {
    const auto holder = stage().add<Sprite>();
    holder->addQuad({0, 0, 152, 152}, WHITE);
    const auto bar = make<CircularProgressBar>(holder, make<Label>());
    // A quarter of the turn, from the top to the right, is wiped: the upper right corner shows the
    // white below, while the lower right and upper left corners are still shaded.
    bar->update(0.25);
    EXPECT_TRUE(test::isColor(pixelAt(148, 3), WHITE));
    EXPECT_TRUE(test::isColor(pixelAt(148, 148), 0x666666));
    EXPECT_TRUE(test::isColor(pixelAt(3, 3), 0x666666));
}

TEST_F(ControlsTest, AClipFlagsItsFrameOnceAStart) {
    const auto clip = show<TexturizedMovieClip>(14, "icon_win_start_animation", 15, 5);
    const auto& flags = count(clip, TexturizedMovieClip::FLAG_FRAME);
    const auto& passes = count(clip, Events::COMPLETE);
    EXPECT_EQ(clip->currentFrame(), 1);
    clip->gotoAndPlay(1);
    // 14 frames at 15 a second last 0.93 s, so 2.2 s hold two full passes and the start of a
    // third. The flag is raised in the first pass only, as the clip was started once.
    advance(2200ms);
    EXPECT_EQ(std::pair(flags, passes), std::pair(1, 2));
}

TEST_F(ControlsTest, ALinkReportsATouchThatEndsOnIt) {
    const auto link = show<HyperLinkEX>(Point(1234, 45), TextStyle::white(30), "At {0}");
    std::vector<Point> clicks;
    // Listening on the stage checks that the click bubbles up from the link.
    stage().on(scope(), HyperLinkEX::CLICKED, [&](const LinkClick& click) { clicks.push_back(*click.position); });
    // A touch that begins on the link but ends elsewhere must not count; only the tap below does.
    drag(centerOf(link), {500, 500});
    tapText("At x: 1 234; y: 45");
    EXPECT_THAT(clicks, ElementsAre(Point(1234, 45)));
}

TEST_F(ControlsTest, ACutLabelShowsNoMarkers) {
    const auto style = TextStyle::white(30);
    const auto label = show<MeasurableLabel>("Sir <b>Roderick of the long name</b>", style.withBold(style).boxed(150));
    // The pattern has to match the whole text, so a tag left over from the markup would fail it.
    EXPECT_THAT(label->renderer().shownText(), testing::MatchesRegex("Sir Rod[a-z ]*\\.\\.\\."));
    EXPECT_LE(label->textWidth(), 150);
}

// Stands in for a shop tile and records what the renderer tells it. At 65 it is taller than the
// row's 50, which shows that the row does not take its height from the tile.
struct Tile : Quad {
    Tile() : Quad(100, 65) {}
    void showSeparator(bool visible) { separator = visible; }
    void setData(int value) { item = value; }

    bool separator = true;
    int item = -1;
};

TEST_F(ControlsTest, AReusedRowGetsItsSeparatorBack) {
    const auto list = show<List<int>>();
    list->setSize(100, 120);
    list->setRenderer<ShopListRenderer<Tile>>();
    list->setItems({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    // Some two rows fit into the height of 120, so going to item 8 and back makes rows take on
    // other items. The one that showed item 0 without a separator must regain it.
    for (const int first : {0, 8, 0}) {
        list->scrollToIndex(first);
        // Without this an empty list would pass, as the loop below would check nothing.
        ASSERT_FALSE(list->renderers().empty());
        for (const auto& row : list->renderers()) {
            const auto* tile = row.as<TileRenderer<Tile>>()->tile();
            EXPECT_EQ(tile->separator, tile->item != 0);
            EXPECT_EQ(row->height(), 50);
        }
    }
}

TEST_F(ControlsTest, AContainerIsFlattenedAndAScreenshotEndsTheWait) {
    const auto container = stage().add<Sprite>();
    container->addQuad({0, 0, 10, 20}, 0xFF0000);
    container->addQuad({10, 0, 10, 20}, 0x0000FF);
    container->setScale(2);
    GameUtils::convertToBitmapData(*container);
    ASSERT_EQ(container->numChildren(), 1);
    // The children cover 20 x 20 and the scale of 2 must survive flattening. Stage point (30, 20)
    // is (15, 10) inside, in the blue half.
    EXPECT_EQ(container->size(), Size(40, 40));
    EXPECT_TRUE(test::isColor(pixelAt(30, 20), 0x0000FF));

    // Encoded beside the loop, each picture holding the wait until it is saved; two at once end one wait each.
    test::RecordingWindows windows;
    auto& saved = desktop().savedFiles;
    for (int picture = 0; picture < 2; ++picture) {
        // One wait dialog is opened for each picture, and each save closes one, so two saves in
        // flight must not end both waits at the first.
        PanelManager::open(Panels::WAIT_RESPONSE_DIALOG);
        GameUtils::saveScreenshot(std::make_shared<Bitmap>(8, 8));
    }
    EXPECT_TRUE(saved.empty()) << "not inside the call";
    EXPECT_THAT(windows.openNames(), ElementsAre("waitResponseDialog", "waitResponseDialog"));
    settle();
    EXPECT_THAT(windows.openNames(), ElementsAre());
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(Bitmap::decode(test::readFile(saved[1])).width(), 8);
}

TEST_F(ControlsTest, ANameKeepsItsSizeWhereItFitsAndIsElseSmallerOrOnTwoLinesButNeverCut) {
    const TextStyle style = TextStyle::white(26).centered().boxed(160);
    // Expected results at a box width of 160: smaller means below the style's 26, and the least
    // size allowed is 26 * 0.75 = 19.5.
    const struct {
        std::string name;
        bool smaller;
        int lines;
    } cases[]{
        {"Swordsman", false, 1},
        // Some 10% too wide: smaller on one line.
        {"Storm Giant Of Old", true, 1},
        // Far too wide for one line even at the least size: two lines, as large as they fit.
        {"Giant Of The Windswept Hills", false, 2},
        {"Storm Giant Of The Northern Hills", true, 2},
        // One word that no line holds: the least size, and the word stands out whole.
        {"Stormgiantofthenorthernhillsandvales", true, 1},
    };
    for (const auto& [name, smaller, lines] : cases) {
        const auto label = show<Label>(name);
        const double added = fitWhole(*label, style, 0.75);
        // Read before the check at the end gives the label a larger style.
        const double size = label->style().size;
        EXPECT_EQ(label->renderer().shownText(), name);
        EXPECT_EQ(label->renderer().numLines(), lines) << name;
        EXPECT_EQ(size < 26, smaller) << name << " at " << size;
        EXPECT_GE(size, 26 * 0.75) << name;
        // The returned value is the height gained over a single line: nothing for one line, one
        // line height for two.
        EXPECT_DOUBLE_EQ(added, (lines - 1) * label->style().lineHeight()) << name;
        // Every line keeps to the box, but that of a word longer than any line.
        if (name.find(' ') != std::string::npos) EXPECT_LE(label->renderer().textSize().width, 160) << name;
        // A smaller size is the largest that fits, to half a point.
        if (smaller && size > 26 * 0.75) {
            // Half a point more must either be too wide or need another line; otherwise a larger
            // size had been passed over.
            label->setStyle(lines == 1 ? style.sized(size + 0.5) : style.sized(size + 0.5).wrapped());
            EXPECT_TRUE(label->renderer().measureText().width > 160 || label->renderer().numLines() > lines) << name;
        }
    }
}

} // namespace
} // namespace qm

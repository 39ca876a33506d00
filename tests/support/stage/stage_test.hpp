#pragma once

#include "platform/display/display.hpp"
#include "platform/display/layout.hpp"
#include "support/runtime/runtime_test.hpp"

namespace qm::test {

/// A text that can be seen, with its place on the screen.
struct ShownText {
    std::string text;
    Rect area;
    DisplayObject* object;
};

/// The fixture of every view test: a real display, drawn off screen on the virtual clock. It acts only as a player
/// can, through raw input, so a covered button cannot be tapped. Each act runs the frames that deliver it.
///
///     auto bar = stage().add<DemolishBar>();
///     tapText("Demolish");
///     saveScreenshot("demolish_bar");
class StageTest : public RuntimeTest {
protected:
    explicit StageTest(PixelSize size = {768, 1024});

    Stage& stage() { return _display.stage(); }
    Stage& overlay() { return _display.overlay(); }

    /// Points are the screen's pixels. Touch 0 is the mouse, which hovers when it moves unpressed.
    void press(Point point, int id = 0);
    void moveTo(Point point, int id = 0);
    void release(Point point, int id = 0);
    void tap(Point point);
    /// Both tap the centre; the test fails when the object does not take touches there, or no such text shows.
    void tap(DisplayPtr object);
    void tapText(std::string_view text);
    /// One step a frame. It lets go while still moving, unless it first rests for some frames.
    void drag(Point from, Point to, int steps = 6, int restingFrames = 0);
    /// Two fingers that move from one distance to another, either side of the centre.
    void pinch(Point center, double fromDistance, double toDistance, int steps = 6);
    void wheel(Point point, int notches);
    /// Down and up.
    void key(KeyInput key);
    void key(int code) { key(KeyInput{code}); }
    void type(std::string text);

    static Point centerOf(DisplayPtr object) { return object->boundsIn(nullptr).center(); }
    /// Bottom first; without those that are hidden, transparent or clipped away.
    std::vector<ShownText> texts();
    /// Whether one of them contains that.
    bool shows(std::string_view part);

    /// Both first let controls lay themselves out. `pixelAt` draws the screen each time.
    Bitmap screenshot();
    Rgba pixelAt(int x, int y) { return screenshot().pixel(x, y); }
    /// Writes build/PRESET/shots/NAME.png, for a person to look at.
    std::filesystem::path saveScreenshot(const std::string& name);
    /// How many pixels of the window, as the pictures drawn only where something changed have left it, differ from the
    /// same frame drawn in full, which it then shows.
    int repairedAgainstWhole();

private:
    Display _display;
};

Texture solidTexture(int width, int height, Color color = WHITE, std::uint8_t alpha = 255);

/// For `EXPECT_TRUE(isColor(pixelAt(5, 5), 0xFF0000))`; the tolerance is for each channel.
testing::AssertionResult isColor(Rgba pixel, Color expected, int tolerance = 2);

} // namespace qm::test

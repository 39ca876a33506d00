/*
 * Drives a display with raw input and reads back what it shows, as texts or pixels. Most acts hand
 * an event to the input and then run frames, so its effects are there when the call returns.
 * Finding a text or an object's centre first emits `beforeDraw`, which lets controls lay
 * themselves out, and the tap then goes to a point on the screen.
 */
#include "support/stage/stage_test.hpp"

namespace qm::test {
namespace {

void collectTexts(DisplayObject& object, Rect seen, std::vector<ShownText>& texts) {
    // A hidden or fully transparent parent takes its whole subtree out.
    if (!object.visible() || object.alpha() == 0) return;
    const Matrix toScreen = object.transformTo(nullptr);
    // `seen` is passed by value, so a clip narrows it for this object and its descendants but not
    // for its siblings.
    if (const auto clip = object.clipRect()) seen = seen.intersection(toScreen.apply(*clip));
    if (const auto* sprite = dynamic_cast<Sprite*>(&object)) {
        for (const auto& child : sprite->children()) collectTexts(*child, seen, texts);
    } else if (const auto* block = dynamic_cast<TextBlock*>(&object)) {
        const Rect area = object.boundsIn(nullptr).intersection(seen);
        if (!area.empty() && !block->text().empty()) texts.push_back({block->shownText(), area, &object});
    }
}

} // namespace

StageTest::StageTest(PixelSize size) : RuntimeTest(WindowOptions{.kind = WindowKind::OFFSCREEN, .size = size}) {}

void StageTest::press(Point point, int id) {
    input().press(point, id);
    runFrames();
}

void StageTest::moveTo(Point point, int id) {
    input().move(point, id);
    runFrames();
}

void StageTest::release(Point point, int id) {
    input().release(point, id);
    runFrames();
}

void StageTest::tap(Point point) {
    press(point);
    release(point);
}

void StageTest::tap(DisplayPtr object) {
    ASSERT_TRUE(object) << "There is nothing to tap";
    _display.beforeDraw.emit();
    const Point center = centerOf(object);
    // A failed ASSERT leaves only this function, so no touch is sent but the calling test runs on.
    ASSERT_TRUE(Touch{.position = center}.isInside(object))
        << "\"" << object->name() << "\" takes no touch at " << center.x << ", " << center.y;
    tap(center);
}

void StageTest::tapText(std::string_view text) {
    const auto all = texts();
    // Texts are listed bottom first, so searching from the end finds the frontmost. The whole text
    // must match, unlike in `shows`, which takes a part.
    const auto topmost =
        std::find_if(all.rbegin(), all.rend(), [&](const ShownText& each) { return each.text == text; });
    ASSERT_TRUE(topmost != all.rend()) << "No text \"" << text << "\" shows";
    tap(topmost->area.center());
}

void StageTest::drag(Point from, Point to, int steps, int restingFrames) {
    press(from);
    // Six steps go to 1/6, 2/6 and so on up to 6/6, so the last move already lands on `to` and the
    // release adds no jump.
    for (int step = 1; step <= steps; ++step) moveTo(lerp(from, to, double(step) / steps));
    runFrames(restingFrames);
    release(to);
}

void StageTest::pinch(Point center, double fromDistance, double toDistance, int steps) {
    // Both fingers act before the frames run, so they arrive as a pair. A distance of 100 around x
    // = 200 puts them at 150 and 250. They are touches 1 and 2, as 0 is the mouse.
    const auto both = [&](void (Input::*act)(Point, int), double apart) {
        (input().*act)(center - Point(apart / 2, 0), 1);
        (input().*act)(center + Point(apart / 2, 0), 2);
        runFrames();
    };
    both(&Input::press, fromDistance);
    for (int step = 1; step <= steps; ++step)
        both(&Input::move, std::lerp(fromDistance, toDistance, double(step) / steps));
    both(&Input::release, toDistance);
}

void StageTest::wheel(Point point, int notches) {
    input().wheel.emit({point, notches});
    runFrames();
}

void StageTest::key(KeyInput key) {
    input().pressKey(key);
    input().releaseKey(key);
    runFrames();
}

void StageTest::type(std::string text) {
    input().text.emit(std::move(text));
    runFrames();
}

std::vector<ShownText> StageTest::texts() {
    _display.beforeDraw.emit();
    std::vector<ShownText> all;
    // The overlay comes after the stage because it lies on top, which keeps the list bottom first.
    for (Stage* root : {&stage(), &overlay()}) collectTexts(*root, root->localBounds(), all);
    return all;
}

bool StageTest::shows(std::string_view part) {
    return std::ranges::any_of(texts(), [&](const ShownText& each) { return text::contains(each.text, part); });
}

Bitmap StageTest::screenshot() {
    _display.beforeDraw.emit();
    return _display.screenshot();
}

std::filesystem::path StageTest::saveScreenshot(const std::string& name) {
    auto path = buildDir() / "shots" / (name + ".png");
    writeFile(path, screenshot().encodePng());
    return path;
}

int StageTest::repairedAgainstWhole() {
    // Must be taken before the full redraw, which replaces the window's picture.
    const Bitmap repaired = _display.windowPicture();
    _display.setFullRedraw(true);
    _display.drawIfChanged();
    _display.setFullRedraw(false);
    const Bitmap whole = _display.windowPicture();
    // Sizes that differ give -1, which no count of pixels can be.
    if (repaired.width() != whole.width() || repaired.height() != whole.height()) return -1;
    int differing = 0;
    for (int y = 0; y < whole.height(); ++y) {
        for (int x = 0; x < whole.width(); ++x) {
            const Rgba a = repaired.pixel(x, y), b = whole.pixel(x, y);
            // The comparison adds 0 or 1, so a pixel that differs in several channels counts once.
            differing += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
        }
    }
    return differing;
}

Texture solidTexture(int width, int height, Color color, std::uint8_t alpha) {
    return Texture::fromBitmap(Bitmap(width, height, Rgba::fromRgb(color, alpha)));
}

testing::AssertionResult isColor(Rgba pixel, Color expected, int tolerance) {
    const Rgba wanted = Rgba::fromRgb(expected);
    // The worst channel decides and alpha is left out. FD0100 against FF0000 is off by 2, 1 and 0,
    // so its error is 2 and passes at the default tolerance.
    const int error =
        std::max({std::abs(pixel.r - wanted.r), std::abs(pixel.g - wanted.g), std::abs(pixel.b - wanted.b)});
    return testing::AssertionResult(error <= tolerance)
           << fmt::format("the pixel is {:06X}, against {:06X}", pixel.rgb(), expected);
}

} // namespace qm::test

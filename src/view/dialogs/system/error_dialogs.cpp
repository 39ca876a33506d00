/*
 * Draws the error windows from shapes and vector text, with built-in words where the language
 * table gives none. Each open() calls addWindow() first, because that creates the template and
 * sets the size by which the other parts are placed. The contents follow, and addAnswer() puts a
 * button in the band at the foot. That button runs its callback and then closes the instance.
 */
#include "view/dialogs/system/error_dialogs.hpp"

#include "game/content/file_list.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/language/alert_dialog_captions.hpp"
#include "game/language/common.hpp"
#include "platform/display/shape.hpp"
#include "view/widgets/classic/button_skin.hpp"
#include "view/widgets/image_url.hpp"

namespace qm {

namespace {

constexpr Color GOLD = 0xC59845;
constexpr Color CREAM = 0xFCEED3;
constexpr int CAPTION_HEIGHT = 70;
constexpr int MARGIN = 24;
constexpr Size BUTTON_SIZE{250, 64};
constexpr int BUTTON_ROOM = 108; ///< at the window's foot

/// The text table may not have come yet.
std::string orElse(const std::string& text, std::string_view fallback) {
    return text.empty() ? std::string(fallback) : text;
}

VectorStyle centredText(double size, Color color, bool bold = false) {
    return {.size = size,
            .color = color,
            .bold = bold,
            .align = TextAlign::CENTER,
            .verticalAlign = VerticalAlign::CENTER,
            .autoShrink = true};
}

// Both faces fill the same area and the label comes last, above them. The pressed face turns the
// shading round: darkest at the top, and plain `dark` at the foot.
Ref<Sprite> buttonTemplate(Size size, Color light, Color dark) {
    auto clip = make<Sprite>();
    const Rect area({}, size);
    const auto addFace = [&](std::string name, Color top, Color bottom) {
        const auto face = clip->add<Shape>();
        face->setName(std::move(name));
        // The inner face is 3 smaller on each side, which leaves a gold rim.
        face->addRect(area, {GOLD}, 10).addRect(area.inflated(-3, -3), {top, 1, bottom}, 8);
    };
    addFace("skinUp", light, dark);
    addFace("skinDown", mixColors(dark, BLACK, 0.3), dark);
    clip->add<VectorText>(size.width, size.height, "", centredText(28, WHITE))->setName("label");
    return clip;
}

/// Lies under the picture, and so shows while there is no content.
Ref<Shape> warningSign(Point center) {
    // Drawn around its own origin, so that setting the position to `center` is enough to place it.
    auto sign = make<Shape>();
    sign->addPolygon({{0, -76}, {86, 68}, {-86, 68}}, {0xF2C14E, 1, 0xC9802A})
        .addRect({-7, -24, 14, 52}, {0x2A1A0E}, 6)
        .addCircle({0, 47}, 9, {0x2A1A0E});
    sign->setPosition(center);
    return sign;
}

} // namespace

void BaseErrorDialog::addWindow(Size size) {
    DialogIPhone::open();
    setAllowExitEsc(false);
    originWidth = static_cast<int>(size.width);
    originHeight = static_cast<int>(size.height);

    const Rect area({}, size);
    _templateBase = add<Sprite>();
    _templateBase->add<Shape>()
        ->addRect(area, {GOLD, 1, 0x7A5A26}, 16)
        .addRect(area.inflated(-4, -4), {0x45301D, 1, 0x22160C}, 13)
        .addRect({MARGIN, CAPTION_HEIGHT, size.width - 2 * MARGIN, 2}, {GOLD, 0.6});

    const auto caption = orElse(Language::alertDialogCaptions::notification(), "Error");
    // Leaves 70 free on both sides. In a window 476 wide the caption spans 70 to 406, clear of the
    // close button that starts at 476 - 62 = 414.
    _templateBase
        ->add<VectorText>(size.width - 2 * CAPTION_HEIGHT, CAPTION_HEIGHT, caption, centredText(34, CREAM, true))
        ->setPosition(CAPTION_HEIGHT, 2);
}

void BaseErrorDialog::addAnswer(AlertButton button) {
    const auto clip = _templateBase->addChild(buttonTemplate(BUTTON_SIZE, 0x6FAE3C, 0x35681C));
    // The band is 108 high and the button 64, so 22 stay free above and below it.
    place(clip).centerIn(Rect(0, originHeight - BUTTON_ROOM, originWidth, BUTTON_ROOM));
    // The button is captured by value, because the click comes long after this parameter is gone.
    listen(make<ButtonSkinIPhone>(clip, button.label()), Events::CLICK, [this, button] {
        guarded([&] { button.press(); });
        closeThisInstance();
    });
}

void BaseErrorDialog::updatePosition(int width, int height) {
    // Centres the window again for each size given: 476 wide on a stage of 720, it starts at x =
    // 122. On a narrower stage x turns negative and both sides overhang alike.
    _templateBase->setPosition((width - originWidth) / 2, (height - originHeight) / 2);
    drawBackground(width, height, 0.7);
}

void ErrorResponseDialog::open() {
    addWindow({WIDTH, HEIGHT});

    _templateBase->addChild(warningSign({WIDTH / 2, 164}));
    const auto picture = _templateBase->add<ImageURL>(FileList::guiPath() + "/arror_1.jxr",
                                                      ImageURL::Options{.align = ImageURL::ALIGN_TOP_LEFT});
    picture->setTouchable(false);

    const auto text =
        _templateBase->add<VectorText>(WIDTH - 2 * MARGIN, 176, data().description, centredText(26, CREAM));
    // The text stands on the button band, its foot at 542 - 108 = 434, so a shorter label moves
    // down rather than leaving a gap there.
    text->setPosition(MARGIN, HEIGHT - BUTTON_ROOM - text->height());
    text->setTouchable(false);

    if (data().hasCloseButton) {
        const auto clip = _templateBase->addChild(buttonTemplate({48, 48}, 0xC4503A, 0x7C2216));
        clip->setPosition(WIDTH - 62, 13);
        // Closes without running a callback, unlike the answer button.
        listen(make<ButtonSkinIPhone>(clip, "×"), Events::CLICK, [this] { closeThisInstance(); });
    }
    if (data().yes) addAnswer(data().yes);
}

void ErrorDialog::open() {
    // Wider than the other, for the lines of a call stack.
    addWindow({LogicalStage::WIDTH - 40, HEIGHT + BUTTON_ROOM});

    // The text box runs from 82 to 542, and the window is 108 higher than that, so the box ends
    // where the button band begins.
    const int top = CAPTION_HEIGHT + 12;
    _templateBase
        ->add<VectorText>(originWidth - 2 * MARGIN, HEIGHT - top, data().description,
                          VectorStyle{.size = 19, .color = CREAM})
        ->setPosition(MARGIN, top);
    // Only the description is taken from the data; `yes` and `hasCloseButton` have no effect here.
    addAnswer({orElse(Language::common::btnRefresh(), "Refresh"), [] { dispatch(ManagerStream::GAME_RESTART); }});
}

} // namespace qm

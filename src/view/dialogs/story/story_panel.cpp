/*
 * Lays out the message, caption plate, portrait and frame from the bottom up, then types the
 * message out on a timer. The label is first made with its full text to be measured, and emptied
 * once everything is placed. Later children cover earlier ones, so the order in onCreate() is also
 * the depth. The timer's running state decides what a tap does.
 */
#include "view/dialogs/story/story_panel.hpp"

#include "game/content/picture_paths.hpp"
#include "game/language/common_mobile.hpp"
#include "platform/base/text.hpp"

namespace qm {

namespace {

constexpr int PIECE = 24; ///< the side of each of the frame's pieces
constexpr int FRAME_LEFT = 75;
constexpr int FRAME_BOTTOM = 575;
constexpr int FRAME_WIDTH = 600 + 2 * PIECE;
constexpr Color FRAME_COLOR = 0x2B1D16;
constexpr int PORTRAIT_SIDE = 380;
constexpr int PLATE_WIDTH = 580;
constexpr int NEXT_RIGHT = 640;

} // namespace

Rect StoryPanel::localBounds() const {
    return {0, 0, FRAME_LEFT + FRAME_WIDTH, FRAME_BOTTOM};
}

void StoryPanel::onCreate() {
    View::onCreate();
    // The frame is sized for the whole message, and keeps that size during the typing.
    _message = make<Label>(_story.message, TextStyle::narrow(28).wrapped(_story.wrapWidth));
    // The foot is fixed and the top moves: a message 200 high gives 200 + 30 + 48 = 278, so the
    // frame starts at 575 - 278 = 297.
    const double height = _message->height() + 30 + 2 * PIECE;
    const Rect frame(FRAME_LEFT, FRAME_BOTTOM - height, FRAME_WIDTH, height);

    const auto caption = make<Label>(_story.caption, TextStyle::of("titles_gold", 42).centered().wrapped(425));
    const double plateTop = frame.y - caption->height() - 7;
    // The guide stands behind the plate, so that a long message does not hide his face.
    addPicture(GuiConstants::QUEST_MARSHAL_URL(), {FRAME_LEFT + PIECE, plateTop + 20 - PORTRAIT_SIDE},
               {.align = ImageURL::ALIGN_TOP_LEFT, .alphaEffect = false});
    // The plate reaches 50 - 7 = 43 below the frame's top, and the frame, added next, covers that
    // part.
    addSliced("add_building_panel_bg",
              {frame.center().x - PLATE_WIDTH / 2, plateTop, PLATE_WIDTH, caption->height() + 50});
    addFrame(frame);
    place(addChild(caption)).above(frame).centerHorizontally(frame);
    addAt(_message, frame.origin() + Point(PIECE + 6, 19));

    const auto next = addLabel(Language::commonMobile::btnNext(), TextStyle::of("titles_gold_narrow", 36));
    const auto arrows = addImage("ico_open_btn", {frame.right() - 80, frame.bottom() - 70});
    // Set by its right end, so that a label of whatever length stops 3 short of the arrows at 723
    // - 80 = 643.
    place(next).x(NEXT_RIGHT - next->width()).centerVertically(arrows);

    listen(this, Events::TOUCH, &StoryPanel::onTouch);
    _message->setText({});
    _typing.start();
}

void StoryPanel::addFrame(const Rect& area) {
    const Rect inside = area.inflated(-PIECE, -PIECE);
    addQuad(inside, FRAME_COLOR);
    addStretched("cell_dark_side_top_ccc", {inside.x, area.y, inside.width, PIECE});
    addStretched("cell_dark_side_bottom_ccc", {inside.x, inside.bottom(), inside.width, PIECE});
    for (const bool mirrored : {false, true}) {
        // Each side view has its origin on the frame's outer edge, so a scale of -1 turns the same
        // pieces inwards from the right edge.
        const auto side = addAt(make<View>(), {mirrored ? area.right() : area.x, 0});
        side->addImage("cell_dark_corner_top_ccc", {0, area.y});
        side->addStretched("cell_dark_side_ccc", {0, inside.y, PIECE, inside.height});
        side->addImage("cell_dark_corner_bottom_ccc", {0, inside.bottom()});
        side->setScaleX(mirrored ? -1 : 1);
    }
}

void StoryPanel::typeOn() {
    _typed += 2;
    _message->setText(text::substr(_story.message, 0, _typed));
    // An odd length is overstepped, so equality would not do: 5 units stop at 6. An empty message
    // stops at the first tick.
    if (_typed >= text::length(_story.message)) _typing.stop();
}

void StoryPanel::onTouch(const TouchEvent& event) {
    const auto touches = event.touchesOf(this);
    if (touches.size() != 1 || touches.front().phase != TouchPhase::ENDED) return;
    // A stopped timer means that the whole message is shown, whether it ran out or a tap completed
    // it.
    if (!_typing.running()) return raise(NEXT);
    _typing.stop();
    _message->setText(_story.message);
}

} // namespace qm

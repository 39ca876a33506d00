/*
 * Ties the two roots to the main loop, the window and the input, and turns their changes into
 * pictures. In a frame, queued touches are delivered, then tweens, clips and ENTER_FRAME run, then
 * `beforeDraw`, and last `drawIfChanged`. That one asks `repairArea` which boxes of the window are
 * out of date and `topCover` what hides the rest, and paints the stage and then the overlay. Two
 * flags steer it: `_redrawWanted` asks for a picture at all, `_fullNext` makes the next one a
 * whole one. Pictures for bitmaps and textures bypass this path: they are painted into a render
 * target and, where a bitmap is wanted, read back at once or in a later turn.
 */
#include "platform/display/display.hpp"

#include "platform/base/numbers.hpp"
#include "platform/display/damage.hpp"
#include "platform/display/extras.hpp"
#include "platform/display/frame_clip.hpp"
#include "platform/display/painter.hpp"
#include "platform/display/touch_router.hpp"
#include "platform/runtime/main_loop.hpp"
#include "platform/runtime/timer.hpp"

#include <algorithm>
#include <cmath>

namespace qm {
namespace {

// Set near the end of the checks in the constructor and cleared last in the destructor, so that
// objects leaving the stage as the roots are disposed can still reach the display.
Display* present = nullptr;

/// Damage is drawn in at most so many rectangles, each a pass of the picture's draw calls.
constexpr std::size_t MOST_RECTANGLES = 16;
/// Pixels around what changed that are drawn too: for edges that smooth over fractions of pixels.
constexpr int DAMAGE_MARGIN = 2;

Size screenSize() {
    return {window().screenSize().width, window().screenSize().height};
}

/// Where an object stands in the drawing order: the child indices from its root down, the overlay's after the
/// stage's. Into `place`, whose room is kept.
void findDrawingPlace(const DisplayObject& object, const Stage& overlay, std::vector<int>& place) {
    // Collected from the object upwards and reversed at the end. For the child at index 2 of the
    // stage's child at index 0, the walk pushes 2 and 0, then 0 for the stage, which gives {0, 0,
    // 2}. Compared as lists, a later sibling is greater, and so is a child than its own parent.
    place.clear();
    for (const DisplayObject* at = &object; at->parent(); at = at->parent())
        place.push_back(at->parent()->childIndex(const_cast<DisplayObject*>(at)));
    // Pushed last so that it comes first after the reversal: anything in the overlay, {1, ...},
    // then compares above anything in the stage, {0, ...}.
    place.push_back(object.stage() == &overlay ? 1 : 0);
    std::ranges::reverse(place);
}

} // namespace

Display& display() {
    if (!present) throw std::logic_error("There is no display");
    return *present;
}

bool hasDisplay() {
    return present != nullptr;
}

Display::Display()
    : _stage(make<Stage>(screenSize())),
      _overlay(make<Stage>(screenSize())),
      _touches(std::make_unique<TouchRouter>(*_stage, *_overlay)) {
    // A constructor that throws runs no destructor, so `present` goes on naming the first display.
    if (present) throw std::logic_error("There is a display already");
    if (window().hasGraphics()) _painter = std::make_unique<Painter>();
    present = this;
    DisplayObject::_redrawWanted = true;

    constexpr int AFTER_THE_WINDOW = -1;
    // Higher priorities are called first, so pointer input that earlier handlers queue is
    // delivered in this same frame.
    mainLoop().readInput.connect(
        _scope, [this] { _touches->deliverQueued(); }, AFTER_THE_WINDOW);
    mainLoop().enterFrame.connect(_scope, [this](double seconds) { onFrame(seconds); });
    mainLoop().exitFrame.connect(_scope, [this] { beforeDraw.emit(); });
    mainLoop().draw.connect(_scope, [this] { drawIfChanged(); });
    // Both flags are needed: with `_redrawWanted` alone no damage would be noted, and
    // `drawIfChanged` would return without a picture.
    window().exposed.connect(_scope, [this] {
        DisplayObject::_redrawWanted = true;
        _fullNext = true;
    });
    // Before anybody else, who might let go of a texture whose name the old context gave out.
    window().contextLost.connect(
        _scope, [this] { onContextLost(); }, std::numeric_limits<int>::max());

    // Pointer input is only queued here, for `readInput` to deliver; keys and text are sent as
    // they arrive.
    input().pointer.connect(_scope, [this](const PointerInput& pointer) { _touches->enqueue(pointer); });
    input().pointerLeft.connect(_scope, [this] { _touches->onPointerLeft(); });
    input().wheel.connect(_scope, [this](const WheelInput& wheel) { _touches->onWheel(wheel); });
    input().keyDown.connect(_scope, [this](const KeyInput& key) { sendKey(Events::KEY_DOWN.key, key); });
    input().keyUp.connect(_scope, [this](const KeyInput& key) { sendKey(Events::KEY_UP.key, key); });
    // Without a focused object typed text is dropped, whereas keys still go to both roots.
    input().text.connect(_scope, [this](const std::string& text) {
        if (auto* object = focus()) object->raise(Events::TEXT_INPUT, text);
    });
}

Display::~Display() {
    // Closed before the roots go, so that no signal or pending `readSoon` calls into a display
    // that is being taken down.
    _scope.close();
    _overlay->dispose();
    _stage->dispose();
    present = nullptr;
}

// Tweens and clips are moved first, so that ENTER_FRAME listeners find the tree as it stands in
// this frame.
void Display::onFrame(double seconds) {
    Tween::advance(seconds);
    FrameClip::stepAll(seconds);
    animationClock().emit(seconds);
    DisplayObject::sendEnterFrame(seconds);
}

// A key press is first offered to the overlay and the stage as KEY_DOWN_CAPTURE, and whoever stops
// that ends the key. Then the key itself goes from the focus up through its ancestors, and on to
// the overlay and the stage, until a listener stops it. With the focus on a field in a panel of
// the stage the route is field, panel, overlay, stage.
void Display::sendKey(const EventKey& event, const KeyInput& key) {
    const std::array<DisplayObject*, 2> roots{_overlay.get(), _stage.get()};
    for (DisplayObject* root : roots) {
        if (event == Events::KEY_DOWN.key && !root->send(Events::KEY_DOWN_CAPTURE.key, &key, false)) return;
    }
    // Worked out after the capture pass, whose listeners may have moved the focus.
    std::vector<DisplayObject*> route;
    // Stops short of the stage that holds the focus, as both roots are added below and it would
    // hear the key twice.
    for (DisplayObject* object = focus(); object && object != object->stage(); object = object->parent()) {
        route.push_back(object);
    }
    route.insert(route.end(), roots.begin(), roots.end());
    DisplayEvent delivery(focus() ? *focus() : *_stage, &key);
    for (DisplayObject* object : route) {
        if (!object->deliver(event, delivery)) return;
    }
}

void Display::setFocus(DisplayPtr object) {
    DisplayObject* former = focus();
    if (former == object.get()) return;
    // Changed before either event is raised, so that a FOCUS_OUT listener which asks for the focus
    // gets the new one.
    _focus = object.get();
    if (former) former->raise(Events::FOCUS_OUT);
    // A FOCUS_OUT listener may have set another focus, whose own call has then raised FOCUS_IN
    // already; this object no longer has it and must not hear that it does.
    if (object && focus() == object.get()) object->raise(Events::FOCUS_IN);
}

DisplayObject& Display::hitTest(Point position) const {
    return _touches->hitTest(position);
}

Point Display::pointerPosition() const {
    return _touches->position();
}

bool Display::pointerDown() const {
    return _touches->pressed();
}

bool Display::hasQueuedTouches() const {
    return _touches->hasQueued();
}

void Display::setDefaultCursor(Cursor cursor) {
    _touches->setDefaultCursor(cursor);
}

void Display::setBackground(Color color) {
    if (std::exchange(_background, color) == color) return;
    // It fills the whole screen, beyond any object.
    _stage->requestRedraw();
    _fullNext = true;
}

RenderStats Display::stats() const {
    if (!_painter) return {};
    const PixelSize size = window().drawableSize();
    return {_framesDrawn,   _painter->_device.drawCalls(),          _painter->_device.textureBytes(),
            _damagedPixels, std::int64_t(size.width) * size.height, _painter->glyphQuadsMade()};
}

void Display::setFullRedraw(bool full) {
    _fullRedraw = full;
    DisplayObject::_redrawWanted = true;
}

void Display::upload(const Texture& texture) {
    if (_painter) _painter->upload(texture);
}

std::string Display::driverInfo() const {
    return _painter ? _painter->_device.driverInfo() : "";
}

void Display::onContextLost() {
    // Counted so that a `readSoon` still waiting can tell that its target was painted in a context
    // that is gone.
    ++_contextLosses;
    if (_painter) {
        // Comes first because the assignment below makes the new painter before it destroys the
        // old one, whose destruction thus falls into the time of the new context.
        _painter->_device.abandon();
        _painter = std::make_unique<Painter>();
    }
    DisplayObject::_redrawWanted = true;
    _fullNext = true;
    // Emitted last, when the new painter stands, so that listeners can fill their render targets
    // again.
    contextRestored.emit();
}

// Goes through the opaque objects in whatever order they registered and keeps the one with the
// greatest drawing place. `area` is written only when a candidate is taken, so it means nothing
// when the result is null.
const DisplayObject* Display::topCover(const Matrix& toWindow, Rect& area) const {
    const DisplayObject* top = nullptr;
    // Asked at every picture: the places are worked out in room that is kept.
    std::vector<int>& topPlace = _coverPlaces[0];
    std::vector<int>& place = _coverPlaces[1];
    for (const DisplayObject* object : DisplayObject::_opaqueObjects) {
        if (!object->_stage) continue;
        bool shownAsDrawn = true;
        // One ancestor that is hidden, faded, clipped, filtered, flattened or a mask is enough to
        // rule the object out, since its pixels may then not land opaque where its bounds say.
        for (const DisplayObject* at = object; at && shownAsDrawn; at = at->_parent) {
            const auto& extras = at->_extras;
            shownAsDrawn = at->_visible && !at->_covered && !at->_unseen && at->_alpha == 1 &&
                           !(extras && (extras->clip || extras->colorMatrix || extras->needsLayer() || extras->flat ||
                                        extras->masked));
            if (!at->_parent && at != _stage.get() && at != _overlay.get()) shownAsDrawn = false;
        }
        if (!shownAsDrawn) continue;
        const Matrix matrix = object->transformTo(nullptr).then(toWindow);
        // A turned object fills only part of the upright rectangle that `apply` would give, and
        // pixels beside it would wrongly count as covered.
        if (matrix.b != 0 || matrix.c != 0) continue;
        findDrawingPlace(*object, *_overlay, place);
        if (top && place < topPlace) continue;
        top = object;
        // Swapped rather than copied, so that both lists keep their room for the next candidate.
        topPlace.swap(place);
        area = matrix.apply(object->localBounds());
    }
    return top;
}

void Display::setUnseen(DisplayObject& object, bool unseen) {
    if (std::exchange(object._unseen, unseen) == unseen) return;
    // The flag, the count and the kept answers have to change before `catchUpSeen` and
    // `requestRedraw` run: both ask whether the object is unseen, and an old answer would put the
    // catch-up off or discard the damage.
    DisplayObject::_unseenCount += unseen ? 1 : -1;
    DisplayObject::forgetCoverAnswers();
    // Meanwhile its changes damage nothing, since nothing of it shows; seen again, it catches up on the work that only
    // its pictures needed, and is drawn anew where it now is.
    if (unseen) return;
    DisplayObject::catchUpSeen();
    object.requestRedraw();
}

bool Display::unseen(const DisplayObject& object) const {
    return object._unseen;
}

// Expects a picture that the caller has begun, and ends it.
void Display::paintRoots() {
    _painter->_device.clear(0, 0, 0, 1);
    if (_background != BLACK) _painter->fill(_stage->localBounds(), _background);
    _painter->paint(*_stage);
    _painter->paint(*_overlay);
    _painter->endPicture();
}

// Uses up the pending damage: the changed areas are brought to window pixels, widened by the
// margin, merged, and joined with what an older buffer lacks. An empty list has two meanings: with
// `full` set the whole window is to be drawn, without it nothing visible changed. As the damage is
// gone afterwards, the caller has to draw what it is told.
const std::vector<Rect>& Display::repairArea(const Rect& view, bool& full) {
    // At every frame of a scroll or an animation: the lists are kept, with their room, from one picture to the next.
    RepairWork& work = _repairWork;
    work.repair.clear();
    const PixelSize size = window().drawableSize();
    const double scale = view.width / _stage->stageWidth();
    auto& damage = DisplayDamage::pending();
    // While `_fullRedraw` is set the test ends there and `_fullNext` is not reset, so a full
    // picture it asked for is still drawn after the switch is turned off.
    full = _fullRedraw || std::exchange(_fullNext, false) || damage.everything || size != _drawnSize;
    _drawnSize = size;
    work.changed.clear();
    if (!full) damage.takeAll({scale, 0, 0, scale, view.x, view.y}, work.changed);
    // Needed after a full picture too, whose damage was never taken: `everything` left set would
    // make each later picture a full one, and objects still marked as noted would add no new
    // areas.
    damage.forget();
    if (full) return work.repair;

    const gpu::Box within{toInt(view.x), toInt(view.y), toInt(view.right()), toInt(view.bottom())};
    work.boxes.clear();
    for (const Rect& area : work.changed) work.boxes.push_back(pixelsAround(area, DAMAGE_MARGIN));
    mergeDamage(work.boxes, within, MOST_RECTANGLES, work.own);
    // All that changed lies outside the view. The history is not told, since nothing will be
    // presented.
    if (work.own.empty()) return work.repair;

    // The buffer holds the picture of `age` presents ago, so all that the pictures since then changed is drawn.
    const auto age = static_cast<std::size_t>(std::max(0, window().bufferAge()));
    // At an age of 1 the buffer holds the last picture and only this one's changes are drawn; at
    // 3, those of the two pictures in between as well.
    const std::vector<gpu::Box>& drawn = _history.repair(work.own, age, within, MOST_RECTANGLES);
    // There were changes, so an empty answer can only mean that the history cannot bridge the
    // buffer's age.
    if (drawn.empty()) {
        full = true;
        return work.repair;
    }
    for (const gpu::Box& box : drawn) work.repair.emplace_back(box.left, box.top, box.width(), box.height());
    return work.repair;
}

void Display::drawIfChanged() {
    // Reset before any return, so that `stats` reports none for a frame without a picture.
    _damagedPixels = 0;
    // Drawn in full, every frame is drawn, also one in which nothing changed: what a frame costs without repairs.
    if (!_painter || !window().isActive() || !(std::exchange(DisplayObject::_redrawWanted, false) || _fullRedraw)) {
        return;
    }
    const PixelSize size = window().drawableSize();
    const Rect view = window().viewport();
    // One scale serves both axes. With a stage 800 wide in a view 1200 wide that starts at (0,
    // 40), it is 1.5, and the matrix below takes (100, 100) to (150, 190).
    const double scale = view.width / _stage->stageWidth();
    const gpu::Box clip{toInt(view.x), toInt(view.y), toInt(view.right()), toInt(view.bottom())};
    const Matrix matrix{scale, 0, 0, scale, view.x, view.y};
    const gpu::Surface surface{.width = size.width, .height = size.height};

    bool full = false;
    const std::vector<Rect>& repair = repairArea(view, full);
    if (!full && repair.empty()) return; // what changed is not to be seen

    // Only the pixels that the cover covers whole: its edges may blend with what lies below.
    std::optional<Painter::Cover> cover;
    Rect covered;
    if (const auto* object = topCover(matrix, covered)) {
        // Rounded inwards, unlike damage: a cover from 10.4 to 99.7 counts as 11 to 99.
        const gpu::Box box{toInt(std::ceil(covered.x)), toInt(std::ceil(covered.y)), toInt(std::floor(covered.right())),
                           toInt(std::floor(covered.bottom()))};
        cover = Painter::Cover{object, box.intersection(clip)};
    }
    if (full) {
        // `repairArea` leaves this to its caller, also when it was the history that could not
        // repair. Without it, later repairs would count on changes that leave this picture out.
        _history.drewAll();
        _painter->beginWindowPicture(surface, clip, {}, matrix, cover);
        paintRoots();
        _damagedPixels = std::int64_t(size.width) * size.height;
        _painter->_device.submit();
        window().present();
    } else {
        window().setRepairArea(repair);
        // Free to be used again: `repair` refers to another list of the same work, and the boxes
        // gathered from the damage are no longer needed.
        std::vector<gpu::Box>& boxes = _repairWork.boxes;
        boxes.clear();
        for (const Rect& area : repair) {
            // No margin here, as the areas already include it; a wider box would reach beyond what
            // the window was told is repaired.
            boxes.push_back(pixelsAround(area, 0));
            _damagedPixels += std::int64_t(boxes.back().width()) * boxes.back().height();
        }
        _painter->beginWindowPicture(surface, clip, boxes, matrix, cover);
        if (_background != BLACK) _painter->fill(_stage->localBounds(), _background);
        _painter->paint(*_stage);
        _painter->paint(*_overlay);
        _painter->endPicture();
        _painter->_device.submit();
        window().present(repair);
    }
    ++_framesDrawn;
}

Bitmap Display::windowPicture() {
    const PixelSize size = window().drawableSize();
    if (!_painter) return {size.width, size.height};
    _painter->beginPicture({.width = size.width, .height = size.height}, {0, 0, size.width, size.height}, {});
    Bitmap picture = _painter->readPicture();
    // The window's rows come from the bottom up.
    auto pixels = picture.pixels();
    const auto width = static_cast<std::size_t>(size.width);
    // Each swap settles two rows, so half the height is enough: of 5 rows, 0 and 4 trade places,
    // then 1 and 3, and row 2 stays.
    for (int row = 0; row < size.height / 2; ++row) {
        std::swap_ranges(pixels.begin() + std::ptrdiff_t(row * width),
                         pixels.begin() + std::ptrdiff_t((row + 1) * width),
                         pixels.begin() + std::ptrdiff_t((size.height - 1 - row) * width));
    }
    return picture;
}

Bitmap Display::screenshot() {
    const PixelSize size = window().screenSize();
    if (!_painter) return {size.width, size.height};
    const Texture target = Texture::renderTarget(size.width, size.height);
    // Drawn without a scale, so the picture is measured in the stage's units and not in the
    // window's pixels.
    _painter->beginPicture(target, {});
    paintRoots();
    return _painter->readPicture();
}

Token Display::screenshotSoon(Callback<std::shared_ptr<const Bitmap>> done) {
    std::optional<Texture> target;
    if (_painter) {
        const PixelSize size = window().screenSize();
        target = Texture::renderTarget(size.width, size.height);
        _painter->beginPicture(*target, {});
        paintRoots();
        _painter->endPicture();
    }
    // Without graphics `target` is empty, and `readSoon` then calls `screenshot` in its turn, so
    // that `done` is answered all the same.
    return readSoon(
        std::move(target), [this] { return screenshot(); }, std::move(done));
}

// The callers make sure that there is a painter and that both sides are above 0. A null object
// leaves just the background.
Texture Display::paintSubtree(DisplayPtr object, int width, int height, const Matrix& matrix,
                              std::optional<Color> background) {
    Texture target = Texture::renderTarget(width, height);
    _painter->beginPicture(target, matrix);
    if (background) _painter->clearTo(*background);
    // `matrix` stands in for the object's own placement, but its alpha still counts and is applied
    // around the subtree.
    if (object) _painter->nested({}, object->alpha(), [&] { _painter->paintInPlace(*object); });
    _painter->endPicture();
    return target;
}

Bitmap Display::drawToBitmap(DisplayPtr object, int width, int height, const Matrix& matrix,
                             std::optional<Color> background) {
    // Negative sides are raised to 0: asked for -5 by 20, it returns a bitmap of 0 by 20.
    if (!_painter || width <= 0 || height <= 0) return {std::max(width, 0), std::max(height, 0)};
    const Texture target = paintSubtree(std::move(object), width, height, matrix, background);
    // Reads the picture just painted, which is still the painter's latest; `target` is held until
    // that is done.
    return _painter->readPicture();
}

Token Display::drawToBitmapSoon(DisplayPtr object, int width, int height, Callback<std::shared_ptr<const Bitmap>> done,
                                const Matrix& matrix, std::optional<Color> background) {
    std::optional<Texture> target;
    // The object is copied into this call, because the function below takes it over by move for a
    // possible second drawing.
    if (_painter && width > 0 && height > 0) target = paintSubtree(object, width, height, matrix, background);
    return readSoon(
        std::move(target),
        [this, object = std::move(object), width, height, matrix, background] {
            return drawToBitmap(object, width, height, matrix, background);
        },
        std::move(done));
}

// Nothing is read in the caller's turn. The count of context losses is noted now and compared
// later: if it has moved on, the target's content is lost and `again` draws anew.
Token Display::readSoon(std::optional<Texture> target, std::function<Bitmap()> again,
                        Callback<std::shared_ptr<const Bitmap>> done) {
    soon(_scope, [this, target = std::move(target), again = std::move(again), done, losses = _contextLosses] {
        // Nobody waits for the picture any more, so neither the reading nor a new drawing is done.
        if (!done.active()) return;
        if (!target || !_painter || losses != _contextLosses)
            return done.finish(std::make_shared<const Bitmap>(again()));
        // Other pictures may have been drawn since, so the target is made the current one again;
        // nothing is painted, and what it holds is read.
        _painter->beginPicture(*target, {});
        done.finish(std::make_shared<const Bitmap>(_painter->readPicture()));
    });
    // `done` was copied into the task rather than moved, as it is still needed here.
    return done.token();
}

// Unlike `paintSubtree` it clears nothing, so repeated calls paint over each other. Without
// graphics the target is left as it is.
void Display::drawToTexture(const Texture& target, DisplayPtr object, const Matrix& matrix) {
    if (!_painter) return;
    _painter->beginPicture(target, matrix);
    if (object) _painter->nested({}, object->alpha(), [&] { _painter->paintInPlace(*object); });
    _painter->endPicture();
    // The target may be shown anywhere, and no object knows that its pixels changed.
    DisplayObject::_redrawWanted = true;
    _fullNext = true;
}

} // namespace qm

#include "platform/display/display.hpp"

#include "platform/base/numbers.hpp"
#include "platform/display/painter.hpp"
#include "platform/display/touch_router.hpp"
#include "platform/runtime/main_loop.hpp"

namespace qm {
namespace {

Display* present = nullptr;

Size screenSize() {
    return {window().screenSize().width, window().screenSize().height};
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
    if (present) throw std::logic_error("There is a display already");
    if (window().hasGraphics()) _painter = std::make_unique<Painter>();
    present = this;
    DisplayObject::_redrawWanted = true;

    constexpr int AFTER_THE_WINDOW = -1;
    mainLoop().readInput.connect(
        _scope, [this] { _touches->deliverQueued(); }, AFTER_THE_WINDOW);
    mainLoop().enterFrame.connect(_scope, [this](double seconds) { onFrame(seconds); });
    mainLoop().exitFrame.connect(_scope, [this] { beforeDraw.emit(); });
    mainLoop().draw.connect(_scope, [this] { drawIfChanged(); });
    window().exposed.connect(_scope, [] { DisplayObject::_redrawWanted = true; });
    // Before anybody else, who might let go of a texture whose name the old context gave out.
    window().contextLost.connect(
        _scope, [this] { onContextLost(); }, std::numeric_limits<int>::max());

    input().pointer.connect(_scope, [this](const PointerInput& pointer) { _touches->enqueue(pointer); });
    input().pointerLeft.connect(_scope, [this] { _touches->onPointerLeft(); });
    input().wheel.connect(_scope, [this](const WheelInput& wheel) { _touches->onWheel(wheel); });
    input().keyDown.connect(_scope, [this](const KeyInput& key) { sendKey(Events::KEY_DOWN.key, key); });
    input().keyUp.connect(_scope, [this](const KeyInput& key) { sendKey(Events::KEY_UP.key, key); });
    input().text.connect(_scope, [this](const std::string& text) {
        if (auto* object = focus()) object->raise(Events::TEXT_INPUT, text);
    });
}

Display::~Display() {
    _scope.close();
    _overlay->dispose();
    _stage->dispose();
    present = nullptr;
}

void Display::onFrame(double seconds) {
    Tween::advance(seconds);
    animationClock().emit(seconds);
    DisplayObject::sendEnterFrame(seconds);
}

void Display::sendKey(const EventKey& event, const KeyInput& key) {
    const std::array<DisplayObject*, 2> roots{_overlay.get(), _stage.get()};
    for (DisplayObject* root : roots) {
        if (event == Events::KEY_DOWN.key && !root->send(Events::KEY_DOWN_CAPTURE.key, &key, false)) return;
    }
    std::vector<DisplayObject*> route;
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
    _focus = object.get();
    if (former) former->raise(Events::FOCUS_OUT);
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
    _background = color;
    _stage->requestRedraw();
}

RenderStats Display::stats() const {
    if (!_painter) return {};
    return {_framesDrawn, _painter->_device.drawCalls(), _painter->_device.textureBytes()};
}

void Display::upload(const Texture& texture) {
    if (_painter) _painter->upload(texture);
}

std::string Display::driverInfo() const {
    return _painter ? _painter->_device.driverInfo() : "";
}

void Display::onContextLost() {
    if (_painter) {
        _painter->_device.abandon();
        _painter = std::make_unique<Painter>();
    }
    DisplayObject::_redrawWanted = true;
    contextRestored.emit();
}

void Display::paintRoots() {
    _painter->_device.clear(0, 0, 0, 1);
    if (_background != BLACK) _painter->fill(_stage->localBounds(), _background);
    _painter->paint(*_stage);
    _painter->paint(*_overlay);
    _painter->endPicture();
}

void Display::drawIfChanged() {
    if (!_painter || !window().isActive() || !std::exchange(DisplayObject::_redrawWanted, false)) return;
    const PixelSize size = window().drawableSize();
    const Rect view = window().viewport();
    const double scale = view.width / _stage->stageWidth();
    _painter->beginPicture({.width = size.width, .height = size.height},
                           {toInt(view.x), toInt(view.y), toInt(view.right()), toInt(view.bottom())},
                           {scale, 0, 0, scale, view.x, view.y});
    paintRoots();
    window().present();
    ++_framesDrawn;
}

Bitmap Display::screenshot() {
    const PixelSize size = window().screenSize();
    if (!_painter) return {size.width, size.height};
    const Texture target = Texture::renderTarget(size.width, size.height);
    _painter->beginPicture(target, {});
    paintRoots();
    return _painter->readPicture();
}

Bitmap Display::drawToBitmap(DisplayPtr object, int width, int height, const Matrix& matrix) {
    if (!_painter || width <= 0 || height <= 0) return {std::max(width, 0), std::max(height, 0)};
    const Texture target = Texture::renderTarget(width, height);
    drawToTexture(target, object, matrix);
    return _painter->readPicture();
}

void Display::drawToTexture(const Texture& target, DisplayPtr object, const Matrix& matrix) {
    if (!_painter) return;
    _painter->beginPicture(target, matrix);
    if (object) _painter->nested({}, object->alpha(), [&] { _painter->paintInPlace(*object); });
    _painter->endPicture();
    DisplayObject::_redrawWanted = true;
}

} // namespace qm

#include "platform/display/display_object.hpp"

#include "platform/base/numbers.hpp"
#include "platform/display/display.hpp"
#include "platform/display/extras.hpp"

#include <algorithm>
#include <ranges>

namespace qm {
namespace {

constexpr double WIDEST_BLUR = 255;

std::size_t undisposed = 0;

// Like the buses, these two are never destroyed.
std::vector<Weak<DisplayObject>>& frameListeners() {
    static auto* const objects = new std::vector<Weak<DisplayObject>>;
    return *objects;
}

/// The ancestors that each bubbling event under way has yet to visit, one event's above the other's.
std::vector<DisplayObject*>& bubbleStack() {
    static auto* const objects = new std::vector<DisplayObject*>;
    return *objects;
}

} // namespace

DisplayDamage& DisplayDamage::pending() {
    static auto* const damage = new DisplayDamage;
    return *damage;
}

namespace {

double finite(double value) {
    return std::isfinite(value) ? value : 0;
}

bool onOutline(std::span<const Point> polygon, Point point) {
    constexpr double HALF_THICKNESS = 0.5;
    Point from = polygon.back();
    for (const Point to : polygon) {
        const Point edge = to - from;
        const Point offset = point - from;
        const double share =
            clampTo((offset.x * edge.x + offset.y * edge.y) / (edge.x * edge.x + edge.y * edge.y), 0, 1);
        if (distance(point, lerp(from, to, share)) <= HALF_THICKNESS) return true;
        from = to;
    }
    return false;
}

/// The scale along one axis that makes `natural` measure `wanted`; a mirrored object stays mirrored.
double scaleFor(double wanted, double natural, double present) {
    if (natural == 0) return present;
    return present < 0 ? -wanted / natural : wanted / natural;
}

} // namespace

DisplayObject::DisplayObject() {
    ++undisposed;
}

DisplayObject::~DisplayObject() {
    if (_covered) --_coveredCount;
    // The answers of its children went as it let them go; those of a mask that it had, which hangs from it, go now.
    if (_covered || _unseen || _extras) forgetCoverAnswers();
    if (_unseen) --_unseenCount;
    if (!disposed()) --undisposed; // a constructor threw
    if (_opaque) std::erase(_opaqueObjects, this);
}

void DisplayObject::setOpaque(bool opaque) {
    if (opaque == _opaque) return;
    _opaque = opaque;
    if (opaque) {
        _opaqueObjects.push_back(this);
    } else {
        std::erase(_opaqueObjects, this);
    }
}

void DisplayObject::onDispose() {
    --undisposed;
    setOpaque(false);
    removeFromParent();
    _listeners.clear();
    if (_extras) {
        if (auto* masked = _extras->masked.get()) masked->setMask(nullptr);
        _extras->mask.reset();
        forgetCoverAnswers();
    }
}

std::size_t DisplayObject::liveCount() {
    return undisposed;
}

void DisplayObject::setPosition(double x, double y) {
    const Point position{finite(x), finite(y)};
    if (std::exchange(_position, position) != position) placementChanged();
}

void DisplayObject::setScale(double x, double y) {
    const Point scale{finite(x), finite(y)};
    if (std::exchange(_scale, scale) != scale) placementChanged();
}

void DisplayObject::setRotation(double radians) {
    radians = finite(radians);
    if (std::exchange(_rotation, radians) == radians) return;
    _turn = {std::cos(radians), std::sin(radians)};
    placementChanged();
}

void DisplayObject::setPivot(double x, double y) {
    const Point pivot{finite(x), finite(y)};
    if (std::exchange(_pivot, pivot) != pivot) placementChanged();
}

void DisplayObject::centerPivot() {
    const Point center = clippedBounds().center();
    setPivot(center.x, center.y);
}

void DisplayObject::setWidth(double width) {
    const Rect natural = Matrix::scaling(1, _scale.y).then(Matrix::rotation(_rotation)).apply(clippedBounds());
    setScaleX(scaleFor(width, natural.width, _scale.x));
}

void DisplayObject::setHeight(double height) {
    const Rect natural = Matrix::scaling(_scale.x, 1).then(Matrix::rotation(_rotation)).apply(clippedBounds());
    setScaleY(scaleFor(height, natural.height, _scale.y));
}

void DisplayObject::setSize(double width, double height) {
    setWidth(width);
    setHeight(height);
}

void DisplayObject::setAlpha(double alpha) {
    alpha = clampTo(alpha, 0, 1);
    if (std::exchange(_alpha, alpha) != alpha) placementChanged();
}

void DisplayObject::setVisible(bool visible) {
    if (_visible == visible) return;
    _visible = true; // a hidden object's request would count for nothing
    placementChanged();
    _visible = visible;
}

const DisplayObject* DisplayObject::holder() const {
    return _parent || !_extras ? _parent : _extras->masked.get();
}

void DisplayObject::setCovered(bool covered) {
    if (std::exchange(_covered, covered) == covered) return;
    _coveredCount += covered ? 1 : -1;
    forgetCoverAnswers();
    // Nothing shows of it while covered; once uncovered it catches up on the work that only its pictures needed, and
    // is drawn anew, and so are the kept pictures that hold it.
    if (covered) return;
    catchUpSeen();
    requestRedraw();
}

bool DisplayObject::unseen() const {
    if (_unseenCount == 0) return false;
    return askUp(&DisplayObject::_unseen, &DisplayObject::_unseenKept);
}

void DisplayObject::catchUpWhenSeen() {
    if (std::exchange(_waitsForSight, true)) return;
    _waitingForSight.emplace_back(this);
}

void DisplayObject::catchUpSeen() {
    if (_waitingForSight.empty()) return;
    // A catch-up may ask for more, or leave a part unseen again: those wait for the next time. Both lists keep their
    // room, since a scroller asks at each frame that brings a part into sight; one asked for during the walk makes its
    // own.
    static std::vector<Weak<DisplayObject>> spare;
    auto waiting = std::move(spare);
    waiting.clear();
    waiting.swap(_waitingForSight);
    for (auto& entry : waiting) {
        DisplayObject* object = entry.get();
        if (!object) continue;
        if (object->unseen() || object->covered()) {
            _waitingForSight.push_back(std::move(entry));
            continue;
        }
        object->_waitsForSight = false;
        object->onSeen();
    }
    waiting.clear();
    spare = std::move(waiting);
}

bool DisplayObject::covered() const {
    // Asked by every clip at every frame: mostly nothing is covered.
    if (_coveredCount == 0) return false;
    if (_coverKept.asked != _coverEpoch) ++_coverWalks;
    return askUp(&DisplayObject::_covered, &DisplayObject::_coverKept);
}

bool DisplayObject::askUp(bool DisplayObject::*flag, KeptAnswer DisplayObject::*kept) const {
    const DisplayObject* known = this;
    bool answer = false;
    for (; known; known = known->holder()) {
        if ((known->*kept).asked == _coverEpoch) {
            answer = (known->*kept).answer;
            break;
        }
        if (known->*flag) {
            answer = true;
            break;
        }
    }
    // The answer holds for all on the way up, which spares the next askers beneath the same holders most of the walk.
    const DisplayObject* end = known ? known->holder() : nullptr;
    for (const DisplayObject* object = this; object != end; object = object->holder()) {
        (object->*kept).asked = _coverEpoch;
        (object->*kept).answer = answer;
    }
    return answer;
}

void DisplayObject::requestRedraw() const {
    if (_flattenedCount > 0) dropFlatBatches(this);
    askForFrame();
}

void DisplayObject::placementChanged() const {
    // The object's own transform, alpha and effects are applied to its kept quads, not kept with them; one that is
    // live in batches gets them anew at every picture.
    if (_flattenedCount > 0 && !_liveInBatches) dropFlatBatches(holder());
    askForFrame();
}

void DisplayObject::dropFlatBatches(const DisplayObject* from) {
    if (!from || !from->keptInFlatBatch()) return;
    for (const DisplayObject* object = from; object; object = object->holder()) {
        ++_flatWalks;
        if (object->_extras && object->_extras->flat) object->_extras->flat->drop();
        if (object->_liveInBatches) return;
    }
}

bool DisplayObject::keptInFlatBatch() const {
    const DisplayObject* known = this;
    bool answer = false;
    for (; known; known = known->holder()) {
        ++_flatWalks;
        if (known->_flatKept.asked == _coverEpoch) {
            answer = known->_flatKept.answer;
            break;
        }
        if (known->_extras && known->_extras->flat) {
            answer = true;
            break;
        }
        // The batches above one that is live in batches draw it anew each time, and are left as they are.
        if (known->_liveInBatches) break;
    }
    const DisplayObject* end = known ? known->holder() : nullptr;
    for (const DisplayObject* object = this; object != end; object = object->holder()) {
        object->_flatKept.asked = _coverEpoch;
        object->_flatKept.answer = answer;
    }
    return answer;
}

void DisplayObject::setLiveInBatches(bool live) {
    // A clip says so as it is made, before it has a place.
    if (std::exchange(_liveInBatches, live) != live) forgetFlatAnswers();
}

void DisplayObject::forgetFlatAnswers() const {
    const auto* sprite = dynamic_cast<const Sprite*>(this);
    if ((sprite && sprite->numChildren() > 0) || (_extras && _extras->mask)) return forgetCoverAnswers();
    _flatKept.asked = 0;
}

void DisplayObject::askForFrame() const {
    if (noteDamage()) _redrawWanted = true;
}

bool DisplayObject::noteDamage() const {
    const DisplayObject* standIn = this;
    const DisplayObject* object = this;
    // One that is live in batches measures where it draws whenever it is drawn, as the sprites below it do.
    bool settled = false;
    for (; object && object->_visible && !object->_covered && !object->_unseen && object != object->_stage;
         object = object->holder()) {
        // Where a changed ancestor drew and will draw holds all that this one did and will.
        if (object != this && object->_damageNoted) return true;
        if (object->_extras && !settled) {
            if (object->_extras->flat) standIn = object;
            if (!object->_parent && object->_extras->masked) standIn = object->holder();
        }
        settled = settled || object->_liveInBatches;
    }
    if (!object || !object->_visible || object->_covered || object->_unseen) return false;

    auto& damage = DisplayDamage::pending();
    auto* noted = const_cast<DisplayObject*>(standIn);
    if (damage.everything || std::exchange(noted->_damageNoted, true)) return true;
    if (damage.objects.size() == DisplayDamage::MOST_OBJECTS) {
        damage.everything = true;
        return true;
    }
    if (!noted->_shownArea.empty()) damage.areas.push_back(noted->_shownArea);
    damage.objects.emplace_back(noted);
    return true;
}

Rect DisplayObject::areaNow(const Matrix& toWindow) const {
    if (!_stage || !_visible) return {};
    Rect area = drawnBoundsInParent();
    for (const DisplayObject* object = holder(); object; object = object->holder()) {
        if (!object->_visible) return {};
        if (!object->_extras) {
            area = object->transform().apply(area);
            continue;
        }
        const auto& clip = object->_extras->clip;
        const double reach = object->_extras->reach();
        area = object->transform().apply(clip ? area.intersection(*clip) : area).inflated(reach, reach);
    }
    return area.empty() ? Rect() : toWindow.apply(area);
}

// Both take the list of objects out before they walk it, as what they ask an object may note more damage, which waits
// for the next picture; the list comes back in the place of the one taken before, whose room is kept: a screen where
// thousands of objects move fills it anew at every frame.
void DisplayDamage::takeAll(const Matrix& toWindow, std::vector<Rect>& into) {
    std::swap(objects, taken);
    for (const Weak<DisplayObject>& weak : taken) {
        DisplayObject* object = weak.get();
        if (!object) continue;
        object->_damageNoted = false;
        if (const Rect area = object->areaNow(toWindow); !area.empty()) into.push_back(area);
    }
    taken.clear();
    into.insert(into.end(), areas.begin(), areas.end());
    areas.clear();
}

void DisplayDamage::forget() {
    std::swap(objects, taken);
    for (const Weak<DisplayObject>& weak : taken) {
        if (DisplayObject* object = weak.get()) object->_damageNoted = false;
    }
    taken.clear();
    areas.clear();
    everything = false;
}

void DisplayObject::removeFromParent() {
    if (_parent) _parent->removeChild(this);
}

Matrix DisplayObject::transform() const {
    Matrix matrix{_turn.x * _scale.x, _turn.y * _scale.x, -_turn.y * _scale.y, _turn.x * _scale.y, 0, 0};
    const Point pivot = matrix.apply(_pivot);
    matrix.tx = _position.x - pivot.x;
    matrix.ty = _position.y - pivot.y;
    return matrix;
}

Matrix DisplayObject::transformTo(const DisplayObject* space) const {
    Matrix matrix;
    for (const DisplayObject* object = this; object != space; object = object->_parent) {
        if (!object) return matrix.then(space->transformTo(nullptr).inverted().value_or(Matrix{}));
        matrix = matrix.then(object->transform());
    }
    return matrix;
}

Point DisplayObject::globalToLocal(Point point) const {
    const auto inverse = transformTo(nullptr).inverted();
    return inverse ? inverse->apply(point) : Point();
}

Rect DisplayObject::clippedBounds() const {
    return _extras && _extras->clip ? localBounds().intersection(*_extras->clip) : localBounds();
}

Rect DisplayObject::drawnBoundsInParent() const {
    if (!_extras) return transform().apply(drawnBounds());
    const Rect own = _extras->clip ? drawnBounds().intersection(*_extras->clip) : drawnBounds();
    return transform().apply(own).inflated(_extras->reach(), _extras->reach());
}

DisplayObject* DisplayObject::hitTest(Point point, bool forTouch) {
    if (forTouch && !(_visible && _touchable)) return nullptr;
    if (_extras) {
        if (_extras->clip && !_extras->clip->contains(point)) return nullptr;
        if (const auto& area = _extras->hitArea; !area.empty()) {
            return polygonContains(area, point) || onOutline(area, point) ? this : nullptr;
        }
    }
    return hitContent(point, forTouch);
}

DisplayObject* DisplayObject::hitContent(Point point, bool) {
    return localBounds().contains(point) ? this : nullptr;
}

DisplayObject::Extras& DisplayObject::extras() {
    if (!_extras) _extras = std::make_unique<Extras>();
    return *_extras;
}

void DisplayObject::setHitArea(std::vector<Point> polygon) {
    extras().hitArea = std::move(polygon);
}

Rect DisplayObject::hitAreaBounds() const {
    if (!_extras || _extras->hitArea.empty()) return {};
    const auto& polygon = _extras->hitArea;
    const auto [left, right] = std::ranges::minmax(polygon | std::views::transform(&Point::x));
    const auto [top, bottom] = std::ranges::minmax(polygon | std::views::transform(&Point::y));
    return Rect::fromEdges(left, top, right, bottom);
}

void DisplayObject::setHitArea(const Rect& area) {
    setHitArea({area.origin(), {area.right(), area.y}, {area.right(), area.bottom()}, {area.x, area.bottom()}});
}

std::optional<Rect> DisplayObject::clipRect() const {
    return _extras ? _extras->clip : std::nullopt;
}

void DisplayObject::setClipRect(std::optional<Rect> area) {
    if (std::exchange(extras().clip, area) != area) placementChanged();
}

DisplayObject* DisplayObject::mask() const {
    return _extras ? _extras->mask.get() : nullptr;
}

void DisplayObject::setMask(Ref<DisplayObject> mask) {
    // The mask of its own ancestor, or of itself, would never finish drawing.
    for (const DisplayObject* object = this; mask && object;) {
        if (mask == object) throw std::invalid_argument("A display object cannot be masked by itself or an ancestor");
        object = object->holder();
    }
    if (auto* former = this->mask()) former->extras().masked.reset();
    if (mask) {
        mask->removeFromParent();
        // A mask masks one object: the one that had it lets it go, lest it keep a mask that hangs from another.
        if (auto* other = mask->extras().masked.get(); other && other != this) other->setMask(nullptr);
        mask->extras().masked = this;
    }
    extras().mask = std::move(mask);
    forgetCoverAnswers();
    requestRedraw();
}

std::optional<ColorMatrix> DisplayObject::colorMatrix() const {
    return _extras ? _extras->colorMatrix : std::nullopt;
}

void DisplayObject::setColorMatrix(std::optional<ColorMatrix> matrix) {
    if (std::exchange(extras().colorMatrix, matrix) != matrix) placementChanged();
}

void DisplayObject::setShadow(std::optional<Shadow> shadow) {
    if (shadow) {
        shadow->blur = clampTo(shadow->blur, 0, WIDEST_BLUR);
        shadow->distance = clampTo(finite(shadow->distance), -WIDEST_BLUR, WIDEST_BLUR);
    }
    if (std::exchange(extras().shadow, shadow) != shadow) placementChanged();
}

void DisplayObject::setHorizontalBlur(double pixels) {
    pixels = clampTo(pixels, 0, WIDEST_BLUR);
    if (std::exchange(extras().horizontalBlur, pixels) != pixels) placementChanged();
}

void DisplayObject::setBlendMode(BlendMode mode) {
    if (std::exchange(extras().blendMode, mode) != mode) placementChanged();
}

Token DisplayObject::addListener(const EventKey& key, Scope& owner, ListenerList::Function function, int priority,
                                 ListenerId id) {
    if (disposed()) return {};
    if (key == Events::ENTER_FRAME.key && !std::exchange(_ticking, true)) frameListeners().emplace_back(this);
    return _listeners.add(key, owner, std::move(function), priority, id);
}

bool DisplayObject::deliver(const EventKey& key, DisplayEvent& event) {
    event._currentTarget = this;
    if (!disposed()) _listeners.call(key, &event, &event._stoppedAtOnce);
    return !event._stopped;
}

bool DisplayObject::send(const EventKey& key, const void* payload, bool bubbles) {
    DisplayEvent event(*this, payload);
    if (!bubbles) return deliver(key, event);

    // The route is fixed first, since listeners take the tree apart.
    auto& stack = bubbleStack();
    const std::size_t begin = stack.size();
    for (DisplayObject* object = this; object; object = object->_parent) stack.push_back(object);
    for (std::size_t i = begin; i < stack.size() && stack[i]->deliver(key, event);) ++i;
    stack.resize(begin);
    return !event._stopped;
}

void DisplayObject::sendEnterFrame(double seconds) {
    auto& objects = frameListeners();
    std::erase_if(objects, [](const Weak<DisplayObject>& weak) {
        DisplayObject* object = weak.get();
        return !object || !(object->_ticking = object->hasListeners(Events::ENTER_FRAME));
    });
    for (std::size_t i = 0, count = objects.size(); i < count; ++i) {
        if (auto* object = objects[i].get(); object && object->_stage) object->raise(Events::ENTER_FRAME, seconds);
    }
}

void DisplayObject::setStage(Stage* stage) {
    _stage = stage;
    if (stage) return;
    _announced = false;
    _shownArea = {};
}

void DisplayObject::announceArrival() {
    if (!_stage || disposed() || std::exchange(_announced, true)) return;
    guarded([this] { onAddedToStage(); });
    if (_announced) raise(Events::ADDED_TO_STAGE);
}

void DisplayObject::announceDeparture(const DisplayObject&) {
    if (!std::exchange(_announced, false)) return;
    if (hasDisplay() && display().focus() == this) display().setFocus(nullptr);
    if (disposed()) return;
    guarded([this] { onRemovedFromStage(); });
    raise(Events::REMOVED_FROM_STAGE);
}

} // namespace qm

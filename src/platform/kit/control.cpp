#include "platform/kit/control.hpp"

#include "platform/base/numbers.hpp"
#include "platform/display/display.hpp"

namespace qm {
namespace {

/// Validating one control may invalidate others, or itself. What has not settled by then waits for the next frame.
constexpr int MAX_OWN_PASSES = 4;
constexpr int MAX_QUEUE_PASSES = 16;

struct ValidationQueue {
    std::vector<Weak<Control>> controls;
    std::vector<Weak<Control>> spare; ///< the room of the pass before, for the next
    Scope scope;
    Token hook;
};

ValidationQueue& validationQueue() {
    static auto* const queue = new ValidationQueue;
    return *queue;
}

std::optional<double> unscaledSide(double length, double scale) {
    if (!std::isfinite(length)) return std::nullopt;
    return std::max(0.0, scale != 0 ? length / std::abs(scale) : length);
}

Control* enclosingControl(const DisplayObject& object) {
    for (Sprite* ancestor = object.parent(); ancestor; ancestor = ancestor->parent()) {
        if (auto* control = dynamic_cast<Control*>(ancestor)) return control;
    }
    return nullptr;
}

} // namespace

void Control::setWidth(double width) {
    change(_explicitWidth, unscaledSide(width, scaleX()));
}

void Control::setHeight(double height) {
    change(_explicitHeight, unscaledSide(height, scaleY()));
}

Size Control::constrainedSize() const {
    const Size wanted = _explicitWidth && _explicitHeight ? Size() : measure();
    return {_explicitWidth.value_or(clampTo(wanted.width, _minSize.width, _maxSize.width)),
            _explicitHeight.value_or(clampTo(wanted.height, _minSize.height, _maxSize.height))};
}

void Control::invalidate() {
    _invalid = true;
    enqueue();
}

void Control::enqueue() {
    if (_queued || !stage() || disposed()) return;
    _queued = true;
    auto& queue = validationQueue();
    if (!queue.hook.active()) queue.hook = display().beforeDraw.connect(queue.scope, &Control::validateQueued);
    queue.controls.emplace_back(this);
}

void Control::validateQueued() {
    auto& queue = validationQueue();
    // The hook stays while frames keep bringing work, as each of a scroll does, and goes after the first without.
    if (queue.controls.empty()) return queue.hook.cancel();
    for (int pass = 0; pass < MAX_QUEUE_PASSES && !queue.controls.empty(); ++pass) {
        // What a scroll queues at every frame comes and goes through the same two lists.
        auto batch = std::move(queue.spare);
        batch.clear();
        batch.swap(queue.controls);
        for (const auto& entry : batch) {
            Control* control = entry.get();
            if (!control) continue;
            control->_queued = false;
            if (control->stage()) control->validate();
        }
        batch.clear();
        queue.spare = std::move(batch);
    }
}

void Control::validate() {
    if (!_invalid || _validating) return;
    const Size former = _size;
    _validating = true;
    for (int pass = 0; pass < MAX_OWN_PASSES && _invalid && !disposed(); ++pass) {
        guarded([this] {
            _invalid = false;
            _size = constrainedSize();
            refresh();
        });
    }
    _validating = false;
    if (_size == former) return;
    if (Control* outer = enclosingControl(*this)) outer->invalidate();
    raise(Events::RESIZE);
}

void Control::onAddedToStage() {
    Sprite::onAddedToStage();
    ensureInitialized();
    if (_invalid) enqueue();
}

void Control::ensureInitialized() {
    if (std::exchange(_initialized, true)) return;
    invalidate();
    initialize();
}

DisplayObject* Control::hitContent(Point point, bool forTouch) {
    if (DisplayObject* child = Sprite::hitContent(point, forTouch)) return child;
    return localBounds().contains(point) ? this : nullptr;
}

void Control::exchangeChild(DisplayPtr former, const Ref<DisplayObject>& replacement, DisplayPtr above) {
    // The former part goes last, since `above` may be that very part.
    const int index = childIndex(above);
    Sprite::insertChild(replacement, index >= 0 ? index : numChildren());
    Sprite::removeChild(former);
    invalidate();
}

void Skin::cover(const Rect& area) const {
    if (!object) return;
    object->setPosition(area.origin());
    object->setSize(area.size());
}

void Skin::setVisible(bool visible) const {
    if (object) object->setVisible(visible);
}

} // namespace qm

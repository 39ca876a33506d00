#include "platform/display/sprite.hpp"

#include "platform/base/numbers.hpp"
#include "platform/display/extras.hpp"
#include "platform/display/painter.hpp"
#include "platform/display/stage.hpp"

#include <compare>

namespace qm {
namespace {

/// The room that sorting a sprite's children takes.
struct SortWork {
    std::vector<std::pair<double, int>> keyed; ///< each child's key, and its place before
    std::vector<Ref<DisplayObject>> children;
    std::vector<int> tails, tailAt, previous;
    std::vector<bool> stayed;
};

} // namespace

Sprite::~Sprite() {
    orphanChildren();
}

void Sprite::onDispose() {
    removeFromParent(); // first, so that the descendants still hear that they leave the stage
    orphanChildren();
    for (const auto& child : std::exchange(_children, {})) child->dispose();
    unflatten();
    DisplayObject::onDispose();
}

void Sprite::orphanChildren() {
    if (!_children.empty()) forgetCoverAnswers();
    for (const auto& child : _children) {
        child->_parent = nullptr;
        child->_leaving = false;
        if (child->_stage) child->setStage(nullptr);
    }
}

Ref<Image> Sprite::addImage(Texture texture, Point position) {
    auto image = make<Image>(std::move(texture));
    image->setPosition(position);
    return addChild(image);
}

Ref<Quad> Sprite::addQuad(const Rect& area, Color color, double alpha) {
    auto quad = make<Quad>(area.width, area.height, color);
    quad->setPosition(area.origin());
    quad->setAlpha(alpha);
    return addChild(quad);
}

Ref<BitmapText> Sprite::addText(std::string text, TextStyle style, Point position) {
    auto block = make<BitmapText>(std::move(text), std::move(style));
    block->setPosition(position);
    return addChild(block);
}

void Sprite::insertChild(Ref<DisplayObject> child, int index) {
    if (!child) return;
    if (child->_parent == this && !child->_leaving) return moveChild(childIndex(child), index);
    for (const DisplayObject* ancestor = this; ancestor; ancestor = ancestor->holder()) {
        if (child == ancestor)
            throw std::invalid_argument("A display object cannot be added to itself or a descendant");
    }
    child->removeFromParent();
    // The listeners of that removal may have disposed either of the two, or found the child another parent.
    if (child->_parent || child->disposed() || disposed()) return;

    _children.insert(_children.begin() + clampTo(index, 0, numChildren()), child);
    child->_parent = this;
    forgetCoverAnswersOf(*child);
    if (_stage) child->setStage(_stage);
    if (child->_liveInBatches && _flattenedCount > 0) dropFlatBatches(this);
    child->requestRedraw();
    child->raise(Events::ADDED);
    child->announceArrival();
}

void Sprite::removeChild(DisplayPtr child) {
    if (!child || child->_parent != this) return;
    // A listener may remove it again, which then finishes the removal at once.
    if (!std::exchange(child->_leaving, true)) {
        child->raise(Events::REMOVED);
        if (child->_leaving && child->_stage) child->announceDeparture(*child);
    }
    if (child->_leaving) detach(*child);
}

void Sprite::detach(DisplayObject& child) {
    // The batches above keep a place for a live child, which goes with it.
    if (child._liveInBatches && _flattenedCount > 0) dropFlatBatches(this);
    child.requestRedraw();
    const auto place = _children.begin() + childIndex(child);
    const Ref<DisplayObject> last = std::move(*place); // lets go only when the list is whole again
    _children.erase(place);
    child._parent = nullptr;
    child._leaving = false;
    forgetCoverAnswersOf(child);
    if (child._stage) child.setStage(nullptr);
}

void Sprite::forgetCoverAnswersOf(const DisplayObject& moved) {
    // An answer is worked out from those that an object hangs from: only the answers of the moved object and of what
    // hangs from it, its children and a mask that it has, change. The picture that a list's reused row swaps has none
    // of those, and the kept answers of all the clips and tweens of a covered scene then stay.
    const auto* sprite = dynamic_cast<const Sprite*>(&moved);
    if ((sprite && !sprite->_children.empty()) || (moved._extras && moved._extras->mask)) return forgetCoverAnswers();
    // Those that keep its answer beyond a step hear of its move as of any other.
    if (moved._coverWatchers > 0) return forgetCoverAnswers();
    moved._coverKept.asked = 0;
    moved._unseenKept.asked = 0;
    moved._flatKept.asked = 0;
}

Ref<DisplayObject> Sprite::removeChildAt(int index) {
    Ref<DisplayObject> child(childAt(index));
    removeChild(child);
    return child;
}

void Sprite::removeChildren() {
    for (auto former = _children; !former.empty(); former.pop_back()) removeChild(former.back());
}

void Sprite::disposeChildren() {
    for (auto former = _children; !former.empty(); former.pop_back()) {
        if (former.back()->_parent == this) former.back()->dispose();
    }
}

DisplayObject* Sprite::childAt(int index) const {
    return index >= 0 && index < numChildren() ? _children[index].get() : nullptr;
}

int Sprite::childIndex(DisplayPtr child) const {
    int index = numChildren() - 1;
    while (index >= 0 && _children[index].get() != child.get()) --index;
    return index;
}

bool Sprite::contains(DisplayPtr object) const {
    const DisplayObject* ancestor = object.get();
    while (ancestor && ancestor != this) ancestor = ancestor->_parent;
    return ancestor != nullptr;
}

Ref<DisplayObject> Sprite::named(std::string_view name, bool deep) const {
    std::vector<const Sprite*> queue{this};
    for (std::size_t i = 0; i < queue.size(); ++i) {
        for (const auto& child : queue[i]->_children) {
            if (child->name() == name) return child;
            if (const auto* sprite = deep ? dynamic_cast<const Sprite*>(child.get()) : nullptr) queue.push_back(sprite);
        }
    }
    return nullptr;
}

void Sprite::setChildIndex(DisplayPtr child, int index) {
    if (const int from = childIndex(child); from >= 0) moveChild(from, index);
}

void Sprite::moveChild(int from, int to) {
    to = clampTo(to, 0, numChildren() - 1);
    if (from == to) return;
    const auto first = _children.begin();
    if (from < to) {
        std::rotate(first + from, first + from + 1, first + to + 1);
    } else {
        std::rotate(first + to, first + from, first + from + 1);
    }
    reordered(*_children[to]);
}

void Sprite::swapChildrenAt(int first, int second) {
    if (first == second || !childAt(first) || !childAt(second)) return;
    std::swap(_children[first], _children[second]);
    reordered(*_children[first]);
    reordered(*_children[second]);
}

void Sprite::sortChildren(const std::function<double(const DisplayObject&)>& key) {
    const auto before = [&](const auto& a, const auto& b) { return key(*a) < key(*b); };
    if (std::is_sorted(_children.begin(), _children.end(), before)) return;
    // A list sorts its rows at every frame of a scroll, the city its buildings a few times a second: the room for the
    // work is kept from one sort to the next. Taken out while in use, in case a key sorts another sprite.
    static SortWork kept;
    SortWork work = std::move(kept);

    // Each child's key, once; equal keys keep their order. Adding 0 makes -0 and 0 one key, as `<` has them.
    auto& keyed = work.keyed;
    keyed.clear();
    for (const auto& child : _children) keyed.push_back({key(*child) + 0.0, int(keyed.size())});
    std::ranges::sort(keyed, [](const auto& a, const auto& b) {
        if (const auto order = std::strong_order(a.first, b.first); order != 0) return order < 0;
        return a.second < b.second;
    });
    auto& sorted = work.children;
    sorted.clear();
    for (const auto& [childKey, former] : keyed) sorted.push_back(std::move(_children[former]));
    _children.swap(sorted);
    sorted.clear();

    // The longest run of children that kept their order among themselves stays; only the others moved over anything.
    auto& tails = work.tails;
    auto& tailAt = work.tailAt;
    auto& previous = work.previous;
    tails.clear();
    tailAt.clear();
    previous.assign(keyed.size(), -1);
    for (int i = 0; i < int(keyed.size()); ++i) {
        const int formerIndex = keyed[i].second;
        const auto place = std::ranges::lower_bound(tails, formerIndex) - tails.begin();
        if (place > 0) previous[i] = tailAt[place - 1];
        if (place == std::ssize(tails)) {
            tails.push_back(formerIndex);
            tailAt.push_back(i);
        } else {
            tails[place] = formerIndex;
            tailAt[place] = i;
        }
    }
    auto& stayed = work.stayed;
    stayed.assign(keyed.size(), false);
    for (int i = tailAt.empty() ? -1 : tailAt.back(); i >= 0; i = previous[i]) stayed[i] = true;
    for (std::size_t i = 0; i < stayed.size(); ++i) {
        if (!stayed[i]) reordered(*_children[i]);
    }
    kept = std::move(work);
}

// What now covers what changes only where the child that moved in the order lies.
void Sprite::reordered(const DisplayObject& child) const {
    if (_flattenedCount > 0) dropFlatBatches(this);
    child.askForFrame();
}

void Sprite::flatten() {
    if (isFlattened() || disposed()) return;
    extras().flat = std::make_unique<FlatBatch>();
    ++_flattenedCount;
    forgetFlatAnswers();
}

// A picture is for a subtree that stands still, so it is made in the first frame that draws it, rather than after a
// frame that has drawn the subtree as usual: that frame would cost as much as the picture, for nothing.
void Sprite::flattenToPicture(std::shared_ptr<PictureMemory> memory) {
    flatten();
    if (!isFlattened()) return;
    FlatBatch& flat = *_extras->flat;
    flat.kind = FlatBatch::Kind::PICTURE;
    flat.memory = std::move(memory);
    if (flat.state == FlatBatch::State::EMPTY) flat.keptAtOnce = true;
}

void Sprite::unflatten() {
    if (!isFlattened()) return;
    _extras->flat.reset();
    --_flattenedCount;
    forgetFlatAnswers();
    requestRedraw();
}

bool Sprite::isFlattened() const {
    return _extras && _extras->flat;
}

int Sprite::flatQuads() const {
    const bool kept = isFlattened() && _extras->flat->state == FlatBatch::State::CACHED;
    return kept ? static_cast<int>(_extras->flat->quads.size()) : 0;
}

int Sprite::flatLivePlaces() const {
    const bool kept = isFlattened() && _extras->flat->state == FlatBatch::State::CACHED;
    return kept ? static_cast<int>(_extras->flat->slots.size()) : 0;
}

Rect Sprite::localBounds() const {
    std::optional<Rect> all;
    for (const auto& child : _children) all = all ? all->united(child->bounds()) : child->bounds();
    return all.value_or(Rect());
}

Rect Sprite::drawnBounds() const {
    std::optional<Rect> all;
    for (const auto& child : _children) {
        if (!child->_visible) continue;
        const Rect drawn = child->drawnBoundsInParent();
        if (!drawn.empty()) all = all ? all->united(drawn) : drawn;
    }
    return all.value_or(Rect());
}

void Sprite::draw(Painter& painter) const {
    for (const auto& child : _children) painter.paint(*child);
}

DisplayObject* Sprite::hitContent(Point point, bool forTouch) {
    for (int i = numChildren() - 1; i >= 0; --i) {
        DisplayObject* child = childAt(i);
        const auto inverse = child ? child->transform().inverted() : std::nullopt;
        if (!inverse) continue;
        if (auto* hit = child->hitTest(inverse->apply(point), forTouch)) return forTouch && _touchGroup ? this : hit;
    }
    return nullptr;
}

void Sprite::setStage(Stage* stage) {
    DisplayObject::setStage(stage);
    for (const auto& child : _children) child->setStage(stage);
}

void Sprite::announceArrival() {
    DisplayObject::announceArrival();
    if (!_stage) return;
    for (const auto& child : std::vector(_children)) child->announceArrival();
}

void Sprite::announceDeparture(const DisplayObject& leaver) {
    DisplayObject::announceDeparture(leaver);
    for (const auto& child : std::vector(_children)) {
        // A listener may have put the leaver, or this child, back on the stage elsewhere.
        if (leaver._leaving && child->_parent == this) child->announceDeparture(leaver);
    }
}

void Stage::onCreate() {
    Sprite::onCreate();
    _stage = this;
}

} // namespace qm

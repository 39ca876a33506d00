#include "platform/base/object.hpp"

namespace qm {

namespace {

std::size_t liveObjects = 0;

// Never destroyed: a static Ref may let go of its object while the process exits.
std::vector<Object*>& retired() {
    static auto* const objects = new std::vector<Object*>;
    return *objects;
}

} // namespace

Object::Object() {
    ++liveObjects;
}

Object::~Object() {
    if (_alive) *_alive = false; // only still true when a constructor threw
    --liveObjects;
}

void Object::dispose() {
    if (disposed()) return;
    _scope.close();
    guarded([this] { onDispose(); });
    _gone = true;
    if (_alive) *_alive = false;
}

std::size_t Object::liveCount() {
    return liveObjects;
}

void Object::retire() {
    dispose();
    retired().push_back(this);
}

std::shared_ptr<const bool> Object::lifeline() {
    if (_gone) return nullptr;
    if (!_alive) _alive = std::make_shared<bool>(true);
    return _alive;
}

void sweep() {
    static bool sweeping = false;
    if (std::exchange(sweeping, true)) return;
    auto& objects = retired();
    // By index, because a destructor's members retire further objects.
    for (std::size_t i = 0; i < objects.size(); ++i) delete objects[i];
    objects.clear();
    sweeping = false;
}

} // namespace qm

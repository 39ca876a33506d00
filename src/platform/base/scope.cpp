/*
 * Registrations form a doubly linked list threaded through the objects themselves, and a scope
 * holds only its newest end. Adding one links it in at that end; cancelling or destroying it goes
 * through leave(), which unlinks it, so a scope keeps no pointer to a dead registration. A
 * registration counts as active exactly while its scope pointer is set.
 */
#include "platform/base/scope.hpp"

namespace qm {

namespace {
std::size_t activeRegistrations = 0;
}

Registration::~Registration() {
    leave();
}

void Registration::cancel() {
    if (!active()) return;
    // The hook may hold the last reference to this object, as the one set by onEnd() does, and
    // release() still has to run after it.
    const auto keepAlive = shared_from_this();
    // Taken out first, because leave() discards the stored hook.
    const auto hook = std::exchange(_onCancel, nullptr);
    leave();
    if (hook) guarded(hook);
    release();
}

void Registration::onCancel(std::function<void()> hook) {
    _onCancel = std::move(hook);
}

std::size_t Registration::liveCount() {
    return activeRegistrations;
}

void Registration::leave() {
    if (!active()) return;
    (_next ? _next->_previous : _scope->_newest) = _previous;
    if (_previous) _previous->_next = _next;
    _scope = nullptr;
    _previous = _next = nullptr;
    --activeRegistrations;
    std::exchange(_onCancel, nullptr);
}

bool Token::active() const {
    const auto registration = _registration.lock();
    return registration && registration->active();
}

void Token::cancel() {
    if (const auto registration = _registration.lock()) registration->cancel();
}

void Scope::clear() {
    while (_newest) {
        // One that is being destroyed (its captures may be what ends this scope) has nothing left to cancel.
        if (_newest->weak_from_this().expired()) {
            _newest->leave();
        } else {
            _newest->cancel();
        }
    }
}

void Scope::close() {
    // Set before clearing, so that a hook cannot add new registrations and keep the loop in
    // clear() going.
    _closed = true;
    clear();
}

Token Scope::onEnd(std::function<void()> cleanUp) {
    if (_closed) {
        guarded(cleanUp);
        return {};
    }
    // Nobody else holds this registration, so its hook does, until it is cancelled.
    auto registration = std::make_shared<Registration>();
    registration->onCancel([registration, cleanUp = std::move(cleanUp)] { cleanUp(); });
    add(*registration);
    return Token(registration);
}

void Scope::add(Registration& registration) {
    if (_closed || registration.active()) return;
    registration._scope = this;
    registration._previous = _newest;
    if (_newest) _newest->_next = &registration;
    _newest = &registration;
    ++activeRegistrations;
}

} // namespace qm

#pragma once

#include "platform/base/fault.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace qm {

class Scope;

/// One thing that ends with a Scope. Whoever will call back holds it (through a Callback); the scope only points at
/// it, so a registration that nobody will ever call leaves its scope by itself.
class Registration : public std::enable_shared_from_this<Registration> {
public:
    Registration() = default;
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
    virtual ~Registration();

    bool active() const { return _scope != nullptr; }
    const Scope* scope() const { return _scope; }
    /// Ends it and runs its cancel hook. Harmless when it has ended.
    void cancel();
    void onCancel(std::function<void()> hook);

    /// How many are active in the process, for leak checks.
    static std::size_t liveCount();

protected:
    /// Ends it without the cancel hook.
    void leave();
    /// Lets go of whatever the stored function has captured.
    virtual void release() {}

private:
    friend class Scope;

    Scope* _scope = nullptr;
    Registration* _previous = nullptr;
    Registration* _next = nullptr;
    std::function<void()> _onCancel;
};

/// Ends one registration before its scope does. Dropping a token ends nothing.
class Token {
public:
    Token() = default;
    explicit Token(std::weak_ptr<Registration> registration) : _registration(std::move(registration)) {}

    bool active() const;
    void cancel();

private:
    std::weak_ptr<Registration> _registration;
};

/// The owner of stored callbacks: listeners, timers, tweens and loads end when it is cleared, closed or destroyed.
class Scope {
public:
    Scope() = default;
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    ~Scope() { close(); }

    /// Ends every registration, newest first. The scope can be used again.
    void clear();
    /// Clears for good: later registrations are born ended.
    void close();
    bool closed() const { return _closed; }
    bool empty() const { return _newest == nullptr; }

    /// Runs `cleanUp` when the scope is next cleared or the token is cancelled; at once if the scope is closed.
    Token onEnd(std::function<void()> cleanUp);
    /// Makes a fresh registration active, unless the scope is closed.
    void add(Registration& registration);

private:
    friend class Registration;

    Registration* _newest = nullptr;
    bool _closed = false;
};

namespace detail {

template <class... Args>
class StoredFunction final : public Registration {
public:
    explicit StoredFunction(std::function<void(Args...)> function) : _function(std::move(function)) {}

    void call(bool last, Args... args) {
        if (!active()) return;
        ++_running;
        if (last) leave();
        guarded([&] { _function(std::forward<Args>(args)...); });
        --_running;
        if (!active()) release();
    }

private:
    // A function that ends its own registration keeps its captures until it has returned.
    void release() override {
        if (_running == 0) std::exchange(_function, nullptr);
    }

    std::function<void(Args...)> _function;
    int _running = 0;
};

} // namespace detail

/// A function with an owner: the only kind that an API may store. Calling it does nothing once its scope has ended,
/// never throws, and is safe even if the function destroys the Callback. Copies share one registration.
///
///     http.get(address, {scope(), [this](const Reply& reply) { show(reply); }});
template <class... Args>
class Callback {
public:
    Callback() = default;
    Callback(Scope& owner, std::function<void(Args...)> function) {
        if (!function || owner.closed()) return;
        _stored = std::make_shared<detail::StoredFunction<Args...>>(std::move(function));
        owner.add(*_stored);
    }

    void operator()(Args... args) const {
        if (auto stored = _stored) stored->call(false, std::forward<Args>(args)...);
    }
    /// Ends the registration, then calls the function one last time.
    void finish(Args... args) const {
        if (auto stored = _stored) stored->call(true, std::forward<Args>(args)...);
    }

    bool active() const { return _stored && _stored->active(); }
    explicit operator bool() const { return active(); }
    const Scope* scope() const { return _stored ? _stored->scope() : nullptr; }
    Token token() const { return Token(_stored); }
    void cancel() const { token().cancel(); }
    /// Lets the holder abandon its work when the owner goes. Not run by finish(), nor when the last copy is dropped.
    void onCancel(std::function<void()> hook) const {
        if (active()) _stored->onCancel(std::move(hook));
    }

private:
    std::shared_ptr<detail::StoredFunction<Args...>> _stored;
};

} // namespace qm

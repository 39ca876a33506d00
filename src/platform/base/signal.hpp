#pragma once

#include "platform/base/scope.hpp"

#include <array>
#include <concepts>
#include <cstring>
#include <vector>

namespace qm {

/// What can hear a payload of type P: it takes the payload, or nothing.
template <class F, class P>
concept ListenerOf = std::invocable<F&> || (!std::is_void_v<P> && std::invocable<F&, const P&>);

/// Tells the member functions of one owner apart. Lambdas have none, and are removed by their Token.
class ListenerId {
public:
    ListenerId() = default;
    template <class Method>
        requires std::is_member_function_pointer_v<Method>
    explicit ListenerId(Method method) {
        static_assert(sizeof method <= sizeof _bits);
        std::memcpy(_bits.data(), &method, sizeof method);
    }

    bool operator==(const ListenerId&) const = default;

private:
    std::array<std::size_t, 2> _bits{};
};

/// The untyped heart of Signal and Dispatcher. Listeners run by priority, highest first, then oldest first. One added
/// during a pass waits for the next; one removed during a pass is not called; the list itself may be destroyed.
class ListenerList {
public:
    using Function = std::function<void(const void* payload)>;

    /// Adding an owner's member function again changes nothing and returns the first token.
    Token add(Scope& owner, Function function, int priority = 0, ListenerId id = {});
    /// The token of an owner's member function; inactive when it is not listening.
    Token find(const Scope& owner, ListenerId id) const;
    void clear();
    /// The pass ends early once `*stop` is true. Allocates nothing.
    void call(const void* payload, const bool* stop = nullptr) const;
    std::size_t size() const;
    bool empty() const;

    template <class P, ListenerOf<P> F>
    static Function erase(F listener) {
        return [listener = std::move(listener)]([[maybe_unused]] const void* payload) mutable {
            if constexpr (std::is_void_v<P>) {
                listener();
            } else if constexpr (std::invocable<F&, const P&>) {
                listener(*static_cast<const P*>(payload));
            } else {
                listener();
            }
        };
    }

private:
    struct Entry;
    /// Copied on write while a pass holds it.
    std::shared_ptr<std::vector<Entry>> _entries;
};

/// One event of one object, as a member: `Signal<int> changed;`. An Object hears it with `listen(other.changed, ...)`.
template <class P = void>
class Signal {
public:
    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() { clear(); }

    template <ListenerOf<P> F>
    Token connect(Scope& owner, F listener, int priority = 0, ListenerId id = {}) {
        return _listeners.add(owner, ListenerList::erase<P>(std::move(listener)), priority, id);
    }
    Token find(const Scope& owner, ListenerId id) const { return _listeners.find(owner, id); }
    void clear() { _listeners.clear(); }
    bool empty() const { return _listeners.empty(); }

    void emit() const
        requires std::is_void_v<P>
    {
        _listeners.call(nullptr);
    }
    /// By value, so that a listener may destroy the payload's source.
    template <class Payload = P>
    void emit(std::type_identity_t<Payload> payload) const {
        _listeners.call(&payload);
    }

private:
    ListenerList _listeners;
};

} // namespace qm

#pragma once

#include "platform/base/event.hpp"

namespace qm {

template <class T>
class Ref;
template <class T>
class Weak;

/// The base of whatever can be called back: views, managers, connections, loaders. Made by make<T>() and held by Ref.
///
/// Losing the last Ref disposes it at once, but its memory stays until the next sweep(), so `this` (and any plain
/// pointer taken in a handler) is valid to the end of the handler. A constructor only stores its arguments; whatever
/// calls virtuals or registers callbacks belongs in onCreate().
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Ends the scope for good, runs onDispose() and then empties every Weak. Safe twice, and inside any handler.
    void dispose();
    bool disposed() const { return _scope.closed(); }
    /// Owns this object's listeners, timers, tweens and loads.
    Scope& scope() { return _scope; }

    /// How many objects have not been freed yet, for leak checks.
    static std::size_t liveCount();

protected:
    Object();
    virtual ~Object();

    /// The second step of construction. An override calls its base's first.
    virtual void onCreate() {}
    /// Runs once, and releases the children. An override calls its base's last.
    virtual void onDispose() {}

    /// `ref(this)` and `weak(this)`; both are empty once the last Ref is gone.
    template <class Self>
    static Ref<Self> ref(Self* self) {
        return Ref<Self>(self);
    }
    template <class Self>
    static Weak<Self> weak(Self* self) {
        return Weak<Self>(self);
    }

    /// Hears a bus event or a Signal until the scope ends. The listener is a member function of this object or a
    /// lambda, and takes the payload or nothing. Listening twice with one member function is listening once.
    template <IsBus Channel, class P, class F>
    Token listen(const Event<Channel, P>& event, F listener, int priority = 0) {
        const auto id = idOf(listener);
        return Channel::dispatcher().listen(_scope, event, bound(std::move(listener)), priority, id);
    }
    template <class P, class F>
    Token listen(Signal<P>& signal, F listener, int priority = 0) {
        const auto id = idOf(listener);
        return signal.connect(_scope, bound(std::move(listener)), priority, id);
    }

    template <IsBus Channel, class P, class Method>
    void unlisten(const Event<Channel, P>& event, Method method) {
        Channel::dispatcher().find(event.key, _scope, ListenerId(method)).cancel();
    }
    template <class P, class Method>
    void unlisten(Signal<P>& signal, Method method) {
        signal.find(_scope, ListenerId(method)).cancel();
    }

    /// A member function of this object as a lambda; a lambda as it is. For a Callback: `{scope(), bound(&A::done)}`.
    template <class Self, class Result, class... Args>
    auto bound(Result (Self::*method)(Args...)) {
        return
            [self = static_cast<Self*>(this), method](Args... args) { (self->*method)(std::forward<Args>(args)...); };
    }
    template <class Self, class Result, class... Args>
    auto bound(Result (Self::*method)(Args...) const) {
        return
            [self = static_cast<Self*>(this), method](Args... args) { (self->*method)(std::forward<Args>(args)...); };
    }
    template <class F>
    static F bound(F function) {
        return function;
    }

    template <class F>
    static ListenerId idOf([[maybe_unused]] const F& listener) {
        if constexpr (std::is_member_function_pointer_v<F>) return ListenerId(listener);
        return {};
    }

private:
    template <class>
    friend class Ref;
    template <class>
    friend class Weak;
    template <class T, class... Args>
    friend Ref<T> make(Args&&... args);
    friend void sweep();

    void release() {
        if (--_references == 0) retire();
    }
    void retire();
    /// Shared with every Weak; null once the object is gone.
    std::shared_ptr<const bool> lifeline();

    Scope _scope;
    std::shared_ptr<bool> _alive;
    int _references = 1; ///< the first belongs to make()
    bool _gone = false;  ///< onDispose() has returned
};

/// Shared ownership of an Object. T may be incomplete wherever the Ref is only stored, copied or dropped.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    /// Empty for null, and for an object that has lost its last Ref.
    explicit Ref(T* pointer) : Ref(pointer, const_cast<Object*>(static_cast<const Object*>(pointer))) {}
    Ref(const Ref& other) : Ref(other._pointer, other._object) {}
    Ref(Ref&& other) noexcept { swap(other); }
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) : Ref(other._pointer, other._object) {}
    ~Ref() {
        if (_object) _object->release();
    }

    /// The former object is let go last, so that its dispose() already sees the new value here.
    Ref& operator=(Ref other) noexcept {
        swap(other);
        return *this;
    }
    void reset() { *this = nullptr; }

    T* get() const { return _pointer; }
    T* operator->() const { return _pointer; }
    T& operator*() const { return *_pointer; }
    explicit operator bool() const { return _pointer != nullptr; }

    /// A checked cast; empty when the object is no U.
    template <class U>
    Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(_pointer), _object);
    }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return _object == other._object;
    }
    bool operator==(const T* pointer) const { return _pointer == pointer; }

private:
    template <class>
    friend class Ref;
    template <class>
    friend class Weak;

    Ref(T* pointer, Object* object) {
        if (!pointer || object->_references == 0) return;
        _pointer = pointer;
        _object = object;
        ++object->_references;
    }
    void swap(Ref& other) noexcept {
        std::swap(_pointer, other._pointer);
        std::swap(_object, other._object);
    }

    T* _pointer = nullptr;
    Object* _object = nullptr;
};

/// A pointer upward or sideways, empty once its object is disposed: `if (auto* dialog = _dialog.get()) ...`.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* pointer) : Weak(Ref<T>(pointer)) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Weak(const Ref<U>& ref) : _pointer(ref._pointer), _alive(ref._object ? ref._object->lifeline() : nullptr) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Weak(const Weak<U>& other) : _pointer(other.get()), _alive(other._alive) {}

    /// Valid to the end of the loop's turn, whatever happens to the object meanwhile.
    T* get() const { return _alive && *_alive ? _pointer : nullptr; }
    Ref<T> lock() const { return Ref<T>(get()); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = Weak(); }

    bool operator==(const Weak& other) const { return get() == other.get(); }
    bool operator==(const T* pointer) const { return get() == pointer; }

private:
    template <class>
    friend class Weak;

    T* _pointer = nullptr;
    std::shared_ptr<const bool> _alive;
};

template <class T>
Weak(const Ref<T>&) -> Weak<T>;

/// Constructs a T, then runs its onCreate().
template <class T, class... Args>
Ref<T> make(Args&&... args) {
    T* pointer = new T(std::forward<Args>(args)...);
    Object* object = pointer;
    Ref<T> result(pointer);
    object->release();
    object->onCreate();
    return result;
}

/// Frees every object that has lost its last Ref, and those that they held in turn. The loop calls it after each turn;
/// never call it inside a handler.
void sweep();

} // namespace qm

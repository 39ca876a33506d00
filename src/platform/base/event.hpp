#pragma once

#include "platform/base/signal.hpp"

#include <cstdint>
#include <string_view>

namespace qm {

/// The identity of an event: its name and its payload's type.
struct EventKey {
    std::uint64_t hash;
    std::string_view name;
    const void* payloadType;

    bool operator==(const EventKey&) const = default;
};

namespace detail {

template <class>
inline constexpr char TYPE_TAG = 0;

constexpr std::uint64_t hashName(std::string_view name) {
    std::uint64_t hash = 0xcbf29ce484222325;
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3;
    return hash;
}

} // namespace detail

/// A named event whose constant carries where it travels and what it holds (P may be void, or only declared):
///
///     inline constexpr Event<Bus, BuildingUpgrade> BUILDING_UPGRADE{"buildingUpgrade"};
///
/// Channel is an EventBus, or any tag for events that objects raise on a Dispatcher of their own.
template <class Channel, class P = void>
struct Event {
    using Payload = P;

    constexpr explicit Event(std::string_view name) : key{detail::hashName(name), name, &detail::TYPE_TAG<P>} {}
    constexpr std::string_view name() const { return key.name; }
    bool operator==(const Event&) const = default;

    EventKey key;
};

/// Listeners by event, under the delivery rules of ListenerList. Delivery is immediate, re-entrant and depth-first.
class Dispatcher {
public:
    Dispatcher() = default;
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;
    ~Dispatcher() { clear(); }

    template <class Channel, class P, ListenerOf<P> F>
    Token listen(Scope& owner, const Event<Channel, P>& event, F listener, int priority = 0, ListenerId id = {}) {
        return add(event.key, owner, ListenerList::erase<P>(std::move(listener)), priority, id);
    }

    template <class Channel>
    void dispatch(const Event<Channel>& event) const {
        call(event.key, nullptr);
    }
    /// By value, so that a listener may destroy the payload's source.
    template <class Channel, class P>
    void dispatch(const Event<Channel, P>& event, std::type_identity_t<P> payload) const {
        call(event.key, &payload);
    }

    Token find(const EventKey& key, const Scope& owner, ListenerId id) const;
    bool hasListeners(const EventKey& key) const;
    std::size_t listenerCount() const;
    void clear(const EventKey& key);
    void clear();

    /// The untyped face, for layers with an event record of their own (bubbling, stopping).
    Token add(const EventKey& key, Scope& owner, ListenerList::Function function, int priority = 0, ListenerId id = {});
    void call(const EventKey& key, const void* payload, const bool* stop = nullptr) const;

private:
    struct Row {
        EventKey key;
        ListenerList listeners;
    };

    std::vector<Row> _rows; ///< sorted by hash
};

/// A process-wide channel: `struct Bus : EventBus<Bus> {};`. It is never destroyed.
template <class Tag>
struct EventBus {
    static Dispatcher& dispatcher() {
        static auto* const instance = new Dispatcher;
        return *instance;
    }
};

template <class Channel>
concept IsBus = requires {
    { Channel::dispatcher() } -> std::same_as<Dispatcher&>;
};

/// Raises an event on its bus and returns when the last listener has.
template <IsBus Channel>
void dispatch(const Event<Channel>& event) {
    Channel::dispatcher().dispatch(event);
}
template <IsBus Channel, class P>
void dispatch(const Event<Channel, P>& event, std::type_identity_t<P> payload) {
    Channel::dispatcher().call(event.key, &payload);
}

/// Hears a bus event for as long as `owner` lasts. An Object has a shorter `listen` of its own.
template <IsBus Channel, class P, ListenerOf<P> F>
Token listen(Scope& owner, const Event<Channel, P>& event, F listener, int priority = 0) {
    return Channel::dispatcher().listen(owner, event, std::move(listener), priority);
}

} // namespace qm

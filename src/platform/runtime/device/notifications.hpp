#pragma once

#include "platform/base/signal.hpp"

#include <chrono>
#include <string>

namespace qm {

/// It shows the application's own icon.
struct LocalNotification {
    int id = 0;
    std::string title{};
    std::chrono::seconds delay{};
    bool sound = true;
    /// Zero for none.
    std::chrono::seconds repeatInterval{};
    int badgeCount = 1;
    std::string customData{};
};

/// Notifications that the device shows at a set time, whether or not the application runs.
class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    /// Each carries the notification's id.
    Signal<int> received;
    Signal<int> displayed;
    Signal<int> selected;
    Signal<std::string> failed;

    virtual bool isSupported() const = 0;

    /// Starts the service and asks for the player's permission.
    virtual void registerDevice() = 0;
    virtual void unregisterDevice() = 0;

    /// Replaces a notification of the same id.
    virtual void schedule(const LocalNotification& notification) = 0;
    virtual void cancel(int id) = 0;
    virtual void cancelAll() = 0;
    virtual void setBadgeNumber(int number) = 0;
};

class PushNotifications {
public:
    virtual ~PushNotifications() = default;

    Signal<> registering;
    /// Carries the registration token.
    Signal<std::string> registered;
    Signal<std::string> failed;

    virtual bool isSupported() const = 0;
    virtual void registerDevice(const std::string& senderId) = 0;
};

} // namespace qm

/*
 * Implements the device's service interfaces in memory. Calls leave their arguments in public
 * fields, while other fields, such as `supported`, `user` and `page`, are set from outside and
 * steer the replies. The methods that emit signals or run page functions are defined in the source
 * file; the rest only store or return a value. Nothing is written to storage, so each new object
 * starts from the defaults.
 */
#pragma once

#include "platform/base/scope.hpp"
#include "platform/runtime/device/facebook_sdk.hpp"
#include "platform/runtime/device/notifications.hpp"
#include "platform/runtime/device/page_script.hpp"
#include "platform/runtime/device/trackers.hpp"

#include <functional>
#include <map>

// The services that a desktop lacks. Each keeps what it was told in public fields, for tests, and sends nothing
// anywhere.

namespace qm {

// No notification is ever shown: an entry stays in `scheduled`, even past its time, until it is
// cancelled. Scheduling does not ask whether the device is registered.
class DesktopLocalNotifications : public LocalNotifications {
public:
    // Only reported by `isSupported`; the other methods work the same when it is false.
    bool supported = true;
    bool isRegistered = false;
    int badgeNumber = 0;
    std::map<int, LocalNotification> scheduled;

    bool isSupported() const override { return supported; }
    void registerDevice() override { isRegistered = true; }
    void unregisterDevice() override { isRegistered = false; }
    // The id is the key, so scheduling the same id again replaces the earlier notification.
    void schedule(const LocalNotification& notification) override { scheduled[notification.id] = notification; }
    void cancel(int id) override { scheduled.erase(id); }
    void cancelAll() override { scheduled.clear(); }
    void setBadgeNumber(int number) override { badgeNumber = number; }
};

// Registration has no failing path here: each request is answered with `registering` and then
// `registered`.
class DesktopPushNotifications : public PushNotifications {
public:
    bool supported = true;
    // Empty until a registration is asked for, which tells "never asked" from a sender that is an
    // empty string.
    std::optional<std::string> senderId;

    bool isSupported() const override { return supported; }
    void registerDevice(const std::string& sender) override;

private:
    Scope _scope;
};

// Opening a session succeeds or fails by whether `user` is set; the permissions asked for play no
// part in it.
class DesktopFacebookSdk : public FacebookSdk {
public:
    bool supported = true;
    /// Who signs in. With nobody, opening a session is cancelled.
    std::optional<FacebookUser> user;
    std::string applicationId;
    // What the latest `openSession` asked for, kept even if that opening fails.
    std::vector<std::string> permissions;
    int installsPublished = 0;

    bool isSupported() const override { return supported; }
    void start(const std::string& application) override { applicationId = application; }
    void publishInstall(const std::string&) override { ++installsPublished; }
    void openSession(const std::vector<std::string>& asked) override;
    void closeSession() override;
    bool isSessionOpen() const override { return _sessionOpen; }

private:
    // Set only when the callback of `openSession` runs, so right after that call it still has its
    // old value. `closeSession` clears it at once and emits afterwards.
    bool _sessionOpen = false;
    Scope _scope;
};

// Each list is in the order of the calls; opens and resumes are kept apart because their entries
// have the same type.
class DesktopAttribution : public Attribution {
public:
    std::vector<AttributionAccount> opens;
    std::vector<AttributionAccount> resumes;
    std::vector<AttributionEvent> events;

    void reportOpen(const AttributionAccount& account) override { opens.push_back(account); }
    void reportResume(const AttributionAccount& account) override { resumes.push_back(account); }
    void reportEvent(const AttributionEvent& event) override { events.push_back(event); }
};

class DesktopAdNetwork : public AdNetwork {
public:
    Platform reportedPlatform = Platform::OTHER;
    std::string applicationId;
    std::string signature;

    Platform platform() const override { return reportedPlatform; }
    void start(const std::string& application, const std::string& applicationSignature) override {
        applicationId = application;
        signature = applicationSignature;
    }
};

// Events are recorded whether or not `start` was called, and starting again changes the account
// but keeps them.
class DesktopWebTracker : public WebTracker {
public:
    std::string accountId;
    std::vector<TrackerEvent> events;

    void start(const std::string& account) override { accountId = account; }
    void track(const TrackerEvent& event) override { events.push_back(event); }
};

/// There is no page until a test plays one, by setting `available` and `page`.
class DesktopPageScript : public PageScript {
public:
    // One value serves both as the record in `calls` and as the argument of `page`.
    struct Call {
        std::string function;
        std::vector<Json> arguments;
    };
    /// How many of the latest calls `calls` keeps: a page stays for the whole run.
    static constexpr std::size_t KEPT_CALLS = 200;

    // While this is false, `call` records nothing, `address` is empty and `expose` drops the
    // function. Set it before the code that exposes functions runs, since they are not taken up
    // later. `parameters` does not depend on it.
    bool available = false;
    std::map<std::string, std::string> pageParameters;
    std::string pageAddress;
    std::function<Json(const Call&)> page;
    /// The latest, oldest first.
    std::vector<Call> calls;

    /// Calls an exposed function as the page would.
    Json callClient(const std::string& name, const std::vector<Json>& arguments = {});

    bool isAvailable() const override { return available; }
    const std::map<std::string, std::string>& parameters() const override { return pageParameters; }
    std::string address() const override { return available ? pageAddress : ""; }
    Json call(const std::string& function, const std::vector<Json>& arguments) override;
    void expose(const std::string& name, Function function) override;

private:
    // Exposing a name again replaces its function.
    std::map<std::string, Function> _exposed;
};

} // namespace qm

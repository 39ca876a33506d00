/*
 * Interfaces through which the client reports installs, events and page use to outside services; a
 * device's port implements them and hands them out by reference. The structs carry what one report
 * needs, and the reporting calls return nothing, so a caller learns no outcome from them.
 */
#pragma once

#include <optional>
#include <string>

namespace qm {

struct AttributionAccount {
    std::string urlScheme;
    std::string clientId;
    std::string applicationId;
};

struct AttributionEvent {
    std::string name;
    std::string value;
    std::string currency;
    std::string clientId;
};

/// Tells an advertiser which of its installs became players.
class Attribution {
public:
    virtual ~Attribution() = default;

    virtual void reportOpen(const AttributionAccount& account) = 0;
    virtual void reportResume(const AttributionAccount& account) = 0;
    virtual void reportEvent(const AttributionEvent& event) = 0;
};

class AdNetwork {
public:
    enum class Platform { OTHER, ANDROID_DEVICE, IOS_DEVICE };

    virtual ~AdNetwork() = default;

    virtual Platform platform() const = 0;
    virtual void start(const std::string& applicationId, const std::string& signature) = 0;
};

struct TrackerEvent {
    std::string category;
    std::string action;
    // An absent label or value stays distinct from an empty text or a zero.
    std::optional<std::string> label{};
    std::optional<double> value{};
};

/// The web analytics tracker.
class WebTracker {
public:
    virtual ~WebTracker() = default;

    virtual void start(const std::string& accountId) = 0;
    virtual void track(const TrackerEvent& event) = 0;
};

} // namespace qm

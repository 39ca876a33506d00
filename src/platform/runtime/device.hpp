#pragma once

#include "platform/base/bytes.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qm {

class AdNetwork;
class Attribution;
class Billing;
class FacebookSdk;
class LocalNotifications;
class NativeWebView;
class PageScript;
class PushNotifications;
class WebTracker;

struct DeviceInfo {
    std::string manufacturer = "Linux";
    std::string operatingSystem = "Linux";
    /// "ARM" or "x86".
    std::string processor = "x86";
    /// The locale's bare code, with Spanish as "sp".
    std::string language = "en";

    /// Whether the client keeps its content on the device, and is not run inside a web page.
    bool isDeviceBuild() const;
};

/// The device and its native services, whose interfaces are in `device/`. A port implements this class; the desktop's
/// is `DesktopDevice`.
class Device {
public:
    virtual ~Device() = default;

    virtual const DeviceInfo& info() const = 0;

    /// A text that this installation always gives for this salt. It may serve as a credential: never log it.
    virtual std::string deviceId(const std::string& salt) = 0;

    /// Holds "UID" and "model".
    virtual std::map<std::string, std::string> systemProperties() = 0;

    /// The hardware addresses of the network interfaces.
    virtual std::vector<std::string> hardwareAddresses() const = 0;

    /// The memory that the process holds, in bytes.
    virtual std::int64_t memoryInUse() const = 0;
    /// The most that it has held at any moment since it started, in bytes, as the system counts it.
    virtual std::int64_t highestMemoryInUse() const = 0;

    /// Hands an http, https or mailto address to the system. Any other is refused.
    virtual bool openInBrowser(const std::string& address) = 0;

    /// Offers a file to the player under a suggested name.
    virtual bool saveFile(const std::string& suggestedName, ByteView data) = 0;

    /// Null where the system has no web view.
    virtual std::unique_ptr<NativeWebView> createWebView() = 0;

    virtual Billing& billing() = 0;
    virtual LocalNotifications& localNotifications() = 0;
    virtual PushNotifications& pushNotifications() = 0;
    virtual FacebookSdk& facebook() = 0;
    virtual Attribution& attribution() = 0;
    virtual AdNetwork& ads() = 0;
    virtual WebTracker& webTracker() = 0;
    virtual PageScript& pageScript() = 0;
};

/// The installed runtime's device.
Device& device();

} // namespace qm

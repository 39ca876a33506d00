#pragma once

#include "platform/runtime/desktop/desktop_billing.hpp"
#include "platform/runtime/desktop/stand_ins.hpp"
#include "platform/runtime/device.hpp"

#include <filesystem>

namespace qm {

struct DesktopOptions {
    std::string manufacturer = "Linux";
    /// Left empty it follows the locale.
    std::string language{};
    /// Off for a hidden run: no browser opens, and saved files go to the storage directory, not to the downloads.
    bool interactive = true;
};

/// A Linux desktop playing the part of a phone.
class DesktopDevice : public Device {
public:
    explicit DesktopDevice(const DesktopOptions& options = {});

    /// Every address that was accepted for the browser, and every file saved.
    std::vector<std::string> openedAddresses;
    std::vector<std::filesystem::path> savedFiles;
    /// The runtime alone has no web view: the program brings its own, and a test may bring another.
    std::function<std::unique_ptr<NativeWebView>()> makeWebView;

    const DeviceInfo& info() const override { return _info; }
    DeviceInfo& info() { return _info; }

    std::string deviceId(const std::string& salt) override;
    std::map<std::string, std::string> systemProperties() override;
    std::vector<std::string> hardwareAddresses() const override;
    std::int64_t memoryInUse() const override;
    std::int64_t highestMemoryInUse() const override;
    bool openInBrowser(const std::string& address) override;

    /// Asks nothing: the file goes to the downloads folder, under a name that is still free.
    bool saveFile(const std::string& suggestedName, ByteView data) override;
    std::unique_ptr<NativeWebView> createWebView() override;

    DesktopBilling& billing() override { return _billing; }
    DesktopLocalNotifications& localNotifications() override { return _localNotifications; }
    DesktopPushNotifications& pushNotifications() override { return _pushNotifications; }
    DesktopFacebookSdk& facebook() override { return _facebook; }
    DesktopAttribution& attribution() override { return _attribution; }
    DesktopAdNetwork& ads() override { return _ads; }
    DesktopWebTracker& webTracker() override { return _webTracker; }
    DesktopPageScript& pageScript() override { return _pageScript; }

private:
    /// 32 hexadecimal digits that depend on this installation and on `purpose`, and give away neither.
    std::string derivedId(const std::string& purpose);
    std::filesystem::path saveFolder() const;

    bool _interactive;
    DeviceInfo _info;
    DesktopBilling _billing;
    DesktopLocalNotifications _localNotifications;
    DesktopPushNotifications _pushNotifications;
    DesktopFacebookSdk _facebook;
    DesktopAttribution _attribution;
    DesktopAdNetwork _ads;
    DesktopWebTracker _webTracker;
    DesktopPageScript _pageScript;
};

/// "es_MX.UTF-8" gives "sp", "de_DE" gives "de", and "C" or nothing gives "en".
std::string languageOfLocale(std::string_view locale);

} // namespace qm

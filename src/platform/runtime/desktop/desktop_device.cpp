/*
 * Answers questions about the device from Linux itself: locale variables, `/sys`, `/proc` and
 * `getrusage`. Ids are not read from hardware but derived from a random secret that encrypted
 * storage keeps. Whether the run is interactive decides if an address really opens and where files
 * are saved; accepted addresses and saved paths are recorded either way.
 */
#include "platform/runtime/desktop/desktop_device.hpp"

#include "platform/base/crypto.hpp"
#include "platform/base/text.hpp"
#include "platform/runtime/detail/files.hpp"
#include "platform/runtime/device/native_web_view.hpp"
#include "platform/runtime/storage.hpp"

#include <SDL_misc.h>
#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cstdlib>
#include <fstream>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace qm {
namespace fs = std::filesystem;

namespace {

// Under another name a new secret would be made, and each derived id would change.
constexpr std::string_view INSTALLATION_SECRET = "desktopInstallation";

// The order is that of POSIX, where `LC_ALL` overrides the others and `LANG` is the last resort. A
// variable set to nothing counts as unset.
std::string_view systemLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(variable); value && *value) return value;
    }
    return {};
}

} // namespace

std::string languageOfLocale(std::string_view locale) {
    // With no separator `find_first_of` gives `npos`, and the whole name is kept. "pt_BR.UTF-8"
    // gives "pt"; "C.UTF-8" gives "c", which is too short and ends as "en".
    const std::string code = text::toLower(locale.substr(0, locale.find_first_of("_-.@")));
    if (code.size() < 2 || code == "posix") return "en";
    return code == "es" ? "sp" : code;
}

DesktopDevice::DesktopDevice(const DesktopOptions& options) : _interactive(options.interactive) {
    _info.manufacturer = options.manufacturer;
    // A language given in the options is taken as it stands, without the mapping that a locale
    // goes through.
    _info.language = options.language.empty() ? languageOfLocale(systemLocale()) : options.language;
#if defined(__arm__) || defined(__aarch64__)
    _info.processor = "ARM";
#endif
}

std::string DesktopDevice::deviceId(const std::string& salt) {
    // The prefix keeps salts apart from other purposes: the salt "properties" does not give the
    // "UID" of `systemProperties`.
    return derivedId("device:" + salt);
}

std::map<std::string, std::string> DesktopDevice::systemProperties() {
    return {{"UID", derivedId("properties")}, {"model", "Desktop"}};
}

std::string DesktopDevice::derivedId(const std::string& purpose) {
    LocalStore& secrets = storage().encrypted();
    // Made on the first request and reused after that, which keeps the ids stable for as long as
    // the storage lasts.
    if (!secrets.contains(INSTALLATION_SECRET)) secrets.set(INSTALLATION_SECRET, toHex(crypto::randomBytes(32)));
    // The HMAC has 32 bytes, so 64 digits; the first 32 are kept.
    return toHex(crypto::hmacSha256(*secrets.get(INSTALLATION_SECRET), purpose)).substr(0, 32);
}

std::vector<std::string> DesktopDevice::hardwareAddresses() const {
    std::error_code error;
    std::vector<std::string> addresses;
    // With the error code given, a folder that cannot be opened yields an empty list instead of an
    // exception.
    for (const auto& adapter : fs::directory_iterator("/sys/class/net", error)) {
        std::string address;
        std::ifstream(adapter.path() / "address") >> address;
        // Drops empty addresses and those of zeros alone, such as the loopback's
        // "00:00:00:00:00:00".
        if (address.find_first_not_of("0:") != std::string::npos) addresses.push_back(text::toUpper(address));
    }
    // A directory is listed in no particular order; sorting makes the result comparable between
    // calls.
    std::ranges::sort(addresses);
    return addresses;
}

std::int64_t DesktopDevice::memoryInUse() const {
    // Asked for every second while statistics are kept: the file stays open, and each reading is one call.
    static const int statm = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (statm < 0) return 0;
    std::array<char, 128> line{};
    // Reading at offset 0 gets fresh figures each time without a seek, and leaves no shared file
    // position to disturb.
    const auto length = ::pread(statm, line.data(), line.size() - 1, 0);
    if (length <= 0) return 0;
    // "mapped resident shared ...", in pages.
    const char* const end = line.data() + length;
    std::int64_t mapped = 0;
    std::int64_t resident = 0;
    const auto first = std::from_chars(line.data(), end, mapped);
    // Nothing after the first number means no second one, and stepping over the space would pass
    // the end.
    if (first.ec != std::errc{} || first.ptr == end) return 0;
    if (std::from_chars(first.ptr + 1, end, resident).ec != std::errc{}) return 0;
    // For example, 2560 resident pages of 4096 bytes are 10,485,760 bytes.
    return resident * ::sysconf(_SC_PAGESIZE);
}

std::int64_t DesktopDevice::highestMemoryInUse() const {
    rusage usage{};
    if (::getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return std::int64_t{usage.ru_maxrss} * 1024; // in KB
}

bool DesktopDevice::openInBrowser(const std::string& address) {
    // Only the scheme test uses the lower-case copy; the address is recorded and opened with its
    // own capitals.
    const std::string lower = text::toLower(address);
    const bool known = lower.starts_with("http://") || lower.starts_with("https://") || lower.starts_with("mailto:") ||
                       lower.starts_with("tel:");
    if (!known) return false;
    // Taken as unsigned, the bytes of UTF-8 letters are 128 and up; as signed ones they would
    // count as control characters.
    if (std::ranges::any_of(address, [](unsigned char byte) { return byte < ' '; })) return false;
    // Recorded before the attempt, so an address stays listed even if SDL fails to open it.
    openedAddresses.push_back(address);
    // SDL starts the system's opener with the address as one argument; no shell reads it.
    return !_interactive || SDL_OpenURL(text::replaceAll(address, " ", "%20").c_str()) == 0;
}

bool DesktopDevice::saveFile(const std::string& suggestedName, ByteView data) {
    // Only the last part counts: "a/b/report.txt" is saved as "report.txt".
    const fs::path name = fs::path(suggestedName).filename();
    if (!isSafeRelativePath(name.string())) return false;

    std::error_code error;
    fs::path path = saveFolder() / name;
    for (int copy = 2; fs::exists(path, error); ++copy) {
        // Built from the original name each time, so "report.txt" is followed by "report-2.txt"
        // and "report-3.txt", not by "report-2-3.txt".
        path.replace_filename(fmt::format("{}-{}{}", name.stem().string(), copy, name.extension().string()));
    }
    if (!files::replace(path, data)) return false;
    savedFiles.push_back(path);
    reportNotice("saved " + path.string());
    return true;
}

fs::path DesktopDevice::saveFolder() const {
    std::error_code error;
    if (const char* home = std::getenv("HOME"); home && _interactive) {
        if (auto downloads = fs::path(home) / "Downloads"; fs::is_directory(downloads, error)) return downloads;
    }
    return storage().files().root() / "saved";
}

std::unique_ptr<NativeWebView> DesktopDevice::createWebView() {
    // Calling an empty `std::function` would throw, so a missing factory gives null instead.
    return makeWebView ? makeWebView() : nullptr;
}

} // namespace qm

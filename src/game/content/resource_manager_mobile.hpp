#pragma once

#include "platform/base/object.hpp"

#include <string>
#include <vector>

namespace qm {

class Json;
struct HttpReply;

/// The content updater. It asks the version service what changed since the installed version, and deletes and
/// downloads in the storage directory accordingly. The version is recorded only when every file is in; until then each
/// download is noted, so that an interrupted update resumes where it stopped.
class ResourceManagerMobile : public Object {
public:
    /// The states of an entry of the version service.
    static constexpr int FILE_ADD = 1;
    static constexpr int FILE_DELETE = 2;

    static constexpr int MAX_CONNECTIONS_COUNT = 10;
    static constexpr int MAX_ATTEMPTS = 5;
    /// The bytes that must stay free beyond the update's net size.
    static constexpr std::int64_t SPACE_RESERVE = 10'383'360;

    /// `versionServerUrl` ends with the separator that its query needs.
    ResourceManagerMobile(std::string versionServerUrl, std::string contentBaseUrl)
        : _versionServerUrl(std::move(versionServerUrl)), _contentBaseUrl(std::move(contentBaseUrl)) {}

    /// The outcome: one of these four, once. Downloads in flight go on after a failure, until `dispose`.
    Signal<> completeUpdate;
    Signal<> failUpdate;
    Signal<> noSpaceAvailable;
    Signal<> errorParsingData;
    /// One more file is present. That of the last file follows `completeUpdate`.
    Signal<> progressed;

    /// Whether a hash name ships with the application. Known once an updater has been made.
    static bool checkFileEmbed(const std::string& hashName);

    /// Storing 0 has the next update fetch everything again.
    static void storeVersion(std::uint32_t version);

    void check4updates();

    /// In whole percent.
    int progress() const;
    std::uint32_t totalFilesCount() const { return _totalFilesCount; }
    std::uint32_t downloadedFilesCount() const { return _downloadedFilesCount; }

protected:
    void onCreate() override;

private:
    void onVersionReply(const HttpReply& reply);
    void update(const Json& files);
    void startDownloads();
    void download(const std::string& name, int attempt);
    void countPresent();
    void complete();

    std::string _versionServerUrl;
    std::string _contentBaseUrl;
    std::uint32_t _installedVersion = 0;
    std::uint32_t _newVersion = 0;
    /// Taken from the back.
    std::vector<std::string> _toFetch;
    int _inFlight = 0;
    std::uint32_t _totalFilesCount = 0;
    std::uint32_t _downloadedFilesCount = 0;
    bool _failed = false;
};

} // namespace qm

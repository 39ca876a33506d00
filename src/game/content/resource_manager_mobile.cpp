/*
 * Brings the content in storage up to the version that the server reports. Creating an updater
 * reads the list of shipped files; `check4updates` then sends the installed version, and the reply
 * either ends the run or goes to `update`, which checks the whole list before it deletes anything
 * and queues what is missing. `startDownloads` keeps up to ten requests running, and each stored
 * file is counted and makes room for the next. When the count reaches the total, `complete`
 * records the version and drops the download notes.
 */
#include "game/content/resource_manager_mobile.hpp"

#include "game/core/logger.hpp"
#include "platform/base/compression.hpp"
#include "platform/base/json.hpp"
#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"
#include "platform/runtime/http.hpp"
#include "platform/runtime/storage.hpp"

#include <unordered_set>

namespace qm {
namespace {

constexpr std::string_view VERSION_KEY = "resourceVersion";
constexpr std::string_view EMBEDDED_LIST = "settings/files_list.json";
/// Storage without this folder holds no content, whatever version is recorded.
constexpr std::string_view CONTENT_MARK = "settings";
constexpr std::size_t MAX_VERSION_TEXT = 32 << 20;

// One set for all updaters: each new one empties and refills it.
std::unordered_set<std::string> embeddedHashes;

struct Change {
    std::string name;
    std::string version;
    bool deletes;
};

/// What an update that has not finished has downloaded.
LocalStore& fetched() {
    return storage().sharedObject("QuillmoorApp");
}

// A note without its file, or a file without its note, does not count as present. A shipped file
// needs neither.
bool isPresent(const std::string& name) {
    return ResourceManagerMobile::checkFileEmbed(name) || (fetched().contains(name) && storage().files().exists(name));
}

// With version 12 recorded but the content folder gone, this stores and returns 0, so the server
// is asked for the changes since 0.
std::uint32_t installedVersion() {
    const std::uint32_t version = toUint(parseInt(storage().encrypted().get(VERSION_KEY).value_or("0")));
    if (version == 0 || storage().files().exists(CONTENT_MARK)) return version;
    ResourceManagerMobile::storeVersion(0);
    return 0;
}

/// Null when the bytes are not deflated JSON.
Json unpack(ByteView packed) {
    try {
        return Json::parse(asText(decompress(packed, MAX_VERSION_TEXT, Packing::RAW)));
    } catch (const DataError&) {
        return {};
    }
}

} // namespace

bool ResourceManagerMobile::checkFileEmbed(const std::string& hashName) {
    return embeddedHashes.contains(hashName);
}

void ResourceManagerMobile::storeVersion(std::uint32_t version) {
    storage().encrypted().set(VERSION_KEY, std::to_string(version));
}

void ResourceManagerMobile::onCreate() {
    embeddedHashes.clear();
    const Bytes file = storage().application().read(EMBEDDED_LIST).value_or(Bytes());
    const Json list = Json::tryParse(asText(file)).value_or(Json());
    for (const Json& entry : list.items()) embeddedHashes.insert(entry["hash"].toString());
}

// Rounds down: 2 files of 3 give 66. With nothing to fetch it stays 0, even after completion. The
// product is taken in 64 bits, since 100 times a large count may not fit in 32.
int ResourceManagerMobile::progress() const {
    return _totalFilesCount == 0 ? 0 : static_cast<int>(std::uint64_t{100} * _downloadedFilesCount / _totalFilesCount);
}

void ResourceManagerMobile::check4updates() {
    _installedVersion = installedVersion();
    Http::get(_versionServerUrl + "v=" + std::to_string(_installedVersion),
              {scope(), bound(&ResourceManagerMobile::onVersionReply)});
}

void ResourceManagerMobile::onVersionReply(const HttpReply& reply) {
    if (!reply.ok()) {
        Logger::addMsg("ERROR: version request failed - " + reply.errorText);
        return failUpdate.emit();
    }
    const Json answer = unpack(reply.body);
    const Json& version = answer[0]["v"];
    const Json& files = answer[0]["files"];
    // The negated comparison also refuses NaN, which a test for `< 0` would let pass.
    if (version.isNull() || !(version.toNumber() >= 0) || !files.isArray()) return errorParsingData.emit();

    _newVersion = version.toUint();
    _newVersion > _installedVersion ? update(files) : complete();
}

void ResourceManagerMobile::update(const Json& files) {
    std::vector<Change> changes;
    double spaceNeeded = SPACE_RESERVE;
    for (const Json& entry : files.items()) {
        // Separators are unified first, so that the check below sees the name in the form used for
        // storage and for the request.
        const Change& change = changes.emplace_back(Change{text::replaceAll(entry["n"].toString(), "\\", "/"),
                                                           entry["v"].toString(), entry["s"].toInt() == FILE_DELETE});
        // One refused name ends the update while storage is still untouched.
        if (!isSafeRelativePath(change.name)) {
            Logger::addMsg("ERROR: Hash refused - " + change.name);
            return errorParsingData.emit();
        }
        // Adding 5,000,000 bytes and deleting 2,000,000 asks for the reserve plus 3,000,000, which
        // is 13,383,360.
        spaceNeeded += static_cast<double>(entry["l"].toInt64()) * (change.deletes ? -1 : 1);
    }
    if (static_cast<double>(storage().files().freeSpace()) < spaceNeeded) return noSpaceAvailable.emit();

    std::ranges::stable_sort(changes, {}, &Change::version);
    // Deletions come first, so that a name which was deleted and has come back is seen to be missing.
    for (const Change& change : changes) {
        if (change.deletes) storage().files().remove(change.name);
    }
    for (const Change& change : changes) {
        if (!change.deletes && !isPresent(change.name)) _toFetch.push_back(change.name);
    }
    _totalFilesCount = static_cast<std::uint32_t>(_toFetch.size());
    _toFetch.empty() ? complete() : startDownloads();
}

void ResourceManagerMobile::startDownloads() {
    // A handler of `progressed` or `completeUpdate` may dispose of the updater during the loop, so
    // this is asked on each round.
    while (_inFlight < MAX_CONNECTIONS_COUNT && !_toFetch.empty() && !disposed()) {
        const std::string name = std::move(_toFetch.back());
        _toFetch.pop_back();
        if (isPresent(name)) { // It is listed twice, and its first copy has arrived.
            countPresent();
            progressed.emit();
        } else {
            ++_inFlight;
            download(name, 1);
        }
    }
}

// A retry keeps its place in `_inFlight`, and a failed write is retried like a failed request. A
// file that fails for good is never counted, so the total is not reached and `completeUpdate`
// cannot follow `failUpdate`.
void ResourceManagerMobile::download(const std::string& name, int attempt) {
    const auto onReply = [this, name, attempt](const HttpReply& reply) {
        if (reply.ok() && storage().files().write(name, reply.body)) {
            --_inFlight;
            // Noted only once the file is written, and before it is counted: the last file's count
            // clears the notes, and a note made after that would stay behind.
            fetched().set(name, "1");
            countPresent();
            startDownloads();
            progressed.emit();
        } else if (attempt < MAX_ATTEMPTS) {
            download(name, attempt + 1);
        } else {
            Logger::addMsg("ERROR: update of " + name + " failed - " + (reply.ok() ? "cannot write" : reply.errorText));
            if (!std::exchange(_failed, true)) failUpdate.emit();
        }
    };
    Http::get(_contentBaseUrl + name, {scope(), onReply});
}

void ResourceManagerMobile::countPresent() {
    if (++_downloadedFilesCount == _totalFilesCount) complete();
}

void ResourceManagerMobile::complete() {
    // Without this folder `installedVersion` would put the version back to 0 at the next check.
    storage().files().createFolder(CONTENT_MARK);
    // The version goes in before the notes go out. In the other order, an interruption between the
    // two would lose the record of what has been downloaded.
    if (_newVersion > _installedVersion) storeVersion(_newVersion);
    fetched().clear();
    completeUpdate.emit();
}

} // namespace qm

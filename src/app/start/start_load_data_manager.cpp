/*
 * Brings in the start's data in steps: the preloader index names the content index, which leads to
 * the six files of the first part, and two animation files follow. StartLoadDataManager drives the
 * steps on the loop's thread, while workers parse. StartFilesAhead can save it the middle steps:
 * it notes which files and settings a start used, reads them early on its own thread in the next
 * one, and hands over a result only if the sources and the files' stamps still match. Otherwise
 * the ordinary load runs. `_sources` is filled along the way, for comparing and for keeping.
 */
#include "app/start/start_load_data_manager.hpp"

#include "game/content/file_list.hpp"
#include "game/content/resource_manager.hpp"
#include "game/core/events/server/connection.hpp"
#include "game/core/logger.hpp"
#include "game/core/new_error.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/system.hpp"
#include "game/model/social_proxy.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"
#include "platform/runtime/detail/files.hpp"
#include "platform/runtime/device.hpp"
#include "platform/runtime/device/page_script.hpp"
#include "platform/runtime/http.hpp"
#include "platform/runtime/main_loop.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/storage.hpp"
#include "platform/runtime/timer.hpp"
#include "view/scenes/city/pictures_ahead.hpp"
#include "view/windows/view_manager.hpp"

#include <fmt/format.h>

namespace qm {

using content::ResourceInfo;

namespace {

// Sent with ServerStream::ERROR when a file of either part fails to load.
constexpr int START_DATA_FAILED = 501;

void takeRootsFromPage(PageScript& page) {
    // An empty answer from the page leaves the root that `FileList` already has, and the log shows
    // the one in force.
    if (const auto root = page.call("contentPath").toString(); !root.empty()) FileList::setContentPath(root);
    Logger::addMsg("contentPath - " + FileList::contentPath());
    if (const auto root = page.call("armsPath").toString(); !root.empty()) FileList::setContentArmsPath(root);
    Logger::addMsg("contentArmsPath - " + FileList::contentArmsPath());
}

/// Sets the content roots, and gives the folder of the preloader index.
std::string locateContent() {
    std::string folder = "settings/";
    if (PageScript& page = device().pageScript(); page.isAvailable()) {
        takeRootsFromPage(page);
        folder = page.call("webPath").toString();
        Logger::addMsg("pathWeb call - " + folder);
    } else {
        Logger::addMsg("pathWeb default - " + folder);
    }
    if (!device().info().isDeviceBuild()) return folder;

    // A device build replaces the content root that a page may have given, so these lines must
    // come after it. The folder found above is dropped as well: the preloader index comes from the
    // web server's address.
    FileList::setContentPath(storage().files().address());
    FileList::setEmbedContentPath(storage().application().address());
    return AppSettings::MOBILE_ANDROID_WEB_SERVER_URL;
}

/// The hash name of the content index; empty when the preloader index has no usable one.
std::string findIndexName(std::string_view preloaderIndex) {
    // The preloader index writes its paths with backslashes, so "a/b.json" is looked up as
    // "a\b.json".
    const auto key = text::replaceAll(FileList::file.belowRoot, "/", "\\");
    const Json index = Json::tryParse(preloaderIndex).value_or(Json());
    for (const Json& entry : index.items()) {
        // The first entry of that name decides. Its hash is about to be joined to a content root,
        // so one that fails the path check counts as no index, and the search does not go on.
        if (entry["file"].text() == key) return isSafeRelativePath(entry["hash"].text()) ? entry["hash"].text() : "";
    }
    return {};
}

/// Where the file at that address lies on this machine; null where it is not read from a file here.
Json pathOf(const std::string& address) {
    const auto path = storage().localPath(address);
    return path ? Json(path->string()) : Json();
}

/// How the start reads the first part now, as `StartFilesAhead::Sources` has it; null where a file is not on disk.
Json firstPartSources(const FirstPartNames& names) {
    Json files = Json::object();
    for (const auto& [role, name] : names.byRole()) {
        Json path = pathOf(ResourceManager::global().getFileInfo(*name).url());
        // One file that is not on disk makes the whole part null. Then nothing is taken from the
        // reading ahead, and `onFirstPart` keeps nothing for the next start.
        if (path.isNull()) return Json();
        files.set(role, std::move(path));
    }
    // These settings shape how the rules are read, so they are compared along with the paths: a
    // result read for another stage height must not be used. The language has no entry of its own
    // and enters through the path of the texts.
    return Json::object({{"files", std::move(files)},
                         {"networkId", SocialProxy::networkId()},
                         {"stageHeight", double(ViewManager::stageHeight())},
                         {"assertionsThrow", NewError::debugMode}});
}

void offerRefresh() {
    const std::string description = "Unable to load data. It's a temporary problem. Please try again later.";
    // The error is counted at once, but the restart waits for the player's press on the button.
    AnaliticsManager::error(0, "load_errors", "Error:" + description);
    PanelManager::open(Panels::ERROR_RESPONSE_DIALOG,
                       {.description = description, .yes = {"Refresh", [] { dispatch(ManagerStream::GAME_RESTART); }}});
}

/// The first part's files and what the workers read of them. Each job writes only its own members; the loop's thread
/// reads them once all jobs have reported.
struct FirstPartJobs {
    explicit FirstPartJobs(StartFiles startFiles)
        : files(std::move(startFiles)), rules(std::make_shared<rules::Reading>(ruleSources(files))) {}

    // Must stay declared before `rules`, whose initializer reads it. The rules' sources are views
    // into these bytes, so the files have to live as long as a job reads them.
    StartFiles files;
    std::shared_ptr<rules::Reading> rules;
    std::optional<Language::TextFile> texts;
    /// Taken on the loop's thread, as it was when the files came.
    bool assertionsThrow = NewError::debugMode;
    // Slot 0 is for the files beside the configuration, 1 for splitting it, and one follows for
    // each of its parts. With a slot of its own a job needs no lock, and the reports are joined in
    // the same order whichever job ends first.
    std::array<std::vector<std::string>, 2 + std::size(rules::Reading::PARTS)> reports;
    int pending = 0; ///< of the loop's thread
};

/// Reads rules on a worker, keeping its soft assertions for the loop's thread.
void readRules(FirstPartJobs& jobs, std::size_t job, const std::function<void()>& read) {
    // Uses the setting copied into `jobs`, so a change of NewError::debugMode meanwhile does not
    // reach the workers.
    NewError::Deferred deferred(jobs.assertionsThrow);
    read();
    jobs.reports[job] = deferred.take();
}

} // namespace

// Gives a file's text without the UTF-8 byte order mark, which a parser would meet as part of the
// content. The result is a view into `files` and must not outlive them.
std::string_view startFileText(const StartFiles& files, const std::string& path) {
    constexpr std::string_view MARK = "\xEF\xBB\xBF";
    const std::string_view text = asText(files.contents.at(path));
    return text.starts_with(MARK) ? text.substr(MARK.size()) : text;
}

// Names each file by its role, for a time when the real names are not known. Each value must equal
// the key that `byRole` gives the same member: `readFirstPart` stores under the value and
// `takeFirstPart` looks up by the key.
FirstPartNames FirstPartNames::roles() {
    return {.config = "config",
            .texts = "texts",
            .badWords = "badWords",
            .dailyBonus = "dailyBonus",
            .characterConfig = "characterConfig",
            .characterPath = "characterPath"};
}

// The pointers lead into this object, so it must outlive the array. The keys are also those of the
// file that StartFilesAhead writes; after renaming one, a file from before no longer yields a
// first part.
std::array<std::pair<std::string_view, const std::string*>, 6> FirstPartNames::byRole() const {
    return {{{"config", &config},
             {"texts", &texts},
             {"badWords", &badWords},
             {"dailyBonus", &dailyBonus},
             {"characterConfig", &characterConfig},
             {"characterPath", &characterPath}}};
}

FirstPartNames FirstPartNames::now(const std::string& language) {
    return {.config = FileList::configGame(),
            .texts = FileList::language(language),
            .badWords = FileList::badWords(),
            .dailyBonus = FileList::dailyBonusConfig(),
            .characterConfig = FileList::characterConfig(),
            .characterPath = FileList::characterPath()};
}

RuleSources ruleSources(const StartFiles& files) {
    // The language can stay empty, because the rules take nothing from the texts.
    return ruleSources(files, FirstPartNames::now(""), SocialProxy::networkId(), double(ViewManager::stageHeight()));
}

RuleSources ruleSources(const StartFiles& files, const FirstPartNames& names, int networkId, double stageHeight) {
    // The configuration is passed on as its bytes, the others as text without the mark. The views
    // point into `files`.
    return {.config = files.contents.at(names.config),
            .characterConfig = startFileText(files, names.characterConfig),
            .characterPath = startFileText(files, names.characterPath),
            .dailyBonusConfig = startFileText(files, names.dailyBonus),
            .badWords = startFileText(files, names.badWords),
            .networkId = networkId,
            .stageHeight = stageHeight};
}

FirstPartRead FirstPartRead::of(const StartFiles& files, const std::string& language) {
    FirstPartRead read{.texts = Language::read(startFileText(files, language)),
                       .rules = std::make_shared<rules::Reading>(ruleSources(files))};
    read.rules->readAll();
    return read;
}

// The file: {"index": sources, "firstPart": sources}, as `Sources` describes them. It names files by where they lie,
// not by their addresses or logical paths, which begin with a root that each process draws anew.

StartFilesAhead::StartFilesAhead(std::filesystem::path file) : _file(std::move(file)) {}

StartFilesAhead::~StartFilesAhead() {
    // The thread writes to `_read` through `this`, so it has to end before the members go.
    if (_reading.joinable()) _reading.join();
    finishWriting();
}

void StartFilesAhead::readAhead() {
    // The order matters: while the thread may still be writing `_read`, `joinable` is true and
    // `_read` is not looked at. A second call changes nothing.
    if (_reading.joinable() || _read) return;
    _reading = std::jthread([this] { _read = read(); });
}

StartFilesAhead::Read StartFilesAhead::read() const {
    Read read;
    const std::optional<Bytes> file = files::read(_file);
    // No file is the ordinary state before anything was kept, so it is not reported as a problem,
    // unlike one that does not parse.
    if (!file) return read;
    const std::optional<Json> sources = Json::tryParse(asText(*file));
    if (!sources || !sources->isObject() || !(*sources)["index"].isObject() || !(*sources)["firstPart"].isObject()) {
        read.problem = "is damaged";
        return read;
    }
    read.sources = {.index = (*sources)["index"], .firstPart = (*sources)["firstPart"]};
    // Its stamp is taken before and after, so that a file that changes meanwhile is not taken for either.
    const auto readFile = [&](const Json& source) -> std::optional<Bytes> {
        if (!source.isString()) return std::nullopt;
        const std::filesystem::path path = source.text();
        const auto before = Stamp::of(path);
        // A file above the default limit of an HTTP request is left to the ordinary load.
        if (!before || before->size > HttpRequest{}.maxSize) return std::nullopt;
        auto content = files::read(path);
        if (!content || Stamp::of(path) != before) return std::nullopt;
        read.stamps[path.string()] = *before;
        return content;
    };

    // The index file is read in the capture, on this thread, before the new one starts; only the
    // parsing runs beside the first part. That keeps `read.stamps` to a single thread, while the
    // two threads fill different members of `read`.
    std::jthread index([&, content = readFile(read.sources.index["path"])] {
        if (content) read.index = content::readIndex(asText(*content));
    });
    read.firstPart = readFirstPart(read.sources.firstPart, readFile);
    // The thread holds a reference to `read`, so it must be done before `read` is returned.
    index.join();
    return read;
}

template <class ReadFile>
std::optional<StartFilesAhead::FirstPart> StartFilesAhead::readFirstPart(const Json& sources, ReadFile& readFile) {
    // Under the names of their roles, until the start tells the names of the moment.
    const FirstPartNames roles = FirstPartNames::roles();
    StartFiles files;
    for (const auto& [role, name] : roles.byRole()) {
        auto content = readFile(sources["files"][role]);
        // One missing or changed file gives up the whole part, since the rules are read from all
        // of them together.
        if (!content) return std::nullopt;
        files.contents[*name] = std::move(*content);
    }
    // What the soft assertions do is part of how the rules were read; one that throws leaves the part to the start,
    // which meets it in turn.
    try {
        NewError::Deferred deferred(sources["assertionsThrow"].toBool());
        FirstPartRead read{.texts = Language::read(startFileText(files, roles.texts)),
                           .rules = std::make_shared<rules::Reading>(ruleSources(
                               files, roles, sources["networkId"].toInt(), sources["stageHeight"].toNumber()))};
        read.rules->readAll();
        read.reports = deferred.take();
        return FirstPart{.files = std::move(files), .read = std::move(read)};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void StartFilesAhead::finishReading() {
    // After the join this thread may look at `_read`. The steps below run once, guarded by
    // `_told`.
    if (_reading.joinable()) _reading.join();
    if (!_read || std::exchange(_told, true)) return;
    // Rebuilt in the same shape as in `keep`, so that the two texts can be compared. It stays
    // empty when there was no usable file, and then `keep` writes one.
    _onFile = _read->problem.empty() && !_read->sources.index.isNull()
                  ? Json::object({{"index", _read->sources.index}, {"firstPart", _read->sources.firstPart}}).dump()
                  : "";
    if (!_read->problem.empty()) {
        Logger::addMsg(fmt::format("{} {}; the start reads its files in turn", _file.string(), _read->problem));
    }
}

bool StartFilesAhead::unchanged(const Json& path) const {
    // A path counts as unchanged only if it was read ahead and has the same stamp now, which also
    // catches a file replaced since that reading.
    const auto stamp = _read->stamps.find(path.text());
    return stamp != _read->stamps.end() && Stamp::of(path.text()) == stamp->second;
}

std::optional<content::ContentIndex> StartFilesAhead::takeIndex(const Json& index) {
    finishReading();
    if (!_read || !_read->index || index != _read->sources.index || !unchanged(index["path"])) return std::nullopt;
    // Moved out, so it can be taken once; a later call finds nothing and the index is read in the
    // ordinary way.
    return std::exchange(_read->index, std::nullopt);
}

std::optional<StartFilesAhead::FirstPart> StartFilesAhead::takeFirstPart(const Json& firstPart,
                                                                         const FirstPartNames& names) {
    finishReading();
    if (!_read || !_read->firstPart || firstPart != _read->sources.firstPart) return std::nullopt;
    for (const auto& [role, name] : names.byRole()) {
        if (!unchanged(firstPart["files"][role])) return std::nullopt;
    }
    FirstPart part = *std::exchange(_read->firstPart, std::nullopt);
    // A file's bytes keep their place as they move to its name, so that the rules' view of them holds.
    StartFiles files;
    // The bytes stored under "texts", for example, go to the name that the texts have now, where
    // listeners look for them.
    for (const auto& [role, name] : names.byRole())
        files.contents[*name] = std::move(part.files.contents.at(std::string(role)));
    part.files = std::move(files);
    return part;
}

void StartFilesAhead::keep(const Sources& sources) {
    // Both waits come before the comparison: the first sets `_onFile` from the old file, and the
    // second clears it if an earlier write failed. The second also frees `_writing` for the new
    // thread.
    finishReading();
    finishWriting();
    std::string text = Json::object({{"index", sources.index}, {"firstPart", sources.firstPart}}).dump();
    // A start with the same sources as the last one writes nothing.
    if (text == _onFile) return;
    _onFile = text;
    _writing = std::jthread([this, text = std::move(text)] {
        // The worker only raises the flag. The log and `_onFile` belong to the caller's thread,
        // which sees to them in `finishWriting`.
        if (!files::replace(_file, ByteView(text))) _writeFailed = true;
    });
}

void StartFilesAhead::finishWriting() {
    if (_writing.joinable()) _writing.join();
    // Lowering the flag while reading it reports a failure once. Clearing `_onFile` then makes the
    // next `keep` write even the same text.
    if (!_writeFailed.exchange(false)) return;
    _onFile.clear();
    Logger::addMsg(fmt::format("cannot write {}; the next start reads its files in turn", _file.string()));
}

void StartLoadDataManager::initialize(Ref<model::Game> game, std::shared_ptr<StartFilesAhead> ahead) {
    // Does nothing while a start is under way; `finalize` empties `_game` and so allows another.
    if (_game) return;
    _game = std::move(game);
    _ahead = std::move(ahead);
    // The random number makes the address a new one, so that a cache does not answer with an old
    // index.
    const auto address = locateContent() + "preloader_md5.json?" + numberText(Random::fraction());
    Logger::addMsg("jsonRequest - " + address);
    Http::get(address, {scope(), bound(&StartLoadDataManager::onPreloaderIndex)});
}

void StartLoadDataManager::finalize() {
    scope().clear();
    // An empty `_game` also tells `announceFirstPart` that a listener has ended the start.
    _game.reset();
    _load.reset();
}

void StartLoadDataManager::onPreloaderIndex(const HttpReply& reply) {
    if (reply.ok()) Logger::addMsg("completeLoadHashFile");
    const auto name = findIndexName(reply.text());
    if (name.empty()) return dispatch(ManagerStream::ERROR_LOAD_DATA, "Error load preloader file");

    // On a device the index comes from the application's own folder until the storage has a file
    // of that name.
    const bool shipped = device().info().isDeviceBuild() && !storage().files().exists(name);
    const std::string address = (shipped ? FileList::embedContentPath() : FileList::contentPath()) + name;
    // The path is null when the index does not lie on this machine. Both this step and the next
    // then leave the reading ahead aside.
    _sources.index = Json::object({{"path", pathOf(address)}});
    std::optional<content::ContentIndex> read;
    if (_ahead && _sources.index["path"].isString()) read = _ahead->takeIndex(_sources.index);
    if (read) Logger::addMsg("the content index as read ahead");
    ResourceManager::global().initialize(address, {scope(), bound(&StartLoadDataManager::startLoadHandler)},
                                         FileList::contentPath(), FileList::embedContentPath(), std::move(read));
}

void StartLoadDataManager::startLoadHandler(bool indexIsIn) {
    Logger::addMsg("startLoadLanguage");
    if (!indexIsIn) return offerRefresh();
    // The city's first sight waits for its pictures, which decode meanwhile.
    CityPicturesAhead::decode(scope());
    const auto names = FirstPartNames::now(_game->settings->language());
    std::vector<ResourceInfo> list{
        {names.config, ResourceInfo::BINARY_TYPE},          {names.texts, ResourceInfo::TXT_TYPE},
        {names.badWords, ResourceInfo::TXT_TYPE},           {names.dailyBonus, ResourceInfo::TXT_TYPE},
        {names.characterConfig, ResourceInfo::BINARY_TYPE}, {names.characterPath, ResourceInfo::TXT_TYPE}};
    // Cleared first, so that sources from before are not kept by `onFirstPart` when reading ahead
    // does not apply.
    _sources.firstPart = Json();
    if (_ahead && _sources.index["path"].isString()) {
        _sources.firstPart = firstPartSources(names);
        if (auto part = _sources.firstPart.isNull() ? std::nullopt : _ahead->takeFirstPart(_sources.firstPart, names)) {
            Logger::addMsg("the first start files as read ahead");
            // As the load and the workers would, it goes on in a later turn.
            soon(scope(), [this, part = std::make_shared<StartFilesAhead::FirstPart>(std::move(*part))] {
                announceFirstPart(std::move(part->files), std::move(part->read));
            });
            // Leaves out `onFirstPart` and with it `keep`: the file already describes these
            // sources.
            return;
        }
    }
    loadPart(std::move(list), &StartLoadDataManager::onFirstPart);
}

void StartLoadDataManager::loadPart(std::vector<ResourceInfo> list,
                                    void (StartLoadDataManager::*onLoaded)(StartFiles)) {
    _load = ResourceManager::global().loadFileList(std::move(list), false);
    listen(_load->errorLoad, [] { dispatch(ServerStream::ERROR, START_DATA_FAILED); });
    listen(_load->completeLoaded, [this, onLoaded] {
        StartFiles files;
        // The contents are moved out of the loaders, under the paths that were asked for, before
        // the load is let go.
        for (const auto& [path, loader] : _load->listLoadedFile()) files.contents[path] = loader->takeContent();
        _load.reset();
        (this->*onLoaded)(std::move(files));
    });
    // Begins only when both listeners are in place, so that no outcome is missed.
    _load->load();
}

FirstPartRead StartLoadDataManager::takeFirstPartRead(const StartFiles& files, const std::string& language) {
    // A result is there only during the dispatch in `announceFirstPart`, and for the first caller.
    // Anyone else has the files read again on the calling thread.
    if (!_firstPartRead) return FirstPartRead::of(files, language);
    return *std::exchange(_firstPartRead, std::nullopt);
}

// Three jobs at once: the texts, the configuration and the files beside it; once the configuration is split, its parts
// side by side. Its text goes with the last of them, on its worker.
void StartLoadDataManager::onFirstPart(StartFiles files) {
    // Reached after an ordinary load, so the sources are new or did not match. They are kept for
    // the next start if all of them lie on disk.
    if (_ahead && !_sources.firstPart.isNull()) _ahead->keep(_sources);
    const auto jobs = std::make_shared<FirstPartJobs>(std::move(files));
    const std::string_view texts = startFileText(jobs->files, FileList::language(_game->settings->language()));
    const auto report = [this, jobs] {
        // Runs on the loop's thread after each job, so the count needs no lock. The job that
        // brings it to 0 announces the part.
        if (--jobs->pending > 0) return;
        announceFirstPart(std::move(jobs->files),
                          {.texts = std::move(jobs->texts), .rules = jobs->rules, .reports = [&] {
                               std::vector<std::string> all;
                               for (auto& some : jobs->reports) all.insert(all.end(), some.begin(), some.end());
                               return all;
                           }()});
    };
    const auto inBackground = [this, jobs, report](std::function<void()> work) {
        ++jobs->pending;
        mainLoop().inBackground(std::move(work), {scope(), report});
    };
    const auto readConfig = std::make_shared<std::shared_ptr<const rules::Reading::Config>>();
    inBackground([jobs, texts] { jobs->texts = Language::read(texts); });
    inBackground([jobs] { readRules(*jobs, 0, [&] { jobs->rules->readFiles(); }); });
    // Counted by hand, because this job has more to do on its return than report.
    ++jobs->pending;
    mainLoop().inBackground(
        [jobs, readConfig] { readRules(*jobs, 1, [&] { *readConfig = jobs->rules->readConfig(); }); },
        {scope(), [jobs, readConfig, inBackground, report] {
             // The parts are counted before this job reports. If the other two are done, the count
             // is 1 here; n parts raise it to n + 1 and the report lowers it to n. Reporting first
             // would reach 0 and announce rules without their parts. When there is no split
             // configuration, only the report follows.
             if (const auto config = std::move(*readConfig)) {
                 // The slots 0 and 1 belong to the two jobs above.
                 std::size_t job = 2;
                 for (const auto part : rules::Reading::PARTS) {
                     inBackground([jobs, config, part, job] {
                         readRules(*jobs, job, [&] { jobs->rules->readPart(part, *config); });
                     });
                     ++job;
                 }
             }
             report();
         }});
}

void StartLoadDataManager::announceFirstPart(StartFiles files, FirstPartRead read) {
    // Held in a member just for the dispatch, where listeners fetch it through
    // `takeFirstPartRead`; what nobody took is dropped after it. The flag is set first, so that
    // the listeners already see it.
    _firstPartRead = std::move(read);
    _game->firstLoadGameData = true;
    dispatch(ManagerStream::LOAD_RESOURCE_PART_1, std::move(files));
    _firstPartRead.reset();
    // A listener that could not read the files has ended the start.
    if (!_game) return;
    loadPart({{FileList::animationPath() + FileList::configAnimation(), ResourceInfo::TXT_TYPE},
              {FileList::animationPath() + FileList::configEffect(), ResourceInfo::TXT_TYPE}},
             &StartLoadDataManager::onSecondPart);
}

void StartLoadDataManager::onSecondPart(StartFiles files) {
    // The last step of the load; as with the first part, the flag is set before the listeners hear
    // of it.
    _game->secondLoadGameData = true;
    dispatch(ManagerStream::LOAD_RESOURCE_PART_2, std::move(files));
}

} // namespace qm

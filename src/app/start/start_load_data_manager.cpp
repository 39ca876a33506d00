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
#include "platform/runtime/device.hpp"
#include "platform/runtime/device/page_script.hpp"
#include "platform/runtime/http.hpp"
#include "platform/runtime/main_loop.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/storage.hpp"
#include "view/scenes/city/pictures_ahead.hpp"
#include "view/windows/view_manager.hpp"

namespace qm {

using content::ResourceInfo;

namespace {

constexpr int START_DATA_FAILED = 501;

void takeRootsFromPage(PageScript& page) {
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

    FileList::setContentPath(storage().files().address());
    FileList::setEmbedContentPath(storage().application().address());
    return AppSettings::MOBILE_ANDROID_WEB_SERVER_URL;
}

/// The hash name of the content index; empty when the preloader index has no usable one.
std::string findIndexName(std::string_view preloaderIndex) {
    const auto key = text::replaceAll(FileList::file.belowRoot, "/", "\\");
    const Json index = Json::tryParse(preloaderIndex).value_or(Json());
    for (const Json& entry : index.items()) {
        if (entry["file"].text() == key) return isSafeRelativePath(entry["hash"].text()) ? entry["hash"].text() : "";
    }
    return {};
}

void offerRefresh() {
    const std::string description = "Unable to load data. It's a temporary problem. Please try again later.";
    AnaliticsManager::error(0, "load_errors", "Error:" + description);
    PanelManager::open(Panels::ERROR_RESPONSE_DIALOG,
                       {.description = description, .yes = {"Refresh", [] { dispatch(ManagerStream::GAME_RESTART); }}});
}

/// The first part's files and what the workers read of them. Each job writes only its own members; the loop's thread
/// reads them once all jobs have reported.
struct FirstPartJobs {
    explicit FirstPartJobs(StartFiles startFiles)
        : files(std::move(startFiles)), rules(std::make_shared<rules::Reading>(ruleSources(files))) {}

    StartFiles files;
    std::shared_ptr<rules::Reading> rules;
    std::optional<Language::TextFile> texts;
    /// Taken on the loop's thread, as it was when the files came.
    bool assertionsThrow = NewError::debugMode;
    std::array<std::vector<std::string>, 2 + std::size(rules::Reading::PARTS)> reports;
    int pending = 0; ///< of the loop's thread
};

/// Reads rules on a worker, keeping its soft assertions for the loop's thread.
void readRules(FirstPartJobs& jobs, std::size_t job, const std::function<void()>& read) {
    NewError::Deferred deferred(jobs.assertionsThrow);
    read();
    jobs.reports[job] = deferred.take();
}

} // namespace

std::string_view startFileText(const StartFiles& files, const std::string& path) {
    constexpr std::string_view MARK = "\xEF\xBB\xBF";
    const std::string_view text = asText(files.contents.at(path));
    return text.starts_with(MARK) ? text.substr(MARK.size()) : text;
}

RuleSources ruleSources(const StartFiles& files) {
    return {.config = files.contents.at(FileList::configGame()),
            .characterConfig = startFileText(files, FileList::characterConfig()),
            .characterPath = startFileText(files, FileList::characterPath()),
            .dailyBonusConfig = startFileText(files, FileList::dailyBonusConfig()),
            .badWords = startFileText(files, FileList::badWords()),
            .networkId = SocialProxy::networkId(),
            .stageHeight = double(ViewManager::stageHeight())};
}

FirstPartRead FirstPartRead::of(const StartFiles& files, const std::string& language) {
    FirstPartRead read{.texts = Language::read(startFileText(files, language)),
                       .rules = std::make_shared<rules::Reading>(ruleSources(files))};
    read.rules->readAll();
    return read;
}

void StartLoadDataManager::initialize(Ref<model::Game> game) {
    if (_game) return;
    _game = std::move(game);
    const auto address = locateContent() + "preloader_md5.json?" + numberText(Random::fraction());
    Logger::addMsg("jsonRequest - " + address);
    Http::get(address, {scope(), bound(&StartLoadDataManager::onPreloaderIndex)});
}

void StartLoadDataManager::finalize() {
    scope().clear();
    _game.reset();
    _load.reset();
}

void StartLoadDataManager::onPreloaderIndex(const HttpReply& reply) {
    if (reply.ok()) Logger::addMsg("completeLoadHashFile");
    const auto name = findIndexName(reply.text());
    if (name.empty()) return dispatch(ManagerStream::ERROR_LOAD_DATA, "Error load preloader file");

    const bool shipped = device().info().isDeviceBuild() && !storage().files().exists(name);
    ResourceManager::global().initialize((shipped ? FileList::embedContentPath() : FileList::contentPath()) + name,
                                         {scope(), bound(&StartLoadDataManager::startLoadHandler)},
                                         FileList::contentPath(), FileList::embedContentPath());
}

void StartLoadDataManager::startLoadHandler(bool indexIsIn) {
    Logger::addMsg("startLoadLanguage");
    if (!indexIsIn) return offerRefresh();
    // The city's first sight waits for its pictures, which decode meanwhile.
    CityPicturesAhead::decode(scope());
    loadPart({{FileList::configGame(), ResourceInfo::BINARY_TYPE},
              {FileList::language(_game->settings->language()), ResourceInfo::TXT_TYPE},
              {FileList::badWords(), ResourceInfo::TXT_TYPE},
              {FileList::dailyBonusConfig(), ResourceInfo::TXT_TYPE},
              {FileList::characterConfig(), ResourceInfo::BINARY_TYPE},
              {FileList::characterPath(), ResourceInfo::TXT_TYPE}},
             &StartLoadDataManager::onFirstPart);
}

void StartLoadDataManager::loadPart(std::vector<ResourceInfo> list,
                                    void (StartLoadDataManager::*onLoaded)(StartFiles)) {
    _load = ResourceManager::global().loadFileList(std::move(list), false);
    listen(_load->errorLoad, [] { dispatch(ServerStream::ERROR, START_DATA_FAILED); });
    listen(_load->completeLoaded, [this, onLoaded] {
        StartFiles files;
        for (const auto& [path, loader] : _load->listLoadedFile()) files.contents[path] = loader->takeContent();
        _load.reset();
        (this->*onLoaded)(std::move(files));
    });
    _load->load();
}

FirstPartRead StartLoadDataManager::takeFirstPartRead(const StartFiles& files, const std::string& language) {
    if (!_firstPartRead) return FirstPartRead::of(files, language);
    return *std::exchange(_firstPartRead, std::nullopt);
}

// Three jobs at once: the texts, the configuration and the files beside it; once the configuration is split, its parts
// side by side. Its text goes with the last of them, on its worker.
void StartLoadDataManager::onFirstPart(StartFiles files) {
    const auto jobs = std::make_shared<FirstPartJobs>(std::move(files));
    const std::string_view texts = startFileText(jobs->files, FileList::language(_game->settings->language()));
    const auto report = [this, jobs] {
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
    ++jobs->pending;
    mainLoop().inBackground(
        [jobs, readConfig] { readRules(*jobs, 1, [&] { *readConfig = jobs->rules->readConfig(); }); },
        {scope(), [jobs, readConfig, inBackground, report] {
             if (const auto config = std::move(*readConfig)) {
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
    _game->secondLoadGameData = true;
    dispatch(ManagerStream::LOAD_RESOURCE_PART_2, std::move(files));
}

} // namespace qm

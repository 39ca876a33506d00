#pragma once

#include "game/core/game_settings.hpp"
#include "platform/runtime/input.hpp"

namespace qm {

class Manager;
class PictureMemory;
class StartFilesAhead;
class Preloader;
class ResourceManagerMobile;
struct HttpReply;

/// The entry object, which lasts as long as the process. It shows the preloader, fetches the configuration, brings the
/// content up to date and makes the `Manager` of the run. On a restart it disposes that and begins again.
class MainMobile : public Object, private GameSettings::Host {
public:
    static constexpr int MAX_LOAD_ATTEMPT = 3;

    /// Each preloader keeps its picture in `preloaderPicture`, if given, and each run the files that its start read in
    /// `startFiles`.
    explicit MainMobile(std::shared_ptr<PictureMemory> preloaderPicture = nullptr,
                        std::shared_ptr<StartFilesAhead> startFiles = nullptr)
        : _preloaderPicture(std::move(preloaderPicture)), _startFiles(std::move(startFiles)) {}

    /// Null once the city shows, or an error dialog has taken its place.
    const Preloader* preloader() const { return _preloader.get(); }

    /// Closes every dialog and hides the scenes, on the way out.
    static void shutDownAppLight();

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void initialize();
    void endRun();
    void restart();

    void loadConfigFile(int attempt);
    void onConfigFile(const HttpReply& reply, int attempt);
    void updateContent();
    void tryStartGame();
    void followStart();
    void finishStart();
    void onLoadDataFailed(const std::string& reason);

    void onDeactivate();
    void onActivate();
    void onKeyDown(const KeyInput& key);

    std::string networkId() const override;
    std::string profileLanguage() const override;
    void saveMusicMute(bool muted) override { _musicMuteValue = muted; }
    void saveSoundMute(bool muted) override { _soundMuteValue = muted; }

    Scope _run; ///< what a restart ends
    std::shared_ptr<PictureMemory> _preloaderPicture;
    std::shared_ptr<StartFilesAhead> _startFiles;
    Ref<Preloader> _preloader;
    Ref<ResourceManagerMobile> _updater;
    Ref<Manager> _manager;
    bool _retriedLoadData = false;
    bool _musicMuteValue = false;
    bool _soundMuteValue = false;
};

} // namespace qm

#pragma once

#include "game/core/events/lifecycle.hpp"
#include "game/model/game.hpp"

namespace qm {

class BaseManager;
class GameManager;
class ScreenSaver;
class Server;
class ServerSelector;
class SocialManager;
class StartFilesAhead;
class StartLoadDataManager;

/// The centre of one run of the client: it owns the model, the connection and every manager, wires them together as
/// the start proceeds, and opens the game when all is there. Disposing it tears the run down and empties the buses.
class Manager : public Object {
public:
    /// On a device the feature managers exist, and the start data is loading, when it returns. Only the first call
    /// does anything. What `startFiles` read ahead of the start's files is taken where they are the same.
    void initialize(std::shared_ptr<StartFilesAhead> startFiles = nullptr);

    std::string profileLanguage() const { return _game ? _game->user.profile.language : std::string(); }

protected:
    void onDispose() override;

private:
    void onSocialConnected(const std::shared_ptr<model::ProfileInfo>& profile);
    void initializeManagers();
    void onFirstPart(const StartFiles& files);
    void onSecondPart(const StartFiles& files);
    void onContextCreated();
    void checkStartGame();
    void recoverScreens();
    void stopGame();
    void onReplyOverdue();

    Ref<model::Game> _game;
    Ref<Server> _server;
    Ref<GameManager> _gameManager;
    Ref<SocialManager> _socialManager;
    Ref<StartLoadDataManager> _startLoadDataManager;
    std::shared_ptr<StartFilesAhead> _startFiles;
    Ref<ServerSelector> _serverSelector;
    Ref<ScreenSaver> _screenSaver;
    std::vector<Ref<BaseManager>> _featureManagers;
};

} // namespace qm

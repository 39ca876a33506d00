#pragma once

#include "game/core/game_settings.hpp"
#include "game/model/quest_guide.hpp"
#include "game/model/task.hpp"
#include "game/model/user_info.hpp"

namespace qm::model {

/// The root of the model, made anew for each run. Only managers write it; the interface reads it through the proxies.
/// As an Object it outlasts a restart until the end of the turn, so references into it stay good inside any handler.
class Game : public Object {
public:
    UserInfo user;
    const Ref<GameSettings> settings = make<GameSettings>();
    const Ref<TaskManager> taskManager = make<TaskManager>();
    /// Kept up by the quest manager; empty while no quest is guided.
    Weak<IQuestHelp> questHelp;

    // The start gate.
    bool firstLoadGameData = false;
    bool secondLoadGameData = false;
    bool socialapConnected = false;
    bool loadProfile = false; ///< the game server has announced the start
    bool gameStart = false;
    bool stop = false; ///< stopped for lack of input

    int serverId = 0;
    std::string sessionId;
    int serverTime = 0;               ///< seconds, as of the last tick
    std::uint32_t tempServerTime = 0; ///< server time less the client's uptime

    int activeCity = 0; ///< -1 after the city has closed
    bool openCity = false;
    bool openWorld = false;
    bool openAllianceWorld = false;
    bool worldFullScreen = false;
    std::int64_t lastTimeOpenCity = 0; ///< in `uptimeMs`

    int tutorialStep = 0;
    bool tutorialComplete = true;
    bool showNews = false;
    std::vector<int> newsRead;
    bool allowReinforce = false;

    std::shared_ptr<BanDataObject> banData;                   ///< the player's chat ban
    std::map<int, std::shared_ptr<UserDataObject>> blackList; ///< by user id
    SharedList<ChatMessageInfo> listChatMsgAll;
    SharedList<ChatMessageInfo> listChatMsgHelp;
    SharedList<ChatMessageInfo> listChatMsgAlliance;

    /// The radar's results by search key; emptied when a city moves.
    std::map<std::string, SharedList<LocationDataObject>> radarData;

protected:
    void onDispose() override;
};

} // namespace qm::model

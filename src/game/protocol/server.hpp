#pragma once

#include "game/protocol/plugins/alliance_plugin.hpp"
#include "game/protocol/plugins/analytics_plugin.hpp"
#include "game/protocol/plugins/armor_plugin.hpp"
#include "game/protocol/plugins/authenticate_plugin.hpp"
#include "game/protocol/plugins/black_marcket_plugin.hpp"
#include "game/protocol/plugins/building_plugin.hpp"
#include "game/protocol/plugins/city_plugin.hpp"
#include "game/protocol/plugins/console_plugin.hpp"
#include "game/protocol/plugins/daily_quest_plugin.hpp"
#include "game/protocol/plugins/error_plugin.hpp"
#include "game/protocol/plugins/fb_connect_plugin.hpp"
#include "game/protocol/plugins/game_plugin.hpp"
#include "game/protocol/plugins/global_event_plugin.hpp"
#include "game/protocol/plugins/item_plugin.hpp"
#include "game/protocol/plugins/mail_plugin.hpp"
#include "game/protocol/plugins/march_plugin.hpp"
#include "game/protocol/plugins/market_plugin.hpp"
#include "game/protocol/plugins/marshal_plugin.hpp"
#include "game/protocol/plugins/popup_plugin.hpp"
#include "game/protocol/plugins/quest_plugin.hpp"
#include "game/protocol/plugins/research_plugin.hpp"
#include "game/protocol/plugins/route.hpp"
#include "game/protocol/plugins/rune_plugin.hpp"
#include "game/protocol/plugins/temple_event_plugin.hpp"
#include "game/protocol/plugins/unit_plugin.hpp"
#include "game/protocol/plugins/user_plugin.hpp"
#include "game/protocol/plugins/user_task_plugin.hpp"
#include "game/protocol/plugins/world_plugin.hpp"
#include "game/protocol/roulette_cache.hpp"
#include "platform/base/object.hpp"

#include <unordered_map>

namespace qm {

class HSConnection;

/// What the protocol needs from the folders above it. These last as long as the server, so they call static facades
/// and capture no view or manager.
struct ServerHooks {
    /// The protection slot that an armour fills; nothing for an id that the rules lack.
    std::function<std::optional<int>(int armorId)> armorSlot = [](int) { return std::optional<int>(); };
    /// The device's properties, of which the login request sends "UID" and "model".
    std::function<std::map<std::string, std::string>()> systemProperties = [] {
        return std::map<std::string, std::string>();
    };
    /// Reports an ad-attribution milestone.
    std::function<void(int milestone)> submitAdXStatistic = [](int) {};
};

/// The client's one gateway to its login and game servers. Requests go out through the plugins; what comes in is
/// raised on `ServerStream`, the state of the connection too. See docs/protocol.md.
class Server : public Object {
public:
    static constexpr int PROTOCOL_VERSION = 3;
    static constexpr int PLUGIN_AUTHENTICATION = 0;
    static constexpr int PLUGIN_GAME = 1;
    /// The key of the command string in every command object.
    static constexpr std::string_view CMD = "e";

    explicit Server(ServerHooks hooks = {}) : _hooks(std::move(hooks)) {}

    /// Binds the plugins and fills the command table. A second call does nothing.
    void initialize();
    /// Closes the connection without an event and forgets what the roulette holds. Safe inside any listener; the rest
    /// of the frame being handled is dropped.
    void finalize();

    /// Replaces the connection, also from inside a listener of the old one, which raises nothing further.
    void connect(const std::string& host, int port);
    /// Closes the connection without an event, for one that is taken for lost: what it would still bring is never
    /// handled, and requests are dropped until the next `connect`.
    void disconnect();

    /// Handles the body of one frame, a JSON array of command objects. Whatever is wrong with it is logged.
    void receive(std::string_view body);

    /// While it is true, changes of money and items wait. Setting it to false handles them before it returns.
    bool rouletteRunning() const { return _roulette.rouletteRunning; }
    void setRouletteRunning(bool running);

    const ServerHooks& hooks() const { return _hooks; }
    /// Every command string that has a handler, sorted.
    std::vector<std::string_view> commandNames() const;

    AuthenticatePlugin& authenticate() { return _authenticate; }
    ConsolePlugin& console() { return _console; }
    UserPlugin& user() { return _user; }
    CityPlugin& city() { return _city; }
    BuildingPlugin& building() { return _building; }
    ResearchPlugin& research() { return _research; }
    UnitPlugin& unit() { return _unit; }
    GamePlugin& game() { return _game; }
    ItemPlugin& item() { return _item; }
    MarshalPlugin& marshal() { return _marshal; }
    WorldPlugin& worldPlugin() { return _world; }
    QuestPlugin& questPlugin() { return _quest; }
    MarchPlugin& march() { return _march; }
    PopupPlugin& popup() { return _popup; }
    RunePlugin& rune() { return _rune; }
    MarketPlugin& market() { return _market; }
    AlliancePlugin& alliance() { return _alliance; }
    GlobalEventPlugin& globalEvent() { return _globalEvent; }
    DailyQuestPlugin& dailyQuest() { return _dailyQuest; }
    MailPlugin& mailPlugin() { return _mail; }
    ArmorPlugin& armor() { return _armor; }
    BlackMarcketPlugin& blackMarcketPlugin() { return _blackMarcket; }
    FBConnectPlugin& fbConnectPlugin() { return _fbConnect; }
    TempleEventPlugin& templeEvent() { return _templeEvent; }
    AnalyticsPlugin& analyticsPlugin() { return _analytics; }
    UserTaskPlugin& userTaskPlugin() { return _userTask; }

protected:
    void onDispose() override;

    /// Logs and writes one request; without a connection it is dropped. Tests override it to do without a socket.
    virtual void send(const Json& command, int pluginId);

private:
    friend class BasePlugin;

    std::vector<BasePlugin*> plugins();
    void initializeCommand();
    void closeConnection();
    void handle(const Json& command) const;
    /// `command` is one of `commands`, which the line keeps until it is written.
    void logReceived(const std::shared_ptr<const Json>& commands, const Json& command, std::size_t expected);

    ServerHooks _hooks;
    DecodeContext _decodeContext;
    bool _initialized = false;
    std::unordered_map<std::string_view, Route::Handler> _command;
    RouletteCache _roulette;
    Ref<HSConnection> _connection;
    Scope _connectionListeners;
    /// The game's connection went, by the server or by the client, and no other has been made since.
    bool _lost = false;
    Token _unsent; ///< the failure's event of the requests that a handler made after the loss
    Token _logWriting;

    AuthenticatePlugin _authenticate;
    ConsolePlugin _console;
    ErrorPlugin _error;
    UserPlugin _user;
    CityPlugin _city;
    BuildingPlugin _building;
    ResearchPlugin _research;
    UnitPlugin _unit;
    GamePlugin _game;
    ItemPlugin _item;
    MarshalPlugin _marshal;
    WorldPlugin _world;
    QuestPlugin _quest;
    MarchPlugin _march;
    PopupPlugin _popup;
    RunePlugin _rune;
    MarketPlugin _market;
    AlliancePlugin _alliance;
    GlobalEventPlugin _globalEvent;
    DailyQuestPlugin _dailyQuest;
    MailPlugin _mail;
    ArmorPlugin _armor;
    BlackMarcketPlugin _blackMarcket;
    FBConnectPlugin _fbConnect;
    TempleEventPlugin _templeEvent;
    AnalyticsPlugin _analytics;
    UserTaskPlugin _userTask;
};

} // namespace qm

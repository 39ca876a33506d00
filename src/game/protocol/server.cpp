#include "game/protocol/server.hpp"

#include "game/core/events/lifecycle.hpp"
#include "game/core/events/server/connection.hpp"
#include "game/core/events/world.hpp"
#include "game/core/logger.hpp"
#include "game/core/new_error.hpp"
#include "game/protocol/command_log.hpp"
#include "game/protocol/frame/command_list.hpp"
#include "game/protocol/transport/hs_connection.hpp"
#include "platform/runtime/main_loop.hpp"
#include "platform/runtime/timer.hpp"

#include <fmt/format.h>

namespace qm {

namespace {

/// Empty for a bad body. What that holds stays out of the log, as it could not be masked.
Json parseCommands(std::string_view body) {
    try {
        return parseCommandList(body);
    } catch (const DataError& error) {
        Logger::addMsg(fmt::format("dropped a frame of {} bytes: {}", body.size(), error.what()));
        return {};
    }
}

} // namespace

void Server::initialize() {
    if (std::exchange(_initialized, true)) return;
    _decodeContext = {
        .report = NewError::add,
        .announceWinners = [](const auto& winners) { dispatch(ManagerStream::TEMPLE_WINNERS_UPDATE, {winners}); },
        .armorSlot = _hooks.armorSlot,
    };
    for (BasePlugin* plugin : plugins()) plugin->initialize(*this);
    initializeCommand();
}

void Server::finalize() {
    if (!std::exchange(_initialized, false)) return;
    _authenticate.finalize();
    closeConnection();
    _roulette = {};
    Logger::addMsg("Hasta la vista, baby");
}

void Server::onDispose() {
    finalize();
    closeConnection();
    Object::onDispose();
}

std::vector<BasePlugin*> Server::plugins() {
    return {&_authenticate, &_console,      &_error,     &_user,        &_city,        &_building,   &_research,
            &_unit,         &_game,         &_item,      &_marshal,     &_world,       &_quest,      &_march,
            &_popup,        &_rune,         &_market,    &_alliance,    &_globalEvent, &_dailyQuest, &_mail,
            &_armor,        &_blackMarcket, &_fbConnect, &_templeEvent, &_analytics,   &_userTask};
}

void Server::initializeCommand() {
    const auto add = [this](Route route) { _command.try_emplace(route.command, std::move(route.handler)); };
    for (const BasePlugin* plugin : plugins()) {
        for (Route& route : plugin->routes()) add(std::move(route));
    }
    add({"pmn.fbs"});
}

std::vector<std::string_view> Server::commandNames() const {
    std::vector<std::string_view> names;
    names.reserve(_command.size());
    for (const auto& entry : _command) names.push_back(entry.first);
    std::sort(names.begin(), names.end());
    return names;
}

void Server::connect(const std::string& host, int port) {
    Logger::addMsg(fmt::format("connect host = {}, port = {}", host, port));
    closeConnection();
    _lost = false;
    _connection = make<HSConnection>();

    Dispatcher& events = _connection->events();
    events.listen(_connectionListeners, HSEvent::CONNECTED, [] {
        Logger::addMsg("socket connected");
        dispatch(ServerStream::CONNECTED);
    });
    events.listen(_connectionListeners, HSEvent::DISCONNECTED, [this](const HSEvent& event) {
        _lost = true;
        Logger::addMsg("socket disconnected");
        dispatch(ServerStream::ERROR_CONNECTION, event);
    });
    events.listen(_connectionListeners, HSEvent::ERROR, [this](const HSEvent& event) {
        _lost = true;
        Logger::addMsg(fmt::format("socket error: {}", event.type));
        dispatch(ServerStream::ERROR_CONNECTION, event);
    });
    events.listen(_connectionListeners, HSEvent::MESSAGE,
                  [this](const HSEvent& event) { receive(asText(event.message)); });
    _connection->connect(host, port);
}

void Server::disconnect() {
    if (!_connection) return;
    Logger::addMsg("socket closed by the client");
    closeConnection();
    _lost = true;
}

void Server::closeConnection() {
    _connectionListeners.clear();
    _connection.reset();
}

void Server::send(const Json& command, int pluginId) {
    // A request once the connection has gone would wait for a reply that cannot come, under a spinner that only its
    // deadline takes away. The loss has shown its error already; the error's event closes the spinner again. It comes
    // once the running handler has returned, once for all the requests that it made, since a caller may open its
    // spinner after its request.
    if (_lost) {
        Logger::addMsg(fmt::format("not sent, the connection is lost: [{}]", loggableText(command)));
        if (!_unsent.active()) _unsent = soon(scope(), [] { dispatch(ManagerStream::ERROR); });
        return;
    }
    if (!_connection) return;
    Logger::addMsg(fmt::format("SENDING: [{}]", loggableText(command)));
    _connection->send(pluginId, fmt::format("[{}]", command.dump()));
}

void Server::receive(std::string_view body) {
    // Kept for the lines of the log, which are written once the loop has nothing else to do, and let go with them.
    const auto commands = std::make_shared<const Json>(parseCommands(body));
    for (const Json& command : commands->items()) {
        // After a restart the bus belongs to the next run, which must not hear this one's commands.
        if (!_initialized) return;
        if (!command.isObject()) {
            Logger::addMsg("dropped a command that is not an object");
            continue;
        }
        logReceived(commands, command, commands->size() == 1 ? body.size() : 0);
        if (_roulette.holds(command[CMD].text())) {
            _roulette.queue.push_back(command);
        } else {
            handle(command);
        }
    }
}

void Server::logReceived(const std::shared_ptr<const Json>& commands, const Json& command, std::size_t expected) {
    // A body's only command is written about as long as the body.
    auto write = [commands, &command, expected] {
        std::string line = "RECEIVED: ";
        appendLoggableText(line, command, expected);
        return line;
    };
    // Without a loop, as in a test or a benchmark of the protocol alone, no idle turn comes.
    if (!hasMainLoop()) return Logger::addLine(write());
    // A large message makes a line of many kilobytes, which the handlers need not wait for: its place in the log is
    // taken at once, its text made out of their way.
    Logger::addLater(std::move(write));
    if (!_logWriting.active()) _logWriting = whenIdle(scope(), [] { Logger::writePending(); });
}

void Server::handle(const Json& command) const {
    if (const auto* handler = findValue(_command, command[CMD].text())) {
        guarded([&] { (*handler)(command, _decodeContext); });
    }
}

void Server::setRouletteRunning(bool running) {
    _roulette.rouletteRunning = running;
    if (running) return;
    while (!_roulette.queue.empty()) {
        const Json command = std::move(_roulette.queue.front());
        _roulette.queue.pop_front();
        handle(command);
    }
}

} // namespace qm

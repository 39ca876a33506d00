#pragma once

#include "game/model/game.hpp"

namespace qm {

class Server;

/// The base of every feature manager: it holds the run's model and server, and the wait dialog that covers a request.
class BaseManager : public Object {
public:
    /// A second call before `finalize` does nothing.
    virtual void initialize(Ref<model::Game> game, Ref<Server> server);
    /// Ends every listener and timer of the scope. Harmless twice; an override calls it last.
    virtual void finalize();

    bool initialized() const { return _initialize; }

protected:
    /// Closes this manager's wait dialog on "error" and "warning". An override that opens the dialog calls it.
    virtual void initializeListener();

    /// The player's city of that id, made empty when there is none.
    virtual std::shared_ptr<model::CityInfo> addCity(int id);

    /// The dialog blocks input at once and shows itself after `timeOut` milliseconds.
    virtual void openReponseDialog(int timeOut = 500);
    virtual void closeResponseDialog();

    /// These throw once the manager is finalized, which ends a handler that a restart has overtaken.
    model::Game& game() const;
    model::UserInfo& user() const { return game().user; }
    Server& server() const;

    void onDispose() override { finalize(); }

    Ref<model::Game> _game;
    Ref<Server> _server;

private:
    void onFailure();

    bool _initialize = false;
    bool _openResponceDialog = false;
};

} // namespace qm

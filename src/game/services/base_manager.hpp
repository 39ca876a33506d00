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

    /// The server's confirmation closes the wait dialog, and then raises `notice`, if one is given.
    template <class Reply, class... Notice>
    void closeOnReply(const Reply& reply, const Notice&... notice) {
        listen(reply, [this, notice...] {
            closeResponseDialog();
            (dispatch(notice), ...);
        });
    }

    /// Raises `notice` whenever `event` comes.
    template <class Source, class Notice>
    void relay(const Source& event, const Notice& notice) {
        listen(event, [notice] { dispatch(notice); });
    }

    /// For a dialog's button: it may capture `this`, since it does nothing once the manager is finalized.
    std::function<void()> owned(std::function<void()> action) { return Callback<>(scope(), std::move(action)); }

    /// These throw once the manager is finalized, which ends a handler that a restart has overtaken.
    model::Game& game() const;
    model::UserInfo& user() const { return game().user; }
    model::TaskManager& tasks() const { return *game().taskManager; }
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

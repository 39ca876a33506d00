#pragma once

#include "game/model/game.hpp"
#include "game/model/shared_lists.hpp"

namespace qm {

class Server;

/// The base of every feature manager: it holds the run's model and server, and the wait dialog that covers a request.
class BaseManager : public Object {
public:
    /// The most leaders that a ranked list keeps, from its top: the realm ranks a hundred in a list, and a page builds
    /// a row for each that it keeps, so that a server's longer list would only cost the client its memory and time.
    static constexpr std::size_t MAX_LEADERS = 100;

    /// A second call before `finalize` does nothing.
    virtual void initialize(Ref<model::Game> game, Ref<Server> server);
    /// Ends every listener and timer of the scope. Harmless twice; an override calls it last.
    virtual void finalize();

    bool initialized() const { return _initialize; }

    /// Whether the rules know the id of a record that a server sent; where they do not, a line in the log says that
    /// it was left out, since nothing could show or use it.
    static bool knownToRules(bool known, std::string_view what, int id);
    /// The line in the log of `count` records, named `what`, that went beyond the `most` kept; none for 0. `gone` names
    /// those that went.
    static void logBeyond(std::size_t count, std::string_view what, std::size_t most,
                          std::string_view gone = "the oldest");

protected:
    /// Closes this manager's wait dialog on "error" and "warning". An override that opens the dialog calls it.
    virtual void initializeListener();

    /// The player's city of that id, made empty when there is none. One that the rules do not name is made anew each
    /// time and never kept: see `holds`.
    virtual std::shared_ptr<model::CityInfo> addCity(int id);
    /// Whether the city is the one that the model keeps under its id, so that countdowns may be started for it.
    bool holds(const model::CityInfo& city) const;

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

    /// Takes the oldest records of a list out beyond `most`, with a line in the log that names them `what`, and gives
    /// them, oldest first, for the caller to tell the views of them at once. A server may send records without end;
    /// the client keeps no more than the realm lets a player have.
    template <class Record>
    static SharedList<Record> keepNewest(SharedList<Record>& list, std::size_t most, std::string_view what) {
        auto dropped = takeOldest(list, most);
        logBeyond(dropped.size(), what, most);
        return dropped;
    }
    /// The first `most` records of a ranked list, in the server's order, with a line in the log that names those
    /// beyond them `what`.
    template <class Record>
    static SharedList<Record> keepTop(SharedList<Record> list, std::size_t most, std::string_view what) {
        if (list.size() > most) {
            logBeyond(list.size() - most, what, most, "the lowest places");
            list.resize(most);
        }
        return list;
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

    std::shared_ptr<model::CityInfo> _strayCity; ///< the last city that the rules do not name, kept for its handler
    bool _initialize = false;
    bool _openResponceDialog = false;
};

} // namespace qm

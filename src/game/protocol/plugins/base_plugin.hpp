#pragma once

#include "platform/base/json.hpp"

#include <map>

namespace qm {

class Server;
struct Route;

using Routes = std::vector<Route>;

/// A stateless translator for one feature. Each public method of a plugin sends one command object and checks nothing,
/// since the managers do that first; `routes` turns the feature's incoming commands into events. A flag named `real`,
/// `money` or `buy` means "pay with premium currency".
class BasePlugin {
public:
    /// Amounts by the id of a unit or a resource.
    using Counts = std::map<int, int>;

    BasePlugin() = default;
    BasePlugin(const BasePlugin&) = delete;
    BasePlugin& operator=(const BasePlugin&) = delete;

    /// A second call does nothing.
    void initialize(Server& server);
    /// Requests are dropped from now on.
    void finalize() { _server = nullptr; }

    virtual Routes routes() const = 0;

protected:
    ~BasePlugin() = default;

    /// Null unless initialized.
    Server* server() const { return _server; }

    /// The first goes out on the game's plugin id.
    void send(std::string_view command, Json::Members fields = {}) const;
    void send(std::string_view command, Json::Members fields, int pluginId) const;

    /// One object for each entry.
    static Json countList(const Counts& counts, const char* idKey, const char* amountKey);
    static Json unitList(const Counts& units) { return countList(units, "uid", "c"); }

private:
    Server* _server = nullptr; ///< Owns this plugin.
};

} // namespace qm

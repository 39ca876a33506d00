/*
 * Opens the page that a social network would put round the client, by running two scripts from
 * disk in one ScriptPage. A launch's values become the page's parameters as text, and a script
 * that is missing or fails ends the opening with an exception.
 */
#include "sandbox/page/network_page.hpp"

#include <fmt/format.h>

#include <filesystem>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qm::sandbox {
namespace {

std::string script(const std::string& name) {
    const std::filesystem::path file = std::filesystem::path(QM_PAGE_SCRIPTS) / (name + ".js");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(fmt::format("the page script {} cannot be read", file.string()));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

std::string pageNetworkOf(std::string_view name) {
    if (name == "vk" || name == "vkontakte") return "vk";
    if (name == "mr" || name == "mailru") return "mr";
    if (name == "od" || name == "odnoklassniki") return "od";
    if (name == "fb" || name == "facebook") return "fb";
    return {};
}

std::unique_ptr<ScriptPage> openNetworkPage(const std::string& webBase, const std::string& network,
                                            const Json& launch) {
    std::map<std::string, std::string> parameters;
    for (const auto& [name, value] : launch.members()) parameters[name] = value.toString();
    auto page = std::make_unique<ScriptPage>(webBase, std::move(parameters), webBase + "network/" + network + "/");
    // The maker's script runs first, so its globals are there for the network's. The network names
    // a script file, so it must be a short name as pageNetworkOf gives it.
    for (const std::string& name : {std::string("maker"), network}) {
        if (!page->run(script(name), name + ".js")) {
            // A failed run has just added its error, so the last one is the cause.
            throw std::runtime_error(fmt::format("the page script {}.js fails: {}", name, page->errors().back()));
        }
    }
    return page;
}

} // namespace qm::sandbox

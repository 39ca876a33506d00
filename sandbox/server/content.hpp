#pragma once

#include "platform/base/json.hpp"

#include <filesystem>
#include <map>

namespace qm::sandbox {

/// Both throw, naming the file.
std::string readWhole(const std::filesystem::path& file);
Json readJson(const std::filesystem::path& file);

/// A content pack on disk. Only what its indexes name can be read through it.
class Content {
public:
    /// Throws when the folder holds no pack.
    explicit Content(std::filesystem::path folder);

    /// The hash name of a logical path, or "".
    std::string hashName(const std::string& path) const;
    /// By hash name, or the first index by its own. Nothing for any other name.
    std::optional<std::string> read(const std::string& name) const;
    /// An emblem, "arms/NAME.png", or a portrait, "photos/N.png", which the pack writes beside its indexes. Nothing for
    /// any other path, and a log line for one that it lacks.
    std::optional<std::string> readPicture(const std::string& path) const;
    /// The languages whose help pages the pack holds beside the English ones.
    static constexpr std::string_view HELP_LANGUAGES[] = {"ru", "de", "fr"};
    /// A page, the stylesheet or a picture of the help site, "help/NAME" or "help/pictures/NAME.png", which the pack
    /// writes beside its indexes. Nothing for any other path.
    /// A page is read in `language` where the pack has it so, "help/de/NAME.html", and in English otherwise.
    std::optional<std::string> readHelp(const std::string& path, std::string_view language = "en") const;
    /// The version service's reply to a client that has this version.
    Json changesSince(std::uint32_t installed) const;

private:
    void readIndex(const Json& entries);

    std::filesystem::path _folder;
    std::map<std::string, std::string> _hashNames;
    std::set<std::string> _served;
    Json _version;
};

} // namespace qm::sandbox

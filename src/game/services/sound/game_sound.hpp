#pragma once

#include "game/content/resource_manager.hpp"

namespace qm {

/// A sound's id, its logical path, and the address that the content index gave for it when it was made.
class GameSound {
public:
    GameSound(std::string name, std::string path)
        : _path(std::move(path)), _name(std::move(name)), _url(ResourceManager::global().getFileInfo(_path).url()) {}

    const std::string& path() const { return _path; }
    const std::string& name() const { return _name; }
    const std::string& url() const { return _url; }

private:
    std::string _path;
    std::string _name;
    std::string _url;
};

} // namespace qm

#include "view/scenes/city/pictures_ahead.hpp"

#include "game/content/file_list.hpp"
#include "game/content/resource_manager.hpp"
#include "game/core/logger.hpp"
#include "platform/base/text.hpp"
#include "platform/runtime/http.hpp"
#include "platform/runtime/storage.hpp"
#include "view/graphics/texture_manager.hpp"

#include <algorithm>

namespace qm::CityPicturesAhead {
namespace {

constexpr std::string_view STORE = "city";
constexpr std::string_view KEY = "picturesAhead";

LocalStore& store() {
    return storage().sharedObject(STORE);
}

/// The folder that a content address lies in, and the file's name there, when it is on the device.
std::optional<std::pair<const Directory*, std::string>> localFile(const std::string& url) {
    for (const Directory* directory : {&storage().files(), &storage().application()}) {
        if (url.starts_with(directory->address())) return std::pair(directory, url.substr(directory->address().size()));
    }
    return std::nullopt;
}

} // namespace

void remember(const std::vector<std::string>& paths) {
    const auto& root = FileList::contentPath();
    std::vector<std::string> below;
    for (const auto& path : paths) {
        if (below.size() == MOST) break;
        if (!path.starts_with(root)) continue;
        auto name = path.substr(root.size());
        if (isSafeRelativePath(name) && std::find(below.begin(), below.end(), name) == below.end()) {
            below.push_back(std::move(name));
        }
    }
    if (!store().set(KEY, text::join(below, "\n"))) Logger::addMsg("the city's pictures could not be kept");
}

std::vector<std::string> remembered() {
    std::vector<std::string> paths;
    const auto kept = store().get(KEY).value_or("");
    if (kept.empty()) return paths;
    for (auto& name : text::split(kept, "\n")) {
        if (paths.size() == MOST) break;
        if (isSafeRelativePath(name)) paths.push_back(FileList::contentPath() + name);
    }
    return paths;
}

void decode(Scope& owner) {
    for (const auto& path : remembered()) {
        if (TextureManager::isTexture(path) || !ResourceManager::global().lists(path)) continue;
        const auto url = ResourceManager::global().getFileInfo(path).url();
        if (const auto file = localFile(url)) {
            TextureManager::decodeAhead(
                path, [directory = file->first, name = file->second] { return directory->read(name); },
                TextureManager::PRIORITY_HIGH);
            continue;
        }
        Http::get(url, {owner, [path](HttpReply reply) {
                            if (!reply.ok()) return Logger::addMsg("ERROR: " + reply.errorText + " - " + path);
                            TextureManager::decodeAhead(
                                path,
                                [body = std::make_shared<Bytes>(std::move(reply.body))] { return std::move(*body); },
                                TextureManager::PRIORITY_HIGH);
                        }});
    }
}

} // namespace qm::CityPicturesAhead

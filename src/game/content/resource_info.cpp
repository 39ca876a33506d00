/*
 * Settles a file's type once, from its name or the caller's word, and its address later, when
 * `updateData` joins a root to the hash name.
 */
#include "game/content/resource_info.hpp"

#include "game/content/resource_manager_mobile.hpp"
#include "platform/runtime/device.hpp"

namespace qm::content {
namespace {

constexpr std::string_view TEXT_EXTENSIONS[] = {".txt", ".jex", ".xml", ".json", ".lst"};
constexpr std::string_view IMAGE_EXTENSIONS[] = {".png", ".jpg", ".jpeg", ".jxr", ".gif"};

std::string_view typeOf(std::string_view path, std::string_view given) {
    // Cuts a query off first, so "a.png?v=2" still counts as a picture; without a "?" the whole
    // path stays.
    path = path.substr(0, path.find('?'));
    // A given type switches the extensions off, so an unknown one ends as BINARY_TYPE, whatever
    // the path.
    const auto endsPath = [&](std::string_view extension) { return given.empty() && path.ends_with(extension); };
    if (given == ResourceInfo::TXT_TYPE || std::ranges::any_of(TEXT_EXTENSIONS, endsPath))
        return ResourceInfo::TXT_TYPE;
    if (given == ResourceInfo::IMAGE_TYPE || std::ranges::any_of(IMAGE_EXTENSIONS, endsPath)) {
        return ResourceInfo::IMAGE_TYPE;
    }
    return ResourceInfo::BINARY_TYPE;
}

} // namespace

ResourceInfo::ResourceInfo(std::string alias, std::string_view type)
    : _alias(std::move(alias)), _type(typeOf(_alias, type)), _url(_alias) {}

void ResourceInfo::updateData(const std::string& rootPath, std::string hash, int size, const std::string& embedPath) {
    _hash = std::move(hash);
    _size = size;
    // Both conditions must hold; otherwise even an embedded name is fetched below `rootPath`.
    const bool embedded = ResourceManagerMobile::checkFileEmbed(_hash) && device().info().isDeviceBuild();
    _url = (embedded ? embedPath : rootPath) + _hash;
}

} // namespace qm::content

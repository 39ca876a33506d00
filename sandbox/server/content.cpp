/*
 * Serves a content pack from its folder. The constructor reads the version file and two indexes,
 * and later reads answer from these or from a few fixed subfolders. The first index must supply
 * the hash name under which the second is found, so the two are read in that order. Indexed files
 * are admitted by exact name, pictures and help pages by the shape of their path.
 */
#include "sandbox/server/content.hpp"

#include "platform/base/containers.hpp"
#include "platform/base/fault.hpp"
#include "platform/base/text.hpp"
#include "sandbox/pack/files.hpp"

namespace qm::sandbox {
namespace {

constexpr const char* FIRST_INDEX = "preloader_md5.json";

/// A name, never a way out of the folder.
bool isPlainName(std::string_view name) {
    // Refusing a leading dot rules out "..", and the letters allowed include no slash, so
    // "a/b.png" fails. The letter is unsigned because isalnum is undefined for negative values.
    return !name.empty() && name.front() != '.' && name.size() <= 64 &&
           std::ranges::all_of(name, [](unsigned char letter) {
               return std::isalnum(letter) || letter == '_' || letter == '-' || letter == '.';
           });
}

} // namespace

std::string readWhole(const std::filesystem::path& file) {
    auto bytes = pack::loadFile(file);
    if (!bytes) throw std::runtime_error("cannot read " + file.string());
    return std::move(*bytes);
}

Json readJson(const std::filesystem::path& file) {
    auto json = Json::tryParse(readWhole(file));
    if (!json) throw DataError(file.string() + " is not JSON");
    return std::move(*json);
}

Content::Content(std::filesystem::path folder)
    : _folder(std::move(folder)), _served{FIRST_INDEX}, _version(readJson(_folder / "version.json")[0]) {
    readIndex(readJson(_folder / FIRST_INDEX));
    readIndex(readJson(_folder / hashName("settings/files_md5.json")));
}

void Content::readIndex(const Json& entries) {
    for (const Json& entry : entries.items()) {
        // Keys are kept with forward slashes, so an entry "settings\files_md5.json" is found as
        // "settings/files_md5.json". A path listed twice keeps its later hash.
        _hashNames[text::replaceAll(entry["file"].text(), "\\", "/")] = entry["hash"].text();
        _served.insert(entry["hash"].text());
    }
}

std::string Content::hashName(const std::string& path) const {
    return valueAt(_hashNames, path);
}

std::optional<std::string> Content::read(const std::string& name) const {
    return _served.contains(name) ? pack::loadFile(_folder / name) : std::nullopt;
}

std::optional<std::string> Content::readPicture(const std::string& path) const {
    // Split at the first slash: "arms/a/b.png" leaves the name "a/b.png", which isPlainName
    // refuses.
    const auto slash = path.find('/');
    const std::string folder = path.substr(0, slash);
    const std::string name = slash == std::string::npos ? "" : path.substr(slash + 1);
    if ((folder != "arms" && folder != "photos") || !isPlainName(name) || !name.ends_with(".png")) return std::nullopt;
    auto picture = pack::loadFile(_folder / folder / name);
    if (!picture) reportNotice("sandbox: the pack holds no picture " + path);
    return picture;
}

Json Content::changesSince(std::uint32_t installed) const {
    // The pack's number is a 16-bit fingerprint, and a client only ever updates upward.
    const auto ahead = static_cast<std::uint16_t>(_version["v"].toUint() - installed);
    // The difference wraps at 16 bits: a client at 65530 and a pack at 4 give 10, so the reply
    // names 65540, which is 4 again in its low 16 bits.
    const Json files = ahead == 0 ? Json::array() : _version["files"];
    return Json::array({Json::object({{"v", std::uint64_t{installed} + ahead}, {"files", files}})});
}

std::optional<std::string> Content::readHelp(const std::string& path, std::string_view language) const {
    // Split at the last slash, since the folder may hold one itself, as "help/pictures" does.
    const auto slash = path.rfind('/');
    const std::string folder = path.substr(0, slash == std::string::npos ? 0 : slash);
    const std::string name = slash == std::string::npos ? "" : path.substr(slash + 1);
    const bool page = folder == "help" && (name.ends_with(".html") || name.ends_with(".css"));
    const bool picture = folder == "help/pictures" && name.ends_with(".png");
    if (!isPlainName(name) || (!page && !picture)) return std::nullopt;
    // The language becomes part of a path only if it is in the fixed list. "en" is not, and goes
    // straight to the page below.
    if (page && name.ends_with(".html") && std::ranges::find(HELP_LANGUAGES, language) != std::end(HELP_LANGUAGES)) {
        if (auto translated = pack::loadFile(_folder / folder / language / name)) return translated;
    }
    return pack::loadFile(_folder / folder / name);
}

} // namespace qm::sandbox

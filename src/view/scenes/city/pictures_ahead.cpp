/*
 * Carries the city's pictures from one run to the next. `remember` stores their names under the
 * content root and, when a `Decoded` was handed over, has it write where their files lay, with
 * size and time. On the next start that object decodes from its file on two threads, and `decode`
 * on the loop's thread takes what is finished and starts an ordinary decode for the rest. Each
 * entry's atomic `state` settles who owns it: a worker moves it from FREE through DECODING to
 * DONE, while `take` and `leave` claim it as TAKEN. `_entries` may be touched by others only once
 * `_listed` is set, and is cleared only once the threads have ended.
 */
#include "view/scenes/city/pictures_ahead.hpp"

#include "game/content/file_list.hpp"
#include "game/content/resource_manager.hpp"
#include "game/core/logger.hpp"
#include "platform/base/json.hpp"
#include "platform/base/text.hpp"
#include "platform/runtime/detail/files.hpp"
#include "platform/runtime/http.hpp"
#include "platform/runtime/storage.hpp"
#include "view/graphics/texture_manager.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace qm::CityPicturesAhead {
namespace {

constexpr std::string_view STORE = "city";
constexpr std::string_view KEY = "picturesAhead";

LocalStore& store() {
    return storage().sharedObject(STORE);
}

/// A picture file larger than this is not read ahead.
constexpr std::uintmax_t LARGEST_FILE = 64 << 20;

// One holder for the whole process, null until `handOver` fills it; `remember` and `decode` both
// work without it.
std::shared_ptr<Decoded>& handed() {
    static std::shared_ptr<Decoded> decoded;
    return decoded;
}

/// The folder that a content address lies in, and the file's name there, when it is on the device.
std::optional<std::pair<const Directory*, std::string>> localFile(const std::string& url) {
    // The first folder whose address begins the url wins, so the files folder goes before the
    // application folder.
    for (const Directory* directory : {&storage().files(), &storage().application()}) {
        if (url.starts_with(directory->address())) return std::pair(directory, url.substr(directory->address().size()));
    }
    return std::nullopt;
}

} // namespace

// The order of `paths` is kept, and with it the order of decoding at the next start. Paths outside
// the content root, unsafe names and repeats are dropped and do not count towards MOST.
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
    // Without a handed-over `Decoded` only the names are kept, and the next start decodes them
    // through `decode` alone.
    if (const auto& decoded = handed()) {
        std::vector<Decoded::Source> sources;
        for (const auto& name : below) {
            const auto path = root + name;
            // Only a picture that the index names and whose file is on the device can be decoded
            // early, so others stay out of the file but remain among the names.
            if (!ResourceManager::global().lists(path)) continue;
            if (auto file = storage().localPath(ResourceManager::global().getFileInfo(path).url())) {
                sources.push_back({name, std::move(*file)});
            }
        }
        decoded->keep(sources);
    }
}

// The names are checked again on reading, since the stored text may not be what `remember` wrote.
// The root is put before them only now, because it differs between processes.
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

// Tries three sources for each picture: the pixels that `Decoded` has ready, then the file on the
// device, then a request over HTTP. It may wait in `take` for a picture that is being decoded at
// that moment.
void decode(Scope& owner) {
    const auto& decoded = handed();
    std::size_t taken = 0;
    std::size_t kept = 0;
    for (const auto& path : remembered()) {
        ++kept;
        // A path passed over here still counts in `kept`, so the logged total is that of the
        // names, not of the pictures needed.
        if (TextureManager::isTexture(path) || !ResourceManager::global().lists(path)) continue;
        const auto url = ResourceManager::global().getFileInfo(path).url();
        if (const auto file = decoded ? storage().localPath(url) : std::nullopt) {
            auto picture = decoded->take(path.substr(FileList::contentPath().size()), *file);
            // If the cache does not accept the picture, control falls through to the ordinary
            // decode below, so the picture is not lost.
            if (picture && TextureManager::addDecoded(path, std::move(*picture), TextureManager::PRIORITY_HIGH)) {
                ++taken;
                continue;
            }
        }
        if (const auto file = localFile(url)) {
            TextureManager::decodeAhead(
                path, [directory = file->first, name = file->second] { return directory->read(name); },
                TextureManager::PRIORITY_HIGH);
            continue;
        }
        // The request is tied to `owner`. The body sits behind a shared pointer so that the reader
        // can be copied without copying the bytes; it is moved out on reading, so the reader
        // yields it once.
        Http::get(url, {owner, [path](HttpReply reply) {
                            if (!reply.ok()) return Logger::addMsg("ERROR: " + reply.errorText + " - " + path);
                            TextureManager::decodeAhead(
                                path,
                                [body = std::make_shared<Bytes>(std::move(reply.body))] { return std::move(*body); },
                                TextureManager::PRIORITY_HIGH);
                        }});
    }
    if (!decoded) return;
    // Comes after the loop, since it claims everything left over and a later `take` would get
    // nothing.
    decoded->leave();
    Logger::addMsg(fmt::format("the city's pictures: {} of {} as decoded while the window opened", taken, kept));
}

// The earlier object is released first, which waits for its reading threads; null simply ends the
// use of it.
void handOver(std::shared_ptr<Decoded> decoded) {
    if (handed()) handed()->release();
    handed() = std::move(decoded);
}

// The file: [{"name", "file", "size", "modified"}, ...], the ground first; "modified" is the count of the file clock's
// ticks, as text, since a number would lose its last digits. It names files by where they lie, since the content
// root in every address is drawn anew by each process.

Decoded::Decoded(std::filesystem::path file) : _file(std::move(file)) {}

// Both threads work on this object's members, so they are joined before any member goes.
Decoded::~Decoded() {
    release();
    finishWriting();
}

void Decoded::decodeAhead() {
    // Runs once in the object's life: `_listed` stays true after `release` has joined the thread,
    // so a second call does nothing.
    if (_reading.joinable() || _listed) return;
    _reading = std::jthread([this] {
        list();
        // Set only after `list` has returned, even when the file is missing or damaged. From here
        // on the vector does not change until `release`, and a waiting `take` goes on.
        _listed = true;
        _listed.notify_all();
        // A local jthread joins as it goes out of scope, so joining `_reading` waits for both
        // workers.
        std::jthread beside([this] { work(); });
        work();
    });
}

void Decoded::list() {
    const std::optional<Bytes> file = files::read(_file);
    if (!file) return;
    const std::optional<Json> kept = Json::tryParse(asText(*file));
    if (!kept || !kept->isArray()) {
        _problem = "is damaged";
        return;
    }
    // Taken only from a file that parses as a list. After a damaged one it stays empty, so `keep`
    // writes the file anew.
    _onFile = asText(*file);
    for (const Json& item : kept->items()) {
        if (_entries.size() == MOST) break;
        const auto& name = item["name"].text();
        const auto& path = item["file"].text();
        std::int64_t ticks = 0;
        const auto& modified = item["modified"].text();
        if (!isSafeRelativePath(name) || path.empty() || !item["size"].isNumber() ||
            std::from_chars(modified.data(), modified.data() + modified.size(), ticks).ec != std::errc()) {
            _problem = "names a picture that is not one";
            continue;
        }
        // Held by pointer because an entry with an atomic cannot be moved when the vector grows.
        auto entry = std::make_unique<Entry>();
        entry->source = {name, path};
        entry->stamp = {.size = std::uintmax_t(item["size"].toInt64()),
                        .modified = std::filesystem::file_time_type(std::filesystem::file_time_type::duration(ticks))};
        _entries.push_back(std::move(entry));
    }
}

void Decoded::work() {
    // The shared counter gives each index to one worker, in the order of the file. With three
    // entries the workers draw 0, 1 and 2, and both stop at the first index of 3 or more.
    for (std::size_t next = _next++; next < _entries.size(); next = _next++) {
        Entry& entry = *_entries[next];
        int free = Entry::FREE;
        // Fails when `take` or `leave` has claimed the entry already.
        if (!entry.state.compare_exchange_strong(free, Entry::DECODING)) continue;
        // Its stamp is taken before and after, so that a file that changes meanwhile is not taken for either.
        const auto before = Stamp::of(entry.source.file);
        if (before == entry.stamp && before->size <= LARGEST_FILE) {
            if (auto content = files::read(entry.source.file); content && Stamp::of(entry.source.file) == before) {
                entry.picture = Texture::decodeAhead(std::move(*content), entry.source.name);
                entry.read = before;
            }
        }
        // Set even when the file had changed or could not be read, or a waiting thread would never
        // go on; `read` is then empty and `take` refuses the entry.
        entry.state = Entry::DONE;
        entry.state.notify_all();
    }
}

std::optional<DecodedPicture> Decoded::take(const std::string& name, const std::filesystem::path& file) {
    if (!_reading.joinable()) return std::nullopt;
    _listed.wait(false);
    const auto found =
        std::find_if(_entries.begin(), _entries.end(), [&](const auto& entry) { return entry->source.name == name; });
    if (found == _entries.end() || (*found)->source.file != file) return std::nullopt;
    Entry& entry = **found;
    int free = Entry::FREE;
    // A picture not yet begun is claimed here so that no worker decodes it as well, and the caller
    // does it instead.
    if (entry.state.compare_exchange_strong(free, Entry::TAKEN)) return std::nullopt;
    entry.state.wait(Entry::DECODING);
    // A second `take` of the same name finds TAKEN and gets nothing.
    if (entry.state.exchange(Entry::TAKEN) != Entry::DONE) return std::nullopt;
    DecodedPicture picture = std::move(entry.picture);
    entry.picture = {};
    // The pixels have been moved out by now, so a refused picture is freed on return. The stamp is
    // compared once more because the file may have been replaced since it was decoded.
    if (!entry.read || !picture.error.empty() || Stamp::of(file) != entry.read) return std::nullopt;
    return picture;
}

void Decoded::finishDecoding() {
    if (!_reading.joinable()) return;
    _listed.wait(false);
    for (const auto& entry : _entries) {
        // Its start is not told, its end is: a wait on either state lasts until the end.
        for (int state = entry->state; state == Entry::FREE || state == Entry::DECODING; state = entry->state) {
            entry->state.wait(state);
        }
    }
}

void Decoded::leave() {
    if (!_reading.joinable()) return;
    _listed.wait(false);
    // `_problem` was written before `_listed` was set, so it can be read after the wait. Emptying
    // it makes the message appear once.
    if (!std::exchange(_problem, {}).empty()) {
        Logger::addMsg(fmt::format("{} is damaged; the city's pictures decode once the index is in", _file.string()));
    }
    for (const auto& entry : _entries) {
        int free = Entry::FREE;
        // Claiming the free ones keeps the workers off them. One being decoded right now matches
        // neither exchange, so this call does not wait for it.
        if (entry->state.compare_exchange_strong(free, Entry::TAKEN)) continue;
        int done = Entry::DONE;
        if (entry->state.compare_exchange_strong(done, Entry::TAKEN)) entry->picture = {};
    }
}

void Decoded::release() {
    if (_reading.joinable()) _reading.join();
    // The workers hold references into the entries, so the clearing comes after the join.
    _entries.clear();
}

void Decoded::keep(const std::vector<Source>& sources) {
    release();
    // An earlier writer must have ended before a new one starts, since both use `_onFile`.
    finishWriting();
    // The list is copied into the thread, as the caller's own may be gone before it runs.
    _writing = std::jthread([this, sources] {
        Json kept = Json::array();
        for (const auto& source : sources) {
            const auto stamp = Stamp::of(source.file);
            if (!stamp) continue;
            kept.push(Json::object({{"name", source.name},
                                    {"file", source.file.string()},
                                    {"size", double(stamp->size)},
                                    {"modified", std::to_string(stamp->modified.time_since_epoch().count())}}));
        }
        std::string text = kept.dump();
        if (text == _onFile) return;
        if (files::replace(_file, ByteView(text))) {
            _onFile = std::move(text);
        } else {
            // The writer does not log; `finishWriting` tells of it later on the thread that joins.
            _writeFailed = true;
        }
    });
}

void Decoded::finishWriting() {
    if (_writing.joinable()) _writing.join();
    if (!_writeFailed.exchange(false)) return;
    // After a failed write the text on file is no longer relied on, so the next `keep` writes even
    // an unchanged list.
    _onFile.clear();
    Logger::addMsg(fmt::format("cannot write {}; the next start decodes the city's pictures once the index is in",
                               _file.string()));
}

} // namespace qm::CityPicturesAhead

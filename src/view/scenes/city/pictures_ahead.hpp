#pragma once

#include "platform/base/scope.hpp"
#include "platform/display/texture.hpp"
#include "platform/runtime/detail/files.hpp"

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

/// The pictures that the main city showed as it opened: its ground and its buildings' models. They are kept between
/// runs, so that the next start can decode them while it loads the rules and logs in, instead of after it, since the
/// city's first sight waits for them all. Should the city have changed meanwhile, those that it no longer shows are
/// decoded for nothing, and the others load as ever.
namespace qm::CityPicturesAhead {

/// The most that are kept; a city has a few dozen.
inline constexpr std::size_t MOST = 100;

/// Keeps these logical paths in place of those kept before; only those below the content root are kept, and no more
/// than MOST.
void remember(const std::vector<std::string>& paths);
/// Those kept, as logical paths below the present content root.
std::vector<std::string> remembered();
/// Reads and decodes ahead those kept, once the content index is in, for as long as `owner` lasts. A path that the
/// index does not name is passed over. One that `Decoded` has decoded from the very file that the index names now goes
/// into the texture cache as it is.
void decode(Scope& owner);

/// Remembers in a file where each picture kept lay on disk, of what size and time of change, and decodes them again on
/// threads of their own while the window comes up, the ground first. The loop's thread takes a picture only where the
/// file that the content index names for it is the one decoded, still as it was; anything else, a content update, a
/// file gone or damaged, or a first start, is left to the decoding once the index is in. None of its threads touches
/// anything beyond it.
class Decoded {
public:
    using Stamp = files::Stamp;
    /// A picture below the content root, and where its file lies.
    struct Source {
        std::string name;
        std::filesystem::path file;
    };

    explicit Decoded(std::filesystem::path file);
    ~Decoded();
    Decoded(const Decoded&) = delete;
    Decoded& operator=(const Decoded&) = delete;

    /// Reads the file and decodes what it names on two threads of their own.
    void decodeAhead();
    /// The picture of that name, if it was decoded from the file at `file` as it lies there now. One still decoding is
    /// waited for; one not yet begun is left to the caller.
    std::optional<DecodedPicture> take(const std::string& name, const std::filesystem::path& file);
    /// Waits until every picture that the file names has been decoded, or found not to be as remembered.
    void finishDecoding();
    /// Gives up what has not been taken: nothing decodes after this, and its pixels are freed once decoded.
    void leave();
    /// Waits for the threads and frees all that was not taken.
    void release();
    /// Writes, on a thread of its own, which files the pictures came from this time, unless the file holds it already.
    void keep(const std::vector<Source>& sources);

private:
    struct Entry {
        Source source;
        Stamp stamp; ///< as remembered
        enum State : int { FREE, DECODING, DONE, TAKEN };
        std::atomic<int> state = FREE;
        std::optional<Stamp> read; ///< as it was when read, if it was still as remembered
        DecodedPicture picture;
    };

    void list();
    void work();
    void finishWriting();

    std::filesystem::path _file;
    std::vector<std::unique_ptr<Entry>> _entries; ///< by `_reading` until `_listed`
    std::atomic<bool> _listed = false;
    std::atomic<std::size_t> _next = 0;
    std::jthread _reading;
    std::string _problem; ///< what `_reading` found wrong with the file, for the loop's thread to tell
    std::string _onFile;  ///< what the file holds, as far as this one knows
    std::jthread _writing;
    std::atomic<bool> _writeFailed = false;
};

/// From the loop's thread: the pictures decoded while the window came up, for `decode` and `remember`; null for none.
void handOver(std::shared_ptr<Decoded> decoded);

} // namespace qm::CityPicturesAhead

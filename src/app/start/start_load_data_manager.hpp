#pragma once

#include "game/content/composite_load.hpp"
#include "game/content/content_index.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/language/language.hpp"
#include "game/model/game.hpp"
#include "game/rules/registry.hpp"
#include "platform/base/json.hpp"
#include "platform/runtime/detail/files.hpp"

#include <array>
#include <atomic>
#include <filesystem>
#include <map>
#include <thread>

namespace qm {

struct HttpReply;

/// A start file's text, without a byte-order mark.
std::string_view startFileText(const StartFiles& files, const std::string& path);

/// The rules' sources among the files of the first part, for the current network and stage.
RuleSources ruleSources(const StartFiles& files);
/// The logical paths of the first part's files, by what they hold.
struct FirstPartNames {
    std::string config, texts, badWords, dailyBonus, characterConfig, characterPath;

    /// Under the content root of the moment, the texts of that language.
    static FirstPartNames now(const std::string& language);
    /// Each named after what it holds.
    static FirstPartNames roles();
    /// Each name beside its role.
    std::array<std::pair<std::string_view, const std::string*>, 6> byRole() const;
};
RuleSources ruleSources(const StartFiles& files, const FirstPartNames& names, int networkId, double stageHeight);

/// The texts and the rules of the first part as read, to be put in use by the listener of its notice.
struct FirstPartRead {
    std::optional<Language::TextFile> texts;
    std::shared_ptr<rules::Reading> rules;
    /// The soft assertions that reading the rules met, for `NewError::report`.
    std::vector<std::string> reports;

    /// Reads the files at once, on this thread, the texts from the file at `language`.
    static FirstPartRead of(const StartFiles& files, const std::string& language);
};

/// Remembers in a file which files the last start read for its content index and its first part, reads and parses
/// them again on a thread of its own while the window comes up, and gives the loop's thread what it read of a piece
/// only where the start asks for the same files, read the same way, and each is still as it was read: at the same
/// place, of the same size and time of change. Anything else, a first start or a file that is damaged, leaves the
/// start to read in turn; only the file of what was read is told of when damaged. Each piece is given once.
class StartFilesAhead {
public:
    /// What the start reads of a piece: the addresses, where on disk they lie, and how the first part is parsed.
    struct Sources {
        /// {"path"}
        Json index;
        /// {"files": {role: path, ...}, "networkId", "stageHeight", "assertionsThrow"}, by the roles of
        /// `FirstPartNames::roles`
        Json firstPart;
    };
    struct FirstPart {
        StartFiles files;
        FirstPartRead read;
    };

    explicit StartFilesAhead(std::filesystem::path file);
    ~StartFilesAhead();
    StartFilesAhead(const StartFilesAhead&) = delete;
    StartFilesAhead& operator=(const StartFilesAhead&) = delete;

    /// Reads the file and what it names on a thread of its own, for the first `take…`, which then only waits for it.
    void readAhead();

    /// The index as read ahead, if it was read from those sources.
    std::optional<content::ContentIndex> takeIndex(const Json& index);
    /// The first part's files under `names` and what they held, if they were read from those sources.
    std::optional<FirstPart> takeFirstPart(const Json& firstPart, const FirstPartNames& names);

    /// Writes what this start read, on a thread of its own, unless the file holds it already.
    void keep(const Sources& sources);

private:
    using Stamp = files::Stamp;
    struct Read {
        Sources sources;
        std::map<std::string, Stamp> stamps; ///< by path, of each file read
        std::optional<content::ContentIndex> index;
        std::optional<FirstPart> firstPart;
        std::string problem;
    };

    Read read() const;
    template <class ReadFile>
    static std::optional<FirstPart> readFirstPart(const Json& sources, ReadFile& readFile);
    void finishReading();
    /// Whether the file at that path is as it was read.
    bool unchanged(const Json& path) const;
    void finishWriting();

    std::filesystem::path _file;
    std::jthread _reading;
    std::optional<Read> _read; ///< by `_reading`, until the first `take…`
    bool _told = false;
    std::string _onFile; ///< what the file holds, as far as this one knows
    std::jthread _writing;
    std::atomic<bool> _writeFailed = false;
};

/// Brings in the content without which there is no game: the preloader index, the content index that it names, and
/// the start files in two parts. Each part is announced on the manager bus. The first is read on worker threads before
/// its notice, the configuration's parts side by side, so that its listener has only to put the texts and the rules in
/// use (`takeFirstPartRead`).
class StartLoadDataManager : public Object {
public:
    /// Only the first call does anything.
    /// What `ahead` read of the index and the first part is taken where it was read from the same files, and what the
    /// start reads is kept there for the next.
    void initialize(Ref<model::Game> game, std::shared_ptr<StartFilesAhead> ahead = nullptr);
    void finalize();

    /// During the notice of the first part: what its files held, once. Read on the spot from `files` when the notice
    /// came from elsewhere, the texts from the file at `language`.
    FirstPartRead takeFirstPartRead(const StartFiles& files, const std::string& language);

protected:
    void onDispose() override { finalize(); }

private:
    void onPreloaderIndex(const HttpReply& reply);
    void startLoadHandler(bool indexIsIn);
    void loadPart(std::vector<content::ResourceInfo> files, void (StartLoadDataManager::*onLoaded)(StartFiles));
    void onFirstPart(StartFiles files);
    void announceFirstPart(StartFiles files, FirstPartRead read);
    void onSecondPart(StartFiles files);

    Ref<model::Game> _game;
    Ref<CompositeLoad> _load;
    std::shared_ptr<StartFilesAhead> _ahead;
    StartFilesAhead::Sources _sources; ///< of this start, as far as it came
    std::optional<FirstPartRead> _firstPartRead;
};

} // namespace qm

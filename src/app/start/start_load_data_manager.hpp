#pragma once

#include "game/content/composite_load.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/language/language.hpp"
#include "game/model/game.hpp"
#include "game/rules/registry.hpp"

namespace qm {

struct HttpReply;

/// A start file's text, without a byte-order mark.
std::string_view startFileText(const StartFiles& files, const std::string& path);

/// The rules' sources among the files of the first part, for the current network and stage.
RuleSources ruleSources(const StartFiles& files);

/// The texts and the rules of the first part as read, to be put in use by the listener of its notice.
struct FirstPartRead {
    std::optional<Language::TextFile> texts;
    std::shared_ptr<rules::Reading> rules;
    /// The soft assertions that reading the rules met, for `NewError::report`.
    std::vector<std::string> reports;

    /// Reads the files at once, on this thread, the texts from the file at `language`.
    static FirstPartRead of(const StartFiles& files, const std::string& language);
};

/// Brings in the content without which there is no game: the preloader index, the content index that it names, and
/// the start files in two parts. Each part is announced on the manager bus. The first is read on worker threads before
/// its notice, the configuration's parts side by side, so that its listener has only to put the texts and the rules in
/// use (`takeFirstPartRead`).
class StartLoadDataManager : public Object {
public:
    /// Only the first call does anything.
    void initialize(Ref<model::Game> game);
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
    std::optional<FirstPartRead> _firstPartRead;
};

} // namespace qm

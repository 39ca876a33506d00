#pragma once

#include "game/content/loaders.hpp"

#include <map>
#include <vector>

namespace qm {

/// Loads a list of files all at once. It completes when all are in, and fails as a whole with the first that fails.
class CompositeLoad : public Object {
public:
    /// With `cash`, loaders that somebody still holds keep their content after `finalize`.
    CompositeLoad(std::vector<content::ResourceInfo> list, bool cash) : _list(std::move(list)), _cash(cash) {}

    /// One of the two is raised, once. An empty list completes inside `load`.
    Signal<> completeLoaded;
    Signal<> errorLoad;

    /// The loaders by logical path.
    const std::map<std::string, Ref<LoaderBaseEX>>& listLoadedFile() const { return _listLoadedFile; }

    /// Only the first call does anything.
    void load();
    void finalize();

protected:
    void onDispose() override { finalize(); }

private:
    void finish(const Signal<>& outcome);

    std::vector<content::ResourceInfo> _list;
    bool _cash;
    bool _begun = false;
    std::size_t _countLoaded = 0;
    std::vector<Ref<LoaderBaseEX>> _started;
    std::map<std::string, Ref<LoaderBaseEX>> _listLoadedFile;
    Scope _listeners;
};

} // namespace qm

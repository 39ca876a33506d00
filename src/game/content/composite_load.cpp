/*
 * Starts one loader per listed file and turns their separate outcomes into a single signal.
 */
#include "game/content/composite_load.hpp"

#include "game/content/resource_manager.hpp"

namespace qm {

void CompositeLoad::load() {
    if (std::exchange(_begun, true)) return;
    for (const content::ResourceInfo& file : _list) {
        const auto loader = ResourceManager::global().loadFile(file, _cash);
        // Counts list entries, not map entries, so two files sharing an alias still count as two.
        loader->completeLoaded.connect(_listeners, [this] {
            if (++_countLoaded == _list.size()) finish(completeLoaded);
        });
        loader->errorLoad.connect(_listeners, [this] {
            for (const auto& started : _started) started->unload();
            finish(errorLoad);
        });
        _started.push_back(loader);
        _listLoadedFile[file.alias()] = loader;
        loader->load();
    }
    if (_list.empty()) finish(completeLoaded);
}

void CompositeLoad::finalize() {
    // Makes a `load` that comes after this do nothing.
    _begun = true;
    _listeners.clear();
    _list.clear();
    _started.clear();
    for (const auto& [alias, loader] : std::exchange(_listLoadedFile, {})) {
        if (!_cash) loader->unload();
    }
}

void CompositeLoad::finish(const Signal<>& outcome) {
    // Disconnecting before the signal keeps a late loader from raising a second outcome.
    _listeners.clear();
    _started.clear();
    outcome.emit();
}

} // namespace qm

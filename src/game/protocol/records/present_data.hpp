#pragma once

#include "game/protocol/records/fwd.hpp"

namespace qm {

/// A reward bundle. It never changes once built.
class PresentData {
public:
    PresentData() = default;

    /// Reads a list of typed entries in the server's short keys or, with `dataFromConfig`, in the configuration's
    /// words. A later entry replaces an earlier one of the same id, except that the configuration sums units.
    /// An entry of an unknown type is logged and skipped; a source that is no list gives an empty bundle.
    explicit PresentData(const Json& source, bool dataFromConfig = false);

    /// The bundle of a single entry.
    static PresentData ofEntry(const Json& entry, bool dataFromConfig = false);

    int xp() const { return _xp; }
    int money() const { return _money; }
    /// Resource id to amount.
    const std::map<int, double>& listResource() const { return _listResource; }
    /// Item id to count.
    const std::map<int, int>& listItem() const { return _listItem; }
    /// Unit id to count.
    const std::map<int, int>& listUnit() const { return _listUnit; }
    /// Material id to count.
    const std::map<int, int>& listMaterial() const { return _listMaterial; }
    /// Material id to its class, which sets the colour of its name.
    const std::map<int, int>& listMaterialClass() const { return _listMaterialClass; }

private:
    void add(const Json& entry, bool dataFromConfig);

    int _xp = 0;
    int _money = 0;
    std::map<int, double> _listResource;
    std::map<int, int> _listItem;
    std::map<int, int> _listUnit;
    std::map<int, int> _listMaterial;
    std::map<int, int> _listMaterialClass;
};

} // namespace qm

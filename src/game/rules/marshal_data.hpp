/*
 * Defines the record of a marshal, whose fields come from JSON and whose texts and picture paths
 * are computed on request.
 */
#pragma once

#include "game/rules/obtains.hpp"

namespace qm {

struct MarshalData {
    int type = 0; ///< the player's n-th marshal is of type n
    int level = 0;
    bool attack = false;
    bool defence = false;
    std::shared_ptr<const Obtains> obtains = Obtains::none(); ///< of hiring

    MarshalData() = default;
    explicit MarshalData(const Json& entry);

    const std::string& name() const;
    const std::string& description() const;

    std::string previewSource() const;
    std::string lockSource() const;
    // The icon is the main face picture, so a change to `mainFaceSource` changes both.
    std::string iconSource() const { return mainFaceSource(); }
    std::string mainFaceSource() const;
    std::string mainFaceLockSource() const;

    std::string toString() const;
};

} // namespace qm

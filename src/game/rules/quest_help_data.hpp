#pragma once

#include "game/rules/record_map.hpp"

#include <string>
#include <vector>

namespace qm {

struct QuestHelpDataStep {
    static constexpr int TYPE_UNDEFINED = 0;
    static constexpr int TYPE_ARROW = 1;       ///< points at a spot of the screen
    static constexpr int TYPE_OPEN_DIALOG = 2; ///< leads into the dialog of a building
    static constexpr int TYPE_WORLD = 3;       ///< leads into a dialog of the world map

    static constexpr int ALIGN_TOP_RIGHT = 1;   ///< x runs left from the right edge, y down from the top
    static constexpr int ALIGN_DOWN_CENTER = 2; ///< x runs right from the middle, y down from the bottom

    struct DataSave {
        int type = 0; ///< of the building; at 0 the quest's `subType1` is the type
        int tabId = 0;
        bool arrow = false; ///< over the building
    };

    struct Tag {
        // An arrow step, in stage units.
        double x = 0;
        double y = 0;
        int align = 0;
        double rotation = 0;     ///< degrees
        bool dialogData = false; ///< the dialog that the arrow leads to is handed the quest's `subType1`

        // A dialog or world step.
        std::string name;
        DataSave dataSave;
    };

    int type = TYPE_UNDEFINED;
    int cityId = 0; ///< where the step applies; -1 is any city
    Tag tag;
};

/// The guidance through one type of quest. It is built in, not configured.
struct QuestHelpData {
    std::vector<std::shared_ptr<const QuestHelpDataStep>> steps;

    /// Both by quest type.
    static RecordMap<QuestHelpData> clientTable();
    static RecordMap<QuestHelpData> serverTable(double stageHeight);
};

} // namespace qm

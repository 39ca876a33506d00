#pragma once

#include "game/protocol/records/present_data.hpp"
#include "platform/base/json.hpp"

#include <string>

namespace qm {

struct QuestDataObject {
    std::string key;
    int id = 0;     ///< in the rules
    int value = 0;  ///< progress
    int status = 0; ///< 1 inactive, 2 active, 3 complete
    Json data;      ///< as received; an attack quest names its target's "x" and "y"

    void parse(const Json& source, const DecodeContext& context);
};

struct SocialQuestDataObject {
    int status = 0;
    bool inviteGroup = false;
    bool addBoockmarck = false;
    bool postWall = false;
    bool likeGame = false;

    void parse(const Json& data, const DecodeContext& context);
};

/// The join-an-alliance quest.
struct AllianceQuestDataObject {
    int status = 0;

    void parse(const Json& data, const DecodeContext& context);
};

struct UserTaskDataObject {
    static constexpr int CLASS_SIMPLE = 1;
    static constexpr int CLASS_ALLIANCE = 2;
    static constexpr int CLASS_VIP = 3;

    static constexpr int TYPE_SIMPLE = 1;
    static constexpr int TYPE_USUAL = 2;
    static constexpr int TYPE_UNUSUAL = 3;
    static constexpr int TYPE_RARE = 4;

    static constexpr int STATUS_INACTIVE = 1;
    static constexpr int STATUS_ACTIVE = 2;
    static constexpr int STATUS_COMPLETED = 3;

    int id = -1;
    int time = -1; ///< left
    int totalTime = -1;
    int taskClass = -1;
    int taskType = -1;
    int status = -1;
    std::shared_ptr<const PresentData> present;
    int textId = 0;

    /// The key of the task's countdown.
    std::string getIdString() const { return std::to_string(id); }
    /// Puts everything but `textId` back to its default.
    void destroy();
};

} // namespace qm

#pragma once

#include "game/protocol/decoders/fwd.hpp"
#include "game/protocol/records/quest.hpp"
#include "game/protocol/records/user.hpp"

#include <optional>

namespace qm {

struct QuestDataPlugin {
    std::vector<QuestDataObject> list;
    std::optional<SocialQuestDataObject> socialQuest;
    std::optional<AllianceQuestDataObject> allianceQuest;

    static QuestDataPlugin parse(const Json& message, const DecodeContext& context);
};

struct DailyQuestDataPlugin {
    int type = 0;
    int point = 0;         ///< the player's
    int time = 0;          ///< until the mission ends
    int startNextTime = 0; ///< until the next one starts
    int place = 0;
    int previosPlace = 0;
    Maybe<SharedList<UserDataObject>> listRating;
    Maybe<SharedList<UserDataObject>> listPreviosRating;

    static DailyQuestDataPlugin parse(const Json& message, const DecodeContext& context);
};

struct UserTaskDataPlugin {
    int time = -1; ///< until the collection is refreshed
    SharedList<UserTaskDataObject> list;

    static UserTaskDataPlugin parse(const Json& message, const DecodeContext& context);
    static UserTaskDataObject parseOneTask(const Json& task, const DecodeContext& context);

    /// Empties the message and every task in it, also for those who share them.
    void destroy();
};

} // namespace qm

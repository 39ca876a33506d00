#pragma once

#include "platform/base/json.hpp"

#include <functional>
#include <memory>
#include <string>

namespace qm {
struct QuestData;
}

namespace qm::model {

/// One quest as the player holds it.
struct QuestInfo {
    static constexpr int STATUS_INACTIVE = 1;
    static constexpr int STATUS_ACTIVE = 2;
    static constexpr int STATUS_COMPLETE = 3; ///< done, the award not yet taken
    static constexpr int STATUS_CLOSE = 4;    ///< the award is taken; final

    std::string key;
    int id = 0;    ///< in the rules
    int value = 0; ///< progress
    int status = 0;
    Json data; ///< as the server sent it; an attack quest names its target's "x" and "y"

    /// Null for an id that the rules lack.
    std::shared_ptr<const QuestData> questData() const;

    /// Takes the value, and the status unless the quest is closed: that refusal is told to `internalError`, which
    /// the manager points at the analytics.
    void update(int newValue, int newStatus, const std::function<void(const std::string& text)>& internalError);

    void close() { status = STATUS_CLOSE; }
};

struct SocialQuestInfo {
    int status = 0;
    bool inviteGroup = false; ///< the player has joined the community group
    bool addBookmark = false; ///< the game is in the social network's menu
    bool postWall = false;
    bool likeGame = false;

    void update(int newStatus, bool newInviteGroup, bool newAddBookmark, bool newPostWall, bool newLikeGame) {
        *this = {newStatus, newInviteGroup, newAddBookmark, newPostWall, newLikeGame};
    }
};

/// The join-an-alliance quest.
struct AllianceQuestInfo {
    int status = 0;
};

using ISocialQuestInfo = const SocialQuestInfo;
using IAllianceQuestInfo = const AllianceQuestInfo;

} // namespace qm::model

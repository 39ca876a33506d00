/*
 * Decodes three kinds of quest record from the server's JSON through constant tables that pair a
 * short wire key with the member it fills. Each parse hands its own object, the data and the
 * context to its record's table, so a further wire field takes a member and a row here. Resetting
 * a user task is separate and touches no table.
 */
#include "game/protocol/records/quest.hpp"

#include "game/protocol/records/fields.hpp"

namespace qm {
namespace {

using namespace decoding;

const Fields<QuestDataObject> QUEST{
    NOT_FOUND_NO_KEY,
    {
        {"e", IGNORED},
        {"qkk", &QuestDataObject::key},
        {"qid", &QuestDataObject::id},
        {"v", &QuestDataObject::value},
        {"s", &QuestDataObject::status},
        {"d", &QuestDataObject::data},
    },
};

const Fields<SocialQuestDataObject> SOCIAL_QUEST{
    NOT_FOUND_NO_KEY,
    {
        {"e", IGNORED},
        {"s", &SocialQuestDataObject::status},
        {"jg", &SocialQuestDataObject::inviteGroup},
        {"ab", &SocialQuestDataObject::addBoockmarck},
        {"tv", &SocialQuestDataObject::postWall},
        {"l", &SocialQuestDataObject::likeGame},
    },
};

const Fields<AllianceQuestDataObject> ALLIANCE_QUEST{
    NOT_FOUND_NO_KEY,
    {
        {"e", IGNORED},
        {"s", &AllianceQuestDataObject::status},
    },
};

} // namespace

void QuestDataObject::parse(const Json& source, const DecodeContext& context) {
    QUEST(*this, source, context);
}

void SocialQuestDataObject::parse(const Json& data, const DecodeContext& context) {
    SOCIAL_QUEST(*this, data, context);
}

void AllianceQuestDataObject::parse(const Json& data, const DecodeContext& context) {
    ALLIANCE_QUEST(*this, data, context);
}

void UserTaskDataObject::destroy() {
    UserTaskDataObject blank;
    // Has to precede the assignment, which overwrites every member: a task with id 7 and textId 12
    // ends with id -1 and textId still 12.
    blank.textId = textId;
    *this = blank;
}

} // namespace qm

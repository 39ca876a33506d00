/*
 * Builds alliance objects from server records and sorts their relations into sets of friends and
 * enemies, which only the player's own alliance keeps.
 */
#include "game/model/alliance_info.hpp"

#include "game/content/file_list.hpp"

namespace qm::model {
namespace {

std::set<int> alliancesWith(int relation, const AllianceDataObject& data) {
    std::set<int> ids;
    for (const auto& other : data.relation) {
        if (other.relation == relation) ids.insert(other.id);
    }
    return ids;
}

} // namespace

AllianceInfo::AllianceInfo(const AllianceDataObject& data)
    : id(data.id), name(data.name), tag(data.tag), rating(data.rating), allianceMoney(data.money) {
    update(data);
    // The update has just filled both sets from the record; they are made absent again here, which
    // differs from being empty.
    friends.reset();
    enemy.reset();
}

// The constructor drops the relations, so a second update with the same record is what brings them
// back.
std::shared_ptr<AllianceInfo> AllianceInfo::createOwn(const AllianceDataObject& data) {
    auto own = std::make_shared<AllianceInfo>(data);
    own->update(data);
    return own;
}

void AllianceInfo::update(const AllianceDataObject& data) {
    description = data.description;
    leader = data.leader;
    armsName = data.arms;
    level = data.level;
    status = data.status;
    role = data.role;
    member = data.member;
    place = data.place;
    // Both sets are rebuilt whole, so an alliance that the new record no longer names loses its
    // relation.
    friends = alliancesWith(RELATION_FRIENDS, data);
    enemy = alliancesWith(RELATION_ENEMY, data);
}

std::string AllianceInfo::arms() const {
    return FileList::contentArmsPath() + armsName;
}

int AllianceInfo::relationTo(int allianceId) const {
    if (friends.contains(allianceId)) return RELATION_FRIENDS;
    return enemy.contains(allianceId) ? RELATION_ENEMY : RELATION_NONE;
}

} // namespace qm::model

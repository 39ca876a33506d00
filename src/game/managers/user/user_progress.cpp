/*
 * Applies the server's pushes about experience, level, power, achievements, battle statistics and
 * titles to the player's profile. Records are matched by id and changed in place, then a notice
 * goes out on ManagerStream; rises in level and in achievements open a dialog too. Achievement ids
 * are tested against the rules' dictionaries before anything is stored. Positive and negative
 * titles share one set of handlers, driven by a table.
 */
#include "game/core/events/server/user.hpp"
#include "game/core/events/user.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/quest.hpp"
#include "game/managers/action/carries.hpp"
#include "game/managers/user/user_manager.hpp"
#include "game/model/shared_lists.hpp"
#include "game/protocol/decoders/user_decoders.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/services/sound/sound_data.hpp"
#include "game/services/store/adx_manager.hpp"
#include "game/services/store/mobile_services_manager.hpp"

namespace qm {

using namespace model;

namespace {

constexpr OpenOptions CONGRATULATION{.singleOpenDialog = true, .timeOutOpenDialog = 1500};

/// The record with the same `id` as `fresh`, or else a copy of `fresh`, appended.
template <class Record>
std::shared_ptr<Record> findOrAppend(SharedList<Record>& list, int Record::*id,
                                     const std::type_identity_t<Record>& fresh) {
    // If several records have the id, the first one is used.
    const auto held = firstWith(list, id, fresh.*id);
    return held ? held : list.emplace_back(std::make_shared<Record>(fresh));
}

// Assigns through the shared pointer, so whoever holds the record sees the new values. A record
// just appended is assigned the same values again, which changes nothing. The type of `fresh`
// takes no part in deduction, so anything that converts to Record will do.
template <class Record>
void store(SharedList<Record>& list, int Record::*id, const std::type_identity_t<Record>& fresh) {
    *findOrAppend(list, id, fresh) = fresh;
}

// The entry's present is left out: it belongs to one level-up and is handed to the dialog and the
// notice separately.
AchievementsInfo recordOf(const AchievementDataObject& entry) {
    return {.type = entry.id, .progress = entry.value, .level = entry.level};
}

// Callers ask this before they touch the list, so an id outside the rules is neither stored nor
// shown.
bool knownAchievement(const AchievementDataObject& entry) {
    return BaseManager::knownToRules(DictionaryInfo::achievements().contains(entry.id), "achievement", entry.id);
}

// What differs between the two kinds of title. `list` is a pointer to a member of UserInfo, so one
// handler can work on either list through user().*kind.list.
struct TitleKind {
    bool positive;
    Maybe<SharedList<DignityDataObject>> UserInfo::*list;
    std::string_view sound;
    std::string_view noListReport;
    Event<ServerStream::Bus, UserDataPlugin> granted, revoked, ofOtherUser;
    Event<ManagerStream::Bus> grantedNotice, revokedNotice;
};

// The handlers keep references to these rows, so the table must have static storage; a local array
// would leave them dangling.
constexpr TitleKind TITLE_KINDS[]{
    {true, &UserInfo::listDignityPositiv, "assign_title_positive", "user.listDignityPositiv == null",
     ServerStream::USER_PLUGIN_DIGNITY_POSITIV_ADD, ServerStream::USER_PLUGIN_DIGNITY_POSITIV_REMOVE,
     ServerStream::OTHER_USER_DIGNITY_POSITIVE_ADD, ManagerStream::USER_DIGNITY_POSITIV_ADD,
     ManagerStream::USER_DIGNITY_POSITIV_REMOVE},
    {false, &UserInfo::listDignityNegativ, "assign_title_negative", "user.listDignityNegativ == null",
     ServerStream::USER_PLUGIN_DIGNITY_NEGATIV_ADD, ServerStream::USER_PLUGIN_DIGNITY_NEGATIV_REMOVE,
     ServerStream::OTHER_USER_DIGNITY_NEGATIVE_ADD, ManagerStream::USER_DIGNITY_NEGATIV_ADD,
     ManagerStream::USER_DIGNITY_NEGATIV_REMOVE},
};

} // namespace

void UserManager::listenToLevel() {
    listen(ServerStream::USER_PLUGIN_XP_UPDATE, [this](const UserDataPlugin& data) {
        user().xp = data.xp;
        dispatch(ManagerStream::USER_UPDATE_XP);
    });
    listen(ServerStream::USER_PLUGIN_LEVEL_UPDATE, [this](const UserDataPlugin& data) {
        user().level = data.level;
        dispatch(ManagerStream::USER_LEVEL_UPDATE);
    });
    listen(ServerStream::USER_PLUGIN_LEVEL_UP, [this](const UserDataPlugin& data) {
        // Set before the dialog opens and the notice goes out, so that both find the new level in
        // the profile.
        user().level = data.level;
        PanelManager::open(Panels::NEW_LEVEL_DIALOG, {data.present, data.level}, CONGRATULATION);
        dispatch(ManagerStream::USER_LEVEL_UP);
        MobileServicesManager::submitAdXStatistic(AdXManager::LEVELUP, data.level);
    });
    listen(ServerStream::USER_PLUGIN_POWER_UPDATE, [this](const UserDataPlugin& data) {
        if (!carries(data.power, "pws")) return;
        user().power = {data.power->building, data.power->unit, data.power->research, data.power->legendary};
        dispatch(ManagerStream::USER_POWER_UPDATE);
    });
}

void UserManager::listenToAchievements() {
    listen(ServerStream::USER_PLUGIN_ACHIEVEMENTS_UPDATE, [this](const UserDataPlugin& data) {
        for (const auto& entry : data.listAchievement) {
            if (!knownAchievement(entry)) continue;
            store(user().listAchievements, &AchievementsInfo::type, recordOf(entry));
        }
        // Goes out once for each push, even if every entry was passed over.
        dispatch(ManagerStream::USER_ACHIEVEMENTS_UPDATE);
    });
    listen(ServerStream::USER_PLUGIN_ACHIEVEMENTS_LEVEL_UP, [this](const UserDataPlugin& data) {
        for (const auto& entry : data.listAchievement) {
            if (!knownAchievement(entry)) continue;
            // A record already held keeps its progress and takes only the new level: progress 30
            // at level 1 becomes progress 30 at level 2, whatever progress the entry tells. Only a
            // record that is new takes the entry's progress.
            const auto record = findOrAppend(user().listAchievements, &AchievementsInfo::type, recordOf(entry));
            record->level = entry.level;
            // Unlike a plain update, each entry here gets its own dialog and its own notice.
            PanelManager::open(Panels::NEW_ACHIVMENTS_DIALOG, {record, entry.present, entry.level}, CONGRATULATION);
            dispatch(ManagerStream::USER_ACHIEVEMENTS_LEVEL_UP, {record, entry.present});
        }
    });
    listen(ServerStream::USER_PLUGIN_LEGEND_ACHIEVES_UPDATE, &UserManager::onLegendAchieves);
}

// The push may bring either list, both or none. An absent list leaves the profile alone and raises
// no notice, while one that is present but empty still raises it.
void UserManager::onLegendAchieves(const UserDataPlugin& data) {
    if (data.listLegendAchieves.present()) {
        for (const auto& entry : data.listLegendAchieves) {
            if (!knownToRules(DictionaryInfo::legendaryAchievements().contains(entry.id), "legendary achievement",
                              entry.id))
                continue;
            store(user().listLegendAchieves, &LegendAchievesInfo::id, entry);
        }
        dispatch(ManagerStream::USER_LEGEND_ACHIEVES_UPDATE);
    }
    if (data.listStatistic.present()) {
        // Kinds are not tested against the rules here, so the cut below is what bounds the list;
        // it has to come after the whole push is stored.
        for (const auto& entry : data.listStatistic) store(user().listStatistic, &StatisticInfo::type, entry);
        // One a kind of action, whatever kinds a server makes up.
        keepNewest(user().listStatistic, StatisticInfo::TYPES_LENGTH, "battle statistics");
        dispatch(ManagerStream::USER_STATISTIC_UPDATE);
    }
}

void UserManager::listenToTitles() {
    for (const TitleKind& kind : TITLE_KINDS) {
        listen(kind.granted, [this, &kind](const UserDataPlugin& data) {
            // A grant replaces the whole list, so the push has to carry the titles held before as
            // well as the new one.
            user().*kind.list = data.listDignity;
            SoundData::playSound(kind.sound);
            dispatch(kind.grantedNotice);
        });
        listen(kind.revoked, [this, &kind](const UserDataPlugin& data) {
            auto& titles = user().*kind.list;
            // With no list to take from, the push is reported and no notice follows.
            if (titles.absent()) return NewError::add(kind.noListReport);
            // Only the first title of the push is revoked. With 3, 5 and 8 held and 5 pushed, 3
            // and 8 remain; an empty push removes nothing, yet the notice still goes out.
            if (const auto revoked = elementAt(data.listDignity, 0)) {
                titles = allWhere(titles, [&](const DignityDataObject& title) { return title.id != revoked->id; });
            }
            dispatch(kind.revokedNotice);
        });
        // Another player's titles are passed straight on with their kind, and the profile of this
        // player is not touched.
        listen(kind.ofOtherUser, [&kind](const UserDataPlugin& data) {
            dispatch(ManagerStream::OTHER_USER_DIGNITY_GET, {kind.positive, data.listDignity});
        });
    }
}

} // namespace qm

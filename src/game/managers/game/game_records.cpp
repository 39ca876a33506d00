/*
 * Keeps the player's news, daily bonuses and ratings in step with the server. Pushes from the
 * server are written into the shared game and user data first and then announced on the manager
 * bus, so listeners find the new state in place. Requests go the other way, and their success
 * replies only confirm them. Daily bonuses are also tied to countdown tasks, which have to be
 * added and removed together with the bonuses.
 */
#include "game/managers/game/game_records.hpp"

#include "game/core/events/game.hpp"
#include "game/core/events/rating.hpp"
#include "game/core/events/server/game.hpp"
#include "game/core/logger.hpp"
#include "game/core/new_error.hpp"
#include "game/model/shared_lists.hpp"
#include "game/protocol/decoders/game_decoders.hpp"
#include "game/protocol/server.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/services/analytics/analitics_manager.hpp"

#include <fmt/format.h>

namespace qm {

using namespace model;

namespace {
constexpr int SECOND_DAILY_BONUS_ERROR = 2000;
}

void GameRecords::initializeListener() {
    BaseManager::initializeListener();
    listenToNews();
    listenToDailyBonus();
    listenToRatings();
}

void GameRecords::listenToNews() {
    listen(ServerStream::GAME_PLUGIN_SHOW_NEWS, [this] {
        game().showNews = true;
        dispatch(ManagerStream::GAME_NEWS_SHOW);
    });
    listen(ServerStream::GAME_PLUGIN_PARSE_NEWS_IDS, [this](const GameDataPlugin& data) {
        game().newsRead = data.newsId;
        dispatch(ManagerStream::GAME_NEWS_UPDATE);
    });
    listen(UserActionStream::NEWS_READ, [this](const ById& news) { server().game().readNewsById(news.id); });
    relay(ServerStream::GAME_PLUGIN_SUCCESS_READ_NEWS, ManagerStream::GAME_SUCCESS_NEWS_READ);
}

void GameRecords::listenToDailyBonus() {
    // Each record stands alone, also where a soft assertion throws.
    const auto eachRecord = [this](auto handle) {
        return [this, handle](const GameDataPlugin& data) {
            for (const auto& record : data.listDailyBonus) {
                guarded([&] {
                    const auto city = user().city(record.cityId);
                    city ? (this->*handle)(*city, record) : NewError::add("city not found");
                });
            }
        };
    };
    listen(ServerStream::GAME_PLUGIN_DAILY_BONUS_ADD, eachRecord(&GameRecords::addDailyBonus));
    listen(ServerStream::GAME_PLUGIN_DAILY_BONUS_REMOVE, eachRecord(&GameRecords::removeDailyBonus));

    listen(UserActionStream::GET_DAILY_AWARD, [this](const std::shared_ptr<DailyBonusInfo>& bonus) {
        // The intent may carry no bonus; then no dialog is opened and nothing is sent.
        if (!bonus) return;
        openReponseDialog();
        server().game().dailyBonusGetAward(bonus->cityId, bonus->key);
        AnaliticsManager::dailyBonusGet();
    });
    closeOnReply(ServerStream::GAME_PLUGIN_SUCCESS_DAILY_BONUS_GET_AWARD, ManagerStream::GAME_SUCCESS_GET_DAILY_BONUS);
}

// Works in three steps: store the bonus by its key, trim the list, then see to the countdown. The
// trimming has to precede the countdown, because it may remove the very task that would keep a new
// one from starting.
void GameRecords::addDailyBonus(CityInfo& city, const DailyBonusDataObject& record) {
    const auto bonus =
        std::make_shared<DailyBonusInfo>(DailyBonusInfo{record.key, record.cityId, record.awardId, record.type});
    auto& bonuses = city.listDailyBonus;
    if (auto* former = findIf(bonuses, [&](const auto& held) { return held->key == record.key; })) {
        *former = bonus;
    } else {
        if (!bonuses.empty()) {
            // Reports the number held before the new one is added: a second bonus is sent as "1".
            // It is still accepted.
            AnaliticsManager::error(SECOND_DAILY_BONUS_ERROR, "Daily_Bonus_length", std::to_string(bonuses.size()));
        }
        bonuses.push_back(bonus);
        // A city has one bonus a kind of the rules at most, whatever keys a server makes up: the oldest go.
        const std::size_t most = std::max<std::size_t>(DictionaryInfo::listDailyBonus().size(), 1);
        // The entries cut off are handed back, so each can lose its countdown and be announced.
        // With three kinds in the rules and three bonuses held, a fourth key pushes out one.
        for (const auto& gone : keepNewest(bonuses, most, "daily bonuses")) {
            if (tasks().findTask(city.id, Task::DAILY_BONUS, gone->key))
                tasks().removeTask(city.id, Task::DAILY_BONUS, gone->key);
            dispatch(ManagerStream::GAME_REMOVE_DAILY_BONUS, gone);
        }
    }

    // A city without a daily bonus task gets one for this record. If it has a task with this very
    // key, that one takes the new time. If its task belongs to another key, that task is left
    // running and this bonus gets none.
    if (!tasks().isTaskForType(city.id, Task::DAILY_BONUS)) {
        tasks().startTask(Task::DAILY_BONUS, std::make_shared<Queue>(city.id, record.key, record.time, 0));
    } else if (const auto task = tasks().getTask(city.id, Task::DAILY_BONUS, record.key)) {
        tasks().updateTask(city.id, Task::DAILY_BONUS, record.key, record.time);
        // The game clock stops a task when its countdown ends, so a new time alone would not set
        // it going again.
        task->start();
    }
    // Sent for a replaced bonus as well as for a new one, with the object now in the list.
    dispatch(ManagerStream::GAME_ADD_DAILY_BONUS, bonus);
}

void GameRecords::removeDailyBonus(CityInfo& city, const DailyBonusDataObject& record) {
    // A city that holds no bonus has nothing to take away, so its tasks are not looked at either.
    if (city.listDailyBonus.empty()) return;
    if (tasks().getTaskForTypeKey(Task::DAILY_BONUS, record.key)) {
        tasks().removeTask(city.id, Task::DAILY_BONUS, record.key);
    }
    // The event goes out only if the key was really held, and by then both the countdown and the
    // list entry are gone.
    if (const auto bonus = takeFirstWith(city.listDailyBonus, &DailyBonusInfo::key, record.key)) {
        dispatch(ManagerStream::GAME_REMOVE_DAILY_BONUS, bonus);
    }
}

namespace {

/// The tables keep a list, a place and a figure for each category of the game's, and none for a category that a
/// server made up, which nothing could show.
bool isCategory(int category) {
    // Relies on the category constants being consecutive: a new category has to lie between these
    // two or its ratings are dropped.
    if (category >= RatingDataObject::CATEGORY_ATTACK && category <= RatingDataObject::CATEGORY_POWER_TOTAL)
        return true;
    Logger::addMsg(fmt::format("rating category {}: the game knows no such; left out", category));
    return false;
}

/// The list with no more than the leaders kept, the top ones, in the server's order.
RatingDataObject topLeaders(const RatingDataObject& list) {
    if (list.list.size() <= GameRecords::MAX_LEADERS) return list;
    RatingDataObject kept = list;
    // Logged before the cut, while the size still tells how many are surplus.
    Logger::addMsg(fmt::format("rating category {}: {} leaders beyond the {} kept; the lowest places went",
                               list.category, kept.list.size() - GameRecords::MAX_LEADERS, GameRecords::MAX_LEADERS));
    kept.list.resize(GameRecords::MAX_LEADERS);
    return kept;
}

} // namespace

void GameRecords::listenToRatings() {
    using namespace ServerStream;
    using namespace ManagerStream;
    listen(GAME_PLUGIN_RAITING_UPDATE, &GameRecords::onOwnRatings);

    // Ties an intent that carries a category to the server method that takes it. The alliance list
    // has no category to pass, so it is registered by hand below.
    const auto askFor = [this](const auto& intent, void (GamePlugin::*request)(int)) {
        listen(intent, [this, request](const RatingCategory& list) {
            openReponseDialog();
            (server().game().*request)(list.category);
        });
    };
    askFor(UserActionStream::GET_LIST_RATING_TOURNAMENT, &GamePlugin::getListRatingTournament);
    askFor(UserActionStream::GET_LIST_RATING_WINNERS, &GamePlugin::getListRatingWinners);
    askFor(UserActionStream::GET_LIST_RATING_TOTAL, &GamePlugin::getListRatingTotal);
    listen(UserActionStream::GET_LIST_RATING_ALLIANCE, [this] {
        openReponseDialog();
        server().game().getListRatingAlliance();
    });

    // The four success replies only close the dialog and share one event. The lists themselves
    // come through the separate update pushes registered further down.
    for (const auto& reply :
         {GAME_PLUGIN_RAITING_GET_LIST_TOURNAMENT_SUCCESS, GAME_PLUGIN_RAITING_GET_LIST_WINNERS_SUCCESS,
          GAME_PLUGIN_RAITING_GET_LIST_TOTAL_SUCCESS, GAME_PLUGIN_RAITING_GET_LIST_ALLIANCE_SUCCESS}) {
        closeOnReply(reply, GAME_GET_LIST_RAITING_SUCCESS);
    }

    // Stores a pushed list in the given table of the player's ratings. The notice is sent even
    // when the push has no list or an unknown category, in which case the table stays as it was.
    const auto keep = [this](const auto& push, RatingInfo Rating::*table, auto notice) {
        listen(push, [this, table, notice](const GameDataPlugin& data) {
            // The pointer is tested first, since a push may come without rating data.
            if (data.ratingData && isCategory(data.ratingData->category))
                (user().rating.*table).update(topLeaders(*data.ratingData));
            dispatch(notice);
        });
    };
    keep(GAME_PLUGIN_RAITING_UPDATE_LIST_TOURNAMENT, &Rating::tournament, GAME_UPDATE_LIST_RAITING_TOURNAMENT);
    keep(GAME_PLUGIN_RAITING_UPDATE_LIST_WINNERS, &Rating::winners, GAME_UPDATE_LIST_RAITING_WINNERS);
    keep(GAME_PLUGIN_RAITING_UPDATE_LIST_TOTAL, &Rating::total, GAME_UPDATE_LIST_RAITING_TOTAL);
    keep(GAME_PLUGIN_RAITING_UPDATE_LIST_ALLIANCE, &Rating::alliance, GAME_UPDATE_LIST_RAITING_ALLIANCE);
}

void GameRecords::onOwnRatings(const GameDataPlugin& data) {
    auto& rating = user().rating;
    for (const auto& own : data.listRatingPlaces) {
        if (!isCategory(own.category)) continue;
        // An alliance has only a total. The other categories put their weekly, winners' and total
        // figures into three separate tables.
        if (own.category == RatingDataObject::CATEGORY_ALLIANCE) {
            rating.alliance.updateRating(own.category, own.countTotal);
        } else {
            rating.tournament.updateRating(own.category, own.countWeek);
            rating.winners.updateRating(own.category, own.countWiner);
            rating.total.updateRating(own.category, own.countTotal);
        }
    }
    // One event covers the whole push, after all its places are stored.
    dispatch(ManagerStream::GAME_UPDATE_RAITING);
}

} // namespace qm

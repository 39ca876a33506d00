#include "sandbox/server/features/quests.hpp"

#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/cities.hpp"
#include "sandbox/server/features/trade.hpp"

namespace qm::sandbox {
namespace {

constexpr int TUTORIAL_MODE = 3;
/// The lessons that the client counts, which the guide helps through as it does the tutorial's.
constexpr int CLIENT_TUTORIAL_MODE = 1;
/// The tutorial's own types begin with this many that ask for a building.
constexpr int TUTORIAL_BUILDING_TYPES = 11;
const Feed QUESTS{.add = "qst.add", .update = "qst.upd", .remove = "qst.rmv", .field = "qst"};

bool isTutorial(const Json& record) {
    return record["mode"].toInt() == TUTORIAL_MODE;
}

/// A tutorial quest that follows an ordinary one is a lesson for later: the tutorial ends without it.
bool isLesson(const Rules& rules, const Json& record) {
    const int after = record["after"].toInt();
    return after != 0 && !isTutorial(rules.quest(after));
}

/// The quests of the two client modes, whose progress the client counts and reports.
bool isCountedByClient(const Json& record) {
    return contains(std::array{1, 4}, record["mode"].toInt());
}

Goal goalOf(const Json& record) {
    constexpr std::array OTHER_TUTORIAL_TYPES{Goal::RESEARCH,     Goal::HIRE_MARSHAL, Goal::ATTACK_CAMP,
                                              Goal::HEAL_UNITS,   Goal::BUY_UNITS,    Goal::HIDE_IN_STASH,
                                              Goal::RENAME_PLAYER};
    const int type = record["type"].toInt();
    if (isCountedByClient(record)) return Goal::NONE;
    if (!isTutorial(record)) return static_cast<Goal>(type);
    if (type <= TUTORIAL_BUILDING_TYPES) return Goal::BUILD;
    return elementAt(OTHER_TUTORIAL_TYPES, type - TUTORIAL_BUILDING_TYPES - 1);
}

int progressOf(const Player& player, const Quest& quest, const Json& record) {
    const int subject = record["subType1"].toInt();
    const int level = std::max(record["subType2"].toInt(), 1);
    switch (goalOf(record)) {
    case Goal::BUILD:
    case Goal::UPGRADE:
    case Goal::BUILD_SEVERAL:
    case Goal::UPGRADE_SEVERAL: {
        int count = 0;
        for (const auto& [id, city] : player.cities) {
            for (const Building& building : city.buildings) count += building.id == subject && building.level >= level;
        }
        return count;
    }
    case Goal::RESEARCH: return valueAt(player.researches, subject) >= level;
    case Goal::HIRE_MARSHAL: return static_cast<int>(player.marshals.size());
    default: return quest.progress;
    }
}

bool isDue(const Player& player, const Json& record) {
    const int after = record["after"].toInt();
    return !player.questsDone.contains(record["id"].toInt()) && (after == 0 || player.questsDone.contains(after));
}

void settle(Turn& turn) {
    Player& player = turn.player;
    const auto& records = turn.rules["quests"].items();
    player.tutorialComplete = std::ranges::all_of(records, [&](const Json& record) {
        return !isTutorial(record) || isLesson(turn.rules, record) || player.questsDone.contains(record["id"].toInt());
    });
    // A tutorial quest opens its dialog on arrival, so the first waits until the client has started and says so.
    if (player.tutorialStep == 0) return;

    for (const Json& record : records) {
        const int id = record["id"].toInt();
        if (isDue(player, record) && std::ranges::count(player.quests, id, &Quest::id) == 0) {
            player.quests.push_back({turn.newKey(), id});
        }
    }
    for (Quest& quest : player.quests) {
        if (quest.status == Quest::COMPLETE) continue;
        const Json& record = turn.rules.quest(quest.id);
        const int total = record["value"].toInt();
        quest.progress = std::min(progressOf(player, quest, record), total);
        if (quest.status == Quest::ACTIVE && quest.progress == total) quest.status = Quest::COMPLETE;
    }
}

Quest& questOf(Turn& turn, const Json& request) {
    const auto named = [&](const Quest& quest) { return quest.key == request["qkk"].text(); };
    return found(findIf(turn.player.quests, named), Refusal::REWARD_TAKEN);
}

void activate(Turn& turn, const Json& request) {
    Quest& quest = questOf(turn, request);
    quest.status = std::max(quest.status, Quest::ACTIVE);
}

/// Only the quests of the two client modes are the client's to count.
void reportProgress(Turn& turn, const Json& request) {
    Quest& quest = questOf(turn, request);
    require(isCountedByClient(turn.rules.quest(quest.id)));
    quest.progress = std::max(quest.progress, request["v"].toInt());
}

void takeAward(Turn& turn, const Json& request) {
    const Quest quest = questOf(turn, request);
    require(quest.status == Quest::COMPLETE, Refusal::QUEST_UNFINISHED);
    grant(turn, turn.city(), turn.rules.quest(quest.id)["presents"]);
    turn.player.questsDone.insert(quest.id);
    std::erase_if(turn.player.quests, [&](const Quest& each) { return each.id == quest.id; });
}

void setTutorialStep(Turn& turn, const Json& request) {
    turn.player.tutorialStep = std::max(turn.player.tutorialStep, request["s"].toInt());
}

/// The quest that the client's guidance follows: the last of the tutorial's that is under way. The client guides the
/// player through the last quest that it heard of, so this one is told again after any other quest's news.
const Quest* guidedQuest(const Rules& rules, const Player& player) {
    const auto guided = [&](const Quest& quest) {
        const int mode = rules.quest(quest.id)["mode"].toInt();
        return quest.status == Quest::ACTIVE && (mode == TUTORIAL_MODE || mode == CLIENT_TUTORIAL_MODE);
    };
    const auto found = std::ranges::find_if(player.quests.rbegin(), player.quests.rend(), guided);
    return found != player.quests.rend() ? &*found : nullptr;
}

void show(View& view) {
    view.value("tut.upd", {{"s", view.player.tutorialStep}, {"c", view.player.tutorialComplete}});
    const Quest* guided = guidedQuest(view.rules, view.player);
    for (const Quest& quest : view.player.quests) {
        Json::Members fields{{"qkk", quest.key}, {"qid", quest.id}, {"v", quest.progress}, {"s", quest.status}};
        // The client leads the player to the target of the tutorial's attack, which the quest must name. Other quests
        // of its type number, such as hiding troops in the stash, have no place to lead to.
        const Json& record = view.rules.quest(quest.id);
        if (isTutorial(record) && goalOf(record) == Goal::ATTACK_CAMP) {
            const Site camp = view.player.campSite;
            fields.push_back({"d", Json::object({{"x", camp.x}, {"y", camp.y}})});
        }
        if (&quest == guided) {
            view.leadingRow(QUESTS, quest.key, std::move(fields));
        } else {
            view.row(QUESTS, quest.key, std::move(fields));
        }
    }
}

/// The quests that must be done before this one.
std::vector<int> chainBefore(const Rules& rules, int questId) {
    std::vector<int> chain;
    while ((questId = rules.quest(questId)["after"].toInt()) != 0 && !contains(chain, questId))
        chain.push_back(questId);
    return chain;
}

} // namespace

void countDeed(Turn& turn, Goal goal, int subject, int amount) {
    for (Quest& quest : turn.player.quests) {
        const Json& record = turn.rules.quest(quest.id);
        const int wanted = record["subType1"].toInt();
        const bool counts = goalOf(record) == goal && (wanted == 0 || wanted == subject);
        if (counts && quest.status != Quest::COMPLETE) addTo(quest.progress, amount);
    }
}

void countDeedAt(Turn& turn, Goal goal, int subject, int level) {
    for (Quest& quest : turn.player.quests) {
        const Json& record = turn.rules.quest(quest.id);
        const int wanted = record["subType1"].toInt();
        const bool counts =
            goalOf(record) == goal && (wanted == 0 || wanted == subject) && record["subType2"].toInt() <= level;
        if (counts && quest.status != Quest::COMPLETE) addTo(quest.progress, 1);
    }
}

void jumpToQuest(Turn& turn, int questId) {
    Player& player = turn.player;
    require(!turn.rules.quest(questId).isNull());
    for (const int id : chainBefore(turn.rules, questId)) player.questsDone.insert(id);
    std::erase_if(player.questsDone,
                  [&](int id) { return id == questId || contains(chainBefore(turn.rules, id), questId); });
    std::erase_if(player.quests, [&](const Quest& quest) {
        return quest.id == questId || !isDue(player, turn.rules.quest(quest.id));
    });
    player.tutorialStep = std::max(player.tutorialStep, 1);
}

Feature questsFeature() {
    return {
        .requests = {{"act.qss", activate},
                     {"act.qsa", reportProgress},
                     {"act.qsc", takeAward},
                     {"act.tut", setTutorialStep}},
        .settle = settle,
        .show = show,
    };
}

} // namespace qm::sandbox

/*
 * Joins the features into one server by walking a fixed list of their records: to find a command's
 * handler, to finish due jobs, to settle and to describe the state. Time moves in steps, with
 * production brought up to the end of each job before that job is finished. Settling comes last,
 * when jobs and production have both reached the target time.
 */
#include "sandbox/server/feature.hpp"

#include "sandbox/server/features/production.hpp"
#include "sandbox/server/features/progress.hpp"

namespace qm::sandbox {

// A new feature needs its declaration here and an entry in the list below; without the entry its
// commands stay unknown and its jobs have no effect.
Feature accountFeature();
Feature allianceDirectoryFeature();
Feature allianceFoundingFeature();
Feature allianceRequestsFeature();
Feature allianceWallFeature();
Feature alliancesFeature();
Feature armyFeature();
Feature bankFeature();
Feature bookmarksFeature();
Feature botChatFeature();
Feature buildingsFeature();
Feature chatFeature();
Feature citiesFeature();
Feature consoleFeature();
Feature contactsFeature();
Feature conversationsFeature();
Feature eventsFeature();
Feature forgeFeature();
Feature giftsFeature();
Feature itemsFeature();
Feature mailFeature();
Feature missionsFeature();
Feature marchesFeature();
Feature marketFeature();
Feature marshalsFeature();
Feature productionFeature();
Feature placesFeature();
Feature progressFeature();
Feature questsFeature();
Feature ratingsFeature();
Feature reportsFeature();
Feature researchFeature();
Feature troopsFeature();
Feature worldFeature();

namespace {

/// In the order in which the client hears of them: a city before all that is in it, quests after what they point at.
const std::vector<Feature>& features() {
    static const std::vector<Feature> all{
        accountFeature(),
        progressFeature(),
        citiesFeature(),
        buildingsFeature(),
        productionFeature(),
        researchFeature(),
        armyFeature(),
        troopsFeature(),
        marshalsFeature(),
        marchesFeature(),
        worldFeature(),
        alliancesFeature(),
        forgeFeature(),
        itemsFeature(),
        marketFeature(),
        bankFeature(),
        giftsFeature(),
        questsFeature(),
        eventsFeature(),
        missionsFeature(),
        ratingsFeature(),
        chatFeature(),
        mailFeature(),
        reportsFeature(),
        contactsFeature(),
        consoleFeature(),
        bookmarksFeature(),
        placesFeature(),
        botChatFeature(),
        conversationsFeature(),
        allianceDirectoryFeature(),
        allianceFoundingFeature(),
        allianceRequestsFeature(),
        allianceWallFeature(),
    };
    return all;
}

std::optional<Job> takeDueJob(Turn& turn, Time time) {
    Player& player = turn.player;
    // Of jobs that end together the first in the list is taken. One that ends exactly at `time` is
    // due.
    const auto next = std::ranges::min_element(player.jobs, {}, &Job::ends);
    if (next == player.jobs.end() || next->ends > time) return std::nullopt;
    // While the job is still in force: a boost counts to its last second.
    produceUntil(turn, next->ends);
    // The iterator is still used after produceUntil, which must therefore leave the job list
    // alone.
    Job job = std::move(*next);
    player.jobs.erase(next);
    return job;
}

} // namespace

Handler handlerOf(std::string_view name) {
    for (const Feature& feature : features()) {
        // The first feature that names the command gets it; a second one would never be asked.
        if (const auto handler = valueAt(feature.requests, name)) return handler;
    }
    return nullptr;
}

void advance(Turn& turn, Time time) {
    // The list is searched anew each round, so a job that a finisher starts is finished here too
    // if it ends by `time`. With jobs ending at 100 and 160 and a `time` of 200, production runs
    // to 100, to 160 and then to 200.
    while (const auto job = takeDueJob(turn, time)) {
        for (const Feature& feature : features()) {
            if (const auto finish = valueAt(feature.jobs, job->kind)) finish(turn, *job);
        }
    }
    produceUntil(turn, time);
    for (const Feature& feature : features()) {
        if (feature.settle) feature.settle(turn);
    }
}

Snapshot snapshotOf(const Rules& rules, const Realm& realm, const Player& player, const Watched& watched) {
    // Named so that it lives until the function returns, through every show call.
    const MightKept might;
    View view(rules, realm, player, watched);
    for (const Feature& feature : features()) {
        if (feature.show) feature.show(view);
    }
    return view;
}

} // namespace qm::sandbox

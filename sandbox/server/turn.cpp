/*
 * Gives a request handler its basic steps: finding a city or a job, drawing keys and dice rolls,
 * starting and cancelling jobs, and queuing notices. Keys and dice advance state kept in the
 * realm, so their results depend on the order of calls.
 */
#include "sandbox/server/turn.hpp"

#include "platform/base/containers.hpp"

#include <random>

namespace qm::sandbox {

Json command(std::string_view name, Json::Members fields) {
    fields.insert(fields.begin(), {"e", name});
    return fields;
}

City& Turn::city(int id) {
    return found(findValue(player.cities, id));
}

std::string Turn::newKey() {
    return fmt::format("k{}", ++realm.lastKey);
}

int Turn::roll(int count) {
    require(count > 0);
    // One generator step a roll, whose output is kept as the next seed: with `dice` at 1 the step
    // gives 48271, and a roll of 6 returns 48271 % 6 = 1.
    realm.dice = static_cast<std::uint32_t>(std::minstd_rand(realm.dice)());
    return static_cast<int>(realm.dice % static_cast<std::uint32_t>(count));
}

void Turn::tell(std::string_view name, Json::Members fields) {
    notices.push_back(command(name, std::move(fields)));
}

void Turn::popup(int type, Json::Members fields) {
    fields.push_back({"pid", type});
    tell("pup.add", {{"pup", Json::array().push(std::move(fields))}});
}

Job& Turn::start(Job job) {
    // Overwrites whatever key and end the caller had set.
    job.key = newKey();
    job.ends = now() + job.duration;
    return player.jobs.emplace_back(std::move(job));
}

Job& Turn::job(std::string_view kind, const Json& key) {
    const auto matches = [&](const Job& job) { return job.kind == kind && job.key == key.text(); };
    return found(findIf(player.jobs, matches), Refusal::WORK_FINISHED);
}

void Turn::cancel(std::string_view kind) {
    std::erase_if(player.jobs, [&](const Job& job) { return job.kind == kind; });
}

void Turn::cancel(const Job& job) {
    // The key is copied because `job` may itself be an element of the list, which erasing
    // overwrites as it moves later jobs forward.
    std::erase_if(player.jobs, [key = job.key](const Job& each) { return each.key == key; });
}

std::vector<const Job*> jobsOf(const Player& player, std::string_view kind, int cityId) {
    std::vector<const Job*> jobs;
    for (const Job& job : player.jobs) {
        if (job.kind == kind && (cityId == 0 || job.cityId == cityId)) jobs.push_back(&job);
    }
    return jobs;
}

bool hasJob(const Player& player, std::string_view kind) {
    return !jobsOf(player, kind).empty();
}

} // namespace qm::sandbox

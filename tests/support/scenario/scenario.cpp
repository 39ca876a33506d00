#include "support/scenario/scenario.hpp"

#include "game/core/logger.hpp"
#include "support/harness/files.hpp"

namespace qm::test {

void Scenario::TearDown() {
    EXPECT_THAT(takeFaults(), testing::IsEmpty());
    if (HasFailure() && hasDisplay()) {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        saveShot(fmt::format("failed/{}.{}", test->test_suite_name(), test->name()));
    }
    quit();
    EXPECT_THAT(takeFaults(), testing::IsEmpty()) << "on the way out";
}

std::vector<std::string> Scenario::sentNames() {
    std::vector<std::string> names;
    for (const Json& command : sent()) names.push_back(command["e"].text());
    return names;
}

std::size_t Scenario::timesLogged(std::string_view line) {
    const std::string log = Logger::text();
    std::size_t count = 0;
    for (auto at = log.find(line); at != log.npos; at = log.find(line, at + 1)) ++count;
    return count;
}

void Scenario::saveShot(const std::string& name) {
    shot(buildDir() / "shots" / (name + ".png"));
}

} // namespace qm::test

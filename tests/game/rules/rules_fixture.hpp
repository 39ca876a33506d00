#pragma once

#include "game/core/new_error.hpp"
#include "game/language/text_table.hpp"
#include "game/rules/registry.hpp"
#include "support/rules/load_rules.hpp"

#include <gmock/gmock.h>

namespace qm {

/// Soft assertions are collected instead of thrown; a test must take those that it expects.
class RulesTest : public testing::Test {
protected:
    void SetUp() override {
        NewError::debugMode = false;
        NewError::callback = [](std::string_view report) {
            _reports.emplace_back(report.substr(0, report.find('\n')));
        };
    }

    void TearDown() override {
        EXPECT_THAT(reports(), testing::IsEmpty());
        NewError::debugMode = true;
        NewError::callback = nullptr;
        DictionaryInfo::reset();
        Language::reset();
    }

    static std::vector<std::string> reports() { return std::exchange(_reports, {}); }

    /// Loads a language in which every text is its getter's name and its position in a list, as in "units.name1".
    /// The texts that records fill in end with `tail`.
    static void loadNamesAsTexts(std::string_view tail = "") {
        Json file = Json::object();
        for (const Language::Getter& getter : Language::getters()) {
            const bool isPattern = getter.topic.starts_with("quest_sever") || getter.name.ends_with("Descriptions") ||
                                   getter.name == "armorBoost";
            for (std::size_t i = 0; i < getter.keys.size(); ++i) {
                file.add(fmt::format("id{}", getter.keys[i]),
                         fmt::format("{}.{}{}{}", getter.topic, getter.name, getter.isList ? std::to_string(i) : "",
                                     isPattern ? tail : ""));
            }
        }
        ASSERT_TRUE(Language::initialize(file.dump()));
    }

private:
    static inline std::vector<std::string> _reports;
};

} // namespace qm

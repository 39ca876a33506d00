#pragma once

#include "platform/base/json.hpp"

#include <functional>

/// Both loaders are for network 10 and a stage 1024 high, and throw when the rules are refused.
namespace qm::test {

/// A configuration with every section, all of them empty.
Json emptyConfig();

/// Fills `DictionaryInfo` from `emptyConfig` with these sections in place of its own:
///
///     loadRules(R"({"units": [{"id": 1, "group": 2}]})");
void loadRules(const Json& sections = {});
void loadRules(const char* sections);

/// Fills `DictionaryInfo` and the text table from the sample pack, which a test folder asks for with
/// `TEST_NEEDS content_pack`.
void loadSampleRules();
/// The same, with the sample configuration changed by `patch` first.
void loadSampleRules(const std::function<void(Json&)>& patch);

} // namespace qm::test

#include "platform/runtime/detail/loaded_library.hpp"

#include <gmock/gmock.h>

namespace qm {
namespace {

using testing::HasSubstr;

// A library that is missing, or lacks a function, says so rather than hand out a null function to be called; the
// first reason stands.
TEST(LoadedLibraryTest, TellsWhatIsMissingAndKeepsTheFirstReason) {
    struct Case {
        const char* library;
        std::vector<std::pair<const char*, bool>> symbols; ///< and whether each is found
        std::string failure;                               ///< a part of it; empty where all is there
    };
    const std::vector<Case> cases = {
        {"libm.so.6", {{"cos", true}, {"sin", true}}, ""},
        {"libm.so.6",
         {{"cos", true}, {"qm_nothing_by_this_name", false}, {"qm_nor_this", false}, {"sin", true}},
         "libm.so.6 lacks qm_nothing_by_this_name"},
        {"libqm-nothing-by-this-name.so.0", {{"cos", false}}, "libqm-nothing-by-this-name.so.0"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.library);
        LoadedLibrary library(test.library);
        for (const auto& [symbol, there] : test.symbols) {
            double (*function)(double) = [](double) { return -1.0; };
            library.find(function, symbol);
            EXPECT_EQ(function != nullptr, there) << symbol;
            if (function && std::string_view(symbol) == "cos") EXPECT_DOUBLE_EQ(function(0), 1);
        }
        if (test.failure.empty())
            EXPECT_EQ(library.failure(), "");
        else
            EXPECT_THAT(library.failure(), HasSubstr(test.failure));
        EXPECT_THAT(library.failure(), testing::Not(HasSubstr("qm_nor_this")));
    }
}

} // namespace
} // namespace qm

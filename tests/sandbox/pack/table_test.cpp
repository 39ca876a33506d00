/*
 * Feeds small table sources to the parser and checks the cells, fallbacks and line numbers that
 * come back, then the exact message for each kind of mistake.
 */
#include "sandbox/pack/table.hpp"

namespace qm::pack {
namespace {

using testing::ElementsAre;
using testing::StrEq;
using testing::ThrowsMessage;

TEST(Table, ReadsNamedTablesEscapesAndShortRows) {
    const auto tables =
        parseTables("# note\r\na | b | c\r\n # indented note\r\n\n[more]\nid | list\n7 | x, ,y\n8", "f");
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_TRUE(tables[0].rows.empty());

    const auto& more = tables[1];
    EXPECT_EQ(more.name, "more");
    EXPECT_THAT(more.rows[0].list("list", ','), ElementsAre("x", "y"));
    EXPECT_EQ(more.rows[1].where().line, 8);
    // The row "8" stops before this column, so the fallback is returned, as it is for a column the
    // table lacks.
    EXPECT_EQ(more.rows[1].integer("list", -1), -1);
    EXPECT_EQ(more.rows[1].integer("absent", -2), -2);

    // In a raw string the backslashes reach the parser as written. A # opens a comment only at the
    // start of a line, and \s keeps a blank at the cell's edge.
    const auto row = parseTables(R"(a | b | c
                                    #ff0000 is a comment
                                    x\\ | one\|two\n\s | #ff0000)",
                                 "f")[0]
                         .rows.at(0);
    EXPECT_EQ(row.text("a"), "x\\");
    EXPECT_EQ(row.text("b"), "one|two\n ");
    EXPECT_EQ(row.text("c"), "#ff0000");
}

TEST(Table, AMistakeNamesItsFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"n\n\n1 | 2", "t.tbl:3: 2 cells for 1 columns"},
        {"n\n1.5", "t.tbl:2: \"1.5\" is not a whole number"},
        {"n\n99999999999", "t.tbl:2: \"99999999999\" is not a whole number"},
        {"m\n1", "t.tbl:2: the table has no column \"n\""},
        {"n\n1\\", R"(t.tbl:2: a backslash must begin \n, \s, \| or \\)"},
    };
    for (const auto& mistake : cases) {
        // Parsing and reading share the lambda, so the mistake may surface in either.
        EXPECT_THAT([&] { parseTables(mistake.first, "t.tbl")[0].rows[0].integer("n"); },
                    ThrowsMessage<SourceError>(StrEq(mistake.second)));
    }
}

} // namespace
} // namespace qm::pack

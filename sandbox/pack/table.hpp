#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qm::pack {

/// A place in the sources. Line 0 means the whole file.
struct Where {
    std::string file;
    int line = 0;
};

/// A mistake in the sources. It stops the build; `what()` reads "file:line: message".
class SourceError : public std::runtime_error {
public:
    SourceError(const Where& where, std::string_view message);
};

/// One line of a table. Cells are read by column name; a column that the table lacks, or a cell that is not of the
/// asked kind, throws a `SourceError` that points at this row.
class Row {
public:
    Row(Where where, std::shared_ptr<const std::vector<std::string>> columns, std::vector<std::string> cells);

    const Where& where() const { return _where; }
    const std::vector<std::string>& columns() const { return *_columns; }

    /// Whether the table has this column and the cell is not empty.
    bool has(std::string_view column) const;

    /// The cell, which may be empty.
    const std::string& text(std::string_view column) const;
    int integer(std::string_view column) const;
    double real(std::string_view column) const;

    /// These give `fallback` where `has` is false.
    int integer(std::string_view column, int fallback) const;
    double real(std::string_view column, double fallback) const;

    /// The cell cut at `separator`, each piece trimmed, empty pieces dropped.
    std::vector<std::string> list(std::string_view column, char separator = ' ') const;

    /// A copy with this cell replaced, or added under a column of its own.
    Row withCell(const std::string& column, std::string cell) const;

    [[noreturn]] void fail(std::string_view message) const;

private:
    Where _where;
    std::shared_ptr<const std::vector<std::string>> _columns;
    std::vector<std::string> _cells;
};

/// A source table:
///
///     # A comment takes a whole line.
///     [units]
///     id | name     | cost
///     1  | Spearman | 40
///         motto: Hold the line
///
/// The first line names the columns. Cells are trimmed, and missing ones at the end of a row are empty. In a cell
/// `\|` is a bar, `\n` a line break, `\s` a blank that survives trimming and `\\` a backslash. A file may hold several
/// tables, each begun by its `[name]`.
/// An indented `column: text` line gives the row above it one more cell, which suits long texts.
struct Table {
    std::string name; ///< empty for a table with no `[name]` line
    std::vector<Row> rows;

    auto begin() const { return rows.begin(); }
    auto end() const { return rows.end(); }
};

/// The tables of one file's text; `file` is only for messages.
std::vector<Table> parseTables(std::string_view text, const std::string& file);

/// `text` cut at `separator`, each piece trimmed, empty pieces dropped.
std::vector<std::string> splitList(std::string_view text, char separator = ' ');

/// The whole of `text` as a number, or a `SourceError`.
int parseInteger(std::string_view text, const Where& where);
double parseReal(std::string_view text, const Where& where);

/// The folder of sources. Paths are relative to it ("rules/units.tbl"); what cannot be read throws a `SourceError`.
class Sources {
public:
    explicit Sources(std::filesystem::path root);

    std::string read(const std::string& path) const;

    /// The files directly in `folder` that end in `extension`, in name order.
    std::vector<std::string> list(const std::string& folder, std::string_view extension = ".tbl") const;

    std::vector<Table> tables(const std::string& path) const;

    /// The table of that name in the file; by default the unnamed one.
    Table table(const std::string& path, std::string_view name = "") const;

    /// The rows of every table of every ".tbl" file in `folder`.
    std::vector<Row> rows(const std::string& folder) const;

private:
    std::filesystem::path _root;
};

} // namespace qm::pack

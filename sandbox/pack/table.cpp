/*
 * Reads the source tables and reports their errors with file and line. `Sources` loads a file,
 * `parseTables` cuts it into named tables of rows, and `Row` hands out cells by column name,
 * turned into numbers or lists on request. Rows of a table share one list of columns until
 * `withCell` gives a row a column of its own. Errors are thrown as `SourceError`, and each row
 * keeps its place so that a cell found bad long after parsing can still be traced.
 */
#include "sandbox/pack/table.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "sandbox/pack/files.hpp"

namespace qm::pack {
namespace {

std::string_view trimmed(std::string_view text) {
    // The carriage return counts as a blank, so files with Windows line ends read the same.
    constexpr std::string_view BLANKS = " \t\r";
    const auto first = text.find_first_not_of(BLANKS);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

std::string unescaped(std::string_view cell, const Where& where) {
    std::string text;
    // What has been read is cut off before the next search, so the second half of an escaped
    // backslash is not taken for a new escape: `\\n` gives a backslash and an "n", not a line
    // break.
    for (auto slash = cell.find('\\'); slash != std::string_view::npos; slash = cell.find('\\')) {
        text += cell.substr(0, slash);
        // A backslash at the very end has no partner; the zero character sends it to the error
        // below.
        switch (slash + 1 < cell.size() ? cell[slash + 1] : '\0') {
        case 'n': text += '\n'; break;
        case 's': text += ' '; break;
        case '|': text += '|'; break;
        case '\\': text += '\\'; break;
        default: throw SourceError(where, R"(a backslash must begin \n, \s, \| or \\)");
        }
        cell.remove_prefix(slash + 2);
    }
    return text += cell;
}

std::vector<std::string> splitCells(std::string_view line, const Where& where) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (auto at = line.find_first_of("|\\"); at != std::string_view::npos; at = line.find_first_of("|\\", at + 1)) {
        if (line[at] == '\\') {
            // Steps over the escaped character, so `a\|b | c` splits into "a|b" and "c" only.
            ++at;
            continue;
        }
        // Trimming comes before unescaping, so a blank written as `\s` at a cell's edge survives.
        cells.push_back(unescaped(trimmed(line.substr(start, at - start)), where));
        start = at + 1;
    }
    cells.push_back(unescaped(trimmed(line.substr(start)), where));
    return cells;
}

template <typename Number>
Number parseNumber(std::string_view text, const Where& where, std::string_view kind) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: an empty cell, "12px" and a value out of range all fail.
    // "inf" and "nan" do parse as reals, so they are turned away separately.
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
        throw SourceError(where, fmt::format("\"{}\" is not {}", text, kind));
    }
    return value;
}

} // namespace

SourceError::SourceError(const Where& where, std::string_view message)
    : std::runtime_error(where.line > 0 ? fmt::format("{}:{}: {}", where.file, where.line, message)
                                        : fmt::format("{}: {}", where.file, message)) {}

Row::Row(Where where, std::shared_ptr<const std::vector<std::string>> columns, std::vector<std::string> cells)
    : _where(std::move(where)), _columns(std::move(columns)), _cells(std::move(cells)) {
    if (_cells.size() > _columns->size()) fail(fmt::format("{} cells for {} columns", _cells.size(), _columns->size()));
    // A short row is filled up with empty cells, so there is one cell for each column, which
    // `text` and `withCell` rely on.
    _cells.resize(_columns->size());
}

bool Row::has(std::string_view column) const {
    // False for an unknown column as well as for an empty cell. The number readers with a fallback
    // therefore accept both, but a cell that is filled in wrongly still fails.
    return std::find(_columns->begin(), _columns->end(), column) != _columns->end() && !text(column).empty();
}

const std::string& Row::text(std::string_view column) const {
    const auto found = std::find(_columns->begin(), _columns->end(), column);
    if (found == _columns->end()) fail(fmt::format("the table has no column \"{}\"", column));
    return _cells[static_cast<std::size_t>(found - _columns->begin())];
}

int Row::integer(std::string_view column) const {
    return parseInteger(text(column), _where);
}

double Row::real(std::string_view column) const {
    return parseReal(text(column), _where);
}

int Row::integer(std::string_view column, int fallback) const {
    return has(column) ? integer(column) : fallback;
}

double Row::real(std::string_view column, double fallback) const {
    return has(column) ? real(column) : fallback;
}

std::vector<std::string> Row::list(std::string_view column, char separator) const {
    return splitList(text(column), separator);
}

Row Row::withCell(const std::string& column, std::string cell) const {
    Row row = *this;
    const auto found = std::find(_columns->begin(), _columns->end(), column);
    if (found == _columns->end()) {
        // The list is shared with other rows, so it is copied, not changed, and the other rows
        // stay without the new column.
        auto columns = *_columns;
        columns.push_back(column);
        row._columns = std::make_shared<const std::vector<std::string>>(std::move(columns));
        row._cells.emplace_back();
    }
    // For a new column `found` is the end of the old list, whose index is the old number of
    // columns: with three columns that is 3, the cell just added.
    row._cells[static_cast<std::size_t>(found - _columns->begin())] = std::move(cell);
    return row;
}

void Row::fail(std::string_view message) const {
    throw SourceError(_where, message);
}

std::vector<Table> parseTables(std::string_view text, const std::string& file) {
    std::vector<Table> tables;
    std::shared_ptr<const std::vector<std::string>> columns;
    Where where{file, 0};
    while (!text.empty()) {
        const auto end = std::min(text.find('\n'), text.size());
        // Checked before trimming, which would remove the indent. A tab does not count as one.
        const bool indented = text.front() == ' ';
        const auto line = trimmed(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        // Blank lines and notes are counted too, so the number matches the line in the file.
        ++where.line;

        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[' && line.back() == ']' && line.find('|') == std::string_view::npos) {
            tables.push_back({std::string(line.substr(1, line.size() - 2)), {}});
            // Without columns, the next line that holds anything is read as the new table's
            // header.
            columns = nullptr;
        } else if (const auto colon = line.find_first_of(":| "); indented && colon != line.npos && line[colon] == ':') {
            // An indented "note: a | b" sets the cell `note` of the row above to "a | b"; the bar
            // needs no escape, as the text is not split. If a blank or a bar comes before the
            // colon, the line is an ordinary row.
            if (!columns || tables.back().rows.empty()) throw SourceError(where, "this cell belongs to no row");
            Row& row = tables.back().rows.back();
            row = row.withCell(std::string(line.substr(0, colon)), unescaped(trimmed(line.substr(colon + 1)), where));
        } else if (columns) {
            tables.back().rows.emplace_back(where, columns, splitCells(line, where));
        } else {
            // A file may begin with its columns and no name in brackets; its rows then go to a
            // table with an empty name.
            if (tables.empty()) tables.emplace_back();
            columns = std::make_shared<const std::vector<std::string>>(splitCells(line, where));
        }
    }
    return tables;
}

std::vector<std::string> splitList(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    while (!text.empty()) {
        const auto end = std::min(text.find(separator), text.size());
        // Empty pieces are dropped, so with a comma "a, ,b," gives just "a" and "b", and an empty
        // text gives an empty list.
        if (const auto piece = trimmed(text.substr(0, end)); !piece.empty()) pieces.emplace_back(piece);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return pieces;
}

int parseInteger(std::string_view text, const Where& where) {
    return parseNumber<int>(text, where, "a whole number");
}

double parseReal(std::string_view text, const Where& where) {
    return parseNumber<double>(text, where, "a number");
}

Sources::Sources(std::filesystem::path root) : _root(std::move(root)) {}

std::string Sources::read(const std::string& path) const {
    auto bytes = loadFile(_root / path);
    if (!bytes) throw SourceError({path}, "cannot be read");
    return std::move(*bytes);
}

std::vector<std::string> Sources::list(const std::string& folder, std::string_view extension) const {
    std::error_code error;
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(_root / folder, error)) {
        const auto name = entry.path().filename().string();
        // Subfolders are not entered, so a listing of "texts" leaves out
        // "texts/filter/bad_words.tbl".
        if (entry.is_regular_file() && name.ends_with(extension)) paths.push_back(folder + "/" + name);
    }
    // A folder that cannot be opened makes the loop above run zero times; the error is noticed
    // only here.
    if (error) throw SourceError({folder}, error.message());
    // The file system promises no order, and the result must not depend on it.
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::vector<Table> Sources::tables(const std::string& path) const {
    return parseTables(read(path), path);
}

Table Sources::table(const std::string& path, std::string_view name) const {
    // The file is read and parsed anew at each call, and the first table of that name wins.
    for (auto& table : tables(path)) {
        if (table.name == name) return std::move(table);
    }
    throw SourceError({path}, fmt::format("has no table [{}]", name));
}

std::vector<Row> Sources::rows(const std::string& folder) const {
    std::vector<Row> rows;
    for (const auto& path : list(folder)) {
        // The tables' names play no part: rows come in order of path, then as they stand in the
        // file.
        for (auto& table : tables(path)) std::move(table.rows.begin(), table.rows.end(), std::back_inserter(rows));
    }
    return rows;
}

} // namespace qm::pack

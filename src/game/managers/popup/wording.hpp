#pragma once

#include "game/core/string_utils.hpp"
#include "game/protocol/records/popup.hpp"

#include <functional>
#include <map>

/// The toasts as tables, and the few combinators that their rows are written with.
namespace qm::Wording {

using Entry = PopupDataObject;
using Test = std::function<bool(const Entry&)>;

/// A text, a sound id or a picture's path, worked out from an entry. One that needs a record which is not held throws
/// `MissingRecord`.
class Cell {
public:
    Cell(const char* fixed = "") : _of([fixed](const Entry&) { return fixed; }) {}

    /// A field or a function of the entry; or a text of the text table or a content path, read when it is wanted.
    template <class Source>
        requires(!std::same_as<Source, Cell> && (std::invocable<Source, const Entry&> || std::invocable<Source>))
    Cell(Source source)
        : _of([source]([[maybe_unused]] const Entry& entry) {
              if constexpr (std::invocable<Source>) {
                  return std::string(source());
              } else {
                  return StringUtils::toText(std::invoke(source, entry));
              }
          }) {}

    std::string operator()(const Entry& entry) const { return _of(entry); }

private:
    std::function<std::string(const Entry&)> _of;
};

struct MissingRecord : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Row {
    Cell text;
    Cell sound;
    Cell icon;
    Test shownIf; ///< without one, always
};

/// Both by the entry's type.
const std::map<int, Row>& serverRows();
const std::map<int, Row>& clientRows();

/// The pattern, with its placeholders filled.
inline Cell say(Cell pattern, std::vector<Cell> values) {
    return [pattern = std::move(pattern), values = std::move(values)](const Entry& entry) {
        std::vector<std::string> texts;
        texts.reserve(values.size());
        for (const Cell& value : values) texts.push_back(value(entry));
        return StringUtils::formatTexts(pattern(entry), texts);
    };
}

inline Cell either(Test test, Cell yes, Cell no) {
    return [test = std::move(test), yes = std::move(yes), no = std::move(no)](const Entry& entry) {
        return test(entry) ? yes(entry) : no(entry);
    };
}

} // namespace qm::Wording

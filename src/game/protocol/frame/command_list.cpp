#include "game/protocol/frame/command_list.hpp"

#include "platform/base/fault.hpp"

namespace qm {

// Counted by the parse as it goes, which stops at the value past the limits: a count of the body's punctuation before
// it cost a large body a pass of its own over every byte, which a small one, passed by its size, never paid.
Json parseCommandList(std::string_view body) {
    if (body.empty()) return Json::array();
    Json commands = Json::parse(body, {.values = MAX_BODY_VALUES, .records = MAX_BODY_RECORDS});
    if (!commands.isArray()) throw DataError("not an array");
    return commands;
}

} // namespace qm

#include "game/protocol/frame/command_list.hpp"

#include "platform/base/fault.hpp"

namespace qm {

namespace {

/// The commas and opening brackets of `body`. In blocks of a fixed length, which the compiler turns into vector code:
/// a byte at a time, this pass alone cost a large body a tenth of its decoding.
std::size_t countMarks(std::string_view body) {
    constexpr std::size_t BLOCK = 64;
    const auto isMark = [](char c) { return static_cast<unsigned>((c == ',') | (c == '[') | (c == '{')); };
    std::size_t marks = 0;
    std::size_t at = 0;
    for (; at + BLOCK <= body.size(); at += BLOCK) {
        unsigned inBlock = 0;
        for (std::size_t i = 0; i < BLOCK; ++i) inBlock += isMark(body[at + i]);
        marks += inBlock;
    }
    for (; at < body.size(); ++at) marks += isMark(body[at]);
    return marks;
}

/// Counts by the punctuation, before anything is allocated. An empty list or object passes for having one value.
bool isWithinLimits(std::string_view body) {
    // Nearly every body passes by its size or by a rough count, which are far quicker.
    if (body.size() <= MAX_BODY_RECORDS) return true;
    if (2 * countMarks(body) <= MAX_BODY_RECORDS) return true;

    std::size_t values = 0;
    std::size_t members = 0;
    std::size_t objects = 0;
    for (std::size_t at = 0; at < body.size(); ++at) {
        switch (body[at]) {
        case '{': ++objects; [[fallthrough]];
        case '[':
        case ',': ++values; break;
        case ':': ++members; break;
        case '"':
            for (++at; at < body.size() && body[at] != '"'; ++at) at += body[at] == '\\';
        }
    }
    // The values that are no members are list elements.
    return values <= MAX_BODY_VALUES && values + objects <= MAX_BODY_RECORDS + members;
}

} // namespace

Json parseCommandList(std::string_view body) {
    if (body.empty()) return Json::array();
    if (!isWithinLimits(body)) throw DataError("too many values");
    Json commands = Json::parse(body);
    if (!commands.isArray()) throw DataError("not an array");
    return commands;
}

} // namespace qm

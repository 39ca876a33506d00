#include "reading.hpp"

#include <fmt/format.h>

#include "platform/base/json.hpp"

#include <algorithm>
#include <cctype>
#include <regex>

namespace qm::pack {

std::vector<std::string> frenchFaults(std::string_view text) {
    static const std::regex coordinates(R"(\((\{\d+\}|\d+); (\{\d+\}|\d+)\))");
    const std::string bare = std::regex_replace(std::string(text), coordinates, "(x, y)");
    const std::string_view view = bare;
    const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    // The blank that ends at `end`, if any: a no-break space, which holds its neighbours together, or an ordinary one.
    enum class Blank { none, ordinary, noBreak };
    const auto blankEndingAt = [view](std::size_t end) {
        if (end >= 1 && view[end - 1] == ' ') return Blank::ordinary;
        const auto endsWith = [view, end](std::string_view blank) {
            return end >= blank.size() && view.substr(end - blank.size(), blank.size()) == blank;
        };
        return endsWith("\u00A0") || endsWith("\u202F") ? Blank::noBreak : Blank::none;
    };
    const auto blankStartingAt = [view](std::size_t start) {
        const std::string_view rest = view.substr(std::min(start, view.size()));
        if (rest.starts_with(' ')) return Blank::ordinary;
        return rest.starts_with("\u00A0") || rest.starts_with("\u202F") ? Blank::noBreak : Blank::none;
    };
    const auto fault = [](Blank blank, std::string_view where, std::string_view sign) {
        return fmt::format("{} {} \"{}\"", blank == Blank::ordinary ? "an ordinary space" : "no blank", where, sign);
    };
    std::vector<std::string> faults;
    for (std::size_t at = 1; at < view.size(); ++at) {
        const char sign = view[at];
        const char before = view[at - 1];
        const char after = at + 1 < view.size() ? view[at + 1] : ' ';
        const Blank blank = blankEndingAt(at);
        if (std::string_view(":;!?").find(sign) != std::string_view::npos && blank != Blank::noBreak &&
            std::string_view("!?").find(before) == std::string_view::npos) {
            if (sign == ':' && ((isDigit(before) && isDigit(after)) || view.substr(at, 3) == "://")) continue;
            faults.push_back(fault(blank, "before", std::string_view(&sign, 1)));
        }
        if (sign == '%' && blank != Blank::noBreak) {
            // The figure that the sign follows, across an ordinary space if there is one.
            const char figure = blank == Blank::ordinary && at >= 2 ? view[at - 2] : before;
            if (isDigit(figure) || figure == '}') faults.push_back(fault(blank, "before", "%"));
        }
    }
    for (auto quote = view.find("«"); quote != view.npos; quote = view.find("«", quote + 1)) {
        if (const Blank blank = blankStartingAt(quote + std::string_view("«").size()); blank != Blank::noBreak) {
            faults.push_back(fault(blank, "after", "«"));
        }
    }
    for (auto quote = view.find("»"); quote != view.npos; quote = view.find("»", quote + 1)) {
        if (const Blank blank = blankEndingAt(quote); blank != Blank::noBreak) {
            faults.push_back(fault(blank, "before", "»"));
        }
    }
    return faults;
}

std::map<std::string, std::string> textsIn(std::string_view file) {
    const Json json = Json::parse(file);
    std::map<std::string, std::string> texts;
    for (const Json::Member& member : json.members()) {
        if (member.key.starts_with("id")) texts[member.key] = member.value.toString();
    }
    return texts;
}

std::string eachOnALine(const std::vector<std::string>& faults) {
    return fmt::format("{} faults:\n{}", faults.size(), fmt::join(faults, "\n"));
}

} // namespace qm::pack

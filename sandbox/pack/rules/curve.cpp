/*
 * Evaluates the curve notation of the tables: a text and a rung go in, a number comes out. The
 * separator found in the text decides its form, and lists of terms pass each amount through the
 * same evaluation as a lone cell. A wrong count of values, a ~ end at or below 0 or a term without
 * "=" throws a SourceError with the caller's place.
 */
#include "sandbox/pack/rules/curve.hpp"

#include <fmt/format.h>

#include <cmath>

namespace qm::pack {
namespace {

/// Rounds through decimal text, so that 0.5 + 3 * 0.025 is exactly the 0.575 that a reader of the table expects.
double keepDigits(double value, int digits) {
    return parseReal(fmt::format("{:.{}e}", value, digits - 1), {});
}

// Both ends come back as written, without rounding. Testing rung 1 first also keeps a count of 1
// from dividing by zero below. For 20~43200, the third of five rungs is 20 * 2160^0.5 = 929.5,
// kept as 930.
double geometric(double first, double last, Rung rung, const Where& where) {
    if (first <= 0 || last <= 0) {
        throw SourceError(where, "both ends of a ~ curve must be above 0");
    }
    if (rung.number == 1) {
        return first;
    }
    if (rung.number == rung.count) {
        return last;
    }
    return keepDigits(first * std::pow(last / first, (rung.number - 1.0) / (rung.count - 1.0)), 2);
}

} // namespace

double curveAt(std::string_view curve, Rung rung, const Where& where) {
    if (curve.find('/') != std::string_view::npos) {
        const auto values = splitList(curve, '/');
        if (std::ssize(values) != rung.count) {
            throw SourceError(where, fmt::format("\"{}\" needs {} values", curve, rung.count));
        }
        return parseReal(values[static_cast<std::size_t>(rung.number - 1)], where);
    }
    const auto mark = curve.find_first_of("+~");
    if (mark == std::string_view::npos) {
        return parseReal(curve, where);
    }
    const double first = parseReal(curve.substr(0, mark), where);
    const double second = parseReal(curve.substr(mark + 1), where);
    return curve[mark] == '+' ? keepDigits(first + second * (rung.number - 1), 12)
                              : geometric(first, second, rung, where);
}

int wholeAt(std::string_view curve, Rung rung, const Where& where) {
    return Term{{}, curveAt(curve, rung, where)}.whole();
}

// Rounds towards minus infinity, so -0.5 becomes -1, where the cast alone would give 0.
int Term::whole() const {
    return static_cast<int>(std::floor(value));
}

std::vector<Term> termsAt(std::string_view terms, Rung rung, const Where& where) {
    std::vector<Term> result;
    for (const std::string& term : splitList(terms)) {
        const auto equals = term.find('=');
        if (equals == std::string::npos) {
            throw SourceError(where, fmt::format("\"{}\" is not of the form name=curve", term));
        }
        result.push_back({term.substr(0, equals), curveAt(term.substr(equals + 1), rung, where)});
    }
    return result;
}

} // namespace qm::pack

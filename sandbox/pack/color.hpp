#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <string>

namespace qm::pack {

/// An opaque colour. fmt prints it as SVG wants it: "#rrggbb".
struct Color {
    std::uint32_t rgb = 0;

    /// `amount` of the way to `other`, 0 to 1.
    Color mixed(Color other, double amount) const;

    /// Toward a warm white and a cool black, as under daylight: plain white and black would look muddy.
    Color lighter(double amount) const;
    Color darker(double amount) const;

    /// The grey of the same brightness.
    Color grey() const;

    std::string hex() const;

    bool operator==(const Color&) const = default;
};

} // namespace qm::pack

template <>
struct fmt::formatter<qm::pack::Color> : fmt::formatter<std::string_view> {
    auto format(qm::pack::Color color, fmt::format_context& context) const {
        return fmt::formatter<std::string_view>::format(color.hex(), context);
    }
};

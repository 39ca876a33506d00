#pragma once

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "sandbox/pack/city/part.hpp"

/// What the walls, roofs and towers of the buildings share.
namespace qm::pack::masonry {

inline constexpr Color TIMBER{0x54341f};
inline constexpr Color DOOR{0x7a4a26};
inline constexpr Color TRIM{0xe2d8c2};
inline constexpr Color GOLD{0xf2c14a};
inline constexpr Vec U{1, 0, 0};
inline constexpr Vec V{0, 1, 0};
inline constexpr double STOREY = 2.1;
inline constexpr double EAVES = 0.38;
/// The angle of a round wall that faces the viewer.
inline constexpr double FRONT = FULL_TURN / 8;

/// An upright plane to put doors and windows on.
struct Face {
    Vec foot; ///< the middle of its lower edge
    Vec across;
    Vec normal;
    double width = 0;

    Vec at(double x, double z) const { return (foot + across * x).raised(z); }

    /// A round-headed opening.
    std::vector<Vec> opening(double x, double z, double half, double height) const {
        std::vector points{at(x - half, z), at(x + half, z)};
        for (int i = 0; i <= 8; ++i) {
            const double angle = FULL_TURN * i / 16;
            points.push_back(at(x + half * std::cos(angle), z + height + half * (std::sin(angle) - 1)));
        }
        return points;
    }
};

/// The two sides of a box that can be seen: the shaded one, then the sunny one.
std::array<Face, 2> facesOf(Vec at, double du, double dv);
std::vector<Vec> cornersOf(Vec at, double du, double dv);
void shadeSolid(Iso& iso, std::vector<Vec> base, double height, const std::vector<Vec>& peaks = {});
void drawBox(Iso& iso, Vec at, double du, double dv, double height, const Material& material);
void drawMerlons(Iso& iso, std::vector<Vec> places, Color color);
void drawWindow(Iso& iso, const Face& face, double x, double z, Color glow);
Color windowColor(Iso& iso, const Part& part);
/// What a part carries at its highest point.
void crown(Iso& iso, const Part& part, Vec top);
/// A surface of revolution, whose `radius` is given for each share of the height.
void turn(Iso& iso, Vec at, double height, const Material& material, const std::function<double(double)>& radius);

// roofs.cpp
/// A ridge roof over the longer side, with gables or hipped ends.
void drawRoof(Iso& iso, const Part& part, Vec top);
void drawTowerTop(Iso& iso, const Part& part, Vec top, double radius);

} // namespace qm::pack::masonry

#pragma once

#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "sandbox/pack/art/art.hpp"
#include "sandbox/pack/city/iso.hpp"

namespace qm::pack {

using Materials = std::map<std::string, Material, std::less<>>;

/// One piece of a model at one stage. docs/content.md describes how it is written.
struct Part {
    const Art& art;
    const Materials& materials;
    Where where;
    Vec at; ///< the middle of its base
    std::vector<double> sizes;
    std::vector<std::string> names; ///< materials, mostly
    std::map<std::string, std::string, std::less<>> options;

    /// These throw a `SourceError` for what is missing or unknown.
    double size(std::size_t index) const;
    const std::string& name(std::size_t index) const;
    const Material& material(std::size_t index) const { return material(name(index)); }
    const Material& material(std::string_view name) const;

    /// Empty if the option is not given.
    std::string option(std::string_view key) const;
    double number(std::string_view key, double fallback) const;
    bool is(std::string_view flag) const { return options.contains(flag); }
};

inline constexpr double FULL_TURN = 2 * std::numbers::pi;

/// Each of these queues what it draws, or draws it on the floor. The part must live until the picture is finished.
namespace parts {

// masonry.cpp
void block(Iso& iso, const Part& part);
void rampart(Iso& iso, const Part& part);
void hall(Iso& iso, const Part& part);
void tower(Iso& iso, const Part& part);
void arch(Iso& iso, const Part& part);
void steps(Iso& iso, const Part& part);
void pole(Iso& iso, const Part& part);

// props.cpp
void yard(Iso& iso, const Part& part);
void crop(Iso& iso, const Part& part);
void pool(Iso& iso, const Part& part);
void fence(Iso& iso, const Part& part);
void beam(Iso& iso, const Part& part);
void logs(Iso& iso, const Part& part);
void barrel(Iso& iso, const Part& part);
void target(Iso& iso, const Part& part);
void figure(Iso& iso, const Part& part);
void clip(Iso& iso, const Part& part);

// nature.cpp
void tree(Iso& iso, const Part& part);
void pine(Iso& iso, const Part& part);
void rock(Iso& iso, const Part& part);
void mountain(Iso& iso, const Part& part);
void sheep(Iso& iso, const Part& part);

} // namespace parts

/// For the ground, which scatters these itself.
void plantTree(Iso& iso, Vec at, double height, Color leaves, bool conifer);
void placeRock(Iso& iso, Vec at, double radius, double height, Color stone, Color cap);

/// `count` points of a level circle.
std::vector<Vec> circle(Vec centre, double radius, int count = 20);

} // namespace qm::pack

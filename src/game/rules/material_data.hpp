/*
 * Defines a forge material and its classes. The general icon getters forward to those of a fixed
 * size, and the getters that take a class id give the picture of the material in that class.
 */
#pragma once

#include "game/rules/codes/equipment_codes.hpp"
#include "game/rules/obtains.hpp"
#include "game/rules/record_map.hpp"

namespace qm {

struct MaterialLevelData {
    int classId = 0;
    std::shared_ptr<const Obtains> obtains = Obtains::none(); ///< of one piece in this class

    MaterialLevelData() = default;
    explicit MaterialLevelData(const Json& entry);
};

/// A material for the forge.
struct MaterialData : MaterialCodes {
    int id = 0;
    // Look up by class id, not by position in the configured list.
    RecordMap<MaterialLevelData> levels; ///< by class

    MaterialData() = default;
    explicit MaterialData(const Json& entry);

    const std::string& caption() const;
    const std::string& description() const;

    std::string iconSource() const { return iconMobile120Source(); }
    std::string previewSource() const { return icon240x240(); }
    std::string icon240x240() const;
    std::string iconMobile120Source() const;
    std::string iconMobile48Source() const { return iconMobile48SourceStatic(id); }
    // Static, so that a caller that has just the id can get the path without a record; the member
    // version passes its own id here.
    static std::string iconMobile48SourceStatic(int id);

    std::string iconPreviewSource(int classId) const;
    std::string iconMediumSource(int classId) const;
    std::string iconSmallSource(int classId) const { return iconSmallSourceStatic(id, classId); }
    // Takes the material's id first and the class second; both are plain ints, so the compiler
    // does not notice a swap.
    static std::string iconSmallSourceStatic(int id, int classId);
};

} // namespace qm

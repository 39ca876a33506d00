/*
 * Reads a material with its classes and builds the paths of its pictures. Each material has a
 * folder of its own, named by its id. Pictures of the material as a whole have fixed file names
 * there, while those of one class carry the class id.
 */
#include "game/rules/material_data.hpp"

#include "game/content/file_list.hpp"
#include "game/language/material_list.hpp"
#include "game/rules/reading.hpp"

namespace qm {
namespace {

// Ends with a slash, which the callers rely on when they append a file name: id 7 gives "7/" after
// the material path.
std::string folderOf(int id) {
    return fmt::format("{}{}/", FileList::materialPath(), id);
}

} // namespace

MaterialLevelData::MaterialLevelData(const Json& entry)
    : classId(entry["cid"].toInt()), obtains(Obtains::creatFromJSON(entry["obtains"])) {}

// The map's key and `MaterialLevelData::classId` both come from "cid", so a record found under a
// class holds that same class.
MaterialData::MaterialData(const Json& entry)
    : id(entry["mid"].toInt()), levels(rules::readMap<MaterialLevelData>(entry["levels"], "cid")) {}

const std::string& MaterialData::caption() const {
    return Language::materialList::name(id);
}

const std::string& MaterialData::description() const {
    return Language::materialList::description(id);
}

std::string MaterialData::icon240x240() const {
    return folderOf(id) + "icon_240x240.jxr";
}

std::string MaterialData::iconMobile120Source() const {
    return folderOf(id) + "icon_120x120.jxr";
}

std::string MaterialData::iconMobile48SourceStatic(int id) {
    return folderOf(id) + "icon_48x48.jxr";
}

std::string MaterialData::iconPreviewSource(int classId) const {
    return rules::picture(folderOf(id), "icon_preview_", classId);
}

std::string MaterialData::iconMediumSource(int classId) const {
    return rules::picture(folderOf(id), "icon_medium_", classId);
}

std::string MaterialData::iconSmallSourceStatic(int id, int classId) {
    return rules::picture(folderOf(id), "icon_small_", classId);
}

} // namespace qm

/*
 * Reads a marshal's equipment and its class from JSON, and supplies its texts, picture paths and
 * colours. The class values sit in a nested object of the entry, and callers reach them through
 * the item. Pictures differ only in size, so one helper builds all three paths.
 */
#include "game/rules/armor_data.hpp"

#include "game/content/file_list.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/ammunition_list.hpp"
#include "game/language/phrases.hpp"
#include "game/rules/reading.hpp"
#include "platform/base/text.hpp"

namespace qm {
namespace {

// The side fills both dimensions: id 7 at 240 ends in "7/icon_240x240.jxr". Nothing is put between
// folder and id, so the folder path must bring its own closing slash.
std::string armorPicture(int id, int side) {
    return fmt::format("{0}{1}/icon_{2}x{2}.jxr", FileList::armorsPath(), id, side);
}

} // namespace

ArmorClassData::ArmorClassData(const Json& entry)
    : id(entry["cid"].toInt()),
      obtains(Obtains::creatFromJSON(entry["obtains"])),
      prices(rules::readList<MaterialRequirement>(entry["prices"])),
      minGeneralLevel(entry["minGeneralLevel"].toInt()) {
    for (const Json& boost : entry["boosts"].items()) {
        boosts.push_back({.id = boost["bid"].toInt(), .value = boost["v"].toNumber()});
    }
}

ArmorData::ArmorData(const Json& entry)
    : id(entry["aid"].toInt()),
      protectionId(entry["pid"].toInt()),
      accessory(entry["accessory"].toInt()),
      enabled(entry["enabled"].toBool()),
      classData(entry["class"]) {}

const std::string& ArmorData::caption() const {
    return Language::ammunitionList::name(id);
}

const std::string& ArmorData::description() const {
    return Language::ammunitionList::description(id);
}

std::string ArmorData::iconSource() const {
    return armorPicture(id, 240);
}

std::string ArmorData::previewSource() const {
    return armorPicture(id, 156);
}

std::string ArmorData::iconSmallSource() const {
    return armorPicture(id, 120);
}

std::string ArmorData::boostText(const BoostDataObject& boost) {
    // A boost may have a fraction, "+2,5 %", written with the sign of the language.
    return StringUtils::format(Language::ammunitionList::armorBoost(boost.id), Language::decimalNumber(boost.value));
}

std::string ArmorData::boostTextColor(const BoostDataObject& boost, std::string_view colour) {
    // The closing tag goes right after the first percent sign, so any words behind it keep the
    // surrounding colour.
    return fmt::format("<font color='{}'>{}", colour, text::replaceFirst(boostText(boost), "%", "%</font>"));
}

std::uint32_t ArmorData::getArmorTextColor(int classId) {
    constexpr std::uint32_t COLORS[] = {0xEAEAEA, 0x6CB61D, 0x278DED, 0x9655EF, 0xF0CA19};
    constexpr std::uint32_t UNKNOWN_CLASS = 0xE21212;
    // Class 1 takes the first colour and class 5 the last, 0xF0CA19; 0 or 6 falls back to
    // UNKNOWN_CLASS. std::ssize is signed, which keeps the comparison free of sign conversion.
    return classId >= 1 && classId <= std::ssize(COLORS) ? COLORS[classId - 1] : UNKNOWN_CLASS;
}

} // namespace qm

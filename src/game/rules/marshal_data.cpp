/*
 * Reads a marshal from JSON and derives its texts and pictures. The type serves as the key for all
 * of them, so marshals that differ only in level share the same name and portraits.
 */
#include "game/rules/marshal_data.hpp"

#include "game/content/file_list.hpp"
#include "game/language/generals.hpp"
#include "game/rules/reading.hpp"

namespace qm {

MarshalData::MarshalData(const Json& entry)
    : type(entry["type"].toInt()),
      level(entry["level"].toInt()),
      attack(entry["attack"].toBool()),
      defence(entry["defence"].toBool()),
      obtains(Obtains::creatFromJSON(entry["obtains"])) {}

const std::string& MarshalData::name() const {
    return Language::generals::name(type);
}

const std::string& MarshalData::description() const {
    return Language::generals::description(type);
}

std::string MarshalData::previewSource() const {
    return rules::picture(FileList::marshalPath(), "preview_", type);
}

// The locked pictures are separate files with their own prefixes, so a new type needs them beside
// the preview and the main face.
std::string MarshalData::lockSource() const {
    return rules::picture(FileList::marshalPath(), "lock_", type);
}

std::string MarshalData::mainFaceSource() const {
    return rules::picture(FileList::marshalPath(), "main_face_", type);
}

std::string MarshalData::mainFaceLockSource() const {
    return rules::picture(FileList::marshalPath(), "main_face_lock_", type);
}

// Includes the localized name, so the text changes with the language and suits display in a log
// rather than use as a key.
std::string MarshalData::toString() const {
    return fmt::format("[MarshalData: name={} type={} level={}]", name(), type, level);
}

} // namespace qm

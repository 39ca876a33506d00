#pragma once

#include "game/core/app_settings.hpp"
#include "platform/base/containers.hpp"

namespace qm::GuiConstants {

/// The game's own picture in place of a social network's stock one (`FAIL_PHOTOS`); any other address as it is.
inline std::string correctPhoto(const std::string& address) {
    const SettingsFile& settings = AppSettings::file();
    return contains(settings.failPhotoUrls, address) ? settings.correctPhotoUrl : address;
}

} // namespace qm::GuiConstants

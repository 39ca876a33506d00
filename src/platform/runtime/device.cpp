/*
 * Tells device builds from others by a case-sensitive search of the manufacturer's text.
 */
#include "platform/runtime/device.hpp"

namespace qm {

bool DeviceInfo::isDeviceBuild() const {
    const auto names = [this](const char* system) { return manufacturer.find(system) != std::string::npos; };
    return names("iOS") || names("Android") || names("Linux");
}

} // namespace qm

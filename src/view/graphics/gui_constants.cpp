/*
 * Picks the content paths of news pictures by social network and marks the icons of unmet
 * requirements.
 */
#include "view/graphics/gui_constants.hpp"

#include "game/model/social_proxy.hpp"
#include "platform/display/display_object.hpp"

#include <fmt/format.h>

namespace qm::GuiConstants {

namespace {

// The id ends the file name: on network 2 the small icon of item 7 is newsPathVk() plus
// icon_100x80_7.png, while on network 1 it is newsPathIos() plus icon_156x156_7.jxr.
std::string newsPicture(int id, std::string_view webSize, std::string_view phoneSize) {
    const auto onWeb = [&](Path folder) { return fmt::format("{}icon_{}_{}.png", folder(), webSize, id); };
    switch (SocialProxy::networkId()) {
    case 2: return onWeb(FileList::newsPathVk);
    case 3: return onWeb(FileList::newsPathMr);
    case 4: return onWeb(FileList::newsPathOk);
    case 5: return onWeb(FileList::newsPathFb);
    // A phone's and the desktop's, which no web page hosts, take the pictures that ship with the client.
    default: return fmt::format("{}icon_{}_{}.jxr", FileList::newsPathIos(), phoneSize, id);
    }
}

} // namespace

void applyDisableFilter(DisplayPtr target, Color color) {
    // The colour matrix and the blur are cleared first, or those of an earlier state would stay
    // beside the glow.
    target->setColorMatrix(std::nullopt);
    target->setHorizontalBlur(0);
    target->setShadow(Shadow{.color = color, .blur = 13, .strength = 1.2, .inner = true});
}

std::string getNewsSmallIcon(int id) {
    return newsPicture(id, "100x80", "156x156");
}

std::string getNewsPreview(int id) {
    return newsPicture(id, "658x317", "694x192");
}

} // namespace qm::GuiConstants

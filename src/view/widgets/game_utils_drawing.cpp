#include "view/widgets/game_utils_drawing.hpp"

#include "game/core/events/social.hpp"
#include "game/core/logger.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/system.hpp"
#include "game/language/common.hpp"
#include "game/model/user_proxy.hpp"
#include "platform/base/numbers.hpp"
#include "platform/display/display.hpp"
#include "platform/runtime/device.hpp"
#include "platform/runtime/main_loop.hpp"

namespace qm::GameUtils {

void convertToBitmapData(Sprite& container) {
    const auto area = container.localBounds();
    const auto bitmap = display().drawToBitmap(container, toInt(area.width), toInt(area.height));
    container.removeChildren();
    container.addImage(Texture::fromBitmap(bitmap));
}

void saveScreenshot(std::shared_ptr<const Bitmap> bitmap) {
    const auto& network = UserProxy::network();
    if (network == "vkontakte" || network == "facebook" || network == "odnoklassniki") {
        return dispatch(EventDispatcherEX::ADD_TO_ALBUM, {std::move(bitmap), Language::common::gameName()});
    }
    // A screen's worth of JPEG takes longer than a frame: it is encoded beside the loop. Each picture holds the wait
    // that its caller opened until it is saved, and the wait closes with the last one.
    static Scope saving;
    static int underWay = 0;
    ++underWay;
    auto file = std::make_shared<Bytes>();
    mainLoop().inBackground(
        [bitmap = std::move(bitmap), file] {
            try {
                if (bitmap && !bitmap->empty()) *file = bitmap->encodeJpeg(100);
            } catch (const std::exception&) {
                file->clear();
            }
        },
        {saving, [file] {
             if (file->empty()) {
                 Logger::addMsg("the screenshot could not be made");
             } else {
                 device().saveFile(Language::common::screan() + ".jpg", *file);
             }
             if (--underWay == 0) PanelManager::close(Panels::WAIT_RESPONSE_DIALOG);
         }});
}

} // namespace qm::GameUtils

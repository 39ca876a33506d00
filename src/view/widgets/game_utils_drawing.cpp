#include "view/widgets/game_utils_drawing.hpp"

#include "game/core/events/social.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/system.hpp"
#include "game/language/common.hpp"
#include "game/model/user_proxy.hpp"
#include "platform/base/numbers.hpp"
#include "platform/display/display.hpp"
#include "platform/runtime/device.hpp"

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
    device().saveFile(Language::common::screan() + ".jpg", bitmap->encodeJpeg(100));
    PanelManager::close(Panels::WAIT_RESPONSE_DIALOG);
}

} // namespace qm::GameUtils

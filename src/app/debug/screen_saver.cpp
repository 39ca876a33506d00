/*
 * Answers Ctrl+S by encoding the screen as a JPEG and handing it to the device as "i.jpg".
 */
#include "app/debug/screen_saver.hpp"

#include "platform/display/display.hpp"
#include "platform/runtime/device.hpp"

namespace qm {

void ScreenSaver::onCreate() {
    listen(input().keyDown, [](const KeyInput& key) {
        if (key.ctrl && key.code == 'S') device().saveFile("i.jpg", display().screenshot().encodeJpeg(100));
    });
}

} // namespace qm

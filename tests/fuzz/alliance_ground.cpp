#include "view/scenes/alliance/alliance_ground.hpp"
#include "platform/base/fault.hpp"

#include <cstdlib>

using namespace qm;
/// A ground bitmap as the content server might send it: a broken file is refused, and any picture that decodes gives
/// every tile, however far out, one of the eight ground pictures.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::shared_ptr<const Bitmap> bitmap;
    try {
        bitmap = AllianceGround::read(ByteView(data, size));
    } catch (const DataError&) {
        return 0;
    }
    for (int row = -101; row <= 101; row += 17) {
        for (int column = -250; column <= 250; column += 23) {
            const int index = AllianceGround::groundIndex(bitmap.get(), column, row);
            if (index < 0 || index > 7) std::abort();
        }
    }
    return 0;
}

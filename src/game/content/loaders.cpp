/*
 * Drives one file from request to content. `load` sends the request, the reply goes to the
 * subclass's `take`, and either `completeLoaded` follows or `fail` starts another attempt.
 */
#include "game/content/loaders.hpp"

#include "game/core/logger.hpp"
#include "platform/runtime/http.hpp"

namespace qm {

LoaderBaseEX::LoaderBaseEX(content::ResourceInfo file) : _file(std::move(file)) {
    if (_file->alias().empty()) throw std::invalid_argument("url not found");
}

std::string_view LoaderBaseEX::text() const {
    constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
    const std::string_view all = asText(_content);
    return all.starts_with(BYTE_ORDER_MARK) ? all.substr(BYTE_ORDER_MARK.size()) : all;
}

void LoaderBaseEX::load() {
    // A retry from `fail` comes through here too, so it sends only when the answered request no
    // longer counts as active.
    if (!_file || _isLoaded || _request.active()) return;
    const auto onReply = [this](HttpReply reply) {
        if (!reply.ok()) return fail(reply.errorText);
        try {
            take(std::move(reply.body));
        } catch (const DataError& error) {
            return fail(error.what());
        }
        // Set before the signal, so that a listener already finds the loader loaded.
        _isLoaded = true;
        completeLoaded.emit();
    };
    const auto onProgress = [this](HttpProgress progress) {
        _bytesLoaded = static_cast<double>(progress.loaded);
        _bytesTotal = static_cast<double>(progress.total);
    };
    // Puts both figures back to 0, so that a retry does not show the progress of the attempt
    // before it.
    onProgress({});
    _request = Http::send({.url = _file->url()}, {scope(), onReply}, {scope(), onProgress});
}

void LoaderBaseEX::unload() {
    _request.cancel();
    _file.reset();
    _content = Bytes();
    _bitmap.reset();
}

void LoaderBaseEX::fail(const std::string& reason) {
    // Nine failures lead to a new request; the tenth ends the loading.
    if (++_failures < MAX_ERROR_LOADED) return load();
    Logger::addMsg("ERROR:ERROR_LOAD + " + reason + "-" + _file->url());
    // Comes after the log line, which still needs `_file`.
    unload();
    errorLoad.emit();
}

PictureFit PictureBox::fit(Size picture) const {
    PictureFit fit{.smoothing = smoothing};
    const bool centred = align == CENTER;
    if (width != NO_SIZE && height != NO_SIZE) {
        // The larger ratio makes the picture cover the box. A 100x100 picture in a centred 200x100
        // box gets scale 2 and position (-100, -100), and the mask from (-100, -50) cuts 50 off at
        // the top and bottom.
        fit.scale = std::max(width / picture.width, height / picture.height);
        fit.mask = Rect(centred ? -width / 2 : 0, centred ? -height / 2 : 0, width, height);
    }
    if (centred) fit.position = {-toInt(picture.width * fit.scale / 2), -toInt(picture.height * fit.scale / 2)};
    return fit;
}

void LoaderEX::take(Bytes data) {
    const auto picture = std::make_shared<const Bitmap>(Bitmap::decode(data));
    _bitmap = picture;
    _parent.finish(*picture, _box.fit(picture->size()));
}

} // namespace qm

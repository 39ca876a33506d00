#pragma once

#include "platform/display/sprite.hpp"

namespace qm {

/// The pin in which the alliance map shows an alliance's emblem: a frame with a child "icon", the holder around whose
/// origin the emblem is centred. The map draws it into one picture for each emblem.
///
///     const auto pin = make<AlianceMapPointer>();
///     pin->icon()->addChild(emblem);
///     const auto picture = display().drawToBitmap(pin, pin->frameWidth(), pin->frameHeight());
class AlianceMapPointer : public Sprite {
public:
    /// The frame's picture in the GUI atlases.
    static constexpr std::string_view FRAME_TEXTURE = "aliance_map_pointer";
    /// The emblem's size inside the frame.
    static constexpr int ICON_SIZE = 50;

    const Ref<Sprite>& icon() const { return _icon; }
    int frameWidth() const;
    int frameHeight() const;

protected:
    void onCreate() override;

private:
    Ref<Sprite> _icon;
};

} // namespace qm

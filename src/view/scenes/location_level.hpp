#pragma once

#include "platform/display/sprite.hpp"
#include "view/graphics/animation/skin.hpp"

namespace qm {

/// The base of the level badges: a level in digit pictures, centred on a background. The pictures come from the city's
/// digit atlas, unless a subclass has another.
class LocationLevel : public Sprite {
public:
    static constexpr std::string_view INFINITE_LEVEL = "∞";

    /// An empty text is the one given last. Until the atlas is in, it only starts loading that and remembers the text.
    virtual void adjustLevelText(std::string_view text = "");
    void clearDigits();

protected:
    /// How far the digits stand left of and above the centre.
    struct Shifts {
        int x = 4;
        int xInf = 3; ///< of the infinity sign
        int y = 3;
    };

    void onDispose() override;

    virtual Shifts shifts() const { return {}; }
    /// The box that the digits are centred in; asked while there are none.
    virtual Size bgSize() const { return localBounds().size(); }
    /// Where the digits go.
    virtual Sprite& digitHolder() { return *this; }

    virtual bool isAtlasReady() const { return _atlas && _atlas->atlas(); }
    /// Calls `adjustLevelText` when the atlas is in, perhaps at once.
    virtual void loadTextureAtlas();
    /// A picture that the atlas lacks is reported, and gives a small blank one.
    virtual Texture getTexture(const std::string& name) const;

private:
    std::string _levelText;
    std::vector<Ref<Image>> _digits;
    SkinUse<AtlasSkin> _atlas;
};

/// A level on a background that carries an arrow while the building can be upgraded. It draws again only when the
/// text or that state has changed, or when the atlas arrives.
class UpgradableLevel : public LocationLevel {
public:
    /// Tells whether the value changed.
    bool setCanUpgrade(bool canUpgrade);
    bool canUpgrade() const { return _canUpgrade; }
    const std::string& currentLevel() const { return _currentLevel; }

    void adjustLevelText(std::string_view text = "") override;

protected:
    void onDispose() override;
    /// Where the background goes, below the digits, and where it stands.
    virtual Sprite& backgroundHolder() { return digitHolder(); }
    virtual Point backgroundPosition(bool canUpgrade) const = 0;
    const Ref<Image>& levelBackground() const { return _levelBackground; }

private:
    std::string _currentLevel;
    bool _canUpgrade = false;
    bool _upgradeChanged = false;
    bool _drawn = false;
    Ref<Image> _levelBackground;
};

} // namespace qm

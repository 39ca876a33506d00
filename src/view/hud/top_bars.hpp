#pragma once

#include "view/widgets/fitted_text.hpp"
#include "view/windows/base_panel.hpp"

namespace qm {

class EasterEgg;

/// The player's level, in a ring that his experience fills from the bottom.
class LevelProgress : public TexturizedSprite {
public:
    void update(int level, double currentXp, double maxXp);

protected:
    void visualize() override;

private:
    int _levelValue = 0;
    double _currentXpValue = 0;
    double _maxXpValue = 0;
    Texture _fillTexture;
    Ref<Image> _fill;
    Ref<FittedText> _level;
};

/// The beam with the bank button along the top edge. It slides away while the city is edited.
class TopBar : public BasePanel {
protected:
    void visualize() override;
    /// Adds what the bar shows besides the bank.
    virtual void addParts() = 0;

    Ref<View> _strip; ///< the beam and the bank
};

/// The top bar of the city and of the alliance map: level, city, might and crystals.
class UserPanel : public TopBar {
protected:
    void addParts() override;

private:
    void updateProgress();
    void updateCity();
    void updatePower();
    void openCastle();
    void openRating();

    Ref<LevelProgress> _ring;
    Ref<FittedText> _cityName, _coordinates, _might;
    Ref<EasterEgg> _egg;
};

/// The top bar of the world map: search, home and the full-screen switch, which stay when the beam has gone.
class WorldTopPanel : public TopBar {
protected:
    void addParts() override;

private:
    Ref<Button> addKey(int slot, std::string name, const std::string& skin, std::function<void()> action);
    void setFullscreen(bool on);
    void slideStrip(bool away);

    Ref<Button> _enter, _leave;
};

} // namespace qm

#pragma once

#include "game/rules/rolete_data.hpp"
#include "platform/runtime/timer.hpp"
#include "view/widgets/texturized.hpp"
#include "view/widgets/texturized_movie_clip.hpp"

namespace qm {

namespace model {
struct RoleteInfo;
}

/// One prize of the wheel: its picture and text by the kind of present, the arrow toward the next tile, the highlight.
class RouletteTile : public TexturizedSprite {
public:
    static constexpr double SIDE = 120;

    RouletteTile(int index, double arrowAngle) : _index(index), _arrowAngle(arrowAngle) {}

    void update(const RoleteAward& award, bool quickly = false);
    void select(bool selected);

    int id() const { return _id; }
    const std::string& icon() const { return _icon; }
    const std::string& awardText() const { return _awardText; }
    const PresentData* presentData() const { return _award ? &_award->presentData : nullptr; }

protected:
    void visualize() override;

private:
    void showPicture();

    int _index;
    double _arrowAngle;
    std::optional<RoleteAward> _award;
    int _id = 0;
    std::string _icon;
    std::string _awardText;
    Ref<DisplayObject> _picture;
    Ref<Image> _frame;
    Ref<Image> _blueFrame;
    Ref<TexturizedMovieClip> _light;
};

/// The frame that the dialog draws behind the wheel.
class RouletteBackgroundTile : public TexturizedSprite {
public:
    static constexpr double SIDE = 680;

protected:
    void visualize() override;
};

/// A ring of twelve prizes around a centre that shows a question mark, or the prize after a spin. A spin runs a
/// highlight clockwise, slower step by step, to the tile of the award that the server chose.
class Roulette : public TexturizedSprite {
public:
    static constexpr int COUNT_TILE = 12;
    static constexpr double PITCH = 154;
    static constexpr double SIDE = 4 * PITCH - (PITCH - RouletteTile::SIDE);
    static constexpr double DELAY = 4;
    static constexpr int TICK_INC = 8;
    static constexpr double DELAY_INC = 0.25;
    static constexpr double MAX_DELAY = 15;
    static constexpr Milliseconds ICON_END_ANIMATION_TIMER_DELAY{2000};
    static constexpr Milliseconds PRE_ROTATE_DELAY{40};
    static constexpr std::size_t LONGEST_LINE = 24;

    /// On the wheel itself, when the announcement has ended.
    static constexpr LocalEvent<> GET_AWARD{"getAward"};
    static constexpr LocalEvent<> UI_UPDATE_AWARDS{"uiUpdateAwards"};

    bool isRotate() const { return _isRotate; }
    /// Neither spinning nor showing a prize.
    bool isIdle() const { return !_isRotate && !_announcing; }
    /// A spin that the server refused: the wheel goes idle. Gives whether a spin was waiting for its award.
    bool refuse();
    /// Draws the set that the player has now, if it is another than the one drawn.
    void update(const model::RoleteInfo& rolete, bool quickly);
    /// A spin has been asked for.
    void preRotate();
    /// The server's award has come: the highlight runs to its tile. An award that no spin asked for, or one that no
    /// tile holds, is reported and changes nothing but the state.
    void rotate(int awardId);

    /// The steps from the tile after `start` on that a spin makes to stop on `stop`.
    static int stepsOf(int start, int stop);
    int currentIndex() const { return _currIndex; }
    const RouletteTile& tile(int index) const { return *_tiles.at(static_cast<std::size_t>(index)); }

protected:
    void visualize() override;
    void onDispose() override;

private:
    void onHighlight();
    void stop();
    void removeWinClip();
    void startWinClip(std::string_view name, int frames, std::function<void()> atEnd);
    void endAnnouncement();
    void goIdle();

    std::vector<Ref<RouletteTile>> _tiles;
    int _setId = 0;
    bool _isRotate = false;
    bool _startRotate = false;
    int _stopIndex = 0;
    int _currIndex = 0;
    int _tick = 0;
    /// In milliseconds, a real number: the step rule compares the counter with it.
    double _delay = DELAY;
    Timer _highlight{scope(), Milliseconds(4), Timer::REPEAT, [this] { onHighlight(); }};
    Timer _winDelay{scope(), ICON_END_ANIMATION_TIMER_DELAY, Timer::ONCE,
                    [this] { startWinClip("icon_win_end_animation", 6, [this] { endAnnouncement(); }); }};
    Ref<View> _question;
    Ref<View> _prize;
    Ref<Image> _prizeFrame;
    Ref<Label> _awardText;
    Ref<TexturizedMovieClip> _winClip;
    bool _announcing = false;
};

} // namespace qm

#pragma once

#include "view/dialogs/report/section/report_section.hpp"

namespace qm {

class MarshalArmorBlock;
class LabeledProgressBar;
class ImageURL;

/// What leads a march in its block: the wall behind it, a marshal, or neither.
enum class MarchLeader { WALL, MARSHAL, NONE };

/// The parts that a battle block and a spy block share: the leader column with its name, its picture, and for a
/// marshal his level, experience and three armour slots. A block builds once and reports its height once.
class MarchBlock : public TexturizedSprite {
public:
    static constexpr double WIDTH = 350;
    static constexpr double STRIP_HEIGHT = 48;
    static constexpr double SQUARE = 180;
    static constexpr double TALL_WIDTH = 330;
    static constexpr double TALL_HEIGHT = 180;
    /// Marshals of higher types have no experience bar.
    static constexpr int LAST_TYPE_WITH_EXPERIENCE = 15;
    static constexpr int TOP_LEVEL = 20;

    MarchBlock(model::MarchRef march, std::shared_ptr<const model::BattleMail> mail, int typeLocationLeft,
               model::Side info, bool showDied, bool isBotAttacker)
        : _march(std::move(march)),
          _mail(std::move(mail)),
          _typeLocationLeft(typeLocationLeft),
          _info(std::move(info)),
          _showDied(showDied),
          _isBotAttacker(isBotAttacker) {}

    static MarchLeader leaderOf(const model::MarchBattleObject& march);
    /// The picture of a march without wall or marshal: victory or defeat as the reader sees it.
    static std::string illustrationOf(int result, int typeLocationLeft, bool isBotAttacker);
    /// Experience over the level's need, held to the bar; a level without a need fills it.
    static double experienceFill(int xp, int need);
    /// "Experience: 150/400", or without a need "Experience: 150".
    static std::string experienceText(int xp, int need);
    /// The experience that fills a marshal's level; 0 at the top or beyond the table.
    static int experienceNeed(int level);

    /// Cards from the block lie over the report when it stands outside the back chain.
    void setCardsFromQueue(bool fromQueue) { _cardsFromQueue = fromQueue; }

    /// The block's report result, -1 without a report.
    int result() const;
    MarshalArmorBlock* slot(int protectionId) const;
    LabeledProgressBar* experienceBar() const { return _experience.get(); }
    Label* leaderName() const { return _leaderName.get(); }
    DisplayObject* portrait() const { return _portrait.get(); }

protected:
    /// Builds the leader column from `y` at `x`; gives its bottom.
    double buildLeader(double x, double y);
    /// The name on the leader's strip.
    std::string leaderCaption() const;
    void openMarshal();

    model::MarchRef _march;
    std::shared_ptr<const model::BattleMail> _mail;
    int _typeLocationLeft;
    model::Side _info;
    bool _showDied;
    bool _isBotAttacker;
    bool _cardsFromQueue = true;
    Ref<Label> _leaderName;
    Ref<DisplayObject> _portrait;
    Ref<LabeledProgressBar> _experience;
    Ref<MarshalArmorBlock> _helmet;
    Ref<MarshalArmorBlock> _body;
    Ref<MarshalArmorBlock> _weapon;
    int _boostLines = 0; ///< drawn under the armours of the slots
};

} // namespace qm

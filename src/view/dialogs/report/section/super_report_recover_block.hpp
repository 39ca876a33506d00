#pragma once

#include "view/dialogs/report/section/report_section.hpp"

namespace qm {

/// The foot of a battle report: while the wounded of the battle can still be healed, the time left and the way to
/// the hospital; after an attack by another player, revenge on him.
class SuperReportRecoverBlock : public TexturizedSprite {
public:
    static constexpr int WIDTH = 768;
    static constexpr int HEIGHT = 78;
    static constexpr std::chrono::milliseconds TICK{66};

    SuperReportRecoverBlock(std::shared_ptr<const model::BattleMail> mail, bool hospital, bool revenge)
        : _mail(std::move(mail)), _hospital(hospital), _revenge(revenge) {}

    /// The city whose hospital holds the battle's wounded: the defended city when it is the player's, else the one on
    /// screen.
    static int hospitalCityOf(const model::BattleMail& mail);

    Label* timeLabel() const { return _time.get(); }
    Button* hospitalButton() const { return _hospitalButton.get(); }
    Button* revengeButton() const { return _revengeButton.get(); }
    /// How often the time label was written.
    int rewrites() const { return _rewrites; }

protected:
    void visualize() override;

private:
    int secondsLeft() const;
    void tick();
    void heal();
    void takeRevenge();

    std::shared_ptr<const model::BattleMail> _mail;
    bool _hospital;
    bool _revenge;
    Token _timer;
    Ref<Image> _clock;
    Ref<Label> _time;
    Ref<Button> _hospitalButton;
    Ref<Button> _revengeButton;
    int _rewrites = 0;
};

} // namespace qm

#pragma once

#include "view/dialogs/report/section/report_section.hpp"

namespace qm {

class FittedLabel;
class HyperLinkEX;
class LevelTileComponent;
class Button;

/// Who fought whom: each side's name with its tag, its place with its level and position, and the buttons that
/// bookmark the place, keep its player as a contact and write to him; the report's icon between them.
class UsersInfoSection : public TexturizedSprite {
public:
    static constexpr int HEIGHT = 268;
    static constexpr double NAME_WIDTH = 360;
    static constexpr double LOCATION_WIDTH = 260;
    static constexpr double BUTTON_STEP = 110;

    /// What a side offers, worked out from the report without a display.
    struct Offer {
        bool contact = false;  ///< add or remove, and mail
        bool bookmark = false; ///< add or remove
    };
    static Offer offerOf(const model::BattleObject& report, bool left);
    /// The name line of a side; empty hides it.
    static std::string nameLineOf(const model::BattleObject& report, bool left);
    /// The place line of a side.
    static std::string locationLineOf(const model::BattleObject& report, bool left);

    struct SideParts {
        Ref<FittedLabel> name;
        Ref<FittedLabel> location;
        Ref<HyperLinkEX> link;
        Ref<LevelTileComponent> playerLevel;
        Ref<LevelTileComponent> locationLevel;
        Ref<Button> addBookmark;
        Ref<Button> removeBookmark;
        Ref<Button> addContact;
        Ref<Button> removeContact;
        Ref<Button> mail;
    };

    UsersInfoSection(ReportRef report, int contentWidth, int contentHeight)
        : _report(std::move(report)), _contentWidth(contentWidth), _contentHeight(contentHeight) {}

    const SideParts& left() const { return _left; }
    const SideParts& right() const { return _right; }

protected:
    void visualize() override;

private:
    void buildSide(SideParts& parts, bool left);
    void setButtonsVisible();
    void placeButtons(SideParts& parts, bool left);
    const MailAttackerDataObject* sideOf(bool left) const;
    void addBookmark(bool left);
    void removeBookmark(bool left);
    void addContact(bool left);
    void removeContact(bool left);
    void writeMail(bool left);
    void gotoLocation(bool left);

    ReportRef _report;
    int _contentWidth;
    int _contentHeight;
    SideParts _left;
    SideParts _right;
    std::optional<Point> _lastJump;
};

} // namespace qm

#pragma once

#include "view/components/mail/base_mail_tile.hpp"
#include "view/components/mail/battle_mail_data.hpp"
#include "view/dialogs/mail/mail_tile_models.hpp"
#include "view/widgets/small_components.hpp"

namespace qm {

/// The framed picture of a row: an emblem or photo fitted in the frame, or the default logo. A completed tap on it
/// asks for its alliance; the tile decides whether it may.
class MailEmblem : public View {
public:
    static constexpr double SIDE = 114;

    /// An empty address shows the default logo, or with `hasLogo` false nothing.
    void show(const std::string& url, bool hasLogo = true);

protected:
    void onCreate() override;

private:
    Ref<Image> _logo;
    Ref<ImageURL> _picture;
    std::string _url;
};

/// The rows whose texts are a title, a second line and a third, beside a framed picture, with an arrow that leaves in
/// edit mode. The private, system and black-list rows.
class PictureMailTile : public BaseMailTile {
protected:
    static constexpr double TEXT_X = 160;
    static constexpr double TEXT_WIDTH = 400;

    void initialize() override;
    void tweenElementsOnEditModeToggled(bool tween) override;

    void showTexts(const std::string& title, const std::string& second, const std::string& third);
    /// A position link as the third line; it shows the map there.
    void showLink(std::optional<Point> position);
    void showEmblem(const std::string& url, int allianceId);

    /// Whether the texts have been built, so that a model may be applied.
    bool built() const { return _title != nullptr; }
    /// A badge that follows the title's text on its line, within the room that the title leaves it.
    void setBadge(DisplayObject* badge) { _badge = badge; }

    bool _hasArrow = true;
    /// Whether the third line is the position link.
    bool _hasLink = false;

private:
    /// How wide the title and its badge may be: up to the date, which does not slide, in the current edit state.
    double titleRoom() const;
    /// Cuts the title to the room that its badge leaves it, and stands the badge after it.
    void fitTitle();
    void onEmblemTouch(const TouchEvent& event);
    void onLinkTouch(const TouchEvent& event);

    Ref<MailEmblem> _emblem;
    Weak<DisplayObject> _badge;
    Token _titleFit;
    Ref<Label> _title;
    Ref<Label> _second;
    Ref<Label> _third;
    Ref<Image> _arrow;
    int _allianceId = -1;
    std::optional<Point> _position;
};

class PrivateMailTile : public PictureMailTile {
public:
    PrivateMailTile() {
        _typeIndex = 1;
        _hasLink = true;
    }

protected:
    TextureNames listTextureNames() const override;
    void initialize() override;
    void update() override;
    void tweenElementsOnEditModeToggled(bool tween) override;

private:
    PrivateMailData* model() const { return static_cast<PrivateMailData*>(_data.get()); }
    void showBlacklistState();
    void onBlacklistTap();

    Ref<Button> _blacklistBtn;
    std::optional<bool> _shownBlacklisted;
};

class SystemMailTile : public PictureMailTile {
public:
    SystemMailTile() { _typeIndex = 4; }

protected:
    TextureNames listTextureNames() const override;
    void initialize() override;
    void update() override;
};

class BlacklistTile : public PictureMailTile {
public:
    BlacklistTile() {
        _typeIndex = 3;
        _isMailTile = false;
        _hasArrow = false;
        _hasLink = true;
    }

protected:
    TextureNames listTextureNames() const override;
    void initialize() override;
    void update() override;
    void addDeleteButton() override;
    void deleteButton_triggeredHandler() override;
};

/// What a battle row shows until the report's own captions exist: its caption and the mark of its kind.
/// A row of reports: the other side or the target with its level, its city or kind, and the outcome.
class BattleMailTile : public PictureMailTile {
public:
    BattleMailTile() { _typeIndex = 0; }

protected:
    TextureNames listTextureNames() const override;
    void initialize() override;
    void update() override;

private:
    Ref<LevelTileComponent> _level;
};

class ContactTile : public BaseMailTile {
public:
    ContactTile() {
        _typeIndex = 2;
        _isMailTile = false;
        _tileSize = Rect(0, 0, 768, 120);
    }

protected:
    TextureNames listTextureNames() const override;
    void initialize() override;
    void update() override;

private:
    ContactData* model() const { return static_cast<ContactData*>(_data.get()); }
    void answer();
    void rename();

    Ref<Label> _name;
};

} // namespace qm

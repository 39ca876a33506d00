#pragma once

#include "platform/kit/list.hpp"
#include "view/components/mail/base_mail_tile.hpp"
#include "view/components/mail/battle_mail_data.hpp"
#include "view/widgets/dialog_tabs_bar.hpp"
#include "view/widgets/empty_ui.hpp"
#include "view/windows/section.hpp"

namespace qm {

/// A report of the alliance's lists: what happened, its icon and its date, and an arrow to open it.
class AllianceBattleTile : public BaseMailTile {
public:
    AllianceBattleTile() {
        _isMailTile = false;
        _tileSize = {0, 0, 768, 145};
    }

    Label* descriptionLabel() const { return _description.get(); }

protected:
    TextureNames listTextureNames() const override;
    void initialize() override;
    void update() override;

private:
    const BattleMailData* model() const { return static_cast<const BattleMailData*>(_data.get()); }

    Ref<Label> _description;
    Ref<Image> _arrow;
    Ref<Image> _iconFrame;
    Ref<Sprite> _iconHolder;
    Ref<ImageURL> _picture;
    Ref<Image> _dot;
};

/// The tab strip of the two categories over the list of reports, with the notice of an empty list.
class AllianceBattleTabUi : public TexturizedSprite {
public:
    struct TileClick {
        std::shared_ptr<BattleMailData> mailTileData;
        int index = 0;
    };
    static constexpr LocalEvent<TileClick> TILE_CLICK{"tileClick"};
    static constexpr LocalEvent<int> CATEGORY_UPDATE{"categoryUpdate"};

    AllianceBattleTabUi(int category, unsigned width, unsigned height)
        : _category(category), _width(width), _height(height) {}

    const std::vector<MailListItem>& listData() const;
    void createTiles(const std::vector<std::shared_ptr<BattleMailData>>& models);
    void addTile(std::shared_ptr<BattleMailData> model);
    void removeTile(const std::string& key);
    void removeTiles();
    /// What a tap on a tab of the strip does.
    void selectCategory(int category);

    int category() const { return _category; }
    List<MailListItem>* list() const { return _list.get(); }
    DialogTabsBar* tabs() const { return _tabs.get(); }
    bool emptyShown() const { return _empty && _empty->visible(); }

    double width() const override { return _width; }
    double height() const override { return _height; }

protected:
    void visualize() override;

private:
    void updateEmpty();

    int _category;
    unsigned _width;
    unsigned _height;
    std::vector<MailListItem> _pending; ///< what the list shows once it is built
    Ref<DialogTabsBar> _tabs;
    Ref<List<MailListItem>> _list;
    Ref<EmptyUI> _empty;
};

/// The battle and spy reports of the alliance, in its attacks or its defences. Each list is fetched once, and a
/// tapped report opens in the report viewer, fetched first when its content has not come yet.
class AllianceBattleTab : public Section {
public:
    static constexpr int MAIL_ATTACK = AllianceBattleCategory::MAIL_ATTACK;
    static constexpr int MAIL_DEFENCE = AllianceBattleCategory::MAIL_DEFENCE;
    static constexpr auto& TILE_CLICK = AllianceBattleTabUi::TILE_CLICK;
    static constexpr auto& CATEGORY_UPDATE = AllianceBattleTabUi::CATEGORY_UPDATE;

    /// What the settings hold, read as a category; anything but 1 is attack.
    static int categoryOf(const std::optional<std::string>& stored);
    /// Newest first; reports of one moment keep the manager's order.
    static std::vector<std::shared_ptr<BattleMailData>> modelsOf(int category, const SharedList<model::Mail>& mails);

    int category() const { return _category; }
    AllianceBattleTabUi* view() const { return _ui.get(); }
    /// The key of the report that waits for its content, empty for none.
    const std::string& waitingFor() const { return _waitingKey; }
    void clickBackHandler() override { applyTabHandler(-1); }

protected:
    void initialize() override;
    void onActivate() override;

private:
    SharedList<model::Mail> modelList() const;
    void showRows();
    void ask(int category);
    void onCategory(int category);
    void onTileClick(const AllianceBattleTabUi::TileClick& click);
    void onContent();
    void open(const BattleMailData& row);
    /// The reports of one push: each goes on top in turn.
    void onInserted(int category, const SharedList<model::Mail>& mails);
    void onRemoved(int category, const SharedList<model::Mail>& mails);

    Ref<AllianceBattleTabUi> _ui;
    int _category = MAIL_ATTACK;
    bool _ask[3] = {false, false, false};
    int _index = -1;
    /// The report tapped while its content was on its way; it opens once, when that content is in.
    std::string _waitingKey;
};

} // namespace qm

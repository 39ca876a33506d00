#pragma once

#include "platform/kit/text_input.hpp"
#include "view/dialogs/mail/base_mail_tab.hpp"
#include "view/dialogs/mail/mail_tiles.hpp"

namespace qm {

/// The mail dialog's type lists: what each mail page lists and what each badge counts.
namespace MailTypes {
inline const std::vector<int> BATTLE{3, 6, 8, 4, 7};
inline const std::vector<int> PRIVATE{2};
inline const std::vector<int> SYSTEM{1};
} // namespace MailTypes

/// The tutorial quest that teaches reading the mail, while it is active and not the step that never points.
bool isReadMailQuest();

/// The reports of battles and reinforcements, and the notices of marches that failed.
class BattleMailTab : public BaseMailTab {
public:
    BattleMailTab(std::vector<int> types, std::vector<int> groups);

protected:
    void readMail(const std::shared_ptr<BaseMailData>& model, int index) override;
    std::shared_ptr<BaseMailData> modelOf(const std::shared_ptr<model::Mail>& mail) override;
    void onActivate() override;

private:
    bool _isQuestArrowShowed = false;
};

class PrivateMailTab : public BaseMailTab {
public:
    PrivateMailTab(std::vector<int> types, std::vector<int> groups);

protected:
    void visualize() override;
    SharedList<model::Mail> getMailList() override;
    void readMail(const std::shared_ptr<BaseMailData>& model, int index) override;
    void tileSelectedHandler(const MailTileSelected& selected) override;
    void mailLeafHandler(const MailLeaf&) override {}
    std::shared_ptr<BaseMailData> modelOf(const std::shared_ptr<model::Mail>& mail) override;
};

class SystemMailTab : public BaseMailTab {
public:
    SystemMailTab(std::vector<int> types, std::vector<int> groups);

protected:
    void readMail(const std::shared_ptr<BaseMailData>& model, int index) override;
    void handleMailReading(const std::shared_ptr<BaseMailData>& model, int index) override;
    std::shared_ptr<BaseMailData> modelOf(const std::shared_ptr<model::Mail>& mail) override;
};

/// The contacts, with a search over their names.
class ContactTab : public BaseMailTab {
public:
    ContactTab();

    /// The contacts whose names hold the search text, whatever its case, sorted by name; all of them for none.
    static SharedList<model::ContactInfo> matching(SharedList<model::ContactInfo> contacts, std::string_view search);

protected:
    TextureNames listTextureNames() const override;
    void visualize() override;
    void onActivate() override;
    void createTiles() override;
    void readMail(const std::shared_ptr<BaseMailData>&, int) override {}
    void tileSelectedHandler(const MailTileSelected&) override {}
    void onRemoveSelectedHandler() override;
    void toggleEditState(bool tween = true) override;
    void updateTab() override;
    void updateEmpty(bool show) override;
    std::shared_ptr<BaseMailData> modelOf(const std::shared_ptr<model::Mail>&) override { return nullptr; }

private:
    void onContactRemoved();

    Ref<Sprite> _searchSection;
    Ref<Image> _searchBackground;
    Ref<TextInput> _searchLabel;
    Ref<Button> _searchBtn;
    bool _listening = false;
};

class BlacklistTab : public BaseMailTab {
public:
    BlacklistTab();

protected:
    void visualize() override;
    void createTiles() override;
    void readMail(const std::shared_ptr<BaseMailData>&, int) override {}
    void tileSelectedHandler(const MailTileSelected&) override {}
    void onRemoveSelectedHandler() override;
    std::shared_ptr<BaseMailData> modelOf(const std::shared_ptr<model::Mail>&) override { return nullptr; }

private:
    void rebuild();
};

} // namespace qm

#pragma once

#include "game/core/panels/mail.hpp"
#include "platform/kit/text_input.hpp"
#include "view/windows/base_popup.hpp"
#include "view/windows/panel_data.hpp"

namespace qm {

/// Renames an entry of the address book. It stays open after saving, while the rename runs and after the list shows
/// the new name, until the player closes it.
class EditContactDialog : public WithData<BaseSmallDialog, EditContactDialogData> {
public:
    static constexpr int MAX_CHARS = 20;

    /// Single spaces between the words and none at the ends; no other character is touched.
    static std::string cleanName(std::string_view typed);

protected:
    void template_visualizedHandler() override;

private:
    void save();

    std::shared_ptr<model::ContactInfo> _contact;
    Ref<TextInput> _input;
};

} // namespace qm

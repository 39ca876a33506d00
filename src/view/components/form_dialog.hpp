#pragma once

#include "platform/kit/text_input.hpp"
#include "view/windows/base_popup.hpp"

namespace qm {

/// A pop-up with fields to type in, over a green button that submits them and a red one that cancels.
class FormDialog : public BaseMiniDialog {
protected:
    /// For `template_visualizedHandler`: the title and the two buttons. Gives the green one.
    Ref<Button> addFrame(std::string title, std::string submitLabel);
    /// A field as large as its background, which empties itself when it gets the focus.
    Ref<TextInput> addField(std::string name, std::string_view background, int maxChars);

    virtual void submit() = 0;
};

} // namespace qm

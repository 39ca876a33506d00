#pragma once

#include "view/components/form_dialog.hpp"

namespace qm {

/// Asks for a new name, tidies its blanks and refuses a bad word.
class RenameDialog : public FormDialog {
public:
    static constexpr int MAX_LENGTH = 15;

protected:
    void template_visualizedHandler() override;
    void submit() override;

    virtual std::string title() const = 0;
    virtual std::string currentName() const = 0;
    virtual void rename(std::string name) = 0;

    Ref<TextInput> _input;
    Ref<Label> _hint; ///< asks for a name after an empty save
    Ref<Button> _save;
};

class RenameCityDialog : public RenameDialog {
protected:
    std::string title() const override;
    std::string currentName() const override;
    void rename(std::string name) override;
};

/// During the tutorial's rename quest it points at the field, and at the button once there is a name.
class RenameUserDialog : public RenameDialog {
protected:
    void template_visualizedHandler() override;
    void onDispose() override;

    std::string title() const override;
    std::string currentName() const override;
    void rename(std::string name) override;

private:
    void updateTutorial();
};

} // namespace qm

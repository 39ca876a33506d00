#pragma once

#include "game/core/panels/alliance.hpp"
#include "platform/kit/text_input.hpp"
#include "platform/runtime/timer.hpp"
#include "view/dialogs/alliance/base_alliance_tab_ui.hpp"
#include "view/dialogs/alliance/emblem_editor.hpp"
#include "view/dialogs/alliance/typed_letters.hpp"
#include "view/windows/section.hpp"

namespace qm {

/// The founding form: name, tag and description, each with its footnote, over the emblem editor. While the player
/// types it asks whether the name and the tag are free, and marks a taken one.
class CreateAllianceTabUI : public BaseAllianceTabUI {
public:
    static constexpr int CHECK_INTERVAL = 500;
    static constexpr int MIN_ALLIANCE_NAME_LETTERS = 3;
    static constexpr int MIN_ALLIANCE_TAG_LETTERS = 3;
    static constexpr int OFFSET = 23;
    static constexpr int NAME_CHARS = 20;
    static constexpr int TAG_CHARS = 5;
    static constexpr int DESCRIPTION_CHARS = 50;
    static constexpr std::string_view TAG_TYPED = "a-zA-Z0-9";
    /// Latin letters, digits, the letters of the other three languages, the blank and % ! # $ ^ & * ( ) ? @.
    static inline const std::string DESCRIPTION_TYPED =
        "a-zA-Z0-9" + std::string(LETTERS_BEYOND_LATIN) + " %!#$\\^&*()?@";

    using BaseAllianceTabUI::BaseAllianceTabUI;

    /// Empty while the field shows its placeholder; the name without blanks at either end.
    std::string allianceName() const;
    std::string allianceTag() const;
    std::string allianceStatus() const;
    /// A new picture of the emblem, or null when the editor has none yet.
    std::shared_ptr<Bitmap> armsBitmap() const;
    /// What the form holds, or held when it last left the stage.
    AllianceFoundingDraft draft() const;
    /// What the form shows when it is built next.
    void keep(AllianceFoundingDraft draft) { _kept = std::move(draft); }

    bool availableName() const { return _availableName; }
    bool availableTag() const { return _availableTag; }
    void setAvailableName(bool available);
    void setAvailableTag(bool available);

    TextInput* nameField() const { return _name.get(); }
    TextInput* tagField() const { return _tag.get(); }
    TextInput* descriptionField() const { return _description.get(); }
    Label* nameFootnote() const { return _nameNote.get(); }
    Label* tagFootnote() const { return _tagNote.get(); }
    EmblemEditorBlock* editor() const { return _editor.get(); }
    bool nameCheckPending() const { return _nameTimer && _nameTimer->running(); }
    bool tagCheckPending() const { return _tagTimer && _tagTimer->running(); }

protected:
    void visualize() override;
    void onRemovedFromStage() override;
    std::string getRibbonLabelText() const override;

private:
    Ref<TextInput> addField(std::string name, std::string_view back, const Rect& area, const std::string& placeholder,
                            int maxChars, std::string_view typed);
    Ref<Label> addFootnote(const TextInput& field);
    void showNameNote();
    void showTagNote();
    void check(TextInput& field, Timer& timer, const BubblingEvent<>& event, bool& available, int least);
    static bool shows(const TextInput& field, const std::string& placeholder) { return field.text() == placeholder; }

    /// What the player had typed and chosen when the form last left the stage, or what the dialog gave it to start
    /// with; it comes back with the form. A field that showed its placeholder keeps nothing.
    AllianceFoundingDraft _kept;
    bool _availableName = true;
    bool _availableTag = true;
    Ref<TextInput> _name, _tag, _description;
    Ref<Label> _nameNote, _tagNote, _descriptionNote;
    Ref<EmblemEditorBlock> _editor;
    std::unique_ptr<Timer> _nameTimer, _tagTimer;
};

/// The first page of the founding dialog: it turns the form's events into the manager's intents, and its answers into
/// the form's footnotes, and closes the dialog once the alliance is founded.
class CreateAllianceTab : public Section {
public:
    /// `draft`: what the form starts with.
    explicit CreateAllianceTab(AllianceFoundingDraft draft = {}) : _draft(std::move(draft)) {}

    CreateAllianceTabUI* view() const { return _ui.get(); }
    void clickBackHandler() override { applyTabHandler(-1); }

protected:
    void initialize() override;
    void onActivate() override;

private:
    void create();

    AllianceFoundingDraft _draft;
    Ref<CreateAllianceTabUI> _ui;
};

} // namespace qm

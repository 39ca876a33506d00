#pragma once

#include "view/widgets/texturized.hpp"

namespace qm {

/// A caption across the page, a line of controls, and a rule below them.
class SettingsBaseBlock : public TexturizedSprite {
public:
    SettingsBaseBlock(std::string caption, int width) : _caption(std::move(caption)), _contentWidth(width) {}

    int contentWidth() const { return _contentWidth; }

protected:
    void visualize() override;
    /// Makes the controls, within `line`.
    virtual void create(const Rect& line) = 0;

    /// Each starts at the left of its area, in the middle of its height.
    Ref<Button> addTickBox(const Rect& area, bool ticked);
    void addText(const Rect& area, std::string text);
    void addLanguage(const Rect& area, int index);

private:
    std::string _caption;
    int _contentWidth;
};

class GraphicsSettingsBlock : public SettingsBaseBlock {
public:
    using SettingsBaseBlock::SettingsBaseBlock;

protected:
    void create(const Rect& line) override;

private:
    void addOption(const Rect& area, std::string_view name, std::string text, bool on, void (*apply)(bool));
};

class SoundSettingsBlock : public SettingsBaseBlock {
public:
    using SettingsBaseBlock::SettingsBaseBlock;

protected:
    void create(const Rect& line) override;

private:
    /// `name` also begins the names of its two icons.
    void addSwitch(const Rect& area, const std::string& name, bool on, void (*apply)(bool));
};

/// The present language, and the button that leads to the others.
class LanguageSettingsBlock : public SettingsBaseBlock {
public:
    static constexpr LocalEvent<> CHANGE_LANGUAGE{"changeLanguage"};

    using SettingsBaseBlock::SettingsBaseBlock;

protected:
    void create(const Rect& line) override;
};

/// One language to choose, by its place in `GameConstants::LANGUAGES`.
class LanguageSelectSettingsBlock : public SettingsBaseBlock {
public:
    LanguageSelectSettingsBlock(int index, int width) : SettingsBaseBlock({}, width), _index(index) {}

protected:
    void create(const Rect& line) override;

private:
    void choose();

    int _index;
};

} // namespace qm

#pragma once

#include "game/rules/dictionary_info.hpp"
#include "view/widgets/image_url.hpp"

namespace qm {

/// The picture that the smiley table names for a key, in a box that fits into a line of text. Empty for any other key.
class SmilesIcon : public Sprite {
public:
    static constexpr std::string_view SMILES_NAME = "smile_";

    explicit SmilesIcon(std::string key) : _key(std::move(key)) {}

    double width() const override { return 18; }
    double height() const override { return 16; }

protected:
    void onCreate() override {
        Sprite::onCreate();
        setTouchable(false);
        const auto found = DictionaryInfo::smyles().find(_key);
        if (found == DictionaryInfo::smyles().end()) return;
        add<ImageURL>(found->second, ImageURL::Options{.align = ImageURL::ALIGN_TOP_LEFT, .alphaEffect = false});
    }

private:
    std::string _key;
};

} // namespace qm

#pragma once

#include "platform/kit/scroll_container.hpp"
#include "view/dialogs/news/news_tile.hpp"
#include "view/windows/base_dialog.hpp"

namespace qm {

/// The reader's framed picture.
class NewsImage : public View {
public:
    void setUrl(const std::string& url);

protected:
    void onCreate() override;

private:
    Ref<ImageURL> _picture;
};

/// The strip of news, newest first, over the selected one's title, picture and text. A tile keeps its unread mark until
/// the server's list says otherwise.
class NewsTab : public TexturizedSprite {
public:
    explicit NewsTab(Size size) : _size(size) {}

protected:
    void visualize() override;

private:
    void addStrip();
    void addReader();
    void showSelected();
    void updateMarks();

    Size _size;
    Ref<List<NewsData>> _strip;
    Ref<Image> _titleBand;
    Ref<Label> _title;
    Ref<ViewOf<ScrollContainer>> _reader;
    Ref<NewsImage> _picture;
    Ref<Label> _text;
};

class NewsDialog : public BaseDialog {
protected:
    void initialize() override;
};

} // namespace qm

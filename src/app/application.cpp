/*
 * Starts the client in the constructor and takes it down in the destructor, which also resets the
 * state that services, caches and settings keep outside the object. Log sinks are replaced first
 * and restored last, so that messages from everything between reach `Logger`.
 */
#include "app/application.hpp"

#include "app/debug/log_console_view.hpp"
#include "app/debug/memory_tracker.hpp"
#include "app/main_mobile.hpp"
#include "app/panel_list.hpp"
#include "game/content/file_list.hpp"
#include "game/core/app_settings.hpp"
#include "game/core/new_error.hpp"
#include "game/core/words_analyzer.hpp"
#include "game/language/language.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/services/services.hpp"
#include "game/services/sound/sound_item.hpp"
#include "view/dialogs/event/shop/event_shop_unit_view.hpp"
#include "view/graphics/animation/collection_animation.hpp"
#include "view/graphics/bitmap_font_manager.hpp"
#include "view/graphics/texture_manager.hpp"
#include "view/scenes/city/pictures_ahead.hpp"
#include "view/windows/view_manager.hpp"
#include "view/windows/window_manager.hpp"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace qm {

namespace {

/// Decoding a large message allocates and frees megabytes. Handing them back to the system each time costs several
/// times the decoding in page faults.
void keepFreedMemory() {
#ifdef __GLIBC__
    // 64 << 20 is 67108864 bytes: glibc gives the top of the heap back only when more than that
    // lies free there.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

} // namespace

// The former sinks are kept as the new ones are set, for the destructor to put back.
Application::Application(const SettingsFile& settings, std::shared_ptr<PictureMemory> preloaderPicture,
                         std::shared_ptr<StartFilesAhead> startFiles,
                         std::shared_ptr<CityPicturesAhead::Decoded> cityPictures)
    : _formerFaultSink(setFaultSink([](std::string_view what) { Logger::addMsg(fmt::format("FAULT: {}", what)); })),
      _formerNoticeSink(setNoticeSink(Logger::addMsg)) {
    keepFreedMemory();
    CityPicturesAhead::handOver(std::move(cityPictures));
    AppSettings::initialize(settings);
    SoundItem::onMade = MemoryTracker::track;
    EventShopUnitView::onMade = MemoryTracker::track;
    // Made before the windows, the console and the entry, and destroyed only after all three are
    // disposed.
    _display.emplace();
    _windows = make<WindowManager>(panelList());
    _console = make<LogConsoleView>();
    _entry = make<MainMobile>(std::move(preloaderPicture), std::move(startFiles));
}

Application::~Application() {
    // Disposed in the reverse order of their making, while the display and the services still
    // exist.
    _entry->dispose();
    _console->dispose();
    _windows->dispose();
    ViewManager::reset();
    CollectionAnimation::reset();
    _display.reset();

    // Shared state goes only once no view is left to ask for it.
    resetServices();
    BitmapFontManager::reset();
    TextureManager::reset();
    CityPicturesAhead::handOver(nullptr);
    DictionaryInfo::reset();
    Language::reset();
    WordsAnalyzer::reset();
    // Empty paths, so that the content folders of this run do not carry over into a later one in
    // the same process.
    FileList::setContentPath({});
    FileList::setEmbedContentPath({});
    FileList::setContentArmsPath({});
    NewError::startAs();
    sweep();

    // Put back in the reverse order of their setting, after the last step that might report
    // something.
    setNoticeSink(std::move(_formerNoticeSink));
    setFaultSink(std::move(_formerFaultSink));
}

} // namespace qm

#pragma once

#include "view/dialogs/building/forge/combine_widgets.hpp"
#include "view/dialogs/building/forge/forge_rows.hpp"
#include "view/dialogs/building/forge/recipe_view.hpp"
#include "view/widgets/dialog_tabs_bar.hpp"
#include "view/widgets/empty_ui.hpp"
#include "view/windows/section.hpp"

namespace qm {

/// The recipes of one slot, under the class filter. A tap on a row raises RECIPE_SELECTED.
class RecipeList : public View {
public:
    static constexpr LocalEvent<RecipeRowData> RECIPE_SELECTED{"recipeSelected"};

    RecipeList(double width, double height) : _width(width), _height(height) {}

    void initialize();
    /// -1 keeps that value.
    void updateItemsList(int category = -1, int classFilter = -1, std::shared_ptr<model::Task> running = nullptr);
    int currentCategory() const { return _category; }
    int classFilter() const { return _classFilter; }

    List<RecipeRowData>& rows() const { return *_rows; }
    CombineComboBox& filter() const { return *_filter; }
    /// Null while there are rows.
    EmptyUI* plug() const { return _plug.get(); }

private:
    double _width;
    double _height;
    int _category = -1;
    int _classFilter = 0;
    Ref<CombineComboBox> _filter;
    Ref<Image> _separator;
    Ref<List<RecipeRowData>> _rows;
    Ref<EmptyUI> _plug;
};

/// The forge's recipe page: three tabs of slots over the list of recipes, or the page of one recipe. It follows the
/// one craft that may run.
class RecipeTab : public Section {
public:
    static constexpr double X_OFFSET = 25;
    static constexpr double LIST_Y = 80;
    static constexpr double VIEW_Y = 88;

    void clickBackHandler() override;

    RecipeList& list() const { return *_list; }
    RecipeView& view() const { return *_view; }
    DialogTabsBar& tabs() const { return *_tabs; }
    bool showsView() const { return _view->visible(); }

protected:
    void onCreate() override;
    void visualize() override;
    void onActivate() override;

private:
    void showView(bool shown);
    void onTab(int index);
    void onTask(const std::shared_ptr<model::Task>& task, bool removed);
    void showRunningCraft();

    Ref<DialogTabsBar> _tabs;
    Ref<RecipeList> _list;
    Ref<RecipeView> _view;
    std::shared_ptr<model::Task> _running;
    /// The running craft was asked for before the page was built.
    bool _showRunningOnBuild = false;
};

} // namespace qm

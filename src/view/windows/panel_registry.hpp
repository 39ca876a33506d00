#pragma once

#include "game/core/panels/panel_key.hpp"
#include "platform/display/display_object.hpp"

#include <map>
#include <typeindex>

namespace qm {

class BasePanel;

/// Which class each panel name opens. The class's base decides whether the name is one of the touch interface or a
/// classic one.
///
///     registry.add<UserPanel>(Panels::USER_PANEL);
///     registry.addDialog<BankDialog>(Panels::BANK_DIALOG);
class PanelRegistry {
public:
    struct Entry {
        std::type_index type;
        /// The class it stands for: `T::RegisteredAs` where a subclass fills in a registered one, else `type`.
        std::type_index registeredAs;
        Ref<DisplayObject> (*create)();
        /// The data as given, or the key's default in place of none.
        PanelData (*complete)(PanelData);
        bool isNewGui;
        bool isDialog;
    };

    /// A second class under one name replaces the first.
    template <class T, class Data>
    void add(PanelKey<Data> key) {
        enter<T>(key, false);
    }
    /// The same; a classic one may then wait its turn (`OpenOptions::singleOpenDialog`).
    template <class T, class Data>
    void addDialog(PanelKey<Data> key) {
        enter<T>(key, true);
    }

    /// Null for a name without a class.
    const Entry* find(std::string_view name) const {
        const auto found = _entries.find(name);
        return found == _entries.end() ? nullptr : &found->second;
    }
    /// Empty for a class that is not registered. A subclass that `app/` registers in its place
    /// (`using RegisteredAs = BuildingDialog;`) answers for it.
    template <class T>
    std::string_view getDialogConstantByClass() const {
        for (const auto& [name, entry] : _entries) {
            if (entry.type == typeid(T) || entry.registeredAs == typeid(T)) return name;
        }
        return {};
    }
    const std::map<std::string_view, Entry>& list() const { return _entries; }
    /// For a developer's walk through the panels: new sample data for each name, which is its key's default.
    std::map<std::string_view, PanelData> list2() const {
        std::map<std::string_view, PanelData> samples;
        for (const auto& [name, entry] : _entries) samples[name] = entry.complete({});
        return samples;
    }

private:
    template <class T, class Data>
    void enter(PanelKey<Data> key, bool isDialog) {
        if constexpr (requires { typename T::Data; }) {
            static_assert(std::same_as<typename T::Data, Data>, "the panel takes other data than its key");
        }
        const auto create = []() -> Ref<DisplayObject> { return make<T>(); };
        const auto complete = [](PanelData data) { return data.get<Data>() ? data : PanelData::of(Data{}); };
        std::type_index registeredAs = typeid(T);
        if constexpr (requires { typename T::RegisteredAs; }) registeredAs = typeid(typename T::RegisteredAs);
        _entries.insert_or_assign(
            key.name, Entry{typeid(T), registeredAs, create, complete, std::is_base_of_v<BasePanel, T>, isDialog});
    }

    std::map<std::string_view, Entry> _entries;
};

/// The device's registry, which `app/` fills. The older list is only names: core/panels/unregistered.hpp.
using ListPanelIPhone = PanelRegistry;

} // namespace qm

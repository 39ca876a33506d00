#pragma once

#include <memory>
#include <string_view>
#include <typeinfo>
#include <utility>

namespace qm {

/// The open data of a panel that takes none.
struct NoData {};

/// A panel's registered name together with the type of the data it is opened with. It converts to, and compares
/// with, the bare name.
template <class OpenWith = NoData>
struct PanelKey {
    using Data = OpenWith;

    std::string_view name;

    constexpr operator std::string_view() const { return name; }
    friend constexpr bool operator==(PanelKey key, std::string_view other) { return key.name == other; }
};

/// A panel's open data with its type put aside. Copies share one object, so what a dialog writes into it is still
/// there when the back chain opens the dialog again.
class PanelData {
public:
    PanelData() = default;

    template <class Data>
    static PanelData of(Data data) {
        return PanelData(std::make_shared<Data>(std::move(data)), typeid(Data));
    }

    /// The object, or null when it is not a `Data`.
    template <class Data>
    Data* get() const {
        return *_type == typeid(Data) ? static_cast<Data*>(_object.get()) : nullptr;
    }

private:
    PanelData(std::shared_ptr<void> object, const std::type_info& type) : _object(std::move(object)), _type(&type) {}

    std::shared_ptr<void> _object;
    const std::type_info* _type = &typeid(void);
};

} // namespace qm

#pragma once

#include "platform/base/json.hpp"
#include "platform/base/scope.hpp"

#include <map>
#include <string>
#include <vector>

namespace qm {

/// The script of the web page that hosts the client, where one does. Calls in both directions are synchronous.
class PageScript {
public:
    /// Takes the page's arguments and stores what the page gets back, which starts as null.
    using Function = Callback<const std::vector<Json>&, Json&>;

    virtual ~PageScript() = default;

    virtual bool isAvailable() const = 0;

    /// What the page handed the client at launch.
    virtual const std::map<std::string, std::string>& parameters() const = 0;
    /// Where the client was loaded from; empty without a page.
    virtual std::string address() const = 0;

    /// `function` is a name or the text of a function expression. Null where there is no page or no result.
    virtual Json call(const std::string& function, const std::vector<Json>& arguments = {}) = 0;

    /// Lets the page call `function` by that name.
    virtual void expose(const std::string& name, Function function) = 0;
};

} // namespace qm

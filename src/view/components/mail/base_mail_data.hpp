#pragma once

#include "game/model/mail.hpp"

#include <memory>
#include <string>

namespace qm {

/// What a row of a mail list shows, worked out once from its record when the page builds its rows, so that binding a
/// reused row only copies it. The unread state is not kept here: the row reads it from the record.
class BaseMailData {
public:
    virtual ~BaseMailData() = default;

    /// Null for the rows of contacts and of the black list.
    const std::shared_ptr<model::Mail>& mail() const { return _mail; }
    /// Empty for rows without a mail, whose tiles then show no date.
    const std::string& date() const { return _date; }

    /// Whether the row's list is in edit mode; the list writes it whenever it rebinds its rows.
    bool isEditStateEnable = false;

    /// "09:07 / 05.03.2024" in the device's time zone, from seconds since the Unix epoch, the date as the language
    /// writes one.
    static std::string getDate(double unixSeconds);
    /// The same with the time over the date, "09:07 \n 05.03.2024", where a row is narrow.
    static std::string getDateOnTwoLines(double unixSeconds);

protected:
    explicit BaseMailData(std::shared_ptr<model::Mail> mail = nullptr) : _mail(std::move(mail)) {}

    /// The date text of `mail`.
    std::string getDate() const { return _mail ? getDate(_mail->date) : std::string(); }

    std::shared_ptr<model::Mail> _mail;
    std::string _date;
};

} // namespace qm

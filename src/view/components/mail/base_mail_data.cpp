/*
 * Turns a mail's timestamp into row text by joining the language's own phrases for time and date.
 */
#include "view/components/mail/base_mail_data.hpp"

#include "game/language/phrases.hpp"

namespace qm {

std::string BaseMailData::getDate(double unixSeconds) {
    return Language::dateAndTime(unixSeconds);
}

std::string BaseMailData::getDateOnTwoLines(double unixSeconds) {
    return Language::timeOfDay(unixSeconds) + " \n " + Language::dateOf(unixSeconds);
}

} // namespace qm

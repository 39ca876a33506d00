#pragma once

namespace qm {

/// A duration split into its units. A negative one counts as zero.
struct TimeParts {
    explicit TimeParts(int totalSeconds);

    int days;
    int hours;
    int minutes;
    int seconds;
};

/// A moment on the calendar of the device's time zone.
struct LocalDate {
    explicit LocalDate(double unixSeconds);

    static LocalDate now();

    int year;
    int month; ///< From 0.
    int day;   ///< From 1.
    int hour;
    int minute;
    int second;
};

} // namespace qm

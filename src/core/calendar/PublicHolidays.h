#pragma once

#include <QList>

class CalendarTerm;
class QDate;

// The fixed public holidays of Russia, on which there are no lessons: the New Year holidays
// from 1 to 8 January, 23 February, 8 March, 1 and 9 May, 12 June and 4 November. The days off
// moved each year by decree are not fixed, so they are the user's to add.
class PublicHolidays {
public:
    // The holidays from the term's first day to its last, in order; none for a term that is
    // not valid.
    static QList<QDate> within(const CalendarTerm &term);
};

#pragma once

class CalendarTerm;
class QDate;

// The study terms of the Russian academic year: autumn from 1 September to 31 December,
// spring from the second Monday of February to 30 June.
class TermProposal {
public:
    // The whole term holding `day`, or the next one when `day` falls between terms.
    static CalendarTerm studyTerm(const QDate &day);
    // What a calendar export proposes on `today`: the rest of the current term from today on,
    // or the whole next term between terms.
    static CalendarTerm propose(const QDate &today);
};

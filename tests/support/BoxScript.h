#pragma once

#include "shared/Boxes.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// Answers the program's boxes in a test, in the order they come, and records every box.
// Unscripted message boxes are answered OK (No for a Yes/No question, Cancel for Да / Нет /
// Отмена), and an unscripted prompt, file dialog or folder chooser is cancelled, so a
// forgotten answer shows up as a failed expectation, never a hang.
class BoxScript {
public:
    BoxScript();
    ~BoxScript();
    BoxScript(const BoxScript &) = delete;
    BoxScript &operator=(const BoxScript &) = delete;

    void answer(int code);                         // the next message box answers this code
    void type(const std::optional<QString> &text); // the next prompt answers this (nothing: Cancel)
    // The next file dialog or folder chooser picks this path (nothing: Cancel).
    void choose(const std::optional<QString> &path);
    // The next term dialog answers what `answer` makes of what it offered (nothing: Cancel).
    using TermAnswer = std::function<std::optional<TermChoice>(const TermChoice &offered)>;
    void answerTerm(const TermAnswer &answer);
    // The next term dialog is confirmed with this term, the zone it offered and the fixed
    // holidays of the term as days off.
    void pickTerm(const CalendarTerm &term);
    // The next term dialog is cancelled.
    void cancelTerm();

    // Answers the boxes again after a test let a real one open (Boxes::setHook({})).
    void listen();

    const QList<Boxes::Call> &calls() const { return m_calls; }
    int count() const { return int(m_calls.size()); }
    const Boxes::Call &last() const { return m_calls.last(); }
    void clear() { m_calls.clear(); }

private:
    Boxes::Reply reply(const Boxes::Call &call);

    QList<Boxes::Call> m_calls;
    QList<int> m_answers;
    QList<std::optional<QString>> m_texts;
    QList<std::optional<QString>> m_paths;
    QList<TermAnswer> m_terms;
};

#pragma once

#include "calendar/TermChoice.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

// Every message box and the input prompt of the program, with their fixed texts and titles.
// Tests install a hook that answers instead of a person; with a hook set no box is shown.
class Boxes {
public:
    enum Buttons { OkOnly = 0, YesNoCancel = 3, YesNo = 4 };
    // The program's own answer codes (1, 2, 6, 7), not Qt's: keep the numbers.
    enum Answer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };
    // A title bar with the close box only, in the words window managers read: every box and
    // dialog of the program has it.
    static constexpr Qt::WindowFlags dialogFlags =
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

    struct Call {
        bool prompt = false; // false: message box; true: input prompt
        QString text;
        QString title;
        int buttons = OkOnly;  // message box
        bool closable = false; // a Yes/No question that may be closed unanswered (Cancel)
        QString defaultText;   // input prompt

        // A save-file dialog, with its title above.
        bool saveFile = false;
        QString folder; // where the dialog starts; the folder chooser's too
        QString suggestedName;
        QString filter;

        // The folder chooser, with its title and folder above.
        bool folderChooser = false;

        // The term dialog, with its title above, opening with `offeredTerm`.
        bool term = false;
        TermChoice offeredTerm;
    };
    struct Reply {
        int answer = Ok;                // message box: Ok, Cancel, Yes or No
        std::optional<QString> text;    // input prompt: the text, or nothing for Cancel
                                        // save-file dialog and folder chooser: the chosen path,
                                        // or nothing for Cancel
        std::optional<TermChoice> term; // term dialog: the choice, or nothing for Cancel
    };
    using Hook = std::function<Reply(const Call &)>;

    // The hook answers every box until it is cleared with an empty function.
    static void setHook(Hook hook);

    static QString mainTitle(); // "Зорвел v 0.1"
    static QString addTitle();  // "Добавление"

    // The general forms; prefer the named call sites below.
    // `closable`: a Yes/No question that Esc and the close box answer Cancel rather than No.
    static int message(const QString &text, int buttons, const QString &title,
                       bool closable = false);
    static std::optional<QString> prompt(const QString &text, const QString &title,
                                         const QString &defaultText);

    static void saved();                          // "Сохранено"
    static void cleared();                        // "Очищено"
    static void clearedWeek(const QString &week); // "Очищено: числитель"
    // "Недели различаются. Оставить только числитель?": Да, Нет or Отмена.
    static Answer askKeepFirstWeek();
    static bool askExit(); // "Вы действительно хотите выйти?": true for Yes
    static void subjectAdded();
    static void typeAdded();
    static void roomAdded();
    // The count prompt, naming the first count that does not fit and offering the largest
    // that does: the answer, or nothing for Cancel.
    static std::optional<QString> askCount(int firstTooMany, int mostThatFit);

    // A save-file dialog starting in `folder` with `suggestedName` filled in; `filter` as Qt
    // writes it ("PDF (*.pdf)"). The chosen path, or nothing for Cancel.
    static std::optional<QString> saveFile(const QString &title, const QString &folder,
                                           const QString &suggestedName, const QString &filter);

    // saveFile, then a name chosen without the suggested name's ending gets it ("Расписание.pdf"
    // gives ".pdf"; "file.txt" becomes "file.txt.pdf").
    static std::optional<QString> saveFileWithSuffix(const QString &title, const QString &folder,
                                                     const QString &suggestedName,
                                                     const QString &filter);

    // The term dialog opening with `offered`: what was chosen, or nothing for Cancel.
    static std::optional<TermChoice> askTerm(const QString &title, const TermChoice &offered);

    // The least width of a box or dialog whose title bar shows `title` whole.
    static int titleBarWidth(const QString &title);

    // An error in the timetable window's words (title "Зорвел v 0.1").
    static void error(const QString &text);
    // An error of a "+" add (title "Добавление").
    static void addError(const QString &text);
    // Yes/No with the main title; true for Yes.
    static bool ask(const QString &text);
    // Да / Нет with the main title for a question that may wait: Esc or the close box answer
    // Cancel, "not now", rather than Нет.
    static Answer askOrPutOff(const QString &text);

    // Да / Нет / Отмена with the main title: Yes to save first, No to go on without, or Cancel.
    static Answer askSaveDiscardCancel(const QString &text);

    // A folder picked by the user, starting at `start`; empty for Cancel.
    static QString chooseFolder(const QString &title, const QString &start);
};

#pragma once

class QString;
class frmpr;
class frmzorvel;

// What a user does with the entry dialog: types its four fields, or writes a whole lesson from
// the double-click on its slot to the hand-off into the grid.
class EntryHands {
public:
    static void fill(frmpr *dialog, const QString &subject, const QString &type,
                     const QString &room, const QString &count);
    // Double-clicks the slot, fills the dialog, presses OK and waits until the grid has the
    // answer. Fails the running test when no dialog opens or the hand-off never ends.
    static void writeLesson(frmzorvel *window, int col, int row, const QString &subject,
                            const QString &type, const QString &room, const QString &count);
};

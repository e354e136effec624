#pragma once

#include <QString>
#include <QtGlobal>

// The answer the entry dialog leaves for the timetable window. It outlives the dialog's
// window: closing the dialog does not reset it, and a field an action does not write keeps
// its earlier value.
struct EntryResult {
    QString pr;       // subject
    QString tip;      // lesson type
    QString aud;      // room
    qint16 otv = 0;   // -1: a confirmed answer waits to be written; 0: none
    quint8 kolvo = 0; // consecutive slots from row py downwards
};

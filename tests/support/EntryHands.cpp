#include "support/EntryHands.h"

#include "entry/frmpr.h"
#include "support/GridHands.h"
#include "timetable/frmzorvel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

void EntryHands::fill(frmpr *dialog, const QString &subject, const QString &type,
                      const QString &room, const QString &count)
{
    QVERIFY(dialog);
    dialog->findChild<QComboBox *>(QStringLiteral("cmbpr"))->setEditText(subject);
    dialog->findChild<QComboBox *>(QStringLiteral("cmbtip"))->setEditText(type);
    dialog->findChild<QComboBox *>(QStringLiteral("cmbaud"))->setEditText(room);
    dialog->findChild<QLineEdit *>(QStringLiteral("txtkol"))->setText(count);
}

void EntryHands::writeLesson(frmzorvel *window, int col, int row, const QString &subject,
                             const QString &type, const QString &room, const QString &count)
{
    GridHands::doubleClick(window->grid(), col, row);
    frmpr *dialog = window->entryDialog();
    QVERIFY(dialog);
    fill(dialog, subject, type, room, count);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    QTRY_VERIFY(!window->timer()->isActive());
}

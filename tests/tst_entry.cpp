// The lesson entry dialog on its own: its controls, the count check, Cancel, and the "+" adds.
#include "entry/EntryResult.h"
#include "entry/HeadingLabel.h"
#include "entry/frmpr.h"
#include "group/GroupTimetable.h"
#include "shared/AppFont.h"
#include "shared/QtRussian.h"
#include "shared/Twips.h"
#include "support/BoxScript.h"
#include "support/ScratchFolder.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolTip>
#include <QWindow>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString hyphens88(88, u'-');
const QString hyphens61(61, u'-');
const QString hyphens13(13, u'-');

// Windows-1251 bytes written out by hand, so that the expectations do not lean on the encoder.
const QByteArray algebra("\xC0\xEB\xE3\xE5\xE1\xF0\xE0");      // Алгебра
const QByteArray physics("\xD4\xE8\xE7\xE8\xEA\xE0");          // Физика
const QByteArray chemistry("\xD5\xE8\xEC\xE8\xFF");            // Химия
const QByteArray lecture("\xCB\xE5\xEA\xF6\xE8\xFF");          // Лекция
const QByteArray practice("\xCF\xF0\xE0\xEA\xF2\xE8\xEA\xE0"); // Практика

// One opening of the dialog, done the way the timetable window does it: the heading written,
// the timetable window disabled, the dialog shown without waiting and without an owner.
class Opening {
public:
    explicit Opening(qint16 row = 3)
        : py(row)
    {
        timetable.setEnabled(false);
    }
    ~Opening() { delete dialog; }
    Opening(const Opening &) = delete;
    Opening &operator=(const Opening &) = delete;

    frmpr *open()
    {
        timetable.setEnabled(false);
        // The group of the folder the test works in, read afresh for every opening.
        const Outcome loaded = group.load(QDir::currentPath());
        if (!loaded.ok())
            qWarning("%s", qPrintable(loaded.reason()));
        dialog = new frmpr(result, py, group, &timetable);
        dialog->lbl()->setText(QStringLiteral("Понедельник  3 пара"));
        dialog->show();
        return dialog;
    }

    template <typename T> T *child(const char *name) const
    {
        T *widget = dialog->findChild<T *>(QLatin1String(name));
        if (!widget)
            qWarning("no control %s", name);
        return widget;
    }
    QComboBox *combo(const char *name) const { return child<QComboBox>(name); }
    QPushButton *button(const char *name) const { return child<QPushButton>(name); }
    QLineEdit *txtkol() const { return child<QLineEdit>("txtkol"); }

    qint16 py;
    EntryResult result;
    GroupTimetable group;
    QWidget timetable;
    QPointer<frmpr> dialog;
};

QStringList entries(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts.append(box->itemText(i));
    return texts;
}

// The control that holds the keyboard focus, an editable combo box for its edit field.
QString focusedName()
{
    QWidget *w = QApplication::focusWidget();
    if (!w)
        return QStringLiteral("(none)");
    if (auto *box = qobject_cast<QComboBox *>(w->parentWidget()); box && box->lineEdit() == w)
        return box->objectName();
    return w->objectName();
}

} // namespace

class EntryTest : public QObject {
    Q_OBJECT

private slots:
    void window();
    void controls_data();
    void controls();
    void tabOrder();
    void listsLoadInFileOrder();
    void typedTextIsNotCompleted();
    void untouchedOk();
    void countCheck_data();
    void countCheck();
    void cancelAtPrompt();
    void leavingWithoutOk_data();
    void leavingWithoutOk();
    void noSecondAnswerAfterOk();
    void keysDoNothing_data();
    void keysDoNothing();
    void resultSurvivesReopen();
    void add_data();
    void add();
    void addRefuses_data();
    void addRefuses();
    void twoAddsKeepBoth();
    void addThatCannotWrite();
    void unreadableList();
    void listOfMatchesLetsTheClickThrough_data();
    void listOfMatchesLetsTheClickThrough();
    void minimisedComesBackWithTimetable();
    void headingKeepsItsSlotVisible_data();
    void headingKeepsItsSlotVisible();
    void lineEditMenuIsRussian();
};

void EntryTest::window()
{
    ScratchFolder folder;
    BoxScript boxes;
    Opening o;
    frmpr *d = o.open();
    QVERIFY(QTest::qWaitForWindowExposed(d));

    QCOMPARE(d->objectName(), QStringLiteral("frmpr"));
    QCOMPARE(d->windowTitle(), QStringLiteral("Ввод данных"));
    QCOMPARE(d->parentWidget(), nullptr);
    QVERIFY(d->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(!d->windowIcon().isNull());
    const QSize client(Twips::toPixels(4635), Twips::toPixels(3150));
    QCOMPARE(d->size(), client);
    QCOMPARE(d->minimumSize(), client);
    QCOMPARE(d->maximumSize(), client);
    const Qt::WindowFlags flags = d->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
    for (QPushButton *b : d->findChildren<QPushButton *>()) {
        QVERIFY2(!b->autoDefault() && !b->isDefault(), qPrintable(b->objectName()));
    }

    const QPoint screenCentre = d->screen()->availableGeometry().center();
    QVERIFY2((d->frameGeometry().center() - screenCentre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("window centre %1,%2")
                            .arg(d->frameGeometry().center().x())
                            .arg(d->frameGeometry().center().y())));
    QCOMPARE(boxes.count(), 0);
}

void EntryTest::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("text");

    const QString label2 =
        QStringLiteral("Название предмета") + QString(47, u' ') + QStringLiteral("Кол-во пар");
    QTest::newRow("lbl") << u"lbl"_s << QRect(120, 0, 3495, 735) << u"Понедельник  3 пара"_s;
    QTest::newRow("Picture1") << u"Picture1"_s << QRect(3840, 0, 735, 735) << QString();
    QTest::newRow("Label2") << u"Label2"_s << QRect(120, 960, 4575, 255) << label2;
    QTest::newRow("cmbpr") << u"cmbpr"_s << QRect(120, 1200, 3135, 315) << hyphens88;
    QTest::newRow("cmd1") << u"cmd1"_s << QRect(3360, 1200, 315, 315) << u"+"_s;
    QTest::newRow("txtkol") << u"txtkol"_s << QRect(3960, 1200, 375, 285) << u"1"_s;
    QTest::newRow("Label3") << u"Label3"_s << QRect(120, 1680, 3015, 255) << u"Тип занятия"_s;
    QTest::newRow("Label4") << u"Label4"_s << QRect(3240, 1680, 1095, 255) << u"Аудитория"_s;
    QTest::newRow("cmbtip") << u"cmbtip"_s << QRect(120, 1920, 2535, 315) << hyphens61;
    QTest::newRow("cmd2") << u"cmd2"_s << QRect(2760, 1920, 315, 315) << u"+"_s;
    QTest::newRow("cmbaud") << u"cmbaud"_s << QRect(3240, 1920, 855, 315) << hyphens13;
    QTest::newRow("cmd3") << u"cmd3"_s << QRect(4200, 1920, 315, 315) << u"+"_s;
    // Cyrillic О and К, not Latin O and K.
    QTest::newRow("cmdOK") << u"cmdOK"_s << QRect(2280, 2520, 975, 375) << u"\u041E\u041A"_s;
    QTest::newRow("cmdotm") << u"cmdotm"_s << QRect(3480, 2520, 975, 375) << u"Отмена"_s;
}

void EntryTest::controls()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    QFETCH(QString, text);

    ScratchFolder folder;
    BoxScript boxes;
    Opening o;
    o.open();
    QWidget *w = o.dialog->findChild<QWidget *>(name);
    QVERIFY(w);
    QCOMPARE(w->parentWidget(), o.dialog.data());
    QCOMPARE(w->geometry(), QRect(Twips::toPixels(twips.x()), Twips::toPixels(twips.y()),
                                  Twips::toPixels(twips.width()), Twips::toPixels(twips.height())));
    QString shown;
    if (auto *label = qobject_cast<QLabel *>(w))
        shown = label->text();
    else if (auto *box = qobject_cast<QComboBox *>(w))
        shown = box->currentText();
    else if (auto *edit = qobject_cast<QLineEdit *>(w))
        shown = edit->text();
    else if (auto *button = qobject_cast<QPushButton *>(w))
        shown = button->text();
    QCOMPARE(shown, text);
    QCOMPARE(w->font(), AppFont::classic()); // the design font, whose blanks align Label2
}

void EntryTest::tabOrder()
{
    ScratchFolder folder;
    BoxScript boxes;
    Opening o;
    frmpr *d = o.open();
    QVERIFY(QTest::qWaitForWindowActive(d));
    QTRY_COMPARE(focusedName(), QStringLiteral("cmbpr"));

    const QStringList expected = {QStringLiteral("cmdOK"),    QStringLiteral("cmdotm"),
                                  QStringLiteral("Picture1"), QStringLiteral("cmbaud"),
                                  QStringLiteral("cmbtip"),   QStringLiteral("cmd1"),
                                  QStringLiteral("cmd2"),     QStringLiteral("cmd3"),
                                  QStringLiteral("txtkol"),   QStringLiteral("cmbpr")};
    QStringList walked;
    for (int i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked.append(focusedName());
    }
    QCOMPARE(walked, expected);
    QVERIFY(o.child<QFrame>("Picture1")->focusPolicy() & Qt::TabFocus);
}

void EntryTest::listsLoadInFileOrder()
{
    ScratchFolder folder;
    BoxScript boxes;
    folder.write(QStringLiteral("pr.txt"),
                 algebra + "\r\n" + physics + "\r\n" + chemistry + "\r\n");
    folder.write(QStringLiteral("tip.txt"), practice + "\r\n" + lecture + "\r\n");
    folder.write(QStringLiteral("aud.txt"), "305\r\n101\r\n\r\n204");
    Opening o;
    o.open();

    QCOMPARE(entries(o.combo("cmbpr")),
             QStringList(
                 {QStringLiteral("Алгебра"), QStringLiteral("Физика"), QStringLiteral("Химия")}));
    QCOMPARE(entries(o.combo("cmbtip")),
             QStringList({QStringLiteral("Практика"), QStringLiteral("Лекция")}));
    QCOMPARE(entries(o.combo("cmbaud")), QStringList({QStringLiteral("305"), QStringLiteral("101"),
                                                      QString(), QStringLiteral("204")}));
    // Filling does not touch the edit fields.
    QCOMPARE(o.combo("cmbpr")->currentText(), hyphens88);
    QCOMPARE(o.combo("cmbtip")->currentText(), hyphens61);
    QCOMPARE(o.combo("cmbaud")->currentText(), hyphens13);
    QCOMPARE(boxes.count(), 0);
}

void EntryTest::typedTextIsNotCompleted()
{
    ScratchFolder folder;
    BoxScript boxes;
    folder.write(QStringLiteral("aud.txt"), "304\r\n305\r\n");
    Opening o;
    frmpr *d = o.open();
    QVERIFY(QTest::qWaitForWindowActive(d));
    QComboBox *aud = o.combo("cmbaud");
    aud->setFocus();
    aud->lineEdit()->clear();
    QTest::keyClicks(aud->lineEdit(), QStringLiteral("3"));
    QCOMPARE(aud->currentText(), QStringLiteral("3"));
    QTest::keyClick(aud->lineEdit(), Qt::Key_0);
    QCOMPARE(aud->currentText(), QStringLiteral("30"));
}

void EntryTest::untouchedOk()
{
    ScratchFolder folder;
    BoxScript boxes;
    folder.write(QStringLiteral("pr.txt"), algebra + "\r\n");
    folder.write(QStringLiteral("tip.txt"), lecture + "\r\n");
    folder.write(QStringLiteral("aud.txt"), "305\r\n");
    Opening o(6);
    o.open();
    o.button("cmdOK")->click();

    QCOMPARE(boxes.count(), 0);
    QCOMPARE(o.result.pr, hyphens88);
    QCOMPARE(o.result.tip, hyphens61);
    QCOMPARE(o.result.aud, hyphens13);
    QCOMPARE(o.result.kolvo, quint8(1));
    QCOMPARE(o.result.otv, qint16(-1));
    QVERIFY(o.timetable.isEnabled());
    QTRY_VERIFY(o.dialog.isNull());
}

void EntryTest::countCheck_data()
{
    QTest::addColumn<int>("py");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("promptText"); // of every prompt; empty when none is expected
    QTest::addColumn<QString>("promptDefault");
    QTest::addColumn<int>("kolvo");

    const QString bound7 = QStringLiteral("Введите количесвто пар меньше  7");
    const QString bound5 = QStringLiteral("Введите количесвто пар меньше  5");
    const QString bound2 = QStringLiteral("Введите количесвто пар меньше  2");
    const QString none;
    const QStringList noAnswers;

    QTest::newRow("py 1, 6 fits") << 1 << u"6"_s << noAnswers << none << none << 6;
    QTest::newRow("py 1, 7 too many")
        << 1 << u"7"_s << QStringList{u" 6"_s} << bound7 << u" 6"_s << 6;
    QTest::newRow("py 1, 0") << 1 << u"0"_s << noAnswers << none << none << 0;
    QTest::newRow("py 3, 4 fits") << 3 << u"4"_s << noAnswers << none << none << 4;
    QTest::newRow("py 3, 1 fits") << 3 << u"1"_s << noAnswers << none << none << 1;
    QTest::newRow("py 3, 6 default")
        << 3 << u"6"_s << QStringList{u" 4"_s} << bound5 << u" 4"_s << 4;
    QTest::newRow("py 3, 5 then 2") << 3 << u"5"_s << QStringList{u"2"_s} << bound5 << u" 4"_s << 2;
    QTest::newRow("py 3, 0") << 3 << u"0"_s << noAnswers << none << none << 0;
    QTest::newRow("py 3, 255") << 3 << u"255"_s << QStringList{u"0"_s} << bound5 << u" 4"_s << 0;
    QTest::newRow("py 3, 300") << 3 << u"300"_s << QStringList{u"3"_s} << bound5 << u" 4"_s << 3;
    QTest::newRow("py 3, text") << 3 << u"два"_s << QStringList{u" 4"_s} << bound5 << u" 4"_s << 4;
    QTest::newRow("py 3, empty") << 3 << u""_s << QStringList{u"1"_s} << bound5 << u" 4"_s << 1;
    QTest::newRow("py 3, blanks only")
        << 3 << u"   "_s << QStringList{u"4"_s} << bound5 << u" 4"_s << 4;
    QTest::newRow("py 3, blanks around") << 3 << u" 2 "_s << noAnswers << none << none << 2;
    QTest::newRow("py 3, answers until one fits")
        << 3 << u"9"_s << QStringList{u"x"_s, u""_s, u"5"_s, u"-1"_s, u"256"_s, u"  3  "_s}
        << bound5 << u" 4"_s << 3;
    QTest::newRow("py 6, 1 fits") << 6 << u"1"_s << noAnswers << none << none << 1;
    QTest::newRow("py 6, 2 too many")
        << 6 << u"2"_s << QStringList{u" 1"_s} << bound2 << u" 1"_s << 1;
    QTest::newRow("py 6, 255") << 6 << u"255"_s << QStringList{u"0"_s} << bound2 << u" 1"_s << 0;
    QTest::newRow("py 6, 0") << 6 << u"0"_s << noAnswers << none << none << 0;
}

void EntryTest::countCheck()
{
    QFETCH(int, py);
    QFETCH(QString, count);
    QFETCH(QStringList, answers);
    QFETCH(QString, promptText);
    QFETCH(QString, promptDefault);
    QFETCH(int, kolvo);

    ScratchFolder folder;
    BoxScript boxes;
    Opening o{qint16(py)};
    o.open();
    o.txtkol()->setText(count);
    // Each prompt is answered in turn; the poll must not see an answer while one is open.
    QList<Boxes::Call> prompts;
    QList<qint16> otvAtPrompts;
    QList<bool> enabledAtPrompts;
    const qsizetype expectedPrompts = answers.size();
    Boxes::setHook([&](const Boxes::Call &call) {
        prompts.append(call);
        otvAtPrompts.append(o.result.otv);
        enabledAtPrompts.append(o.timetable.isEnabled());
        Boxes::Reply reply;
        if (call.prompt && !answers.isEmpty())
            reply.text = answers.takeFirst();
        return reply;
    });
    o.button("cmdOK")->click();

    QCOMPARE(prompts.size(), expectedPrompts);
    for (const Boxes::Call &call : prompts) {
        QVERIFY(call.prompt);
        QCOMPARE(call.title, QStringLiteral("Ошибка"));
        QCOMPARE(call.text, promptText);
        QCOMPARE(call.defaultText, promptDefault);
    }
    QVERIFY(!otvAtPrompts.contains(qint16(-1)));
    QVERIFY(!enabledAtPrompts.contains(true));
    QCOMPARE(int(o.result.kolvo), kolvo);
    QCOMPARE(o.result.otv, qint16(-1));
    QVERIFY(o.timetable.isEnabled());
    QCOMPARE(o.txtkol()->text(), count); // the check does not rewrite the field
    QTRY_VERIFY(o.dialog.isNull());
}

void EntryTest::cancelAtPrompt()
{
    ScratchFolder folder;
    BoxScript boxes;
    Opening o(3);
    o.result.pr = QStringLiteral("Физика");
    o.result.tip = QStringLiteral("Лекция");
    o.result.aud = QStringLiteral("305");
    o.result.kolvo = 2;
    o.open();
    o.combo("cmbpr")->setEditText(QStringLiteral("Химия"));
    o.txtkol()->setText(QStringLiteral("6"));
    boxes.type(QStringLiteral("7")); // does not fit: asked again
    boxes.type(std::nullopt);        // Cancel
    o.button("cmdOK")->click();

    QCOMPARE(boxes.count(), 2);
    QVERIFY(o.dialog);
    QVERIFY(o.dialog->isVisible());
    QVERIFY(!o.timetable.isEnabled());
    QCOMPARE(o.result.otv, qint16(0));
    QCOMPARE(o.result.pr, QStringLiteral("Физика"));
    QCOMPARE(o.result.tip, QStringLiteral("Лекция"));
    QCOMPARE(o.result.aud, QStringLiteral("305"));
    QCOMPARE(o.result.kolvo, quint8(2));
    QCOMPARE(o.txtkol()->text(), QStringLiteral("6"));
    QCOMPARE(o.combo("cmbpr")->currentText(), QStringLiteral("Химия"));

    // The dialog stays usable: a count that fits now confirms.
    o.txtkol()->setText(QStringLiteral("3"));
    o.button("cmdOK")->click();
    QCOMPARE(boxes.count(), 2);
    QCOMPARE(o.result.otv, qint16(-1));
    QCOMPARE(o.result.pr, QStringLiteral("Химия"));
    QCOMPARE(o.result.kolvo, quint8(3));
    QTRY_VERIFY(o.dialog.isNull());
}

void EntryTest::leavingWithoutOk_data()
{
    QTest::addColumn<bool>("closeBox"); // the window's close box, else the Cancel button
    QTest::newRow("Отмена") << false;
    QTest::newRow("the close box") << true;
}

// Whichever way the dialog is left without OK, nothing of what was typed reaches the answer.
void EntryTest::leavingWithoutOk()
{
    QFETCH(bool, closeBox);
    ScratchFolder folder;
    BoxScript boxes;
    Opening o;
    o.result.otv = -1; // leaving clears the flag whatever it held
    o.result.pr = QStringLiteral("Физика");
    o.result.kolvo = 4;
    o.open();
    o.combo("cmbpr")->setEditText(QStringLiteral("Химия"));
    o.txtkol()->setText(QStringLiteral("2"));
    if (closeBox)
        QVERIFY(o.dialog->close());
    else
        o.button("cmdotm")->click();

    QCOMPARE(o.result.otv, qint16(0));
    QCOMPARE(o.result.pr, QStringLiteral("Физика"));
    QCOMPARE(o.result.kolvo, quint8(4));
    QVERIFY(o.timetable.isEnabled());
    QTRY_VERIFY(o.dialog.isNull());
    QCOMPARE(boxes.count(), 0);
}

void EntryTest::noSecondAnswerAfterOk()
{
    ScratchFolder folder;
    BoxScript boxes;
    Opening o;
    o.open();
    QPushButton *ok = o.button("cmdOK");
    QPushButton *cancel = o.button("cmdotm");
    ok->click();
    QCOMPARE(o.result.otv, qint16(-1));
    // Clicks that still reach the closing window change nothing.
    cancel->click();
    o.txtkol()->setText(QStringLiteral("2"));
    ok->click();
    QCOMPARE(o.result.otv, qint16(-1));
    QCOMPARE(o.result.kolvo, quint8(1));
    QTRY_VERIFY(o.dialog.isNull());
}

void EntryTest::keysDoNothing_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("key");

    QTest::newRow("Enter in cmbpr") << u"cmbpr"_s << int(Qt::Key_Return);
    QTest::newRow("keypad Enter in cmbpr") << u"cmbpr"_s << int(Qt::Key_Enter);
    QTest::newRow("Enter in cmbaud") << u"cmbaud"_s << int(Qt::Key_Return);
    QTest::newRow("Enter in txtkol") << u"txtkol"_s << int(Qt::Key_Return);
    QTest::newRow("Esc in cmbpr") << u"cmbpr"_s << int(Qt::Key_Escape);
    QTest::newRow("Esc in txtkol") << u"txtkol"_s << int(Qt::Key_Escape);
    QTest::newRow("Esc on cmdOK") << u"cmdOK"_s << int(Qt::Key_Escape);
    QTest::newRow("Enter on cmdotm") << u"cmdotm"_s << int(Qt::Key_Return);
}

void EntryTest::keysDoNothing()
{
    QFETCH(QString, target);
    QFETCH(int, key);

    ScratchFolder folder;
    BoxScript boxes;
    // "алгебра" matches an entry but for letter case: Enter must not swap it for the entry.
    folder.write(QStringLiteral("pr.txt"), algebra + "\r\n" + physics + "\r\n");
    folder.write(QStringLiteral("aud.txt"), "305\r\n");
    Opening o;
    frmpr *d = o.open();
    QVERIFY(QTest::qWaitForWindowActive(d));
    o.combo("cmbpr")->setEditText(QStringLiteral("алгебра"));
    o.combo("cmbaud")->setEditText(QStringLiteral("305"));

    QWidget *w = d->findChild<QWidget *>(target);
    QVERIFY(w);
    w->setFocus();
    QWidget *receiver = w;
    if (auto *box = qobject_cast<QComboBox *>(w))
        receiver = box->lineEdit();
    QTest::keyClick(receiver, Qt::Key(key));
    QCoreApplication::processEvents();

    QVERIFY(o.dialog);
    QVERIFY(o.dialog->isVisible());
    QCOMPARE(o.result.otv, qint16(0));
    QVERIFY(!o.timetable.isEnabled());
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(o.combo("cmbpr")->currentText(), QStringLiteral("алгебра"));
    QCOMPARE(entries(o.combo("cmbpr")),
             QStringList({QStringLiteral("Алгебра"), QStringLiteral("Физика")}));
    QCOMPARE(entries(o.combo("cmbaud")), QStringList{QStringLiteral("305")});
    QCOMPARE(o.txtkol()->text(), QStringLiteral("1"));
}

void EntryTest::resultSurvivesReopen()
{
    ScratchFolder folder;
    BoxScript boxes;
    Opening o(2);
    o.open();
    o.combo("cmbpr")->setEditText(QStringLiteral("Физика"));
    o.combo("cmbtip")->setEditText(QStringLiteral("Лекция"));
    o.combo("cmbaud")->setEditText(QStringLiteral("305"));
    o.txtkol()->setText(QStringLiteral("3"));
    o.button("cmdOK")->click();
    QTRY_VERIFY(o.dialog.isNull());
    o.result.otv = 0; // as the timetable window's poll leaves it

    // A fresh window: the design texts again, the earlier answer still in the result.
    o.open();
    QCOMPARE(o.txtkol()->text(), QStringLiteral("1"));
    QCOMPARE(o.combo("cmbpr")->currentText(), hyphens88);
    QCOMPARE(o.combo("cmbtip")->currentText(), hyphens61);
    QCOMPARE(o.combo("cmbaud")->currentText(), hyphens13);
    QCOMPARE(o.result.pr, QStringLiteral("Физика"));
    o.button("cmdotm")->click();

    QCOMPARE(o.result.otv, qint16(0));
    QCOMPARE(o.result.pr, QStringLiteral("Физика"));
    QCOMPARE(o.result.tip, QStringLiteral("Лекция"));
    QCOMPARE(o.result.aud, QStringLiteral("305"));
    QCOMPARE(o.result.kolvo, quint8(3));
    QVERIFY(o.timetable.isEnabled());
    QTRY_VERIFY(o.dialog.isNull());
}

void EntryTest::add_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("type");    // false: the edit field is left untouched
    QTest::addColumn<QString>("text"); // typed into the edit field
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("message");

    const QString subject = QStringLiteral("Предмет добавлен");
    const QString type = QStringLiteral("Тип добавлен");
    const QString room = QStringLiteral("Аудитория добавлена");
    const QByteArray none;

    QTest::newRow("missing file, subject") << u"cmbpr"_s << u"cmd1"_s << u"pr.txt"_s << false
                                           << none << true << u"Физика"_s << physics + "\r\n"
                                           << subject;
    QTest::newRow("empty file, type") << u"cmbtip"_s << u"cmd2"_s << u"tip.txt"_s << true
                                      << QByteArray("") << true << u"Лекция"_s << lecture + "\r\n"
                                      << type;
    QTest::newRow("empty entries left out")
        << u"cmbaud"_s << u"cmd3"_s << u"aud.txt"_s << true << QByteArray("\r\n101\r\n  \r\n102")
        << true << u"103"_s << QByteArray("101\r\n102\r\n103\r\n") << room;
    QTest::newRow("UTF-8 list stays UTF-8")
        << u"cmbaud"_s << u"cmd3"_s << u"aud.txt"_s << true << QStringLiteral("Ауд 5\r\n").toUtf8()
        << true << u"Ауд 6"_s << QStringLiteral("Ауд 5\r\nАуд 6\r\n").toUtf8() << room;
}

void EntryTest::add()
{
    QFETCH(QString, combo);
    QFETCH(QString, button);
    QFETCH(QString, file);
    QFETCH(bool, exists);
    QFETCH(QByteArray, before);
    QFETCH(bool, type);
    QFETCH(QString, text);
    QFETCH(QByteArray, after);
    QFETCH(QString, message);

    ScratchFolder folder;
    BoxScript boxes;
    if (exists)
        folder.write(file, before);
    Opening o;
    o.open();
    QComboBox *box = o.dialog->findChild<QComboBox *>(combo);
    QVERIFY(box);
    const int entriesBefore = box->count();
    if (type)
        box->setEditText(text);
    const QString editText = box->currentText();
    o.dialog->findChild<QPushButton *>(button)->click();

    QCOMPARE(folder.read(file), after);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, message);
    QCOMPARE(boxes.last().title, QStringLiteral("Добавление"));
    QCOMPARE(boxes.last().buttons, int(Boxes::OkOnly));
    // The open list gains the entry; the edit field and the dialog stay as they were.
    QCOMPARE(box->count(), entriesBefore + 1);
    QCOMPARE(box->itemText(box->count() - 1), editText);
    QCOMPARE(box->currentText(), editText);
    QVERIFY(o.dialog->isVisible());
    QCOMPARE(o.result.otv, qint16(0));
    QVERIFY(!o.timetable.isEnabled());
    // Nothing is left beside the list file.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{file});
}

void EntryTest::addRefuses_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("type");    // false: the edit field is left untouched
    QTest::addColumn<QString>("text"); // typed into the edit field
    QTest::addColumn<QString>("message");
    QTest::newRow("untouched hyphens, subject")
        << u"cmbpr"_s << u"cmd1"_s << u"pr.txt"_s << false << QString()
        << u"Строка из одних дефисов не может быть предметом."_s;
    QTest::newRow("untouched hyphens, type")
        << u"cmbtip"_s << u"cmd2"_s << u"tip.txt"_s << false << QString()
        << u"Строка из одних дефисов не может быть типом занятия."_s;
    QTest::newRow("untouched hyphens, room")
        << u"cmbaud"_s << u"cmd3"_s << u"aud.txt"_s << false << QString()
        << u"Строка из одних дефисов не может быть аудиторией."_s;
    QTest::newRow("empty edit text") << u"cmbpr"_s << u"cmd1"_s << u"pr.txt"_s << true << QString()
                                     << u"Пустая строка не может быть предметом."_s;
    QTest::newRow("a subject the list holds")
        << u"cmbpr"_s << u"cmd1"_s << u"pr.txt"_s << true << u"Алгебра"_s
        << u"Предмет «Алгебра» уже есть в списке."_s;
    QTest::newRow("a room the list holds, in blanks")
        << u"cmbaud"_s << u"cmd3"_s << u"aud.txt"_s << true << u" 101 "_s
        << u"Аудитория «101» уже есть в списке."_s;
}

// "+" stores no row of hyphens, no empty line and no second copy of an entry: it says why in
// the list's own words, and the file, the open list and the field stay as they were.
void EntryTest::addRefuses()
{
    QFETCH(QString, combo);
    QFETCH(QString, button);
    QFETCH(QString, file);
    QFETCH(bool, type);
    QFETCH(QString, text);
    QFETCH(QString, message);
    ScratchFolder folder;
    BoxScript boxes;
    folder.write(u"pr.txt"_s, algebra + "\r\n" + physics + "\r\n");
    folder.write(u"tip.txt"_s, lecture + "\r\n");
    folder.write(u"aud.txt"_s, "101\r\n");
    const QByteArray before = folder.read(file);
    Opening o;
    o.open();
    QComboBox *box = o.dialog->findChild<QComboBox *>(combo);
    QVERIFY(box);
    const QStringList shown = entries(box);
    if (type)
        box->setEditText(text);
    const QString editText = box->currentText();
    o.dialog->findChild<QPushButton *>(button)->click();

    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, message);
    QCOMPARE(boxes.last().title, QStringLiteral("Добавление"));
    QCOMPARE(folder.read(file), before);
    QCOMPARE(entries(box), shown);
    QCOMPARE(box->currentText(), editText);
    QVERIFY(o.dialog->isVisible());
}

void EntryTest::twoAddsKeepBoth()
{
    ScratchFolder folder;
    BoxScript boxes;
    folder.write(QStringLiteral("pr.txt"), algebra + "\r\n");
    Opening o;
    o.open();
    QComboBox *pr = o.combo("cmbpr");
    pr->setEditText(QStringLiteral("Физика"));
    o.button("cmd1")->click();
    pr->setEditText(QStringLiteral("Химия"));
    o.button("cmd1")->click();

    QCOMPARE(folder.read(QStringLiteral("pr.txt")),
             algebra + "\r\n" + physics + "\r\n" + chemistry + "\r\n");
    QCOMPARE(boxes.count(), 2);
    QCOMPARE(pr->currentText(), QStringLiteral("Химия"));

    // The next opening shows both.
    o.button("cmdotm")->click();
    QTRY_VERIFY(o.dialog.isNull());
    o.open();
    QCOMPARE(entries(o.combo("cmbpr")),
             QStringList(
                 {QStringLiteral("Алгебра"), QStringLiteral("Физика"), QStringLiteral("Химия")}));
}

void EntryTest::addThatCannotWrite()
{
    ScratchFolder folder;
    BoxScript boxes;
    folder.write(QStringLiteral("tip.txt"), lecture + "\r\n");
    Opening o;
    o.open();
    // The file was read at opening; now a folder stands in its place, so the write fails.
    QVERIFY(QFile::remove(folder.file(QStringLiteral("tip.txt"))));
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("tip.txt")));
    QComboBox *tip = o.combo("cmbtip");
    tip->setEditText(QStringLiteral("Практика"));
    o.button("cmd2")->click();

    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, QStringLiteral("Добавление"));
    QVERIFY2(boxes.last().text.contains(QStringLiteral("tip.txt")), qPrintable(boxes.last().text));
    QVERIFY(!boxes.last().text.contains(QStringLiteral("Тип добавлен")));
    QCOMPARE(entries(tip), QStringList{QStringLiteral("Лекция")});
    QCOMPARE(tip->currentText(), QStringLiteral("Практика"));
    QVERIFY(QFileInfo(folder.file(QStringLiteral("tip.txt"))).isDir());
}

void EntryTest::unreadableList()
{
    ScratchFolder folder;
    BoxScript boxes;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("aud.txt")));
    folder.write(QStringLiteral("pr.txt"), algebra + "\r\n");
    Opening o;
    o.open();

    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, QStringLiteral("Зорвел v 0.1"));
    QVERIFY2(boxes.last().text.contains(
                 QDir::toNativeSeparators(folder.file(QStringLiteral("aud.txt")))),
             qPrintable(boxes.last().text));
    QComboBox *aud = o.combo("cmbaud");
    QCOMPARE(aud->count(), 0);
    QCOMPARE(aud->currentText(), hyphens13);
    QCOMPARE(entries(o.combo("cmbpr")), QStringList{QStringLiteral("Алгебра")});

    // "+" on that list refuses rather than replace a file whose entries it never read.
    boxes.clear();
    aud->setEditText(QStringLiteral("305"));
    o.button("cmd3")->click();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, QStringLiteral("Добавление"));
    QVERIFY(!boxes.last().text.contains(QStringLiteral("Аудитория добавлена")));
    QVERIFY(QFileInfo(folder.file(QStringLiteral("aud.txt"))).isDir());
    QCOMPARE(aud->count(), 0);

    // The other lists still add.
    boxes.clear();
    o.combo("cmbpr")->setEditText(QStringLiteral("Физика"));
    o.button("cmd1")->click();
    QCOMPARE(boxes.last().text, QStringLiteral("Предмет добавлен"));
    QVERIFY(o.dialog->isVisible());
}

void EntryTest::listOfMatchesLetsTheClickThrough_data()
{
    QTest::addColumn<QString>("action"); // a control to click, or keys pressed in the list
    QTest::addColumn<QString>("focus");  // where the focus is afterwards; empty: OK has run
    QTest::addColumn<QString>("subject");
    QTest::newRow("click cmbtip") << u"cmbtip"_s << u"cmbtip"_s << u"Физ"_s;
    QTest::newRow("click txtkol") << u"txtkol"_s << u"txtkol"_s << u"Физ"_s;
    QTest::newRow("click cmdOK") << u"cmdOK"_s << QString() << u"Физ"_s;
    QTest::newRow("Tab") << u"Tab"_s << u"cmdOK"_s << u"Физ"_s;
    QTest::newRow("Esc") << u"Esc"_s << u"cmbpr"_s << u"Физ"_s;
    QTest::newRow("Down Enter") << u"Down Enter"_s << u"cmbpr"_s << u"Физика"_s;
}

void EntryTest::listOfMatchesLetsTheClickThrough()
{
    QFETCH(QString, action);
    QFETCH(QString, focus);
    QFETCH(QString, subject);
    ScratchFolder folder;
    BoxScript boxes;
    folder.write(QStringLiteral("pr.txt"), algebra + "\r\n" + physics + "\r\n");
    Opening o;
    frmpr *d = o.open();
    QVERIFY(QTest::qWaitForWindowActive(d));
    QComboBox *pr = o.combo("cmbpr");
    pr->lineEdit()->selectAll();
    for (const QChar letter : u"Физ"_s) // keyClicks takes Latin-1 only
        QTest::sendKeyEvent(QTest::Click, pr->lineEdit(), Qt::Key_unknown, QString(letter),
                            Qt::NoModifier);
    const QPointer<QAbstractItemView> list = pr->completer()->popup(); // OK destroys it
    QTRY_VERIFY(list->isVisible());

    if (QWidget *target = d->findChild<QWidget *>(action)) {
        // Through the window, as the pointer's click comes, so the open list sees it first.
        const QPoint centre = target->mapTo(d, target->rect().center());
        QTest::mouseClick(d->windowHandle(), Qt::LeftButton, {}, centre);
    } else {
        for (const QString &key : action.split(u' ')) {
            const Qt::Key code = key == u"Tab"_s    ? Qt::Key_Tab
                                 : key == u"Esc"_s  ? Qt::Key_Escape
                                 : key == u"Down"_s ? Qt::Key_Down
                                                    : Qt::Key_Return;
            QTest::keyClick(list, code); // the open list takes the keys
        }
    }

    QTRY_VERIFY(!list || !list->isVisible());
    if (focus.isEmpty()) {
        QTRY_VERIFY(o.dialog.isNull());
        QCOMPARE(o.result.otv, qint16(-1));
        QCOMPARE(o.result.pr, subject);
        return;
    }
    QCOMPARE(focusedName(), focus);
    QCOMPARE(pr->currentText(), subject);
    QVERIFY(d->isVisible());
    QCOMPARE(o.result.otv, qint16(0));
}

void EntryTest::minimisedComesBackWithTimetable()
{
    ScratchFolder folder;
    BoxScript boxes;
    Opening o;
    o.timetable.show();
    QVERIFY(QTest::qWaitForWindowExposed(&o.timetable));
    frmpr *d = o.open();
    QVERIFY(QTest::qWaitForWindowActive(d));
    d->showMinimized();
    QTRY_VERIFY(d->isMinimized());
    o.timetable.activateWindow();
    QTRY_VERIFY(o.timetable.isActiveWindow() || d->isActiveWindow());
    QTRY_VERIFY(!d->isMinimized());
    QVERIFY(d->isVisible());
}

void EntryTest::headingKeepsItsSlotVisible_data()
{
    QTest::addColumn<QString>("day");
    QTest::addColumn<bool>("shortened");
    QTest::newRow("short") << u"Понедельник"_s << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("long, in words")
        << u"Понедельник, вторая неделя, поток математиков и физиков, аудитория на выбор"_s
               .repeated(2)
        << true;
    QTest::newRow("one long word") << QString(90, u'Ж') << true;
}

void EntryTest::headingKeepsItsSlotVisible()
{
    QFETCH(QString, day);
    QFETCH(bool, shortened);
    ScratchFolder folder;
    BoxScript boxes;
    Opening o;
    frmpr *d = o.open();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    const QString heading = day + u"  3 пара"_s;
    auto *lbl = qobject_cast<HeadingLabel *>(d->lbl());
    QVERIFY(lbl);
    lbl->setText(heading);
    QCOMPARE(lbl->objectName(), u"lbl"_s);
    QCOMPARE(lbl->text(), heading);

    const QString shown = lbl->shortenedText();
    QCOMPARE(!shown.isEmpty(), shortened);
    if (shortened) {
        QVERIFY2(shown.endsWith(u" 3 пара"_s), qPrintable(shown));
        const QRect room = lbl->contentsRect();
        const QRect drawn =
            lbl->fontMetrics().boundingRect(room, int(lbl->alignment()) | Qt::TextWordWrap, shown);
        QVERIFY2(room.contains(drawn), qPrintable(shown));
    }

    const QPoint centre = lbl->rect().center();
    QHelpEvent help(QEvent::ToolTip, centre, lbl->mapToGlobal(centre));
    QApplication::sendEvent(lbl, &help);
    QTRY_COMPARE(QToolTip::text(), heading);
    QToolTip::hideText();
}

// Also registered with LANG=C: Qt's texts are Russian whatever the system's locale.
void EntryTest::lineEditMenuIsRussian()
{
    const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFileInfo::exists(translations + u"/qtbase_ru.qm"_s))
        QSKIP("Qt's Russian translation is not installed");
    QVERIFY(QtRussian::install());
    QCOMPARE(QLocale().language(), QLocale::Russian);

    ScratchFolder folder;
    BoxScript boxes;
    Opening o;
    o.open();
    const std::unique_ptr<QMenu> menu(o.combo("cmbpr")->lineEdit()->createStandardContextMenu());
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        QString text = action->text();
        text.truncate(text.indexOf(u'\t') < 0 ? text.size() : text.indexOf(u'\t'));
        texts.append(text.remove(u'&'));
    }
    QVERIFY2(texts.contains(u"Копировать"_s), qPrintable(texts.join(u", ")));
}

QTEST_MAIN(EntryTest)
#include "tst_entry.moc"

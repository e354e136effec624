// The real message box and input prompt, answered through their own buttons.
#include "shared/Boxes.h"
#include "support/ShownBox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>

namespace {

// A desktop whose dialogs put No before Yes, as GNOME's do.
class NoFirstStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *data) const override
    {
        if (hint == SH_DialogButtonLayout)
            return QDialogButtonBox::GnomeLayout;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// A folder of 200 characters and more, its names in Cyrillic and without a blank to break at.
QString longFolder()
{
    return QStringLiteral(
        "/home/преподаватель/Документы/Расписания_занятий/2025-2026_учебный_год/"
        "Факультет_информационных_технологий/Информатика_и_вычислительная_техника/"
        "ИВТ-21_подгруппа_1/Осенний_семестр_2025/Основное_расписание_занятий");
}

QString longFile(const QString &name = QStringLiteral("file.txt"))
{
    return QStringLiteral("«%1/%2»").arg(longFolder(), name);
}

// What the labels of a shown box leave out: each text laid out at its label's width must fit
// the label, and the label must lie inside the box (or inside the box's scrolled area).
QStringList cutTexts(QWidget *box)
{
    QStringList cut;
    for (QLabel *label : box->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(box) || label->text().isEmpty())
            continue;
        const QRect room = label->contentsRect();
        int flags = int(label->alignment());
        if (label->wordWrap())
            flags |= Qt::TextWordWrap;
        const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, room.width(), 100000),
                                                               flags, label->text());
        if (needed.width() > room.width() || needed.height() > room.height())
            cut.append(QStringLiteral("«%1…» needs %2x%3 in %4x%5")
                           .arg(label->text().left(30))
                           .arg(needed.width())
                           .arg(needed.height())
                           .arg(room.width())
                           .arg(room.height()));
        QWidget *holder = box;
        for (QWidget *up = label->parentWidget(); up && up != box; up = up->parentWidget()) {
            if (auto *scroll = qobject_cast<QScrollArea *>(up))
                holder = scroll->viewport();
        }
        if (holder == box) {
            const QRect placed(label->mapTo(box, QPoint(0, 0)), label->size());
            if (!box->rect().contains(placed))
                cut.append(
                    QStringLiteral("«%1…» lies outside its box").arg(label->text().left(30)));
        }
    }
    for (QAbstractButton *button : box->findChildren<QAbstractButton *>()) {
        const QRect placed(button->mapTo(box, QPoint(0, 0)), button->size());
        if (button->isVisibleTo(box) && !box->rect().contains(placed))
            cut.append(QStringLiteral("the button «%1» lies outside its box").arg(button->text()));
    }
    return cut;
}

// True when a label on screen holds `text`, line breaks that show nothing aside.
bool showsText(QWidget *box, const QString &text)
{
    for (QLabel *label : box->findChildren<QLabel *>()) {
        QString shown = label->text();
        shown.remove(QChar(0x200B));
        if (shown == text && label->isVisible() && !label->visibleRegion().isEmpty())
            return true;
    }
    return false;
}

QPushButton *buttonCaptioned(QWidget *box, const QString &caption)
{
    for (QPushButton *button : box->findChildren<QPushButton *>())
        if (button->text() == caption)
            return button;
    return nullptr;
}

} // namespace

class BoxesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QApplication::setStyle(new NoFirstStyle);
        QVERIFY(longFolder().size() >= 200);
    }
    void questionPutsYesFirstAndDefault_data();
    void questionPutsYesFirstAndDefault();
    void saveQuestionOffersYesNoCancel_data();
    void saveQuestionOffersYesNoCancel();
    void messageShowsItsTextAsPlainText();
    void folderChooserStartsAtItsFolder_data();
    void folderChooserStartsAtItsFolder();
    void saveDialogGivesTheFormatsEnding_data();
    void saveDialogGivesTheFormatsEnding();
    void promptOffersItsDefault_data();
    void promptOffersItsDefault();
    void questionThatMayWait_data();
    void questionThatMayWait();
    void boxIsAsWideAsItsTitle_data();
    void boxIsAsWideAsItsTitle();
    void boxShowsItsWholeText_data();
    void boxShowsItsWholeText();
};

void BoxesTest::questionPutsYesFirstAndDefault_data()
{
    QTest::addColumn<QString>("press"); // a caption, or "Enter"
    QTest::addColumn<int>("answer");
    QTest::newRow("Да") << "Да" << int(Boxes::Yes);
    QTest::newRow("Нет") << "Нет" << int(Boxes::No);
    QTest::newRow("Enter") << "Enter" << int(Boxes::Yes);
}

void BoxesTest::questionPutsYesFirstAndDefault()
{
    QFETCH(QString, press);
    QFETCH(int, answer);
    bool looked = false;
    ShownBox::whenShown([&](QWidget *box) {
        looked = true;
        QCOMPARE(box->windowTitle(), QStringLiteral("Зорвел v 0.1"));
        QPushButton *yes = buttonCaptioned(box, QStringLiteral("Да"));
        QPushButton *no = buttonCaptioned(box, QStringLiteral("Нет"));
        QVERIFY(yes && no);
        QVERIFY(yes->isDefault());
        QVERIFY(yes->mapToGlobal(QPoint()).x() < no->mapToGlobal(QPoint()).x());
        QCOMPARE(qobject_cast<QMessageBox *>(box)->icon(), QMessageBox::NoIcon);
        if (press == QLatin1String("Enter"))
            QTest::keyClick(box, Qt::Key_Return);
        else
            buttonCaptioned(box, press)->click();
    });
    QCOMPARE(Boxes::message(QStringLiteral("Вы действительно хотите выйти?"), Boxes::YesNo,
                            Boxes::mainTitle()),
             answer);
    QVERIFY(looked);
}

void BoxesTest::saveQuestionOffersYesNoCancel_data()
{
    QTest::addColumn<QString>("press"); // a caption, "Enter" or "Escape"
    QTest::addColumn<int>("answer");
    QTest::newRow("Да") << "Да" << int(Boxes::Yes);
    QTest::newRow("Нет") << "Нет" << int(Boxes::No);
    QTest::newRow("Отмена") << "Отмена" << int(Boxes::Cancel);
    QTest::newRow("Enter") << "Enter" << int(Boxes::Yes);
    QTest::newRow("Escape") << "Escape" << int(Boxes::Cancel);
}

void BoxesTest::saveQuestionOffersYesNoCancel()
{
    QFETCH(QString, press);
    QFETCH(int, answer);
    const QString text = QStringLiteral("Сохранить изменения в расписании папки «/tmp/<i>a</i>»?");
    bool looked = false;
    ShownBox::whenShown([&](QWidget *box) {
        looked = true;
        QCOMPARE(box->windowTitle(), QStringLiteral("Зорвел v 0.1"));
        QCOMPARE(qobject_cast<QMessageBox *>(box)->text(), text);
        QPushButton *yes = buttonCaptioned(box, QStringLiteral("Да"));
        QPushButton *no = buttonCaptioned(box, QStringLiteral("Нет"));
        QPushButton *cancel = buttonCaptioned(box, QStringLiteral("Отмена"));
        QVERIFY(yes && no && cancel);
        QVERIFY(yes->isDefault());
        QVERIFY(yes->mapToGlobal(QPoint()).x() < no->mapToGlobal(QPoint()).x());
        QVERIFY(no->mapToGlobal(QPoint()).x() < cancel->mapToGlobal(QPoint()).x());
        if (press == QLatin1String("Enter"))
            QTest::keyClick(box, Qt::Key_Return);
        else if (press == QLatin1String("Escape"))
            QTest::keyClick(box, Qt::Key_Escape);
        else
            buttonCaptioned(box, press)->click();
    });
    QCOMPARE(int(Boxes::askSaveDiscardCancel(text)), answer);
    QVERIFY(looked);
}

void BoxesTest::messageShowsItsTextAsPlainText()
{
    const QString text = QStringLiteral("Не удалось прочитать файл «/tmp/<b>папка</b>/file.txt».");
    bool looked = false;
    ShownBox::whenShown([&](QWidget *box) {
        looked = true;
        auto *message = qobject_cast<QMessageBox *>(box);
        QCOMPARE(message->textFormat(), Qt::PlainText);
        QCOMPARE(message->text(), text);
        QPushButton *ok = buttonCaptioned(box, QStringLiteral("ОК"));
        QVERIFY(ok);
        QTest::keyClick(box, Qt::Key_Escape); // the one button answers Esc as well
    });
    QCOMPARE(Boxes::message(text, Boxes::OkOnly, Boxes::addTitle()), int(Boxes::Ok));
    QVERIFY(looked);
}

void BoxesTest::promptOffersItsDefault_data()
{
    QTest::addColumn<QString>("typed"); // empty: the default as it stands
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("answer");
    QTest::newRow("the default") << "" << false << " 4";
    QTest::newRow("typed") << "2" << false << "2";
    QTest::newRow("Отмена") << "" << true << "";
}

void BoxesTest::promptOffersItsDefault()
{
    QFETCH(QString, typed);
    QFETCH(bool, cancel);
    QFETCH(QString, answer);
    bool looked = false;
    ShownBox::whenShown([&](QWidget *box) {
        looked = true;
        QCOMPARE(box->windowTitle(), QStringLiteral("Ошибка"));
        auto *dialog = qobject_cast<QInputDialog *>(box);
        QVERIFY(dialog);
        QCOMPARE(dialog->labelText(), QStringLiteral("Введите количесвто пар меньше  5"));
        for (QLabel *label : dialog->findChildren<QLabel *>())
            QCOMPARE(label->textFormat(), Qt::PlainText);
        QLineEdit *field = dialog->findChild<QLineEdit *>();
        QCOMPARE(field->text(), QStringLiteral(" 4"));
        if (!typed.isEmpty())
            field->setText(typed);
        buttonCaptioned(box, cancel ? QStringLiteral("Отмена") : QStringLiteral("ОК"))->click();
    });
    const std::optional<QString> reply = Boxes::askCount(5, 4);
    QVERIFY(looked);
    QCOMPARE(reply.has_value(), !cancel);
    if (reply)
        QCOMPARE(*reply, answer);
}

void BoxesTest::folderChooserStartsAtItsFolder_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("chosen") << true;
    QTest::newRow("cancelled") << false;
}

void BoxesTest::folderChooserStartsAtItsFolder()
{
    QFETCH(bool, accept);
    QTemporaryDir start;
    QVERIFY(QDir(start.path()).mkdir(QStringLiteral("группа")));
    bool looked = false;
    ShownBox::whenShown([&](QWidget *box) {
        looked = true;
        auto *dialog = qobject_cast<QFileDialog *>(box);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Открыть папку"));
        QCOMPARE(dialog->fileMode(), QFileDialog::Directory);
        QCOMPARE(dialog->labelText(QFileDialog::Accept), QStringLiteral("Выбрать"));
        QCOMPARE(dialog->labelText(QFileDialog::Reject), QStringLiteral("Отмена"));
        QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(start.path()).canonicalPath());
        if (accept)
            static_cast<QDialog *>(dialog)->accept();
        else
            dialog->reject();
    });
    const QString chosen = Boxes::chooseFolder(QStringLiteral("Открыть папку"), start.path());
    QVERIFY(looked);
    if (accept)
        QCOMPARE(QDir(chosen).canonicalPath(), QDir(start.path()).canonicalPath());
    else
        QVERIFY(chosen.isEmpty());
}

void BoxesTest::saveDialogGivesTheFormatsEnding_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");

    QTest::newRow("no ending") << QStringLiteral("Неделя") << QStringLiteral("Неделя.csv");
    QTest::newRow("the ending in capitals") << QStringLiteral("W.CSV") << QStringLiteral("W.CSV");
    QTest::newRow("the timetable's name")
        << QStringLiteral("file.txt") << QStringLiteral("file.txt.csv");
}

// A table saved under the name "file.txt" would replace the timetable once Qt's own question
// ("уже существует. Заменить его?") is answered Да: the dialog gives the name the table's
// ending first, so nothing is asked and file.txt stays.
void BoxesTest::saveDialogGivesTheFormatsEnding()
{
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    QTemporaryDir folder;
    QFile timetable(folder.filePath(QStringLiteral("file.txt")));
    QVERIFY(timetable.open(QIODevice::WriteOnly));
    timetable.close();

    QStringList asked;
    ShownBox::whenShown([&](QWidget *box) {
        auto *dialog = qobject_cast<QFileDialog *>(box);
        QVERIFY(dialog);
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        // Typed, and Enter pressed there: the name field has the focus, as it has for a user.
        QApplication::setActiveWindow(dialog);
        name->setFocus();
        QTRY_VERIFY(name->hasFocus());
        name->setText(typed);
        // A question about replacing a file would stop the dialog here: it is noted and closed.
        auto *watch = new QTimer(dialog);
        connect(watch, &QTimer::timeout, dialog, [&asked, dialog] {
            QWidget *top = QApplication::activeModalWidget();
            if (top && top != dialog) {
                asked.append(top->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))->text());
                static_cast<QDialog *>(top)->reject();
            }
        });
        watch->start(20);
        static_cast<QDialog *>(dialog)->accept(); // as the Сохранить button does
    });
    const std::optional<QString> path = Boxes::saveFileWithSuffix(
        QStringLiteral("Экспорт таблицы"), folder.path(), QStringLiteral("Расписание.csv"),
        QStringLiteral("Таблица CSV (*.csv)"));
    QCOMPARE(asked, QStringList());
    QVERIFY(path);
    QCOMPARE(QFileInfo(*path).fileName(), chosen);
}

void BoxesTest::questionThatMayWait_data()
{
    QTest::addColumn<QString>("press"); // a caption, "Esc" or "close"
    QTest::addColumn<int>("answer");
    QTest::newRow("Да") << "Да" << int(Boxes::Yes);
    QTest::newRow("Нет") << "Нет" << int(Boxes::No);
    QTest::newRow("Esc is no Нет") << "Esc" << int(Boxes::Cancel);
    QTest::newRow("the close box is no Нет") << "close" << int(Boxes::Cancel);
}

// A question whose Нет deletes something (the recovery copy) must not take Esc or the close
// box for Нет.
void BoxesTest::questionThatMayWait()
{
    QFETCH(QString, press);
    QFETCH(int, answer);
    ShownBox::whenShown([&](QWidget *box) {
        QPushButton *yes = buttonCaptioned(box, QStringLiteral("Да"));
        QPushButton *no = buttonCaptioned(box, QStringLiteral("Нет"));
        QVERIFY(yes && no && yes->isDefault());
        if (press == QLatin1String("Esc"))
            QTest::keyClick(box, Qt::Key_Escape);
        else if (press == QLatin1String("close"))
            box->close();
        else
            buttonCaptioned(box, press)->click();
    });
    QCOMPARE(int(Boxes::askOrPutOff(QStringLiteral("Восстановить их?"))), answer);
}

void BoxesTest::boxIsAsWideAsItsTitle_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("title");
    for (const char *site : {"Сохранено", "Очищено", "Вы действительно хотите выйти?"})
        QTest::newRow(site) << QString::fromUtf8(site) << QStringLiteral("Зорвел v 0.1");
    for (const char *site : {"Предмет добавлен", "Тип добавлен", "Аудитория добавлена"})
        QTest::newRow(site) << QString::fromUtf8(site) << QStringLiteral("Добавление");
    QTest::newRow("count prompt") << QStringLiteral("count prompt") << QStringLiteral("Ошибка");
}

// A window manager cuts a title that does not fit beside its buttons ("Добавление" to
// "До…ние"): the box must leave room for the whole title, bold as some draw it, and for an
// icon and three buttons as wide as the title bar is high.
void BoxesTest::boxIsAsWideAsItsTitle()
{
    QFETCH(QString, site);
    QFETCH(QString, title);
    const std::map<QString, std::function<void()>> sites = {
        {QStringLiteral("Сохранено"), &Boxes::saved},
        {QStringLiteral("Очищено"), &Boxes::cleared},
        {QStringLiteral("Вы действительно хотите выйти?"), [] { Boxes::askExit(); }},
        {QStringLiteral("Предмет добавлен"), &Boxes::subjectAdded},
        {QStringLiteral("Тип добавлен"), &Boxes::typeAdded},
        {QStringLiteral("Аудитория добавлена"), &Boxes::roomAdded},
        {QStringLiteral("count prompt"), [] { Boxes::askCount(5, 4); }},
    };
    QFont bold = QApplication::font();
    bold.setBold(true);
    const int needed = QFontMetrics(bold).horizontalAdvance(title) +
                       4 * QFontMetrics(QApplication::font()).height();
    bool looked = false;
    ShownBox::whenShown([&](QWidget *box) {
        looked = true;
        // Answered even when a check fails, so a failure does not leave the run waiting.
        const auto answer = qScopeGuard([box] { QTest::keyClick(box, Qt::Key_Return); });
        QCOMPARE(box->windowTitle(), title);
        QVERIFY2(box->width() >= needed,
                 qPrintable(QStringLiteral("%1 < %2").arg(box->width()).arg(needed)));
        const Qt::WindowFlags flags = box->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    });
    sites.at(site)();
    QVERIFY(looked);
}

void BoxesTest::boxShowsItsWholeText_data()
{
    QTest::addColumn<int>("buttons"); // Boxes::Buttons; -1: the count prompt; -2: a prompt
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    const QString main = Boxes::mainTitle();
    const QString add = Boxes::addTitle();
    QTest::newRow("saved") << int(Boxes::OkOnly) << main << QStringLiteral("Сохранено");
    QTest::newRow("exit question")
        << int(Boxes::YesNo) << main << QStringLiteral("Вы действительно хотите выйти?");
    QTest::newRow("added") << int(Boxes::OkOnly) << add << QStringLiteral("Аудитория добавлена");
    QTest::newRow("count prompt") << -1 << QStringLiteral("Ошибка") << QString();
    QTest::newRow("rename prompt, a long entry")
        << -2 << QStringLiteral("Списки")
        << QStringLiteral("Новое название для «%1».\nЗанятия, уже внесённые в расписание, "
                          "останутся как были.")
               .arg(QStringLiteral("Теория вероятностей и математическая статистика, углублённый "
                                   "курс для направления «Информатика и вычислительная техника», "
                                   "часть вторая"));
    QTest::newRow("missing file.txt")
        << int(Boxes::OkOnly) << main
        << QStringLiteral("Файл расписания %1 не найден.\nНачато новое расписание; файл будет "
                          "создан при сохранении.")
               .arg(longFile());
    QTest::newRow("changed on disk")
        << int(Boxes::YesNo) << main
        << QStringLiteral("Файл %1 изменён другой программой после загрузки. Заменить его "
                          "текущим расписанием?")
               .arg(longFile());
    QTest::newRow("save failed")
        << int(Boxes::OkOnly) << main
        << QStringLiteral("Не удалось сохранить файл %1: на диске нет места.\nРасписание на диске "
                          "не изменено.")
               .arg(longFile());
    QTest::newRow("recovery offer")
        << int(Boxes::YesNo) << main
        << QStringLiteral("Найдены несохранённые изменения расписания от 28 сентября 2025 г. "
                          "14:05. Восстановить их?");
    QTest::newRow("recovery offer, another computer's, file.txt changed since")
        << int(Boxes::YesNo) << main
        << QStringLiteral("Найдены несохранённые изменения расписания от 28 сентября 2025 г. "
                          "14:05. Они сделаны на другом компьютере («ноутбук-кафедры-"
                          "прикладной-математики»). Файл расписания изменён после этой копии, в "
                          "09:40 29 сентября 2025 г. Восстановить их?");
    QStringList pairs;
    for (const char *day : {"Понедельник", "Вторник", "Среда", "Четверг"})
        for (int slot = 1; slot <= 3; ++slot)
            pairs.append(QStringLiteral("«%1», %2 пара").arg(QString::fromUtf8(day)).arg(slot));
    QTest::newRow("pairs both changed")
        << int(Boxes::YesNo) << main
        << QStringLiteral("В этих парах файл и копия различаются: %1 и ещё 2. Взять занятия из "
                          "копии?")
               .arg(pairs.mid(0, 10).join(QStringLiteral("; ")));
    QTest::newRow("lines after the 112th")
        << int(Boxes::OkOnly) << main
        << QStringLiteral("Файл расписания %1 содержит 6355007 лишних строк после 112-й: они не "
                          "показаны и при сохранении будут удалены.")
               .arg(longFile());
    QTest::newRow("save and cut them")
        << int(Boxes::YesNo) << main << QStringLiteral("Сохранить и удалить лишние строки?");
    QTest::newRow("an export onto a link to file.txt")
        << int(Boxes::OkOnly) << main
        << QStringLiteral("Не удалось сохранить файл %1: он ведёт к файлу самой группы %2, "
                          "экспорт не может его заменить.")
               .arg(longFile(QStringLiteral("Расписание.csv")), longFile());
    QTest::newRow("recovery copy unreadable")
        << int(Boxes::OkOnly) << main
        << QStringLiteral("Не удалось прочитать копию несохранённых изменений расписания: в ней "
                          "нет списка клеток.\nОна перенесена в файл "
                          "«/home/преподаватель/.local/share/zorvel/recovery/"
                          "b9d0c6f2e1a34c7d8e5f4a3b2c1d0e9f-4821.json.damaged».");
    QTest::newRow("save before leaving")
        << int(Boxes::YesNoCancel) << main
        << QStringLiteral("Сохранить изменения в расписании папки «%1»?").arg(longFolder());
    QTest::newRow("no printer") << int(Boxes::OkOnly) << main
                                << QStringLiteral(
                                       "Принтер не найден. Сохраните расписание как PDF.");
    QTest::newRow("list unreadable")
        << int(Boxes::OkOnly) << add
        << QStringLiteral("Не удалось прочитать файл %1: на его месте находится папка.\nВ список "
                          "предметов нельзя добавлять, пока файл не исправлен: его записи были "
                          "бы потеряны.")
               .arg(longFile(QStringLiteral("pr.txt")));
    QTest::newRow("one long name")
        << int(Boxes::OkOnly) << main
        << QStringLiteral("Папка «/%1» не найдена.").arg(QString(120, QChar(0x0436)));
    QStringList unread{
        QStringLiteral("Не удалось прочитать время этих пар, в календарь они не попали:")};
    for (const char *day :
         {"Понедельник", "Вторник", "Среда", "Четверг", "Пятница", "Суббота", "Воскресенье"}) {
        for (int slot = 2; slot <= 6; ++slot)
            unread.append(QStringLiteral("%1, %2 пара: время «%3.30 – %4.05, ауд. 305»")
                              .arg(QString::fromUtf8(day))
                              .arg(slot)
                              .arg(slot + 7)
                              .arg(slot + 9));
    }
    QTest::newRow("calendar times unread") << int(Boxes::OkOnly) << main << unread.join(u'\n');
    // Taller than any screen at a large font: the text scrolls, the buttons stay in view.
    QTest::newRow("taller than the screen")
        << int(Boxes::YesNo) << main << (unread + unread + unread).join(u'\n');
}

// Every box as shown: each text laid out at its label's width fits the label, the box is as wide
// as its title and stands whole on the screen. Runs on the small screens the program meets too
// (tst_boxes_1024x768_scale1, 1.5 and 2).
void BoxesTest::boxShowsItsWholeText()
{
    QFETCH(int, buttons);
    QFETCH(QString, title);
    QFETCH(QString, text);
    bool looked = false;
    ShownBox::whenShown([&](QWidget *box) {
        looked = true;
        const auto answer = qScopeGuard([box] { box->close(); });
        QCOMPARE(box->windowTitle(), title);
        const QStringList cut = cutTexts(box);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
        if (!text.isEmpty())
            QVERIFY2(showsText(box, text), "no label on screen shows the text");
        QVERIFY2(box->width() >= Boxes::titleBarWidth(title),
                 qPrintable(
                     QStringLiteral("%1 < %2").arg(box->width()).arg(Boxes::titleBarWidth(title))));
        const QRect screen = box->screen()->availableGeometry();
        QVERIFY2(screen.contains(box->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6")
                                .arg(box->frameGeometry().x())
                                .arg(box->frameGeometry().y())
                                .arg(box->frameGeometry().width())
                                .arg(box->frameGeometry().height())
                                .arg(screen.width())
                                .arg(screen.height())));
    });
    if (buttons == -1)
        Boxes::askCount(5, 4);
    else if (buttons == -2)
        Boxes::prompt(text, title, QString());
    else
        Boxes::message(text, buttons, title);
    QVERIFY(looked);
}

QTEST_MAIN(BoxesTest)
#include "tst_boxes.moc"

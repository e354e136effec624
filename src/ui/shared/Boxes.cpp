#include "shared/Boxes.h"

#include "shared/TermDialog.h"
#include "shared/CountPrompt.h"
#include "shared/FittedMessageBox.h"
#include "shared/TitleBarButtons.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

Boxes::Hook &hook()
{
    static Boxes::Hook h;
    return h;
}

// A three-way answer from a box's code: whatever is neither Да nor Нет leaves things as they are.
Boxes::Answer yesNoOrCancel(int code)
{
    switch (code) {
    case Boxes::Yes:
        return Boxes::Yes;
    case Boxes::No:
        return Boxes::No;
    default:
        return Boxes::Cancel;
    }
}

int showMessage(const QString &text, int buttons, const QString &title, bool closable)
{
    FittedMessageBox box(title, text);
    // Yes before No on every desktop.
    box.setStyleSheet(QStringLiteral("QDialogButtonBox { button-layout: 0; }"));
    if (buttons == Boxes::YesNo || buttons == Boxes::YesNoCancel) {
        QPushButton *yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
        QPushButton *no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        if (buttons == Boxes::YesNo && !closable) {
            box.setEscapeButton(static_cast<QAbstractButton *>(nullptr));
            box.exec();
            return box.clickedButton() == yes ? Boxes::Yes : Boxes::No;
        }
        // Esc and the close box answer Cancel. A Да/Нет question has no button for it, and
        // without an escape button of its own Qt would take Нет for them.
        const bool withCancel = buttons == Boxes::YesNoCancel;
        QPushButton *cancel = box.addButton(withCancel ? QStringLiteral("Отмена") : QString(),
                                            QMessageBox::RejectRole);
        if (!withCancel)
            cancel->hide();
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() == yes)
            return Boxes::Yes;
        return box.clickedButton() == no ? Boxes::No : Boxes::Cancel;
    }
    QPushButton *ok = box.addButton(QStringLiteral("ОК"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    return Boxes::Ok;
}

std::optional<QString> showPrompt(const QString &text, const QString &title,
                                  const QString &defaultText)
{
    QInputDialog dialog(nullptr, Boxes::dialogFlags);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(title);
    dialog.setLabelText(text);
    for (QLabel *label : dialog.findChildren<QLabel *>()) {
        label->setTextFormat(Qt::PlainText);
        // A text too long for a comfortable line wraps at one, rather than widen the prompt
        // off the screen.
        const int comfortable = qMin(dialog.screen()->availableGeometry().width() / 2, 500);
        int widest = 0;
        for (const QString &line : text.split(u'\n'))
            widest = qMax(widest, label->fontMetrics().horizontalAdvance(line));
        if (widest > comfortable) {
            label->setWordWrap(true);
            label->setMinimumWidth(comfortable);
        }
    }
    dialog.setTextValue(defaultText);
    dialog.setOkButtonText(QStringLiteral("ОК"));
    dialog.setCancelButtonText(QStringLiteral("Отмена"));
    dialog.setMinimumWidth(Boxes::titleBarWidth(title));
    TitleBarButtons::closeOnly(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

QString showFolderChooser(const QString &title, const QString &start)
{
    QFileDialog dialog(nullptr, title, start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // In Russian, as the save dialog.
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Искать в:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Папка:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Выбрать"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Отмена"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

// `path` ending in `suffix` ("csv"): kept when it does, in any case; otherwise given it, so
// that "file.txt" typed for a table becomes "file.txt.csv".
QString withSuffix(const QString &path, const QString &suffix)
{
    if (suffix.isEmpty() || QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) == 0)
        return path;
    return path.endsWith(u'.') ? path + suffix : path + u'.' + suffix;
}

// Qt's save dialog, which gives the typed name the format's ending before it asks whether to
// replace a file of that name, so that the question is about the file to be written.
class SaveDialog : public QFileDialog {
public:
    SaveDialog(const QString &title, const QString &path, const QString &filter)
        : QFileDialog(nullptr, title, path, filter)
        , m_suffix(QFileInfo(path).suffix())
    {
    }

    void accept() override
    {
        // The name field itself: selectFile() leaves it alone while it has the focus, which it
        // has when Enter was pressed in it.
        const QStringList chosen = selectedFiles();
        auto *name = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (name && !chosen.isEmpty() && !QFileInfo(chosen.constFirst()).isDir() &&
            !name->text().isEmpty())
            name->setText(withSuffix(name->text(), m_suffix));
        QFileDialog::accept();
    }

private:
    QString m_suffix;
};

std::optional<QString> showSaveFile(const QString &title, const QString &folder,
                                    const QString &suggestedName, const QString &filter)
{
    SaveDialog dialog(title, QDir(folder).filePath(suggestedName), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt's own dialog speaks Russian without a translation installed; a desktop's own speaks
    // the desktop's language.
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Папка:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Имя файла:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Тип файла:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Сохранить"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Отмена"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

void Boxes::setHook(Hook h)
{
    hook() = std::move(h);
}

QString Boxes::mainTitle()
{
    return QStringLiteral("Зорвел v 0.1");
}
QString Boxes::addTitle()
{
    return QStringLiteral("Добавление");
}

int Boxes::message(const QString &text, int buttons, const QString &title, bool closable)
{
    if (hook()) {
        Call call;
        call.text = text;
        call.title = title;
        call.buttons = buttons;
        call.closable = closable;
        return hook()(call).answer;
    }
    return showMessage(text, buttons, title, closable);
}

std::optional<QString> Boxes::prompt(const QString &text, const QString &title,
                                     const QString &defaultText)
{
    if (hook()) {
        Call call;
        call.prompt = true;
        call.text = text;
        call.title = title;
        call.defaultText = defaultText;
        return hook()(call).text;
    }
    return showPrompt(text, title, defaultText);
}

int Boxes::titleBarWidth(const QString &title)
{
    // The text in a bold title font (some window managers draw it bold) and room for the
    // buttons a window manager may still draw (icon, minimise, maximise, close) and its margins.
    QFont bold = QApplication::font();
    bold.setBold(true);
    const int text = QFontMetrics(bold).horizontalAdvance(title);
    const int button = QFontMetrics(QApplication::font()).height() + 10;
    return text + 4 * button + 40;
}

std::optional<QString> Boxes::saveFile(const QString &title, const QString &folder,
                                       const QString &suggestedName, const QString &filter)
{
    if (hook()) {
        Call call;
        call.saveFile = true;
        call.title = title;
        call.folder = folder;
        call.suggestedName = suggestedName;
        call.filter = filter;
        return hook()(call).text;
    }
    return showSaveFile(title, folder, suggestedName, filter);
}

std::optional<QString> Boxes::saveFileWithSuffix(const QString &title, const QString &folder,
                                                 const QString &suggestedName,
                                                 const QString &filter)
{
    std::optional<QString> path = saveFile(title, folder, suggestedName, filter);
    if (!path || path->isEmpty())
        return std::nullopt;
    return withSuffix(*path, QFileInfo(suggestedName).suffix());
}

std::optional<TermChoice> Boxes::askTerm(const QString &title, const TermChoice &offered)
{
    if (hook()) {
        Call call;
        call.term = true;
        call.title = title;
        call.offeredTerm = offered;
        return hook()(call).term;
    }
    TermDialog dialog(title, offered);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

void Boxes::saved()
{
    message(QStringLiteral("Сохранено"), OkOnly, mainTitle());
}
void Boxes::cleared()
{
    message(QStringLiteral("Очищено"), OkOnly, mainTitle());
}

void Boxes::clearedWeek(const QString &week)
{
    message(QStringLiteral("Очищено: ") + week, OkOnly, mainTitle());
}

Boxes::Answer Boxes::askKeepFirstWeek()
{
    return yesNoOrCancel(message(QStringLiteral("Недели различаются. Оставить только числитель?"),
                                 YesNoCancel, mainTitle()));
}

bool Boxes::askExit()
{
    return message(QStringLiteral("Вы действительно хотите выйти?"), YesNo, mainTitle()) == Yes;
}

void Boxes::subjectAdded()
{
    message(QStringLiteral("Предмет добавлен"), OkOnly, addTitle());
}
void Boxes::typeAdded()
{
    message(QStringLiteral("Тип добавлен"), OkOnly, addTitle());
}
void Boxes::roomAdded()
{
    message(QStringLiteral("Аудитория добавлена"), OkOnly, addTitle());
}

std::optional<QString> Boxes::askCount(int firstTooMany, int mostThatFit)
{
    return prompt(CountPrompt::text(firstTooMany), CountPrompt::title(),
                  CountPrompt::defaultText(mostThatFit));
}

void Boxes::error(const QString &text)
{
    message(text, OkOnly, mainTitle());
}
void Boxes::addError(const QString &text)
{
    message(text, OkOnly, addTitle());
}
bool Boxes::ask(const QString &text)
{
    return message(text, YesNo, mainTitle()) == Yes;
}

Boxes::Answer Boxes::askOrPutOff(const QString &text)
{
    return yesNoOrCancel(message(text, YesNo, mainTitle(), true));
}

Boxes::Answer Boxes::askSaveDiscardCancel(const QString &text)
{
    return yesNoOrCancel(message(text, YesNoCancel, mainTitle()));
}

QString Boxes::chooseFolder(const QString &title, const QString &start)
{
    if (hook()) {
        Call call;
        call.folderChooser = true;
        call.title = title;
        call.folder = start;
        return hook()(call).text.value_or(QString());
    }
    return showFolderChooser(title, start);
}

#include "app/CommandLine.h"

#include "AppInfo.h"
#include "folders/WorkFolder.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>

namespace {

const QString helpName = QStringLiteral("help");
const QString versionName = QStringLiteral("version");

QString dashed(const QString &name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

CommandLine::Parsed usageError(const QString &reason)
{
    CommandLine::Parsed parsed;
    parsed.action = CommandLine::Action::UsageError;
    parsed.text = reason + QStringLiteral("\nСправка: zorvel --help\n");
    return parsed;
}

} // namespace

int CommandLine::Parsed::exitCode() const
{
    switch (action) {
    case Action::Run:
    case Action::Print:
        return Success;
    case Action::UsageError:
        return UsageFailure;
    case Action::FolderError:
        return Failure;
    }
    return Failure;
}

const QList<QCommandLineOption> &CommandLine::options()
{
    // One row per option; the help lists them in this order.
    static const QList<QCommandLineOption> table = {
        QCommandLineOption({QStringLiteral("h"), helpName},
                           QStringLiteral("показать эту справку и выйти")),
        QCommandLineOption({QStringLiteral("v"), versionName},
                           QStringLiteral("показать версию программы и выйти")),
    };
    return table;
}

QStringList CommandLine::arguments(int argc, char *argv[])
{
    QStringList list;
    list.reserve(argc);
    for (int i = 0; i < argc; ++i)
        list.append(QFile::decodeName(argv[i]));
    return list;
}

QString CommandLine::versionText()
{
    return QStringLiteral("%1 %2.%3.%4\n")
        .arg(AppInfo::title())
        .arg(AppInfo::versionMajor)
        .arg(AppInfo::versionMinor)
        .arg(AppInfo::versionRevision);
}

QString CommandLine::helpText()
{
    QStringList names;
    int width = 0;
    for (const QCommandLineOption &option : options()) {
        QStringList dashedNames;
        for (const QString &name : option.names())
            dashedNames.append(dashed(name));
        QString shown = dashedNames.join(QStringLiteral(", "));
        if (!option.valueName().isEmpty())
            shown += QLatin1Char(' ') + option.valueName();
        width = qMax(width, int(shown.size()));
        names.append(shown);
    }
    QString text = QStringLiteral(
        "Использование: zorvel [ПАРАМЕТРЫ] [ПАПКА]\n"
        "Редактор расписания занятий.\n"
        "\n"
        "Расписание (file.txt) и списки предметов, видов занятий и аудиторий (pr.txt, tip.txt,\n"
        "aud.txt) читаются и сохраняются в папке ПАПКА, а без неё — в текущей папке.\n"
        "Относительный путь к папке берётся от текущей папки.\n"
        "\n"
        "Параметры:\n");
    for (int i = 0; i < options().size(); ++i) {
        text += QStringLiteral("  %1  %2\n")
                    .arg(names.at(i).leftJustified(width), options().at(i).description());
    }
    return text;
}

CommandLine::Parsed CommandLine::parse(const QStringList &arguments, const QString &currentFolder)
{
    QCommandLineParser parser;
    parser.addOptions(options());
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return usageError(
                QStringLiteral("Неизвестный параметр «%1».").arg(dashed(unknown.first())));
        // Qt names the option it stopped at between quotes; the words around it are English.
        const QString error = parser.errorText();
        const int from = error.indexOf(QLatin1Char('\''));
        const int to = error.lastIndexOf(QLatin1Char('\''));
        QString given = error.mid(from + 1, to - from - 1);
        while (given.startsWith(QLatin1Char('-')))
            given.remove(0, 1);
        for (const QCommandLineOption &option : options()) {
            if (!option.names().contains(given))
                continue;
            return usageError(
                option.valueName().isEmpty()
                    ? QStringLiteral("Параметр «%1» не принимает значения.").arg(dashed(given))
                    : QStringLiteral("Параметру «%1» нужно значение %2.")
                          .arg(dashed(given), option.valueName()));
        }
        return usageError(QStringLiteral("Неверная командная строка."));
    }

    Parsed parsed;
    if (parser.isSet(helpName)) {
        parsed.action = Action::Print;
        parsed.text = helpText();
        return parsed;
    }
    if (parser.isSet(versionName)) {
        parsed.action = Action::Print;
        parsed.text = versionText();
        return parsed;
    }

    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) {
        return usageError(
            QStringLiteral("Лишний аргумент «%1»: папка указывается одна.").arg(positional.at(1)));
    }
    if (positional.size() == 1) {
        if (positional.first().isEmpty())
            return usageError(QStringLiteral("Имя папки пустое."));
        parsed.folder = QDir::cleanPath(QDir(currentFolder).absoluteFilePath(positional.first()));
        const Outcome found = WorkFolder::check(parsed.folder);
        if (!found.ok()) {
            parsed.action = Action::FolderError;
            parsed.text = found.reason();
        }
    }
    return parsed;
}

#include "app/CommandLine.h"

#include "AppInfo.h"
#include "calendar/DefaultZone.h"
#include "export/ExportFormat.h"
#include "folders/WorkFolder.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

const QString helpName = QStringLiteral("help");
const QString versionName = QStringLiteral("version");
const QString exportName = QStringLiteral("export");
const QString fromName = QStringLiteral("from");
const QString toName = QStringLiteral("to");
const QString zoneName = QStringLiteral("tz");
const QString noHolidaysName = QStringLiteral("no-holidays");
const QString weekName = QStringLiteral("week");
const QString roomsName = QStringLiteral("check-rooms");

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

// A day written as YYYY-MM-DD, and a real one; null otherwise.
QDate dayOf(const QString &text)
{
    static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (!shape.match(text).hasMatch())
        return QDate();
    return QDate::fromString(text, Qt::ISODate);
}

// Qt's reason for a command line it cannot split, in the program's words.
QString reasonOf(const QCommandLineParser &parser, const QList<QCommandLineOption> &options)
{
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty())
        return QStringLiteral("Неизвестный параметр «%1».").arg(dashed(unknown.first()));
    // Qt names the option it stopped at between quotes; the words around it are English.
    const QString error = parser.errorText();
    const qsizetype from = error.indexOf(QLatin1Char('\''));
    const qsizetype to = error.lastIndexOf(QLatin1Char('\''));
    QString given = error.mid(from + 1, to - from - 1);
    while (given.startsWith(QLatin1Char('-')))
        given.remove(0, 1);
    for (const QCommandLineOption &option : options) {
        if (!option.names().contains(given))
            continue;
        if (option.valueName().isEmpty())
            return QStringLiteral("Параметр «%1» не принимает значения.").arg(dashed(given));
        return QStringLiteral("Параметру «%1» нужно значение %2.")
            .arg(dashed(given), option.valueName());
    }
    return QStringLiteral("Неверная командная строка.");
}

} // namespace

int CommandLine::Parsed::exitCode() const
{
    switch (action) {
    case Action::Run:
    case Action::Export:
    case Action::CheckRooms:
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
        QCommandLineOption(exportName,
                           QStringLiteral("записать расписание в ФАЙЛ, не открывая окна"),
                           QStringLiteral("ФАЙЛ")),
        QCommandLineOption(fromName,
                           QStringLiteral("первый день семестра в календаре (.ics); вместе с --to"),
                           QStringLiteral("ГГГГ-ММ-ДД")),
        QCommandLineOption(toName, QStringLiteral("последний день семестра в календаре (.ics)"),
                           QStringLiteral("ГГГГ-ММ-ДД")),
        QCommandLineOption(zoneName,
                           QStringLiteral("часовой пояс занятий в календаре (.ics), например "
                                          "Europe/Moscow"),
                           QStringLiteral("ПОЯС")),
        QCommandLineOption(noHolidaysName,
                           QStringLiteral("не пропускать в календаре (.ics) праздники и другие "
                                          "дни без занятий")),
        QCommandLineOption(weekName,
                           QStringLiteral("у группы двух недель записать только числитель (1) "
                                          "или знаменатель (2); не для календаря"),
                           QStringLiteral("1|2")),
        QCommandLineOption(roomsName,
                           QStringLiteral("проверить, не заняты ли аудитории двумя группами "
                                          "сразу, не открывая окна")),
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
    return QStringLiteral("%1 %2\n").arg(AppInfo::title(), AppInfo::version());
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
        "Использование: zorvel [ПАПКА]\n"
        "               zorvel --export ФАЙЛ [--from ГГГГ-ММ-ДД --to ГГГГ-ММ-ДД] [--tz ПОЯС]\n"
        "                      [--no-holidays] [ПАПКА]\n"
        "               zorvel --export ФАЙЛ --week 1|2 [ПАПКА]\n"
        "               zorvel --check-rooms [ПАПКА…]\n"
        "Редактор расписания занятий.\n"
        "\n"
        "Расписание (file.txt) и списки предметов, видов занятий и аудиторий (pr.txt, tip.txt,\n"
        "aud.txt) читаются и сохраняются в папке ПАПКА, а без неё — в текущей папке.\n"
        "Относительные пути к папке и к файлу берутся от текущей папки.\n"
        "\n"
        "С параметром --export окно не открывается: расписание из file.txt папки записывается\n"
        "в ФАЙЛ в формате, который задаёт окончание его имени (.pdf, .png, .ics, .html, .csv\n"
        "или .xlsx), и программа завершается. file.txt при этом только читается; сообщения\n"
        "выводятся в поток ошибок.\n"
        "\n"
        "С параметром --check-rooms окно не открывается: расписания групп в папках ПАПКА (без\n"
        "них — в текущей папке и в папках рядом с ней) сравниваются, и каждый случай, когда в\n"
        "одной аудитории в одно время занятия у двух групп, выводится отдельной строкой. Папки\n"
        "только читаются.\n"
        "\n"
        "Параметры:\n");
    for (int i = 0; i < options().size(); ++i) {
        text += QStringLiteral("  %1  %2\n")
                    .arg(names.at(i).leftJustified(width), options().at(i).description());
    }
    text += QStringLiteral(
        "\n"
        "Без --from и --to календарь берёт семестр, выбранный для группы в окне экспорта, а если\n"
        "его нет — текущий семестр с сегодняшнего дня (осенний — с 1 сентября по 31 декабря,\n"
        "весенний — со второго понедельника февраля по 30 июня) или, между семестрами,\n"
        "следующий. Без --tz — часовой пояс группы или системы. Дни без занятий — выбранные\n"
        "для группы, а в остальные дни семестра — праздники (1–8 января, 23 февраля, 8 марта,\n"
        "1 и 9 мая, 12 июня, 4 ноября).\n"
        "\n"
        "У группы двух недель числитель хранится в file.txt, знаменатель — в file2.txt.\n"
        "\n"
        "Коды завершения: 0 — готово; 1 — папку или file.txt не удалось прочитать либо ФАЙЛ\n"
        "не удалось записать; 2 — ошибка в параметрах; 3 — аудитория занята двумя группами\n"
        "сразу (--check-rooms).\n");
    return text;
}

CommandLine::Parsed CommandLine::parse(const QStringList &arguments, const QString &currentFolder)
{
    QCommandLineParser parser;
    parser.addOptions(options());
    if (!parser.parse(arguments))
        return usageError(reasonOf(parser, options()));

    // One value each: of two, Qt would keep the last without a word, and the first file
    // asked for would silently not be written.
    for (const QString &name : {exportName, fromName, toName, zoneName, weekName}) {
        if (parser.values(name).size() > 1)
            return usageError(
                QStringLiteral("Параметр «%1» указан больше одного раза.").arg(dashed(name)));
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
    if (parser.isSet(roomsName)) {
        for (const QString &name :
             {exportName, fromName, toName, zoneName, noHolidaysName, weekName}) {
            if (parser.isSet(name))
                return usageError(QStringLiteral("Параметр --check-rooms не сочетается с --export, "
                                                 "--from, --to, --tz, --no-holidays и --week."));
        }
        parsed.action = Action::CheckRooms;
        for (const QString &folder : positional) {
            if (folder.isEmpty())
                return usageError(QStringLiteral("Имя папки пустое."));
            parsed.folders.append(QDir::cleanPath(QDir(currentFolder).absoluteFilePath(folder)));
        }
        return parsed;
    }
    if (positional.size() > 1) {
        return usageError(
            QStringLiteral("Лишний аргумент «%1»: папка указывается одна.").arg(positional.at(1)));
    }
    if (positional.size() == 1 && positional.first().isEmpty())
        return usageError(QStringLiteral("Имя папки пустое."));

    const bool term = parser.isSet(fromName) || parser.isSet(toName);
    // The calendar's other options, by the name the messages give them.
    QString calendarOnly;
    for (const QString &name : {zoneName, noHolidaysName}) {
        if (calendarOnly.isEmpty() && parser.isSet(name))
            calendarOnly = dashed(name);
    }
    if (parser.isSet(exportName)) {
        const QString file = parser.value(exportName);
        const ExportFormat::Kind format = ExportFormat::fromFileName(file);
        if (format == ExportFormat::None) {
            return usageError(QStringLiteral("Неизвестный формат файла «%1»: имя должно "
                                             "оканчиваться на .pdf, .png, .ics, .html, .csv "
                                             "или .xlsx.")
                                  .arg(file));
        }
        if (term && format != ExportFormat::Ics)
            return usageError(QStringLiteral("Параметры --from и --to задают семестр только "
                                             "для календаря (.ics)."));
        if (!calendarOnly.isEmpty() && format != ExportFormat::Ics)
            return usageError(QStringLiteral("Параметр %1 действует только для календаря (.ics).")
                                  .arg(calendarOnly));
        if (parser.isSet(weekName)) {
            const QString week = parser.value(weekName);
            if (week != QLatin1String("1") && week != QLatin1String("2"))
                return usageError(QStringLiteral("Параметр --week принимает 1 (числитель) или 2 "
                                                 "(знаменатель), а не «%1».")
                                      .arg(week));
            if (format == ExportFormat::Ics)
                return usageError(
                    QStringLiteral("Параметр --week не действует для календаря (.ics)."));
            parsed.week = week.toInt();
        }
        parsed.action = Action::Export;
        parsed.exportFile = QDir::cleanPath(QDir(currentFolder).absoluteFilePath(file));
    } else if (term) {
        return usageError(QStringLiteral("Параметры --from и --to действуют только с --export."));
    } else if (!calendarOnly.isEmpty()) {
        return usageError(
            QStringLiteral("Параметр %1 действует только с --export.").arg(calendarOnly));
    } else if (parser.isSet(weekName)) {
        return usageError(QStringLiteral("Параметр --week действует только с --export."));
    }
    if (parser.isSet(zoneName)) {
        const QString zone = parser.value(zoneName).trimmed();
        if (!DefaultZone::isKnownId(zone.toLatin1())) {
            return usageError(QStringLiteral("Неизвестный часовой пояс «%1» в параметре --tz: "
                                             "пояс указывается по базе часовых поясов, "
                                             "например Europe/Moscow или Asia/Yekaterinburg.")
                                  .arg(parser.value(zoneName)));
        }
        parsed.zone = zone.toLatin1();
    }
    parsed.noHolidays = parser.isSet(noHolidaysName);
    if (term) {
        if (!parser.isSet(fromName) || !parser.isSet(toName))
            return usageError(QStringLiteral("Параметры --from и --to задаются вместе."));
        for (const QString &name : {fromName, toName}) {
            const QString value = parser.value(name);
            const QDate day = dayOf(value);
            if (!day.isValid()) {
                return usageError(QStringLiteral("«%1» в параметре %2 — не дата в виде ГГГГ-ММ-ДД.")
                                      .arg(value, dashed(name)));
            }
            (name == fromName ? parsed.from : parsed.to) = day;
        }
        if (parsed.from > parsed.to) {
            return usageError(QStringLiteral("Первый день семестра (--from %1) позже последнего "
                                             "(--to %2).")
                                  .arg(parser.value(fromName), parser.value(toName)));
        }
    }

    if (positional.size() == 1) {
        parsed.folder = QDir::cleanPath(QDir(currentFolder).absoluteFilePath(positional.first()));
        const Outcome found = WorkFolder::check(parsed.folder);
        if (!found.ok()) {
            parsed.action = Action::FolderError;
            parsed.text = found.reason();
        }
    }
    return parsed;
}

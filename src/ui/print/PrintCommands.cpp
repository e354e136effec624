#include "print/PrintCommands.h"

#include "print/WeekExport.h"
#include "shared/Boxes.h"
#include "timetable/NamedWeek.h"

#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

PrintCommands::PrintCommands(WeekSource week, ColourSource colours, FolderSource folder,
                             QWidget *parent)
    : m_week(std::move(week))
    , m_colours(std::move(colours))
    , m_folder(std::move(folder))
    , m_parent(parent)
{
}

QString PrintCommands::noPrinterText()
{
    return QStringLiteral("Принтер не найден. Сохраните расписание как PDF.");
}

QString PrintCommands::title() const
{
    return titleOf(m_folder());
}

QString PrintCommands::titleOf(const QString &folder)
{
    const QString name = QFileInfo(QDir::cleanPath(folder)).fileName();
    return name.isEmpty() ? QStringLiteral("Расписание") : name; // the root of a disk
}

void PrintCommands::preparePrinter(QPrinter &printer) const
{
    printer.setPageLayout(WeekExport::pageLayout());
    printer.setDocName(title());
    printer.setCreator(QStringLiteral("Зорвел"));
}

void PrintCommands::print()
{
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        Boxes::error(noPrinterText());
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    QPrintDialog dialog(&printer, m_parent);
    dialog.setWindowTitle(QStringLiteral("Печать"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Whatever page the dialog chose: the drawing fits itself to it.
    WeekExport::paint(printer, NamedWeek::single(m_week()), title(), m_colours());
}

void PrintCommands::preview()
{
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    QPrintPreviewDialog dialog(&printer, m_parent);
    dialog.setWindowTitle(QStringLiteral("Предварительный просмотр"));
    const QList<NamedWeek> weeks = NamedWeek::single(m_week());
    const QString name = title();
    const SubjectPalette::Assignment colours = m_colours();
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&weeks, &name, &colours](QPrinter *target) {
                         WeekExport::paint(*target, weeks, name, colours);
                     });
    dialog.exec();
}

bool PrintCommands::savePdf()
{
    return save(Format::Pdf);
}

bool PrintCommands::saveImage()
{
    return save(Format::Png);
}

bool PrintCommands::save(Format format)
{
    const bool pdf = format == Format::Pdf;
    const QString suffix = pdf ? QStringLiteral("pdf") : QStringLiteral("png");
    const std::optional<QString> path = Boxes::saveFileWithSuffix(
        pdf ? QStringLiteral("Сохранить как PDF") : QStringLiteral("Сохранить как изображение"),
        m_folder(), QStringLiteral("Расписание.") + suffix,
        pdf ? QStringLiteral("PDF (*.pdf)") : QStringLiteral("Изображение PNG (*.png)"));
    if (!path)
        return false;
    const QList<NamedWeek> weeks = NamedWeek::single(m_week());
    const SubjectPalette::Assignment colours = m_colours();
    const QString folder = m_folder();
    const Outcome outcome = pdf ? WeekExport::savePdf(*path, weeks, title(), colours, folder)
                                : WeekExport::savePng(*path, weeks, title(), colours, folder);
    if (!outcome.ok()) {
        Boxes::error(outcome.reason());
        return false;
    }
    return true;
}

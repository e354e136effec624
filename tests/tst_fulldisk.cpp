// A save and a "+" on a disk with no room left.
#include "entry/EntryResult.h"
#include "entry/frmpr.h"
#include "group/GroupTimetable.h"
#include "support/BoxScript.h"
#include "support/FullDisk.h"
#include "timetable/FlexGrid.h"
#include "timetable/frmzorvel.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>

class FullDiskTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void saveOnFullDisk();
    void addOnFullDisk();

private:
    QByteArray read(const QString &name) const;

    std::unique_ptr<FullDisk> m_disk;
    QString m_previous;
};

void FullDiskTest::init()
{
    m_previous = QDir::currentPath();
    m_disk = std::make_unique<FullDisk>();
    QDir::setCurrent(m_disk->path());
}

void FullDiskTest::cleanup()
{
    QDir::setCurrent(m_previous);
    m_disk.reset();
}

QByteArray FullDiskTest::read(const QString &name) const
{
    QFile file(m_disk->file(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void FullDiskTest::saveOnFullDisk()
{
    REQUIRE_FULL_DISK(*m_disk);
    const QByteArray old = read(QStringLiteral("file.txt"));
    BoxScript boxes;
    frmzorvel w;
    w.grid()->applyChanges({CellEdit{2, 1, QStringLiteral("Химия - лекция")}}, ChangeKind::Lesson);

    w.prosave();

    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, QStringLiteral("Зорвел v 0.1"));
    QCOMPARE(boxes.last().text,
             QStringLiteral("Не удалось сохранить файл «%1»: на диске нет места.\n"
                            "Расписание на диске не изменено.")
                 .arg(QDir::toNativeSeparators(m_disk->file(QStringLiteral("file.txt")))));
    QCOMPARE(read(QStringLiteral("file.txt")), old);
    QCOMPARE(m_disk->strayFiles(), QStringList());
}

void FullDiskTest::addOnFullDisk()
{
    REQUIRE_FULL_DISK(*m_disk);
    const QByteArray old = read(QStringLiteral("pr.txt"));
    BoxScript boxes;
    EntryResult result;
    const qint16 py = 1;
    QWidget timetable;
    GroupTimetable group;
    QVERIFY(group.load(QDir::currentPath()).ok());
    auto *dialog = new frmpr(result, py, group, &timetable);
    dialog->show();
    auto *cmbpr = dialog->findChild<QComboBox *>(QStringLiteral("cmbpr"));
    QVERIFY(cmbpr);
    const int entries = cmbpr->count();
    cmbpr->setEditText(QStringLiteral("Астрономия"));

    dialog->findChild<QPushButton *>(QStringLiteral("cmd1"))->click();

    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, QStringLiteral("Добавление"));
    QCOMPARE(boxes.last().text,
             QStringLiteral("Не удалось сохранить файл «%1»: на диске нет места.")
                 .arg(QDir::toNativeSeparators(m_disk->file(QStringLiteral("pr.txt")))));
    QCOMPARE(cmbpr->count(), entries);
    QCOMPARE(read(QStringLiteral("pr.txt")), old);
    QCOMPARE(m_disk->strayFiles(), QStringList());
    delete dialog;
}

QTEST_MAIN(FullDiskTest)
#include "tst_fulldisk.moc"

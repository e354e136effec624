// The list of recent folders in the settings file.
#include "folders/RecentFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

class RecentFoldersTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void keepsTheNewestFive_data();
    void keepsTheNewestFive();
    void dropsAVanishedFolderWhenChosen();
    void settingsFileIsNoErrorWhateverItHolds_data();
    void settingsFileIsNoErrorWhateverItHolds();
    void livesInTheUsersConfigurationFolder();

private:
    QString folder(const QString &name) const; // made on first use
    QString settingsFile() const { return m_dir->filePath(QStringLiteral("conf/zorvel.conf")); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void RecentFoldersTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void RecentFoldersTest::cleanup()
{
    m_dir.reset();
}

QString RecentFoldersTest::folder(const QString &name) const
{
    const QString path = m_dir->filePath(QStringLiteral("groups/") + name);
    QDir().mkpath(path);
    return QFileInfo(path).canonicalFilePath();
}

void RecentFoldersTest::keepsTheNewestFive_data()
{
    QTest::addColumn<QStringList>("added"); // folder names, in the order they are opened
    QTest::addColumn<QStringList>("kept");  // names, as the list gives them

    QTest::newRow("newest first") << QStringList{u"a"_s, u"b"_s, u"c"_s}
                                  << QStringList{u"c"_s, u"b"_s, u"a"_s};
    QTest::newRow("again: to the front, once")
        << QStringList{u"a"_s, u"b"_s, u"c"_s, u"a"_s} << QStringList{u"a"_s, u"c"_s, u"b"_s};
    QTest::newRow("five at most") << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s,
                                                 u"5"_s, u"6"_s, u"7"_s}
                                  << QStringList{u"7"_s, u"6"_s, u"5"_s, u"4"_s, u"3"_s};
    QTest::newRow("an old one again beyond five")
        << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"1"_s}
        << QStringList{u"1"_s, u"6"_s, u"5"_s, u"4"_s, u"3"_s};
    QTest::newRow("the same folder by other paths")
        << QStringList{u"a"_s, u"b"_s, u"b/../a/"_s, u"link to a"_s} << QStringList{u"a"_s, u"b"_s};
}

void RecentFoldersTest::keepsTheNewestFive()
{
    QFETCH(QStringList, added);
    QFETCH(QStringList, kept);
    folder(QStringLiteral("a"));
    QVERIFY(QFile::link(folder(QStringLiteral("a")),
                        m_dir->filePath(QStringLiteral("groups/link to a"))));

    RecentFolders recent(settingsFile());
    for (const QString &name : added) {
        const QString path = m_dir->filePath(QStringLiteral("groups/") + name);
        if (!name.contains(QLatin1String("..")) && !name.startsWith(QLatin1String("link")))
            folder(name);
        recent.add(path);
    }
    QStringList expected;
    for (const QString &name : kept)
        expected.append(folder(name));
    // A new reader of the same file sees the same list.
    QCOMPARE(RecentFolders(settingsFile()).folders(), expected);
}

void RecentFoldersTest::dropsAVanishedFolderWhenChosen()
{
    RecentFolders recent(settingsFile());
    const QString gone = folder(QStringLiteral("gone"));
    const QString kept = folder(QStringLiteral("kept"));
    recent.add(gone);
    recent.add(kept);
    QVERIFY(QDir(gone).removeRecursively());

    QVERIFY(!recent.dropIfVanished(kept));
    QCOMPARE(recent.folders(), QStringList{kept} << gone);
    QVERIFY(recent.dropIfVanished(gone));
    QCOMPARE(recent.folders(), QStringList{kept});
}

void RecentFoldersTest::settingsFileIsNoErrorWhateverItHolds_data()
{
    QTest::addColumn<QByteArray>("bytes"); // "dir": a folder where the file should be
    QTest::addColumn<QStringList>("kept");

    QTest::newRow("a folder in its place") << QByteArray("dir") << QStringList();
    QTest::newRow("not text") << QByteArray("\x00\xff[\x01=\n\x00\x00", 8) << QStringList();
    QTest::newRow("edited by hand: relative paths and repeats left out")
        << QByteArray("[folders]\nrecent=groups, /one, /two, /one, , /three\n")
        << QStringList{u"/one"_s, u"/two"_s, u"/three"_s};
}

void RecentFoldersTest::settingsFileIsNoErrorWhateverItHolds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, kept);
    QVERIFY(QDir().mkpath(QFileInfo(settingsFile()).path()));
    if (bytes == "dir") {
        QVERIFY(QDir().mkpath(settingsFile()));
    } else {
        QFile file(settingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    RecentFolders recent(settingsFile());
    QCOMPARE(recent.folders(), kept);
    // Remembering a folder then is no error either, and keeps the list sound.
    const QString opened = folder(QStringLiteral("opened"));
    recent.add(opened);
    const QStringList after = recent.folders();
    QVERIFY(after.isEmpty() || after == QStringList{opened} + kept);
}

void RecentFoldersTest::livesInTheUsersConfigurationFolder()
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir->filePath(QStringLiteral("config"))));
    const QString opened = folder(QStringLiteral("opened"));
    RecentFolders().add(opened);
    QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("config/zorvel/zorvel.conf"))));
    QCOMPARE(RecentFolders().folders(), QStringList{opened});
}

QTEST_GUILESS_MAIN(RecentFoldersTest)
#include "tst_recentfolders.moc"

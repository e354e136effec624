#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A temporary folder that is the current working folder while the object lives, since the
// program reads and writes its files in the current folder.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

    void write(const QString &name, const QByteArray &bytes) const;
    QByteArray read(const QString &name) const;
    bool exists(const QString &name) const;
    // Copies file.txt, pr.txt, tip.txt and aud.txt of the sample week here.
    void seedFromSample() const;
    // The same into any folder.
    static void copySample(const QString &folder);

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

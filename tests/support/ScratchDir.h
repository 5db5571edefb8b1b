// A fresh, empty directory for one test, removed again when the test ends. The program is told
// where it is; nothing changes the working directory. Its name holds a space and "fi", as a
// user's folder may, so that no test passes only because its folder's name is tame.
#pragma once

#include "store/CollectionRecord.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>

class ScratchDir {
  public:
    ScratchDir()
        : dir_(QDir::tempPath() + QStringLiteral("/plushkeep fi ff-XXXXXX")), outer_(Active()) {
        Active() = this;
    }
    ~ScratchDir() { Active() = outer_; }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

    // A name in the scratch directory of the test that runs (the newest one), or a full path as
    // it is.
    static QString at(const QString& name) {
        return QDir::isAbsolutePath(name) ? name : Active()->file(name);
    }
    static QByteArray native(const QString& name) { return QFile::encodeName(at(name)); }

    static QByteArray read(const QString& name) {
        QFile f(at(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void write(const QString& name, const QByteArray& bytes) {
        QFile f(at(name));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
    }
    static bool exists(const QString& name) {
        return QFileInfo::exists(at(name)) || QFileInfo(at(name)).isSymLink();
    }
    static QByteArray recordBytes(const store::CollectionRecord& r) {
        const auto b = store::EncodeRecord(r);
        return QByteArray(reinterpret_cast<const char*>(b.data()), int(b.size()));
    }
    static store::CollectionRecord recordAt(const QByteArray& file, int n) {
        return store::DecodeRecord(reinterpret_cast<const unsigned char*>(file.constData()) +
                                   store::RecordOffset(n));
    }

  private:
    static ScratchDir*& Active() {
        static ScratchDir* active = nullptr;
        return active;
    }
    QTemporaryDir dir_;
    ScratchDir* outer_;
};

// The system's own wording for an errno, as the program's messages quote it (in the desktop's
// language where the system has it).
inline QString SystemReason(int err) {
    return QString::fromLocal8Bit(std::strerror(err));
}

// Whether a path the file layer saw is the named file of the collection ("beanie.ty").
inline bool IsFile(const QString& path, const QString& name) {
    return path == name || path.endsWith(u'/' + name);
}

// A fresh, empty working directory for one test, left again when the test ends.
#pragma once

#include "store/CollectionRecord.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class ScratchDir {
public:
    ScratchDir() : old_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
    ~ScratchDir() { QDir::setCurrent(old_); }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

    static QByteArray read(const QString& name) {
        QFile f(name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void write(const QString& name, const QByteArray& bytes) {
        QFile f(name);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(bytes);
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
    QString old_;
    QTemporaryDir dir_;
};

#include <cstring>

// The system's own wording for an errno, as the program's messages quote it (in the desktop's
// language where the system has it).
inline QString SystemReason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

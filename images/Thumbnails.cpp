#include "Thumbnails.h"
#include "Words.h"

#include "details/PhotoFiles.h"
#include "images/PhotoImage.h"
#include "store/UserFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryFile>

#include <cstdio>

namespace images {

QString ThumbnailFolder() {
    return store::UserFolderPath(store::UserFolder::Cache) +
           QStringLiteral("/plushkeep/thumbnails");
}

QImage ThumbnailOf(const QString& folder, const QString& sha256, const QString& ext,
                   QString& note) {
    // The cache's file is named by the hash: only a hash may name it.
    if (!details::NamesPhotoFile(sha256, ext)) {
        note = Words::tr("its row names no photo file");
        return {};
    }
    const QString cached =
        QStringLiteral("%1/%2-%3.jpg").arg(ThumbnailFolder(), sha256).arg(ThumbnailSide);
    QImage image(cached);
    if (!image.isNull()) return image;
    QByteArray bytes;
    if (!details::ReadPhotoOf(folder, sha256, ext, bytes, note)) return {};
    image = ReadScaled(bytes, QSize(ThumbnailSide, ThumbnailSide), &note);
    if (image.isNull()) {
        const Probe probe = ProbePhoto(bytes);
        note = probe.ok() && !probe.previewable ? TooLargeText(probe.size) : note;
        return {};
    }
    note.clear();
    // Kept whole or not at all (written under a name of its own, then renamed), but never
    // synced: a thumbnail lost to a crash is only made again. A cache that cannot be written
    // only costs the next run time.
    if (QDir().mkpath(ThumbnailFolder())) {
        QTemporaryFile made(cached + QStringLiteral(".XXXXXX"));
        // JPEG, which is written several times faster than PNG: a transparent picture is put
        // on white first.
        QImage flat = image;
        if (flat.hasAlphaChannel()) {
            flat = QImage(image.size(), QImage::Format_RGB32);
            flat.fill(Qt::white);
            QPainter(&flat).drawImage(0, 0, image);
        }
        if (made.open() && flat.save(&made, "JPEG", 90) && made.flush() &&
            ::rename(QFile::encodeName(made.fileName()).constData(),
                     QFile::encodeName(cached).constData()) == 0)
            made.setAutoRemove(false);
    }
    return image;
}

Thumbnails::Thumbnails(QObject* parent) : QObject(parent) {
    pool_.setMaxThreadCount(qBound(1, QThread::idealThreadCount() - 1, 4));
}

Thumbnails::~Thumbnails() {
    pool_.clear();
    pool_.waitForDone();
}

QImage Thumbnails::Get(const QString& folder, const QString& sha256, const QString& ext) {
    if (const auto it = made_.constFind(sha256); it != made_.constEnd()) return *it;
    // One being made, or one that could not be made (its note says why), is not asked again.
    if (asked_.contains(sha256) || notes_.contains(sha256)) return {};
    asked_.insert(sha256);
    pool_.start([this, folder, sha256, ext] {
        QString note;
        const QImage image = ThumbnailOf(folder, sha256, ext, note);
        QMetaObject::invokeMethod(
            this, [this, sha256, image, note] { Done(sha256, image, note); }, Qt::QueuedConnection);
    });
    return {};
}

void Thumbnails::Done(const QString& sha256, const QImage& image, const QString& note) {
    asked_.remove(sha256);
    if (image.isNull())
        notes_.insert(sha256, note);
    else
        made_.insert(sha256, image);
    emit Ready(sha256);
}

void Thumbnails::WaitForAll() {
    pool_.waitForDone();
    QCoreApplication::sendPostedEvents(this);
}

} // namespace images

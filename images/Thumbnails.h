// The thumbnails of photos, made on a worker thread so that the window never waits for a
// picture to be decoded, and kept as small JPEG files in the user's cache
// ("$XDG_CACHE_HOME/plushkeep/thumbnails"), never in the collection's folder: they are the
// program's to make again, not the collector's to sync or back up.
#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThreadPool>

namespace images {

// The folder thumbnails are kept in.
QString ThumbnailFolder();

class Thumbnails : public QObject {
    Q_OBJECT
  public:
    explicit Thumbnails(QObject* parent = nullptr);
    // Waits for the thumbnails being made.
    ~Thumbnails() override;

    // The thumbnail of the photo file of this hash and kind under folder (the folder of the
    // details), when it has been made in this run; otherwise a null image, and it is made (read
    // from the cache, or from the file) and Ready told when it is.
    QImage Get(const QString& folder, const QString& sha256, const QString& ext);
    // The thumbnail made of this hash in this run; a null image when there is none, and
    // nothing is made.
    QImage Made(const QString& sha256) const { return made_.value(sha256); }
    // What a picture that has no thumbnail is instead ("too large to preview (W × H)", or why
    // it could not be read); empty while it is made, or when it has one.
    QString Note(const QString& sha256) const { return notes_.value(sha256); }
    // Waits until every thumbnail asked for is made, and tells them (for the benchmarks).
    void WaitForAll();

  signals:
    void Ready(const QString& sha256);

  private:
    void Done(const QString& sha256, const QImage& image, const QString& note);

    QThreadPool pool_;
    QHash<QString, QImage> made_;
    QHash<QString, QString> notes_;
    QSet<QString> asked_;
};

// The thumbnail of the photo file of this hash and kind under folder, read from the cache or
// made and kept there; a null image, with note, when it has none (a row that names no photo file
// among them: nothing is read or written for it). For the worker and the print.
QImage ThumbnailOf(const QString& folder, const QString& sha256, const QString& ext, QString& note);

} // namespace images

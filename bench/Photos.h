// Photos for a store of 300 copies, as a collector's may grow: 1,000 in all, every copy's first
// one a picture of its own (a 1600 x 1200 JPEG, a phone's photo scaled down), the others among
// them again; toy 12's and toy 13's first copies have 20 each. The rows alone (for the cold
// start, which never reads them) or with their files beside the details (for the windows and
// the lists).
#pragma once

#include "details/DetailsStore.h"
#include "details/PhotoFiles.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

inline QByteArray BenchPhoto(int n) {
    QImage image(1600, 1200, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(n * 7 % 360, 90, 230));
    QPainter painter(&image);
    painter.setBrush(QColor::fromHsv(n * 13 % 360, 160, 150));
    painter.drawEllipse(QPoint(800, 600), 300 + n % 200, 400);
    painter.drawText(QPoint(100 + n % 1000, 100), QString::number(n));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return bytes;
}

// The store must hold the 300 copies already; with files, the pictures are written under
// folder.
inline void AddPhotos(details::Store& store, const QString& folder, bool files) {
    const QList<details::Copy> copies = store.Copies();
    QList<details::Photo> distinct;
    auto photoOf = [&](const details::Copy& c, int n) {
        details::Photo p;
        p.toy = c.toy;
        p.copyId = c.id;
        p.role = details::PhotoRoles[n % details::PhotoRoles.size()];
        if (n < copies.size()) {
            const QByteArray bytes = files ? BenchPhoto(n) : QByteArray::number(n);
            p.sha256 = details::Sha256Of(bytes);
            p.ext = QStringLiteral("jpg");
            p.bytes = bytes.size();
            p.width = 1600;
            p.height = 1200;
            store::Failure failure;
            if (files) details::PlacePhotoFile(folder, bytes, p.sha256, p.ext, failure);
            distinct << p;
        } else {
            const details::Photo& again = distinct[n % distinct.size()];
            p.sha256 = again.sha256;
            p.ext = again.ext;
            p.bytes = again.bytes;
            p.width = again.width;
            p.height = again.height;
        }
        return p;
    };
    QList<details::Photo> all;
    int n = 0;
    for (const details::Copy& c : copies) // every copy's first
        all << photoOf(c, n++);
    for (const details::Copy& c : copies) // toy 12's and 13's first copies, to 20 each
        if ((c.toy == 12 || c.toy == 13) && c.id == store.CopiesOf(c.toy).value(0).id)
            for (int k = 1; k < 20; ++k)
                all << photoOf(c, n++);
    for (int k = 0; n < 1000; ++k) // the rest, among the copies again
        all << photoOf(copies[k % copies.size()], n++);
    for (int i = 0; i < all.size(); ++i) {
        all[i].id = QStringLiteral("photo-%1").arg(i);
        all[i].position = i + 1;
        all[i].updatedAt = QStringLiteral("2026-12-21T00:00:00Z");
        all[i].updatedBy = QStringLiteral("bench");
    }
    store.PutPhotos(all, {});
}

// The insurance inventory and the sale and trade list on paper (or in a PDF): a table of copies,
// each with its first photo, a heading for each series, totals, and "Page N of M" on every
// page. Rows never split across pages.
#pragma once

#include "details/CopiesLists.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>

class QPagedPaintDevice;

namespace window {

// A photo's picture for the page: its thumbnail, or what stands in its place.
struct PrintedPhoto {
    QImage image;
    QString note; // "too large to preview (W × H)", or why the file could not be read
};
using PhotoSource = std::function<PrintedPhoto(const details::Photo& photo)>;

// The thumbnails of the photos of the details in folder, from the user's cache (made there when
// they are not).
PhotoSource CachedThumbnails(const QString& folder);
// The same, the thumbnails of these photos (those a list shows) all made first, side by side
// on every core, and then handed out.
PhotoSource ThumbnailsMadeFirst(const QString& folder, const QList<details::Photo>& photos);

// The widest a photo is drawn, in inches.
inline constexpr qreal PrintedPhotoInches = 1.0;

// Draws the pages; returns how many there are.
int RenderInventory(QPagedPaintDevice* device, const details::Inventory& inventory,
                    const PhotoSource& photos);
int RenderSaleList(QPagedPaintDevice* device, const QList<details::ListedCopy>& list,
                   const QString& date, const QString& folderName, const PhotoSource& photos);

// The lists as PDF files, drawn in memory (empty when they could not be drawn).
QByteArray InventoryPdf(const details::Inventory& inventory, const PhotoSource& photos);
QByteArray SaleListPdf(const QList<details::ListedCopy>& list, const QString& date,
                       const QString& folderName, const PhotoSource& photos);

} // namespace window

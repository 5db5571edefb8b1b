// The HEIF module's one table, found by name when the program first reads a HEIC picture: the
// version of this table first, which the loader checks, then its functions.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

struct HeifModuleTable {
    static constexpr int Version = 1;
    int version;
    // The primary picture's size as shown (turned as its file says); empty, with why, when the
    // bytes are no HEIF picture or a damaged one.
    QSize (*size)(const QByteArray& bytes, QString& why);
    // The primary picture, turned as its file says, scaled to fit bound (never made larger).
    QImage (*decode)(const QByteArray& bytes, const QSize& bound, QString& why);
};

// Records of the kind the program writes, for tests to lay out as a data file.
#pragma once

#include "store/CollectionRecord.h"

#include <QList>

// A record of the kind the program writes, with a name and the catalogue's colours.
inline store::CollectionRecord Toy(const QString& name, int gotIt = 0, int retired = 0) {
    store::CollectionRecord r;
    r.ItemName.set(name);
    r.Animal.set(QStringLiteral("Bear"));
    r.StyleNumber = 4000;
    r.Birthday = 35052;
    r.GotIt = qint16(gotIt);
    r.RetiredFlag = qint16(retired);
    r.BackColorText.set(QStringLiteral("7208960"));
    r.ForeColorText.set(QStringLiteral("16752640"));
    r.GotItColorText.set(QStringLiteral("65535"));
    r.RetiredColorText.set(QStringLiteral("16711935"));
    return r;
}

inline QList<store::CollectionRecord> Toys(int count) {
    QList<store::CollectionRecord> list;
    for (int n = 1; n <= count; ++n)
        list << Toy(QStringLiteral("Toy %1").arg(n));
    return list;
}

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

// A toy whose every field the pane shows in its own way: spaces around the name and the poem,
// a price to show with thousands, one that is negative, grey and ticked states.
inline store::CollectionRecord ShownToy() {
    store::CollectionRecord r = Toy(QStringLiteral("  Ally  "), 2, 1);
    r.StyleNumber = 4032;
    r.Birthday = 35052;
    r.PaidPrice = 1234.5;
    r.MarketPrice = -3;
    r.Poem.set(QStringLiteral("  a\r\nb  "));
    return r;
}

// A field of a record as text, by a short name ("poem", "name", "style", "paid", "market",
// "birthday"), for tables of what an edit stores.
inline QString FieldAsText(const store::CollectionRecord& r, const QString& field) {
    return field == u"poem"     ? r.Poem.trimmed()
           : field == u"name"   ? r.ItemName.trimmed()
           : field == u"style"  ? QString::number(r.StyleNumber)
           : field == u"paid"   ? QString::number(r.PaidPrice)
           : field == u"market" ? QString::number(r.MarketPrice)
                                : QString::number(r.Birthday);
}

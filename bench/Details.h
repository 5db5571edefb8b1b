// A store of 300 copies, each with a bought entry, as a collector's may grow: the benchmarks'
// and the cold start's.
#pragma once

#include "details/DetailsStore.h"

inline void MakeDetails(details::Store& store) {
    store.Open();
    for (int i = 0; i < 300; ++i) {
        details::Copy c;
        c.toy = 1 + i % 137;
        c.condition = QStringLiteral("near mint");
        c.note = QStringLiteral("from the fair, with its tag protector");
        store.AddCopy(c);
        details::Entry e;
        e.copyId = c.id;
        e.amountCents = 500 + i;
        e.day = QStringLiteral("2026-06-01");
        store.AddEntry(e);
    }
}

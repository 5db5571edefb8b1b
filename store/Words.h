// The sentences of this room are marked for translation in one context of their own: each is
// written Words::tr("…") where it is made.
#pragma once

#include <QCoreApplication>

namespace store {

class Words {
    Q_DECLARE_TR_FUNCTIONS(store)
};

} // namespace store

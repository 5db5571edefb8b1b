// The window's sentences are marked for translation in one context of their own: each is
// written Words::tr("…") where it is shown.
#pragma once

#include <QCoreApplication>

namespace window {

class Words {
    Q_DECLARE_TR_FUNCTIONS(window)
};

} // namespace window

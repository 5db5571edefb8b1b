// Ends a program's event loop once anything of its window has been painted: the end of a start
// whose instructions are counted.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

struct FirstPaint : QObject {
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && o->isWidgetType())
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return false;
    }
};

#include "FindBar.h"

#include "Words.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>

namespace window {

FindBar::FindBar(QMenuBar* bar) : QObject(bar) {
    // The find box sits at the right end of the menu bar, out of the Tab order: Ctrl+F reaches it.
    auto* corner = new QWidget(bar);
    auto* layout = new QHBoxLayout(corner);
    layout->setContentsMargins(0, 0, 4, 0);
    layout->setSpacing(4);
    count_ = new QLabel(corner);
    count_->setObjectName(QStringLiteral("FindCount"));
    // Room for the longest count from the start: the menu bar places its corner once, and a
    // count that grew would push the box past the window's edge.
    count_->setMinimumWidth(count_->fontMetrics().horizontalAdvance(Words::tr("137 matches")));
    count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box_ = new QLineEdit(corner);
    box_->setObjectName(QStringLiteral("FindBox"));
    box_->setPlaceholderText(Words::tr("Find a toy"));
    box_->setAccessibleName(Words::tr("Find a toy by its name, animal or style number"));
    box_->setFocusPolicy(Qt::ClickFocus);
    box_->setFixedWidth(140);
    box_->installEventFilter(this);
    layout->addWidget(count_);
    layout->addWidget(box_);
    bar->setCornerWidget(corner, Qt::TopRightCorner);
    connect(box_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The clear button shows only while there is something to clear, and its icon is
        // looked up in the desktop's icon theme, which costs more than the rest of the window's
        // start: it is made when there first is.
        if (!text.isEmpty() && !box_->isClearButtonEnabled()) box_->setClearButtonEnabled(true);
        emit changed(text);
    });
    connect(box_, &QLineEdit::returnPressed, this, [this] { emit nextAsked(); });
}

QString FindBar::text() const {
    return box_->text();
}

bool FindBar::active() const {
    return !box_->text().trimmed().isEmpty();
}

void FindBar::showCount(int matches) {
    count_->setText(!active()      ? QString()
                    : matches == 1 ? Words::tr("1 match")
                                   : Words::tr("%1 matches").arg(matches));
}

void FindBar::focus() {
    box_->setFocus(Qt::ShortcutFocusReason);
    box_->selectAll();
}

void FindBar::clear() {
    box_->clear();
}

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
    // Escape in the find box ends the find and gives every name its colour back.
    if (watched == box_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        emit ended();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace window

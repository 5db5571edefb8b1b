#include "Widgets.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextBlock>

namespace window {

TickBox::TickBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
    setTristate(true);
}

int TickBox::value() const {
    switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void TickBox::setValue(int state) {
    setCheckState(state == 1 ? Qt::Checked : state == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

void TickBox::nextCheckState() {
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void ClickLabel::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        pressed_ = true;
    QLabel::mousePressEvent(e);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* e) {
    const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(e);
    if (click)
        emit clicked();
}

PoemBox::PoemBox(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QPlainTextEdit::textChanged, this, &PoemBox::enforceLimit);
}

QString PoemBox::boxText() const {
    // toPlainText() would turn no-break spaces into spaces; the raw text keeps every character.
    QString t = document()->toRawText();
    t.replace(QChar::ParagraphSeparator, u'\n');
    t.replace(QChar::LineSeparator, u'\n');
    return t;
}

QString PoemBox::storedText() const {
    QString t = boxText();
    t.replace(u'\n', QStringLiteral("\r\n"));
    return t;
}

void PoemBox::setStoredText(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setPlainText(t);
}

int PoemBox::storedLength(const QString& t) {
    int n = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t.at(i).isLowSurrogate() && i > 0 && t.at(i - 1).isHighSurrogate())
            continue; // one character beyond the basic plane is one byte in the record
        n += t.at(i) == u'\n' ? 2 : 1;
    }
    return n;
}

int PoemBox::roomFor() const {
    QString selected = textCursor().selectedText();
    selected.replace(QChar::ParagraphSeparator, u'\n');
    return MaxStored - storedLength(boxText()) + storedLength(selected);
}

void PoemBox::keyPressEvent(QKeyEvent* e) {
    QString typed = e->text();
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        typed = QStringLiteral("\n");
    const bool printable = !typed.isEmpty() && (typed == QStringLiteral("\n") || typed.at(0).isPrint());
    if (printable && !(e->modifiers() & Qt::ControlModifier) && storedLength(typed) > roomFor()) {
        e->accept(); // the box is full: the character is refused
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void PoemBox::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText())
        return;
    QString text = source->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const int room = roomFor();
    // Keep as much of the pasted text as fits.
    while (!text.isEmpty() && storedLength(text) > room)
        text.chop(1);
    insertPlainText(text);
}

void PoemBox::enforceLimit() {
    const QString t = boxText();
    if (storedLength(t) <= MaxStored)
        return;
    // Text that reached the box another way (a drop, an input method) is cut at the end.
    QString cut = t;
    while (storedLength(cut) > MaxStored)
        cut.chop(1);
    const QSignalBlocker block(this);
    setPlainText(cut);
    moveCursor(QTextCursor::End);
}

} // namespace window

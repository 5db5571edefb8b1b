#include "Widgets.h"

#include "Words.h"

#include "store/Catalogue.h"

#include <QAccessible>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QtEndian>
#include <QtMath>

#include <QScrollBar>
#include <QTextBlock>
#include <algorithm>
#include <utility>

namespace window {

TickBox::TickBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
    setTristate(true);
}

int TickBox::value() const {
    switch (checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

void TickBox::setValue(int state) {
    setCheckState(state == 1 ? Qt::Checked : state == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

void TickBox::setSpoken(const QString& toy, bool teenie, bool got, bool retired) {
    const bool changed =
        !slot_ || toy != toy_ || teenie != teenie_ || got != got_ || retired != retired_;
    slot_ = true;
    toy_ = toy;
    teenie_ = teenie;
    got_ = got;
    retired_ = retired;
    if (changed && QAccessible::isActive()) {
        QAccessibleEvent e(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&e);
    }
}

QString TickBox::spoken() const {
    if (!slot_) return accessibleName().isEmpty() ? text() : accessibleName();
    return toy_ + QStringLiteral(", ") +
           QString::fromLatin1(teenie_ ? store::SmallSeries.title : store::RegularSeries.title) +
           (got_ ? Words::tr(", got") : Words::tr(", not got")) +
           (retired_ ? Words::tr(", retired") : QString());
}

void TickBox::nextCheckState() {
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void TickBox::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        emit activated();
        e->accept();
        return;
    }
    QCheckBox::keyPressEvent(e);
}

FocusFrame::FocusFrame(QWidget* parent, const QColor& line) : QWidget(parent), line_(line) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void FocusFrame::surround(const QRect& area) {
    if (area.isEmpty()) {
        hide();
        return;
    }
    setGeometry(area.adjusted(-3, -2, 3, 2));
    raise();
    show();
}

void FocusFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(line_, 2));
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

SlotMark::SlotMark(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void SlotMark::mark(const QRect& row) {
    if (row.isEmpty()) return hide();
    setGeometry(row);
    raise();
    show();
}

void SlotMark::paintEvent(QPaintEvent*) {
    // Whole pixels, one line each: the row is only as tall as a name with a pixel or two to
    // spare above and below it.
    QPainter p(this);
    p.setPen(QPen(Qt::black, 0));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(QPen(Qt::white, 0));
    p.drawRect(rect().adjusted(1, 1, -2, -2));
}

ClientArea::ClientArea(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ClientArea"));
}

void ClientArea::setBackground(const QColor& colour) {
    if (colour == background_) return;
    background_ = colour;
    update();
}

QWidget* ClientArea::control(const QString& name) const {
    // A control made, renamed or deleted since the index was made is found by making it again.
    auto found = controls_.constFind(name);
    if (found == controls_.cend() || !*found || (*found)->objectName() != name) {
        indexControls();
        found = controls_.constFind(name);
    }
    return found == controls_.cend() ? nullptr : found->data();
}

void ClientArea::indexControls() const {
    controls_.clear();
    // The first of a name is the one found, as among the area's children.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->objectName().isEmpty() && !controls_.contains(w->objectName()))
            controls_.insert(w->objectName(), w);
}

void ClientArea::paintEvent(QPaintEvent* e) {
    if (!std::exchange(painted_, true)) emit firstPainted();
    if (!background_.isValid()) return QWidget::paintEvent(e);
    QPainter p(this);
    p.fillRect(e->rect(), background_);
}

NameLabel::NameLabel(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_NoSystemBackground); // transparent: the window's background shows
    // The desktop's window text until the checklist colours it; the application palette is
    // what a new label would inherit, and asking it is far cheaper than resolving our own.
    colour_ = QGuiApplication::palette().color(QPalette::WindowText);
}

QSize NameLabel::sizeHint() const {
    const int pad = bordered_ ? 3 : 0;
    int width = qCeil(textWidth_) + 2 * pad;
    // A focused name ends short of the mark's two lines at the row's end.
    if (clipWidth_ > 0) width = std::min(width, focusMark_ ? clipWidth_ - 3 : clipWidth_);
    return QSize(width, QFontMetrics(font()).height() + (bordered_ ? 2 : 0) + roomAbove_);
}

void NameLabel::setRoomAbove(int pixels) {
    roomAbove_ = pixels;
    resize(sizeHint());
    update();
}

void NameLabel::setClipWidth(int width) {
    clipWidth_ = width;
    resize(sizeHint());
}

bool NameLabel::clipped() const {
    return clipWidth_ > 0 && qCeil(textWidth_) > clipWidth_;
}

void NameLabel::setFocusMark(bool on) {
    if (on == focusMark_) return;
    focusMark_ = on;
    resize(sizeHint());
    update();
}

void NameLabel::setDimmed(bool on) {
    if (on == dimmed_) return;
    dimmed_ = on;
    update();
}

void NameLabel::setCurrentMark(bool on) {
    if (on == currentMark_) return;
    currentMark_ = on;
    update();
}

void NameLabel::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    if (QAccessible::isActive()) {
        QAccessibleEvent e(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&e);
    }
    // The field's padding shows as nothing: the label is as wide as the name itself.
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    shown_ = text.left(end);
    textWidth_ = shown_.isEmpty() ? 0 : QFontMetricsF(font()).horizontalAdvance(shown_);
    resize(sizeHint());
    update();
}

void NameLabel::setColour(const QColor& colour) {
    if (colour == colour_) return;
    colour_ = colour;
    update();
}

void NameLabel::setBordered(bool bordered) {
    bordered_ = bordered;
    update();
}

void NameLabel::paintEvent(QPaintEvent*) {
    if (text_.isEmpty() && !bordered_) return;
    QPainter p(this);
    QColor ink = colour_;
    const auto* area = qobject_cast<const ClientArea*>(parentWidget());
    const QColor ground =
        area && area->background().isValid() ? area->background() : QColor(Qt::white);
    if (dimmed_) {
        // Faint: most of the way to the window's ground.
        ink = QColor((ink.red() + 3 * ground.red()) / 4, (ink.green() + 3 * ground.green()) / 4,
                     (ink.blue() + 3 * ground.blue()) / 4);
    }
    p.setPen(ink);
    if (bordered_) p.drawRect(rect().adjusted(0, 0, -1, -1));
    const QFontMetricsF fm(font());
    const qreal top = roomAbove_ + (height() - roomAbove_ - fm.height()) / 2;
    const qreal left = bordered_ ? 3 : 0;
    if (!shown_.isEmpty()) p.drawText(QPointF(left, top + fm.ascent()), shown_);
    if (currentMark_ && !text_.trimmed().isEmpty()) {
        const qreal under = top + fm.ascent() + 1.5;
        p.drawLine(QPointF(left, under),
                   QPointF(std::min<qreal>(width(), left + textWidth_), under));
    }
}

void NameLabel::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) pressed_ = true;
    QWidget::mousePressEvent(e);
}

void NameLabel::mouseReleaseEvent(QMouseEvent* e) {
    const bool click =
        pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    QWidget::mouseReleaseEvent(e);
    if (click) emit clicked();
}

void NameLabel::mouseDoubleClickEvent(QMouseEvent* e) {
    QWidget::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton) emit doubleClicked();
}

void NameLabel::changeEvent(QEvent* e) {
    if (e->type() == QEvent::FontChange && !text_.isEmpty()) {
        textWidth_ = shown_.isEmpty() ? 0 : QFontMetricsF(font()).horizontalAdvance(shown_);
        resize(sizeHint());
    }
    QWidget::changeEvent(e);
}

PoemBox::PoemBox(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Every part a screen reader meets has a name: the text, and the scroll bars with the
    // frames that hold them.
    viewport()->setAccessibleName(Words::tr("Poem text"));
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()}) {
        const QString name = bar == verticalScrollBar() ? Words::tr("Scroll the poem up and down")
                                                        : Words::tr("Scroll the poem sideways");
        bar->setAccessibleName(name);
        if (bar->parentWidget() && bar->parentWidget() != this)
            bar->parentWidget()->setAccessibleName(name);
    }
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
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) typed = QStringLiteral("\n");
    const bool printable =
        !typed.isEmpty() && (typed == QStringLiteral("\n") || typed.at(0).isPrint());
    if (printable && !(e->modifiers() & Qt::ControlModifier) && storedLength(typed) > roomFor()) {
        e->accept(); // the box is full: the character is refused
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void PoemBox::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText()) return;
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
    if (storedLength(t) <= MaxStored) return;
    // Text that reached the box another way (a drop, an input method) is cut at the end.
    QString cut = t;
    while (storedLength(cut) > MaxStored)
        cut.chop(1);
    const QSignalBlocker block(this);
    setPlainText(cut);
    moveCursor(QTextCursor::End);
}

QIcon WindowIcon() {
    // The icon file: a directory of one entry, then a device-independent bitmap of 32 x 32
    // pixels at 4 bits with a palette of 16, stored bottom up, and its 1-bit mask.
    QFile file(QStringLiteral(":/plushkeep/plushkeep.ico"));
    const QByteArray ico = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    auto u16 = [&](qsizetype at) {
        return at + 2 <= ico.size() ? qFromLittleEndian<quint16>(ico.constData() + at) : 0u;
    };
    auto u32 = [&](qsizetype at) {
        return at + 4 <= ico.size() ? qFromLittleEndian<quint32>(ico.constData() + at) : 0u;
    };
    const qsizetype dib = qsizetype(u32(18));
    const int width = int(u32(dib + 4)), height = int(u32(dib + 8)) / 2;
    if (u16(2) != 1 || u16(4) < 1 || u16(dib + 14) != 4 || u32(dib + 16) != 0 || width <= 0 ||
        width > 256 || height <= 0 || height > 256)
        return QIcon(file.fileName()); // not the file this reads: an image plugin reads it
    const qsizetype palette = dib + qsizetype(u32(dib)), pixels = palette + 16 * 4;
    const qsizetype rowBytes = ((width * 4 + 31) / 32) * 4, maskRow = ((width + 31) / 32) * 4;
    const qsizetype mask = pixels + rowBytes * height;
    if (mask + maskRow * height > ico.size()) return QIcon(file.fileName());
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        const int row = height - 1 - y; // bottom up
        for (int x = 0; x < width; ++x) {
            const auto byte = quint8(ico[pixels + row * rowBytes + x / 2]);
            const int index = x % 2 ? byte & 0x0F : byte >> 4;
            const qsizetype at = palette + index * 4;
            const bool clear = quint8(ico[mask + row * maskRow + x / 8]) & (0x80 >> (x % 8));
            image.setPixel(
                x, y, clear ? 0u : qRgb(quint8(ico[at + 2]), quint8(ico[at + 1]), quint8(ico[at])));
        }
    }
    return QIcon(QPixmap::fromImage(image));
}

} // namespace window

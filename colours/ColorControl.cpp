#include "ColorControl.h"
#include "Words.h"

#include "Twips.h"

#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>

#include <algorithm>

namespace colours {

namespace {

void SetColours(QWidget* w, qint32 back, qint32 fore) {
    // Every role the options' and the frame's texts are drawn in is set, so that a dark
    // desktop palette (light text) never puts its text on the pale frame.
    QPalette p = w->palette();
    p.setColor(QPalette::Window, ColourOf(back));
    p.setColor(QPalette::Button, ColourOf(back));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        p.setColor(role, ColourOf(fore));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// A clear line round the slider that has the focus: the scroll bars of many styles show none.
class SliderMark : public QWidget {
  public:
    explicit SliderMark(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }
    void surround(const QWidget* slider) {
        if (!slider) {
            hide();
            return;
        }
        setGeometry(slider->geometry().adjusted(-3, -3, 3, 3));
        raise();
        show();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(QColor(0x00, 0x00, 0xC0), 2));
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

constexpr qint32 White = 0xFFFFFF;
constexpr qint32 DarkRed = 0x0000C0;
constexpr qint32 LightBlue = 0xFF8080;  // &H00FF8080&
constexpr qint32 PaleYellow = 0xC0FFFF; // &H00C0FFFF&

struct OptionRow {
    const char* caption;
    int top;
    int width;
};
constexpr OptionRow Options[5] = {{nullptr, 0, 0},
                                  {"BackGround", 960, 1215},
                                  {"ForeGround", 1320, 1215},
                                  {"Got It", 1680, 975},
                                  {"Retired", 2040, 975}};

struct SliderRow {
    int top;
    int pageStep;
};
constexpr SliderRow Sliders[3] = {{1320, 30}, {1680, 35}, {2040, 35}};

} // namespace

ColorControl::ColorControl() {
    setObjectName(QStringLiteral("ColorControl"));
    setWindowTitle(Words::tr("Color Control"));
    setAttribute(Qt::WA_DeleteOnClose); // closing unloads it: its options and sliders are gone
    QPalette p = palette();
    p.setColor(QPalette::Window, ColourOf(LightBlue));
    setPalette(p);
    setAutoFillBackground(true);
    move(DesignedPlace());
    resize(twips::Px(4350), twips::Px(2745));

    Frame1 = new QGroupBox(Words::tr("Color Control"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twips::Rect(120, 120, 4095, 2535));
    SetColours(Frame1, PaleYellow, 0x000000);
    Frame1->setFocusPolicy(Qt::NoFocus);

    for (int k = 1; k <= 4; ++k) {
        auto* o = new QRadioButton(QString::fromLatin1(Options[k].caption), Frame1);
        o->setObjectName(QStringLiteral("Option%1").arg(k));
        o->setGeometry(twips::Rect(120, Options[k].top, Options[k].width, 255));
        SetColours(o, White, DarkRed);
        Option[k] = o;
    }
    Option[1]->setChecked(true);
    // The user's click (or arrow key) on an option chooses its role, also when it shows as
    // chosen already: after a reopen "BackGround" shows while another role may be the one
    // edited. Options set from code raise no click.
    for (int k = 1; k <= 4; ++k)
        connect(Option[k], &QRadioButton::clicked, this, [this, k] { Option_Click(k); });

    QScrollBar** bars[3] = {&hsbRed, &hsbGreen, &hsbBlue};
    const char* names[3] = {"hsbRed", "hsbGreen", "hsbBlue"};
    const char* spoken[3] = {"Red", "Green", "Blue"};
    for (int i = 0; i < 3; ++i) {
        auto* s = new QScrollBar(Qt::Horizontal, Frame1);
        s->setObjectName(QString::fromLatin1(names[i]));
        s->setAccessibleName(QString::fromLatin1(spoken[i]));
        // Side by side with the options, each slider could pass for a role's: the tip says what
        // it mixes.
        s->setToolTip(QString::fromLatin1(spoken[i]));
        s->setGeometry(twips::Rect(1560, Sliders[i].top, 1455, 255));
        s->setRange(0, 255);
        s->setValue(0);
        s->setSingleStep(5);
        s->setPageStep(Sliders[i].pageStep);
        s->setFocusPolicy(Qt::StrongFocus);
        // Without tracking, a drag reports each place it passes as a scroll (sliderMoved) and
        // the value changes once at its end (valueChanged), as the two events of a scroll bar.
        s->setTracking(false);
        connect(s, &QScrollBar::valueChanged, this, [this] { emit colourMixed(MixedColour()); });
        connect(s, &QScrollBar::sliderMoved, this, [this] { emit colourMixed(MixedColour()); });
        *bars[i] = s;
    }

    Command1 = new QPushButton(Words::tr("Exit"), Frame1);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twips::Rect(3240, 2040, 735, 375));
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);

    // The frame's pale yellow is the frame's and the options': "Exit" and the sliders keep the
    // desktop's colours.
    for (QWidget* own : std::initializer_list<QWidget*>{hsbRed, hsbGreen, hsbBlue, Command1}) {
        QPalette desktop = QGuiApplication::palette();
        desktop.setResolveMask(~QPalette::ResolveMask(0));
        own->setPalette(desktop);
        own->setAutoFillBackground(false);
    }

    // Escape closes the window, as "Exit" does.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    auto* mark = new SliderMark(Frame1);
    mark->setObjectName(QStringLiteral("SliderFocus"));
    followFocus_ =
        connect(qApp, &QApplication::focusChanged, mark, [this, mark](QWidget*, QWidget* now) {
            mark->surround(now == hsbRed || now == hsbGreen || now == hsbBlue ? now : nullptr);
        });

    setTabOrder(Option[1], Option[2]);
    setTabOrder(Option[2], Option[3]);
    setTabOrder(Option[3], Option[4]);
    setTabOrder(Option[4], hsbRed);
    setTabOrder(hsbRed, hsbGreen);
    setTabOrder(hsbGreen, hsbBlue);
    setTabOrder(hsbBlue, Command1);
}

QPoint PlaceBeside(const QRect& mainFrame, const QSize& ownFrame, const QRect& screen,
                   const QRect& checklist) {
    auto fits = [&](const QPoint& at) { return screen.contains(QRect(at, ownFrame)); };
    auto clampY = [&](int y) {
        return std::clamp(y, screen.top(),
                          std::max(screen.top(), screen.bottom() + 1 - ownFrame.height()));
    };
    auto clampX = [&](int x) {
        return std::clamp(x, screen.left(),
                          std::max(screen.left(), screen.right() + 1 - ownFrame.width()));
    };
    // Beside the main window, where it hides nothing of it: right, left, below, above.
    for (const QPoint& at : {QPoint(mainFrame.right() + 1, clampY(mainFrame.top())),
                             QPoint(mainFrame.left() - ownFrame.width(), clampY(mainFrame.top())),
                             QPoint(clampX(mainFrame.left()), mainFrame.bottom() + 1),
                             QPoint(clampX(mainFrame.left()), mainFrame.top() - ownFrame.height())})
        if (fits(at)) return at;
    // No side has room (a large scale, a small screen): at the screen's edge where it covers
    // the least of the checklist being recoloured.
    const int right = screen.right() + 1 - ownFrame.width(),
              bottom = screen.bottom() + 1 - ownFrame.height();
    QPoint best;
    qint64 least = -1;
    for (const QPoint& at :
         {QPoint(right, screen.top()), QPoint(right, bottom), QPoint(screen.left(), bottom),
          QPoint(screen.left(), screen.top()), QPoint(right, clampY(mainFrame.top())),
          QPoint(clampX(mainFrame.left()), bottom)}) {
        const QRect covered = QRect(at, ownFrame).intersected(checklist);
        const qint64 area = covered.isEmpty() ? 0 : qint64(covered.width()) * covered.height();
        if (least < 0 || area < least) {
            least = area;
            best = at;
        }
    }
    return best;
}

// The focus moves while the controls go; by then there is no slider to mark.
ColorControl::~ColorControl() {
    disconnect(followFocus_);
}

QPoint ColorControl::DesignedPlace() {
    return QPoint(twips::Px(2955), twips::Px(405));
}

qint32 ColorControl::MixedColour() const {
    // While a thumb is dragged its value stays until it is let go; the colour follows the drag.
    return ColourNumber(hsbRed->sliderPosition(), hsbGreen->sliderPosition(),
                        hsbBlue->sliderPosition());
}

void ColorControl::Option_Click(int k) {
    for (int j = 1; j <= 4; ++j)
        Option[j]->setChecked(j == k);
    emit roleChosen(Role(k));
}

} // namespace colours

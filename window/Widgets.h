// The few control kinds the main window needs beyond Qt's own.
#pragma once

#include <QCheckBox>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>

namespace window {

// A tick box with the three states of the data file: 0 unticked, 1 ticked, 2 grey. A click of
// the user ticks a grey or unticked box and unticks a ticked one.
class TickBox : public QCheckBox {
    Q_OBJECT
  public:
    explicit TickBox(const QString& caption, QWidget* parent);
    int value() const;
    void setValue(int state); // any other stored value shows as unticked

    // What a screen reader says of a checklist slot's box: the toy, its series (the small
    // series repeats names of the regular one), whether it is got and whether it is retired.
    // Only kept here; the words are made when a screen reader asks for them.
    void setSpoken(const QString& toy, bool teenie, bool got, bool retired);
    QString spoken() const;

  signals:
    // Return or Enter while the box has the focus.
    void activated();

  protected:
    void nextCheckState() override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    QString toy_;
    bool slot_ = false, teenie_ = false, got_ = false, retired_ = false;
};

// The window's icon, as its icon file holds it (one image of 32 x 32 pixels, 16 colours),
// read without an image plugin.
QIcon WindowIcon();

// A line of one colour drawn around an area of the window (a box marked as holding what it
// cannot save). It takes no clicks.
class FocusFrame : public QWidget {
    Q_OBJECT
  public:
    FocusFrame(QWidget* parent, const QColor& line);
    // Puts the frame around the given area of the parent, or hides it for an empty one.
    void surround(const QRect& area);

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    QColor line_;
};

// The mark of the checklist slot that has the keyboard focus: a black line with a white one
// inside it, so that it is clear on any scheme, around the slot's row. It is drawn over the
// box and the name but leaves both their colours alone; the name keeps clear of its lines.
class SlotMark : public QWidget {
    Q_OBJECT
  public:
    explicit SlotMark(QWidget* parent);
    // Marks the given area of the parent exactly, or hides the mark for an empty one.
    void mark(const QRect& row);

  protected:
    void paintEvent(QPaintEvent* e) override;
};

// The main window's client area, below its menu bar: it holds every control at its place and
// paints the window's background. A colour is painted, not a palette, so that a colour step
// does not travel through the palettes of 300 controls.
class ClientArea : public QWidget {
    Q_OBJECT
  public:
    explicit ClientArea(QWidget* parent);
    QColor background() const { return background_; }
    void setBackground(const QColor& colour);
    // The control directly in the area named name, or null. The window's parts find theirs by
    // name when they are made; an index spares each of those lookups a walk past the 300
    // controls of the area.
    QWidget* control(const QString& name) const;

  signals:
    // The area has been painted for the first time: the window shows.
    void firstPainted();

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    void indexControls() const;

    QColor background_;
    bool painted_ = false;
    mutable QHash<QString, QPointer<QWidget>> controls_;
};

// A name of the checklist (and the version label): a transparent line of text in one colour
// that sizes itself to its text, up to a width it is clipped at, and reports a click. The
// checklist sets 137 of them on every rebuild, so a colour is a plain value here, not a palette,
// and a text keeps no layout of its own between paints (138 of them would weigh on memory).
class NameLabel : public QWidget {
    Q_OBJECT
  public:
    explicit NameLabel(QWidget* parent);

    QString text() const { return text_; }
    void setText(const QString& text); // and takes the size of the text
    QColor colour() const { return colour_; }
    void setColour(const QColor& colour);
    void setBordered(bool bordered);
    bool bordered() const { return bordered_; }
    // The widest the label grows; a longer name is cut off there (0: no limit).
    void setClipWidth(int width);
    bool clipped() const;
    // Pixels left clear above the text (a checklist name keeps its letters below the focus
    // mark's lines at the top of its row).
    void setRoomAbove(int pixels);
    // The slot has the keyboard focus: its row is marked around the name (see SlotMark), and
    // the name keeps clear of the mark's lines.
    void setFocusMark(bool on);
    bool focusMark() const { return focusMark_; }
    // A find is under way and the name does not match: it shows faint.
    void setDimmed(bool on);
    bool dimmed() const { return dimmed_; }
    // The slot's record is the one the pane shows: the name is underlined.
    void setCurrentMark(bool on);
    bool currentMark() const { return currentMark_; }
    QSize sizeHint() const override;

  signals:
    void clicked();
    void doubleClicked();

  protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    QString text_;
    QString shown_;       // the text without the field's padding
    qreal textWidth_ = 0; // its width in the label's font
    QColor colour_;
    bool bordered_ = false;
    bool pressed_ = false;
    bool focusMark_ = false;
    bool currentMark_ = false;
    bool dimmed_ = false;
    int clipWidth_ = 0;
    int roomAbove_ = 0;
};

// Makes the names of the checklist read as the text they show.
void InstallNameLabelAccessibility();

// The poem box: line breaks show as lines and are CR LF in the record, and it holds at most as
// many characters as the record's poem field, where a line break takes two.
class PoemBox : public QPlainTextEdit {
    Q_OBJECT
  public:
    static constexpr int MaxStored = 500;

    explicit PoemBox(QWidget* parent);
    // The text as the record holds it, line breaks as CR LF.
    QString storedText() const;
    void setStoredText(const QString& text);
    static int storedLength(const QString& boxText);

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;

  private:
    QString boxText() const;
    int roomFor() const; // how many stored characters may still be added in place of the selection
    void enforceLimit();
};

} // namespace window

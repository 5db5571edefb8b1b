// The record pane: the boxes of one record (name, animal, style number, birthday, prices,
// poem), its "Got It!" and "Retired", the picture beside it, and "Total #". It shows the
// values it is given, hands back what the boxes hold, and marks a price or a date box whose
// typing cannot be saved.
#pragma once

#include "Layout.h"

#include "store/PaneValues.h"

#include <QObject>

#include <array>

class QLabel;
class QLineEdit;

namespace window {

class FocusFrame;
class PoemBox;
class TickBox;

class RecordPane : public QObject {
    Q_OBJECT
  public:
    // The pane's controls of the layout in client; the picture is read from pictureFile.
    RecordPane(ClientArea* client, const QString& pictureFile);

    QWidget* box(int i) const { return boxes_[size_t(i)]; }
    QLineEdit* lineBox(int i) const; // nullptr for the poem
    PoemBox* poem() const;
    TickBox* gotIt() const { return gotIt_; }
    TickBox* retired() const { return retired_; }

    // The text of a box or of "Total #"; the poem as the record holds it (CR LF).
    QString text(int i) const;
    // What the pane's boxes and switches hold.
    store::PaneValues values() const;
    // Puts a record's values into the pane: nothing of it counts as the user's typing, and no
    // box is marked. The picture is read again when its file changed, or always after a record
    // could not be read.
    void show(const store::PaneValues& values, bool readFailed);
    void showTotal(int got);
    // Whether box i holds something else than baseline has for it: typing not saved.
    bool holdsTyping(int i, const store::PaneValues& baseline) const;
    bool holdsAnyTyping(const store::PaneValues& baseline) const;
    // Whether a box is marked as holding what it cannot save.
    bool marked(int i) const;
    // Puts the keyboard focus in the first marked box, if there is one.
    void focusFirstMarked();

  signals:
    // The user changed a box (or a record was put in, which fills them).
    void changed();

  protected:
    // In the poem, the page keys scroll the poem, not the records.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void setText(int i, const QString& text);
    void checkTyping(int box);
    void showPicture(bool again);

    std::array<QWidget*, field::Total + 1> boxes_{};
    std::array<FocusFrame*, field::Total + 1> marks_{};
    TickBox* gotIt_ = nullptr;
    TickBox* retired_ = nullptr;
    QLabel* picture_ = nullptr;
    QString pictureFile_;
    bool filling_ = false; // a record is being put into the pane: no typing of the user's

    // The picture as last read, and what its file was then: it is read again only when the
    // file changed.
    struct PictureSeen {
        bool valid = false;
        bool shown = false;
        qint64 size = -1, inode = -1, modified = -1, device = -1;
    } seen_;
};

// The caption of the box of a field ("Paid $"), and what to type into a box that holds what it
// cannot save.
QString FieldCaption(store::PaneField field);
QString TypingHint(store::PaneField field);

// What the user is told, once, when typing in the pane for record could not be saved as what
// its boxes hold; and the question at the exit, whether to leave without saving those fields.
QString NotSavedText(const store::PaneValues& pane, qint32 record,
                     const QList<store::PaneField>& unreadable);
QString LeaveUnsavedQuestion(const QList<store::PaneField>& unreadable);

} // namespace window

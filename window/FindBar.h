// The find box at the right end of the menu bar, with what it says of the matches. It says what
// is typed, when Enter asks for the next match and when Escape ends the find; which toys match
// is the core's rule (store::FindMatches).
#pragma once

#include <QObject>

class QLabel;
class QLineEdit;
class QMenuBar;

namespace window {

class FindBar : public QObject {
    Q_OBJECT
  public:
    explicit FindBar(QMenuBar* bar);

    QLineEdit* box() const { return box_; }
    QLabel* count() const { return count_; }
    QString text() const;
    bool active() const;
    // How many names match the text ("3 matches"); nothing while no find is under way.
    void showCount(int matches);
    // Ctrl+F: the keyboard goes to the box, its text selected.
    void focus();
    void clear();

  signals:
    void changed(const QString& text);
    void nextAsked();
    void ended();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLineEdit* box_ = nullptr;
    QLabel* count_ = nullptr;
};

} // namespace window

// One photo shown large: the picture fit to the window (and fit again as it is resized), with
// its role and caption beneath; a picture too large to decode, or one whose file cannot be
// read, says so instead.
#pragma once

#include "details/DetailsStore.h"

#include <QDialog>
#include <QImage>

class QLabel;

namespace window {

class PhotoViewer : public QDialog {
    Q_OBJECT
  public:
    // The photo's file under folder, the folder of the details; about: its role and caption as
    // one line.
    PhotoViewer(QWidget* parent, const QString& title, const QString& folder,
                const details::Photo& photo, const QString& about);

    QLabel* Picture = nullptr;
    QLabel* About = nullptr;
    const QImage& Decoded() const { return image_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void Fit();
    QImage image_;
};

} // namespace window

/*
 * Reads one photo's file, decodes it once into image_ at no more than the screen's size, and shows
 * it in a dialog that deletes itself on closing. Each resize runs Fit, which scales a copy of
 * image_ to the label's room, so shrinking and growing the window again loses no detail. With no
 * image, the label keeps the reason as text and Fit does nothing.
 */
#include "PhotoViewer.h"

#include "Words.h"

#include "details/PhotoFiles.h"
#include "images/PhotoImage.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace window {

PhotoViewer::PhotoViewer(QWidget* parent, const QString& title, const QString& folder,
                         const details::Photo& photo, const QString& about)
    : QDialog(parent) {
    setObjectName(QStringLiteral("PhotoViewer"));
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    Picture = new QLabel(this);
    Picture->setObjectName(QStringLiteral("Picture"));
    Picture->setAccessibleName(Words::tr("Photo"));
    Picture->setAlignment(Qt::AlignCenter);
    Picture->setMinimumSize(200, 150);
    // Ignored keeps the pixmap's size out of the layout; otherwise a large picture would stop the
    // window from being made smaller.
    Picture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    About = new QLabel(about, this);
    About->setObjectName(QStringLiteral("About"));
    About->setWordWrap(true);
    About->setAlignment(Qt::AlignCenter);
    About->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setAccessibleName(Words::tr("Close"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(Picture, 1);
    layout->addWidget(About);
    layout->addWidget(buttons);

    // Decoded once, at most the screen's size; fit to the window from that.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QSize most = screen ? screen->availableGeometry().size() : QSize(1600, 1200);
    QByteArray bytes;
    QString why;
    if (details::ReadPhotoOf(folder, photo.sha256, photo.ext, bytes, why)) {
        image_ = images::ReadScaled(bytes, most, &why);
        if (image_.isNull()) {
            // A picture that probes well but is too large to preview gets that reason instead of
            // the decoder's.
            const images::Probe probe = images::ProbePhoto(bytes);
            if (probe.ok() && !probe.previewable) why = images::TooLargeText(probe.size);
        }
    }
    if (image_.isNull()) Picture->setText(Words::tr("The photo cannot be shown: %1.").arg(why));
    resize(most.boundedTo(QSize(900, 700)));
}

void PhotoViewer::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Fit();
}

void PhotoViewer::Fit() {
    if (image_.isNull()) return;
    const qreal ratio = devicePixelRatioF();
    // Counted in device pixels: at a ratio of 2, a label of 800 by 600 has room for 1600 by 1200.
    const QSize room = Picture->size() * ratio;
    QImage shown = image_;
    // Scaled down only: a picture smaller than the label keeps its own size.
    if (shown.width() > room.width() || shown.height() > room.height())
        shown = shown.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    shown.setDevicePixelRatio(ratio);
    Picture->setPixmap(QPixmap::fromImage(shown));
}

} // namespace window

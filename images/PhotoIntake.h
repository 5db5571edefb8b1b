// A photo taken in: its bytes checked as a picture, its file put in place, and then, only then,
// its row added, as one step for the one history.
#pragma once

#include "details/DetailsStore.h"

#include <QByteArray>
#include <QExplicitlySharedDataPointer>
#include <QString>

#include <optional>

namespace images {

struct Taken {
    QExplicitlySharedDataPointer<details::PhotoChange> step; // null when it was refused
    QString why;                                             // why, in a clause
    bool previewable = true;
};

// Adds bytes as a photo of toy (of its copy copyId, or of the toy itself) in the details store,
// whose files are under folder; text names the step ("Add Photo of Ally").
Taken TakePhoto(details::Details& store, const QString& folder, const QByteArray& bytes, int toy,
                const std::optional<QString>& copyId, const QString& role,
                const std::optional<QString>& caption, const QString& text);

} // namespace images

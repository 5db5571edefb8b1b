// What the record pane shows of a record, and how the pane's values become a record again. Both
// directions are plain functions, so the pane's rules can be tested without a widget.
#pragma once

#include "CollectionRecord.h"

#include <QString>

namespace store {

// The texts of the pane's seven boxes and the states of its two tick boxes. The poem is the
// record's text, line breaks as CR LF.
struct PaneValues {
    QString name, animal, styleNumber, birthday, paidPrice, marketPrice, poem;
    int gotIt = 0; // 0 unticked, 1 ticked, 2 grey
    int retired = 0;

    bool operator==(const PaneValues&) const = default;
};

// The four colour texts that every record packed from the pane carries, in the order of the
// record's colour fields.
struct ColourTexts {
    QString back, fore, gotIt, retired;
};

// A birthday as the pane shows it: empty for the missing-birthday day.
QString BirthdayText(qint32 dayNumber);

// The pane's texts for a record: names and poem with the spaces around them removed, numbers,
// prices and birthday in their United States forms, empty where nothing was given.
PaneValues ShowValues(const CollectionRecord& record);

// A record from the pane's values and the colour texts. What the pane does not show (Reserved)
// is taken from base. Texts that are no number or date become 0 or the missing birthday.
CollectionRecord PackValues(const PaneValues& pane, const ColourTexts& colours,
                            const CollectionRecord& base);

// Whether a save must write: the fields the pane edits, and Reserved. The colour fields do not
// take part, so a record is not rewritten only because the scheme changed since it was shown.
bool DiffersForSave(const CollectionRecord& packed, const CollectionRecord& shown);

} // namespace store

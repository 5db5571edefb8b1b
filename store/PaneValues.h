// What the record pane shows of a record, and how the pane's values become a record again. Both
// directions are plain functions, so the pane's rules can be tested without a widget.
#pragma once

#include "CollectionRecord.h"

#include <QList>
#include <QString>

#include <utility>

namespace store {

// The texts of the pane's seven boxes and the states of its two tick boxes. The poem is the
// record's text, line breaks as CR LF.
struct PaneValues {
    QString name, animal, styleNumber, birthday, paidPrice, marketPrice, poem;
    int gotIt = 0; // 0 unticked, 1 ticked, 2 grey
    int retired = 0;

    bool operator==(const PaneValues&) const = default;
};

// The pane's controls, by the field each edits.
enum class PaneField {
    Name,
    Animal,
    StyleNumber,
    Birthday,
    PaidPrice,
    MarketPrice,
    Poem,
    GotIt,
    Retired
};

// The four colour texts of a record's colour fields, in their order.
struct ColourTexts {
    QString back, fore, gotIt, retired;
    bool operator==(const ColourTexts&) const = default;
};

// A birthday as the pane shows it: empty for the missing-birthday day.
QString BirthdayText(qint32 dayNumber);

// The pane's texts for a record: names and poem with the spaces around them removed, numbers,
// prices and birthday in their United States forms, empty where nothing was given.
PaneValues ShowValues(const CollectionRecord& record);

// The pane's values as its boxes hold them once put there: a name, an animal and a birthday
// of at most BoxLength characters, the poem's line breaks (CR, LF, CR LF or a Unicode line or
// paragraph separator) each as one CR LF, and a tick that is none of the three states (0, 1,
// 2) unticked.
constexpr int BoxLength = 15;
PaneValues AsTheBoxesHoldIt(PaneValues values);

// A record from the pane's values and the colour texts, as the catalogue is written. What the
// pane does not show (Reserved) is taken from base. Texts that are no number or date become 0
// or the missing birthday.
CollectionRecord PackValues(const PaneValues& pane, const ColourTexts& colours,
                            const CollectionRecord& base);

// The fields whose control holds something else now than when the record was shown.
QList<PaneField> EditedFields(const PaneValues& now, const PaneValues& shown);

// Whether a box's text can be saved as its field: a price or a birthday must read as one, or
// be empty (which clears the field). Every other box can always be saved.
bool Readable(PaneField field, const QString& text);

// Where a field's bytes lie in the 600 bytes of a record: [first, second).
std::pair<int, int> FieldBytes(PaneField field);
// The four colour fields, together.
constexpr std::pair<int, int> ColourFieldBytes{560, 600};

// Bytes of stored with the given fields' bytes taken from edited, and nothing else.
RecordBytes WithFields(const RecordBytes& stored, const RecordBytes& edited,
                       const QList<PaneField>& fields);

// The record with the given fields taken from the pane and every other byte as in stored.
// A price or a birthday that cannot be read is left as stored and listed in unreadable.
CollectionRecord ApplyEdits(const CollectionRecord& stored, const PaneValues& pane,
                            const QList<PaneField>& fields, QList<PaneField>* unreadable);

} // namespace store

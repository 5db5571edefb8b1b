// A spreadsheet saved as text (CSV, or text separated by semicolons or tabs), read into rows of
// cells the way a collector's spreadsheet program writes it: in UTF-8 with or without its
// byte-order mark, UTF-16 with its mark, or Windows-1252 where the bytes are not UTF-8; its
// separator found from its first line.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace exchange {

// Larger than this, a file is no collector's spreadsheet.
inline constexpr qint64 MaxSheetBytes = 16 * 1024 * 1024;
// More columns than this, a sheet is no list of toys: the command line's import refuses it (the
// window's preview shows its first columns alone).
inline constexpr qsizetype MaxSheetColumns = 1000;

struct Sheet {
    QList<QStringList> rows; // the header first; a row as many cells as its line has
    QChar separator = u',';
    QString encoding; // "UTF-8", "UTF-16" or "Windows-1252"
};
// The most cells any row of sheet has.
qsizetype ColumnCount(const Sheet& sheet);

enum class SheetProblem {
    None,
    Empty,    // no bytes, or no line with anything in it
    TooLarge, // more than MaxSheetBytes
    NotText,  // bytes no text file holds (a picture, a program)
};

// Reads bytes as a sheet; anything but None leaves sheet empty.
SheetProblem ReadSheet(const QByteArray& bytes, Sheet& sheet);
// What the collector is told of a problem: "... is not a spreadsheet saved as text".
QString SheetProblemText(SheetProblem problem);

// Reads the file at path as a sheet; false, with error a sentence naming the file, when it cannot
// be read or is no sheet.
bool ReadSheetFile(const QString& path, Sheet& sheet, QString& error);

// The text of bytes as their encoding has it (named into encoding); Windows-1252 where they are
// neither UTF-16 with its mark nor UTF-8.
QString SheetText(const QByteArray& bytes, QString& encoding);

} // namespace exchange

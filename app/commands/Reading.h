// What a command that only reads the collection goes by: its names made whole from the working
// directory the program was started in, the toys as its data file holds them, and the details'
// module loaded when a command asks for it.
#pragma once

#include "details/DetailsModule.h"
#include "store/Command.h"
#include "store/SlotRecords.h"

#include <QDir>
#include <QString>

#include <memory>

namespace cli {

struct Reading {
    Reading(const store::Command& command, const QString& workingDirectory);
    QDir here;
    QString dir, dataFile, details;
    QString file; // the command's FILE made whole ("-" stays standard output)
    store::SlotRecords toys;
    bool ok = false;
    QString error;
    // The module that reads the details: none, with error.
    const DetailsModuleTable* Details();
    // The details at path, read through the module; none, with error, when they cannot be.
    std::unique_ptr<details::Details> OpenDetails(const QString& path);
    // bytes on standard output.
    bool Out(const QByteArray& bytes);
    // The status: 0, or 1 with the error on standard error.
    int Finish() const;
};

} // namespace cli

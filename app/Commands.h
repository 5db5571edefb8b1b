// The command line's commands, one class each, registered in one table that the parser reads:
// the option that asks for a command (with its FILE or BACKUP where it takes one), its help
// text, the options that go with it, and what it does where it needs no display.
#pragma once

#include "store/Command.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace cli {

using store::Command;

class CliCommand {
  public:
    virtual ~CliCommand() = default;
    virtual Command::Kind Kind() const = 0;
    // The option, without its dashes ("export-csv"), and the name of its value ("FILE"; empty
    // for an option that takes none).
    virtual QString Option() const = 0;
    virtual QString ValueName() const { return {}; }
    virtual QString Help() const = 0;
    // The other options that go with it ("missing-only", "bom").
    virtual QStringList With() const { return {}; }
    // Why the command as read cannot be run (empty: it can): a FILE it needs and lacks, say.
    // Every command that takes a value refuses it empty.
    virtual QString Refusal(const Command& command) const;
    // What it does without a display: the exit status.
    virtual int Run(const Command& command, const QString& workingDirectory) const = 0;
};

// Every command, in the order the help lists them.
const QList<const CliCommand*>& Commands();
const CliCommand* CommandOf(Command::Kind kind);

// An option that goes with some command: its name, value name (empty: none) and help.
struct CliModifier {
    QString option, valueName, help;
};
const QList<CliModifier>& Modifiers();

} // namespace cli

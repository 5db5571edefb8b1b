/*
 * Turns the program's arguments into one Command and carries out the ones that need no window.
 * ParseCommandLine builds its parser from the tables behind Commands() and Modifiers(), so the
 * help text, the accepted options and the check of which options go together follow the same
 * entries. A mistake does not end the parse with an exit: it comes back as a Command of kind
 * Error, whose message RunWithoutDisplay prints. RunWithoutDisplay looks the remaining kinds up in
 * the same table and runs the object it finds.
 */
#include "CommandLine.h"
#include "Words.h"

#include "Commands.h"

#include "store/Interaction.h"

#include <QCommandLineParser>

#include <csignal>

namespace cli {

using store::PrintTo;

QStringList Arguments(int argc, char** argv) {
    // A fixed name stands in for argv[0], since the parser skips the first entry; with argc 0 or 1
    // the list is this name alone.
    QStringList arguments{QStringLiteral("plushkeep")};
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

namespace {

// The options of the table's commands, each followed by the options that go with it first.
void Configure(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        Words::tr("Keeps a plush-toy collection in the file beanie.ty of DIR (default: the "
                  "working directory)."));
    parser.addPositionalArgument(QStringLiteral("DIR"),
                                 Words::tr("The directory that holds the collection."),
                                 QStringLiteral("[DIR]"));
    // Several commands can name the same option, as --bom goes with both CSV exports. It is
    // registered once, at the first command that names it, because QCommandLineParser refuses a
    // name it already has.
    QStringList added;
    for (const CliCommand* command : Commands()) {
        parser.addOption({command->Option(), command->Help(), command->ValueName()});
        for (const QString& with : command->With()) {
            if (added.contains(with)) continue;
            added << with;
            for (const CliModifier& m : Modifiers())
                if (m.option == with) parser.addOption({m.option, m.help, m.valueName});
        }
    }
    parser.addHelpOption();
    parser.addVersionOption();
}

// "--low-ink goes with --export-pdf.", "--bom goes with --export-csv or --export-copies-csv."
QString GoesWith(const QString& modifier) {
    QStringList commands;
    for (const CliCommand* c : Commands())
        if (c->With().contains(modifier)) commands << QStringLiteral("--") + c->Option();
    // Answered apart from the list, since its message also tells the two values it takes.
    if (modifier == u"prefer") return Words::tr("--prefer goes with --merge, as mine or theirs.");
    // takeLast needs a list that is not empty. It is not: ParseCommandLine asks only about an
    // option that was set, and Configure registers an option only when some command's With() names
    // it. Three commands would read "--a, --b or --c".
    const QString last = commands.takeLast();
    return Words::tr("--%1 goes with %2.")
        .arg(modifier, commands.isEmpty()
                           ? last
                           : commands.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last);
}

} // namespace

Command ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    Configure(parser);
    Command c;
    // Returns a copy of c as filled in so far, so its other fields mean nothing once the kind is
    // Error.
    const auto error = [&c](const QString& message) {
        c.kind = Command::Error;
        c.message = message;
        return c;
    };
    // parse() reports a mistake by returning false, where process() would print it and exit.
    if (!parser.parse(arguments)) return error(parser.errorText());
    // Help and then the version win over everything below: "--help" with two directories still
    // prints the help, and "--help --version" does too.
    if (parser.isSet(QStringLiteral("help"))) {
        c.kind = Command::Help;
        // Read before the application exists, the parser does not know the program's name.
        c.message = parser.helpText().replace(QStringLiteral("<executable_name>"),
                                              QStringLiteral("plushkeep"));
        return c;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        c.kind = Command::Version;
        c.message = Words::tr("plushkeep %1\n").arg(QStringLiteral(PLUSHKEEP_VERSION));
        return c;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1)
        return error(Words::tr("Only one directory can be given, not %1.").arg(positional.size()));
    // Empty when no DIR is given; value(0) does not fail on an empty list.
    c.directory = positional.value(0);
    // One command at most; without one, the window.
    const CliCommand* given = nullptr;
    for (const CliCommand* command : Commands()) {
        if (!parser.isSet(command->Option())) continue;
        // A second command was found. The message names every command in the table, not just the
        // two given.
        if (given) {
            QStringList all;
            for (const CliCommand* each : Commands())
                all << QStringLiteral("--") + each->Option();
            const QString final = all.takeLast();
            return error(
                Words::tr("Give one of %1 and %2.").arg(all.join(QStringLiteral(", ")), final));
        }
        given = command;
    }
    // Without a command, c keeps the kind it was created with.
    if (given) {
        c.kind = given->Kind();
        if (!given->ValueName().isEmpty()) c.file = parser.value(given->Option());
    }
    // These are read whichever command was given; the loop below turns away the ones that do not
    // fit it. A new entry in Modifiers() also needs its line here to reach the Command.
    c.lowInk = parser.isSet(QStringLiteral("low-ink"));
    c.missingOnly = parser.isSet(QStringLiteral("missing-only"));
    c.bom = parser.isSet(QStringLiteral("bom"));
    c.dryRun = parser.isSet(QStringLiteral("dry-run"));
    c.withNotes = parser.isSet(QStringLiteral("with-notes"));
    c.prefer = parser.value(QStringLiteral("prefer"));
    // An option that goes with another command than the one given.
    for (const CliModifier& m : Modifiers())
        if (parser.isSet(m.option) && !(given && given->With().contains(m.option)))
            return error(GoesWith(m.option));
    // Last, because Refusal judges the finished Command: "--changes-since=" gets this far with an
    // empty file and is turned down here.
    if (given)
        if (const QString refusal = given->Refusal(c); !refusal.isEmpty()) return error(refusal);
    return c;
}

int RunWithoutDisplay(const Command& command, const QString& workingDirectory) {
    switch (command.kind) {
    case Command::Help:
    case Command::Version:
        PrintTo(stdout, command.message);
        return 0;
    case Command::Error:
        PrintTo(stderr, Words::tr("plushkeep: %1\nTry 'plushkeep --help' for more information.\n")
                            .arg(command.message.trimmed()));
        return 1;
    case Command::Run:
        PrintTo(stderr, Words::tr("plushkeep: this needs the window's toolkit.\n"));
        return 1;
    default:
        break;
    }
    // A reader of standard output that went away is told as a failed write.
    std::signal(SIGPIPE, SIG_IGN);
    // A kind with no object in the table ends with status 1.
    const CliCommand* asked = CommandOf(command.kind);
    return asked ? asked->Run(command, workingDirectory) : 1;
}

} // namespace cli

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/StartOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// Reads the command line in two passes. The first runs before there is an application object and
// acts on help and version requests alone. The second takes the arguments the application has left
// over and ends the program on a wrong one. Both build their parser through Describe, so the help
// text and the accepted options stay the same.
const char* const DATA_FOLDER_OPTION = "data-folder";

void Describe(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QStringLiteral(
        "A dice game for one to four players at one machine.\n\n"
        "The saved game, the last players and the hall of fame are kept in the files\n"
        "Zandrel.sav, Zandrel.dat and Zandrel.hs in the current folder."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(QCommandLineOption(
        QLatin1StringView(DATA_FOLDER_OPTION),
        QStringLiteral("Keep the files in $XDG_DATA_HOME/zandrel (by default ~/.local/share/zandrel), "
                       "made on first use and readable by you only, instead of the current folder; "
                       "with neither XDG_DATA_HOME nor HOME set, the game does not start. "
                       "The desktop menu's entry starts the game this way.")));
}

QStringList ArgumentsOf(int argc, char** argv)
{
    // The program's own name stays in as the first entry, because the parser skips that entry.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

}  // namespace

void StartOptions::AnswerInformationRequests(int& argc, char** argv)
{
    QCommandLineParser parser;
    Describe(parser);
    // a wrong option waits for Read: it may be one of the toolkit's own
    parser.parse(ArgumentsOf(argc, argv));
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all")) ||
        parser.isSet(QStringLiteral("version"))) {
        // process prints the answer and exits, for which it needs an application object; the core
        // one does without a display.
        const QCoreApplication reporter(argc, argv);
        parser.process(reporter);
    }
}

StartOptions StartOptions::Read(const QStringList& arguments)
{
    QCommandLineParser parser;
    Describe(parser);
    parser.process(arguments);
    // The parser takes positional arguments without complaint, so they are refused here, with the
    // first one named.
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "%s: Unexpected argument '%s'.\n", qPrintable(QCoreApplication::applicationName()),
                     qPrintable(parser.positionalArguments().constFirst()));
        std::exit(EXIT_FAILURE);
    }
    return StartOptions{parser.isSet(QLatin1StringView(DATA_FOLDER_OPTION))};
}

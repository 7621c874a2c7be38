// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/StartOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

// Checks the command line before the application is made. Describe registers the game's options
// and the toolkit's, Read parses with them, and whatever does not fit goes to Refuse, which ends
// the program. Help and version are printed through a short-lived QCoreApplication. The caller
// must set the application's name and version first, since the messages and the version text use
// them.
const char* const DATA_FOLDER_OPTION = "data-folder";

// The options QGuiApplication, QApplication and the X and Wayland platforms take out of
// the command line themselves, written with one dash or two.
const std::array<const char*, 13> TOOLKIT_OPTIONS_WITH_VALUE{
    "platform", "platformpluginpath", "platformtheme", "plugin",     "qwindowgeometry", "qwindowicon",  "qwindowtitle",
    "session",  "display",            "geometry",      "style",      "stylesheet",      "qmljsdebugger"};
// These stand alone. The split matters: with style listed here, "-style fusion" would leave fusion
// as a positional argument, and Read would refuse it.
const std::array<const char*, 5> TOOLKIT_FLAGS{"reverse", "widgetcount", "nograb", "dograb", "sync"};

void Describe(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QStringLiteral(
        "A dice game for one to four players at one machine.\n\n"
        "The saved game, the last players and the hall of fame are kept in the files\n"
        "Zandrel.sav, Zandrel.dat and Zandrel.hs in the current folder, which seats of the saved\n"
        "game the computer plays in Zandrel.seats beside them, the settings (High Contrast, the\n"
        "computer's seats of the new-game dialog) in $XDG_CONFIG_HOME/Zandrel/Zandrel.conf (by\n"
        "default ~/.config/Zandrel/Zandrel.conf)."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(QCommandLineOption(
        QLatin1StringView(DATA_FOLDER_OPTION),
        QStringLiteral("Keep the files in $XDG_DATA_HOME/zandrel (by default ~/.local/share/zandrel), "
                       "made on first use and readable by you only, instead of the current folder; "
                       "with neither XDG_DATA_HOME nor HOME set, the game does not start. "
                       "The desktop menu's entry starts the game this way.")));
    // one dash or two, as the toolkit reads its own
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const char* name : TOOLKIT_OPTIONS_WITH_VALUE) {
        // Registered only so that parsing accepts them; their values are not read here. The value
        // name is what makes the parser take the next argument along.
        QCommandLineOption option(QLatin1StringView(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : TOOLKIT_FLAGS) {
        QCommandLineOption option{QLatin1StringView(name)};
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

QStringList ArgumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

[[noreturn]] void Refuse(const QString& sentence)
{
    std::fprintf(stderr, "%s: %s\nTry 'zandrel --help' for the options.\n",
                 qPrintable(QCoreApplication::applicationName()), qPrintable(sentence));
    std::exit(EXIT_FAILURE);
}

}  // namespace

StartOptions StartOptions::Read(int argc, char** argv)
{
    QCommandLineParser parser;
    Describe(parser);
    // parse only reports an error, where process would print it and exit, and it needs no
    // application. It comes first, so a wrong option beside --help is still refused.
    if (!parser.parse(ArgumentsOf(argc, argv)))
        Refuse(parser.errorText());
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all")) ||
        parser.isSet(QStringLiteral("version"))) {
        // the parser prints both through an application, which needs no display
        int reporterArgc = argc;
        // QCoreApplication takes argc by reference and may change it, so it gets a copy. With one
        // of these options set, process prints and exits, and control does not come back.
        const QCoreApplication reporter(reporterArgc, argv);
        parser.process(reporter);
    }
    if (!parser.positionalArguments().isEmpty())
        Refuse(QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst()));
    return StartOptions{parser.isSet(QLatin1StringView(DATA_FOLDER_OPTION))};
}

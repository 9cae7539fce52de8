/*
 * Turns the program's arguments into a ParsedCommandLine before any Qt application object exists.
 * The result is either ready text (help, help-all, version or an error) or the options --demo,
 * --settings and --data-dir, with an optional demo folder. The arguments are decoded from argv and
 * stripped of Qt's own options, and --demo=DIR is split in two; only then does QCommandLineParser
 * see them. A parse error or a stray argument gives exit code 2, with text meant for standard
 * error that is followed by the help.
 */
#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace korvane::app {

namespace {

// QCommandLineParser knows no option whose value may be left out; --demo=DIR becomes --demo DIR
// and a folder after --demo is taken as the positional argument.
QStringList SplitDemoValue(const QStringList& arguments) {
    QStringList out;
    for (const QString& argument : arguments) {
        if (argument.startsWith(QLatin1String("--demo="))) {
            // mid(7) skips the seven characters of "--demo=", so "--demo=/tmp/fs" gives "--demo"
            // and "/tmp/fs". A bare "--demo=" gives an empty positional argument.
            out << QStringLiteral("--demo") << argument.mid(7);
            continue;
        }
        out << argument;
    }
    return out;
}

// Qt's own options, which the application object takes out of the arguments with their values.
// The arguments are first read before that object exists (--help needs no display), so they
// are left out here as Qt leaves them out, "-platform xcb" and "--platform=xcb" alike.
struct QtOption {
    const char* Name;
    bool TakesValue;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"qwindowgeometry", true}, {"geometry", true},
    {"qwindowtitle", true},    {"title", true},
    {"qwindowicon", true},     {"icon", true},
    {"session", true},         {"display", true},
    {"style", true},           {"stylesheet", true},
    {"reverse", false},        {"widgetcount", false},
    {"testability", false},    {"nograb", false},
    {"dograb", false},         {"qmljsdebugger", false},
};

QStringList WithoutQtOptions(const QStringList& arguments) {
    QStringList out;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--")) { // what follows is no option
            // The "--" itself is kept along with the rest, so the parser also treats what follows
            // it as positional.
            out << arguments.mid(i);
            break;
        }
        // The first argument is the program itself and is never taken as an option.
        if (i == 0 || !argument.startsWith(QLatin1Char('-'))) {
            out << argument;
            continue;
        }
        // "--platform=xcb" and "-platform" both reduce to "platform": the one or two leading
        // dashes are dropped, and everything from "=" on is cut.
        const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1)
                                 .section(QLatin1Char('='), 0, 0);
        const QtOption* qt = nullptr;
        for (const QtOption& option : kQtOptions)
            if (name == QLatin1String(option.Name))
                qt = &option;
        if (!qt) {
            out << argument;
            continue;
        }
        // A Qt option that takes a value and has no "=" also drops the next argument, so
        // "-platform xcb" leaves nothing behind. An option without a value drops only itself.
        if (qt->TakesValue && !argument.contains(QLatin1Char('=')))
            ++i; // its value
    }
    return out;
}

// What --help-all adds to the help: the options of Qt that the program takes too.
constexpr const char* kQtOptionsHelp =
    "\nQt's options, which every Qt program takes:\n"
    "  -platform <name[:options]>  The window system: xcb, wayland, windows, offscreen, ...\n"
    "  -platformtheme <name>       The look of the system's own dialogs.\n"
    "  -platformpluginpath <path>  Where the window system plugins are looked for.\n"
    "  -plugin <name>              An additional input plugin.\n"
    "  -style <name>               The style of the controls: fusion, windows, ...\n"
    "  -stylesheet <file>          A style sheet for every window.\n"
    "  -qwindowgeometry <geometry> The place and size of the first window (X11: -geometry).\n"
    "  -qwindowtitle <title>       The caption of the first window (X11: -title).\n"
    "  -qwindowicon <file>         The icon of the windows (X11: -icon).\n"
    "  -display <display>          (X11) The X server to show the windows on.\n"
    "  -reverse                    Windows laid out from right to left.\n"
    "  -session <session>          The session to restore.\n";

// The help text with the program as it was called in its usage line: without an application
// object the parser knows no program name.
QString HelpText(const QCommandLineParser& parser, const QStringList& arguments) {
    QString text = parser.helpText();
    const QString usage = QStringLiteral("Usage: ");
    const qsizetype end = text.indexOf(QLatin1String(" [options]"));
    // Everything between "Usage: " and " [options]" is replaced by argv[0], or by the application
    // name when the list is empty. When either mark is missing, the text stays as the parser wrote
    // it.
    if (text.startsWith(usage) && end > 0)
        text = usage + arguments.value(0, QCoreApplication::applicationName()) + text.mid(end);
    return text;
}

} // namespace

QStringList ProgramArguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

ParsedCommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Korvane sorts the aircraft of Flight Simulator 2000 into categories."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // Given no value name, so --demo is a flag; its folder arrives as the positional DIR, which
    // SplitDemoValue also arranges for the --demo=DIR form.
    const QCommandLineOption demo(
        QStringLiteral("demo"),
        QStringLiteral("Run on a demo FS2000 folder with settings and a catalog of its own, made "
                       "on first use in DIR (default: a folder in your data folder)."));
    const QCommandLineOption settings(
        QStringLiteral("settings"),
        QStringLiteral("Keep the settings in the INI file FILE instead of your own settings."),
        QStringLiteral("FILE"));
    const QCommandLineOption dataDir(
        QStringLiteral("data-dir"),
        QStringLiteral("Keep the catalog QOR.DAT and the help page in DIR."),
        QStringLiteral("DIR"));
    parser.addOption(demo);
    parser.addOption(settings);
    parser.addOption(dataDir);
    parser.addPositionalArgument(QStringLiteral("DIR"),
                                 QStringLiteral("With --demo: the demo folder."),
                                 QStringLiteral("[DIR]"));

    ParsedCommandLine result;
    // Qt's options are taken out first, so "-platform xcb" becomes neither an unknown option nor a
    // stray positional. The help is built from the original arguments, so its usage line names the
    // program as it was called.
    if (!parser.parse(SplitDemoValue(WithoutQtOptions(arguments)))) {
        result.ExitCode = 2;
        result.ToStdErr = true;
        result.Output = parser.errorText() + QStringLiteral("\n\n") + HelpText(parser, arguments);
        return result;
    }
    // Help, help-all and version return before Options is filled, and in that order, so when
    // several are given the first of them here wins.
    if (parser.isSet(help)) {
        result.Output = HelpText(parser, arguments);
        return result;
    }
    // Offered by the help option itself.
    if (parser.isSet(QStringLiteral("help-all"))) {
        result.Output = HelpText(parser, arguments) + QString::fromLatin1(kQtOptionsHelp);
        return result;
    }
    if (parser.isSet(version)) {
        result.Output = QCoreApplication::applicationName() + QLatin1Char(' ') +
                        QCoreApplication::applicationVersion() + QLatin1Char('\n');
        return result;
    }

    CommandLine options;
    options.Demo = parser.isSet(demo);
    options.SettingsFile = parser.value(settings);
    options.DataDir = parser.value(dataDir);
    const QStringList positional = parser.positionalArguments();
    // Without --demo no positional argument is allowed, and with it only one. For "--demo a b" the
    // list holds a and b, 2 > 1, and the message names b, the first argument too many.
    if (positional.size() > (options.Demo ? 1 : 0)) {
        result.ExitCode = 2;
        result.ToStdErr = true;
        result.Output = QStringLiteral("Unexpected argument: ") +
                        positional.at(options.Demo ? 1 : 0) + QStringLiteral("\n\n") +
                        HelpText(parser, arguments);
        return result;
    }
    // DemoDir is set only when a folder follows --demo; otherwise it keeps the value CommandLine
    // gives it.
    if (options.Demo && !positional.isEmpty())
        options.DemoDir = positional.first();
    result.Options = options;
    return result;
}

} // namespace korvane::app

// QCommandLineParser's layout and wording, so the help reads as every Qt program's does.
#include "linux/app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

#include "HoraletVersion.h"
#include "linux/text/UiTr.h"

namespace {

// Qt's --help-all would list the window system's options, which are not known before its
// application object is: -h and -v are written out here rather than added by the parser.
struct CClockOptions {
    CClockOptions() {
        parser.setApplicationDescription(QStringLiteral(
            "An analog desktop clock that can set the computer's clock from an SNTP server."));
        parser.addOption(help);
        parser.addOption(version);
    }
    QCommandLineParser parser;
    const QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays help on commandline options.")};
    const QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Displays version information.")};
};

void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

} // namespace

QStringList ArgumentList(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

std::optional<int> AnswerHelpOrVersion(int& argc, char** argv) {
    CClockOptions options;
    // The window system's options are not known yet; they are looked at again later.
    options.parser.parse(ArgumentList(argc, argv));
    if (options.parser.isSet(options.help)) {
        // The help's usage line names the program as the application object knows it.
        const QCoreApplication app(argc, argv);
        // The command line is the same in every language, and so is what it says of itself.
        RemoveUiTranslators();
        Print(stdout, options.parser.helpText());
        return 0;
    }
    if (options.parser.isSet(options.version)) {
        Print(stdout, QStringLiteral("horalet %1\n").arg(QStringLiteral(HORALET_VERSION_TEXT)));
        return 0;
    }
    return std::nullopt;
}

std::optional<int> RefuseUnknownArguments(const QStringList& arguments) {
    CClockOptions options;
    QString error;
    if (!options.parser.parse(arguments))
        error = options.parser.errorText();
    else if (!options.parser.positionalArguments().isEmpty())
        error = QStringLiteral("Unexpected argument '%1'.")
                    .arg(options.parser.positionalArguments().constFirst());
    if (error.isEmpty())
        return std::nullopt;
    Print(stderr,
          QStringLiteral("horalet: %1\nTry 'horalet --help' for more information.\n").arg(error));
    return 1;
}

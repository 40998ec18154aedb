// The command line: the clock itself takes no options; --help and --version answer and end.
#pragma once

#include <QStringList>

#include <optional>

// argv as Qt reads it, before the application object exists.
QStringList ArgumentList(int argc, char** argv);

// Before the application object: the status to end with when the command line asks for help or
// the version, which need no display. Nothing when the clock is to run.
std::optional<int> AnswerHelpOrVersion(int& argc, char** argv);

// Once the application object has taken the window system's own options out of `arguments`:
// the status to end with, after a word on stderr, when anything else is left.
std::optional<int> RefuseUnknownArguments(const QStringList& arguments);

// A process a test starts dies with the test: a crash or a timeout's kill of the test program
// would otherwise leave its bus daemon, fake service or clock running on the machine.
#pragma once

#include <QProcess>
#include <csignal>
#include <sys/prctl.h>

inline void EndWithTheTest(QProcess& process) {
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

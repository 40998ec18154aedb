// The user's home folder for a program started with no HOME (by some service managers and cron).
#pragma once

// Sets HOME from the password database when it is unset or empty, so the settings land in the
// user's home rather than under "/", which Qt takes for a missing home.
void TakeHomeFromPasswordDatabase();

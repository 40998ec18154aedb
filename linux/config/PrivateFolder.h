// Folders for one user's files, made as the XDG base directory rules ask.
#pragma once

#include <QString>

// Makes `path` and any missing folder above it readable by the owner alone; folders that exist
// already keep their permissions. True when `path` is a folder afterwards.
bool MakePrivateFolder(const QString& path);

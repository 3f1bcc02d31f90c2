#pragma once

#include <QString>

// The folder of the discovery trace and of the remembered-server file: the per-user
// configuration folder (userConfigDirectory) joined with the name of the
// directory that holds the program, or with sAppCode when the program sits in "/" or in
// a directory directly under it. Created with its parents when missing; raises Exception
// when it cannot be. The first time it has no remembered-server file while the folder of
// earlier installations (the program in /usr/bin: <config>/bin) has one, that file is
// copied in and the copy logged (discoveryLog).
QString dataFolderFor(const QString& sAppCode, const QString& sProgramDirectory);

// The same for the running program.
QString discoveryDataFolder(const QString& sAppCode);

#pragma once
// What WinExec asks of the system it runs on: its file names, its PATH list and how a program
// is started there.

#include "platform/win32/WinTypes.h"

#include <string>
#include <vector>

// The separator of PATH's folders, and whether a word holds a folder separator of the system.
char PathListSeparator();
bool HasFolderPart(const std::string& strWord);
// An absolute folder of the system (relative ones in PATH are skipped).
bool IsAbsoluteFolder(const std::string& strFolder);
std::string JoinPath(const std::string& strFolder, const std::string& strName);

// The program file strPath names, with the system's rule for the ".exe" extension; empty when
// there is none.
std::string ProgramFileFor(const std::string& strPath);
// The folder the calling program's file is in; empty when unknown.
std::string OwnFolder();

// For a path taken as written: whether its folder is missing, and whether it names something.
bool FolderOfPathMissing(const std::string& strPath);
bool PathExists(const std::string& strPath);

// Starts strProgram with the words after the first as its arguments; a WinExec result.
UINT StartProgram(const std::string& strProgram, const std::vector<std::string>& words);

// True when the name ends in ".exe", whatever its case.
bool EndsWithExe(const std::string& s);

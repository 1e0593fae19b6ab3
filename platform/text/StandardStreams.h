#pragma once
// The standard streams of a program that may be started with some of them closed, checked
// writes to standard output, the text a person reads, and the program's arguments. The system
// calls live in StandardStreamsPosix.cpp and StandardStreamsWin32.cpp.

#include <string>
#include <string_view>
#include <vector>

// Opens each of descriptors 0, 1 and 2 that is closed on the null device. Otherwise the first
// files the program opens take those numbers, and what is meant for a standard stream (a
// message, a library's warning) lands in a data file. Call it first in main, before anything is
// opened.
void OpenClosedStandardStreams();
// Whether descriptor fd (0, 1 or 2) was one that OpenClosedStandardStreams found closed: the
// null device there only keeps its number taken, and data sent to it would be thrown away.
bool WasClosedAtStart(int fd);
// The platform's half of OpenClosedStandardStreams: opens the null device as fd when fd is
// closed, and says whether it was.
bool OpenNullDeviceIfClosed(int fd);

// Writes all of text to standard output, unbuffered, with the platform's line ends; false when
// any of it could not be written, or when standard output was closed at the start.
bool WriteStandardOutput(std::string_view text);

// Writes UTF-8 text meant for a person to standard output (nStream 1) or standard error (2). A
// console on Windows gets it through the wide console call, so accents show whatever its code
// page; anything else gets the UTF-8 bytes, with the platform's line ends. False when any of it
// could not be written, or when the stream was closed at the start.
bool WriteUtf8Text(int nStream, std::string_view text);

// The program's arguments in UTF-8, its own name first: argv itself on POSIX; on Windows, where
// argv arrives in the ANSI code page, the wide command line.
std::vector<std::string> GetUtf8Arguments(int argc, char** argv);

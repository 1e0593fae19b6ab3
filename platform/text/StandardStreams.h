#pragma once
// The standard streams of a program that may be started with some of them closed, and checked
// writes to standard output.

#include <string_view>

// Opens each of descriptors 0, 1 and 2 that is closed on /dev/null. Otherwise the first files
// the program opens take those numbers, and what is meant for a standard stream (a message, a
// library's warning) lands in a data file. Call it first in main, before anything is opened.
void OpenClosedStandardStreams();

// Writes all of text to standard output, unbuffered; false when any of it could not be written.
bool WriteStandardOutput(std::string_view text);

// Where start-up reads the book files, book.bin and bookc.bin.
#pragma once

#include <string>

// The directory named by TARVELHOME when it is set (tarvelHome not null). Otherwise
// the current directory when it holds either file, and failing that the installed
// data directory beside the program, when that holds one. Empty means the current
// directory.
std::string chooseDataDirectory(const char* tarvelHome);
// The data directory of an install, found from the program's own place: a program at
// PREFIX/games/tarvel has its data in PREFIX/share/games/tarvel. Empty when that
// directory holds neither book file (a program in a build tree).
std::string installedDataDirectory(const std::string& programPath);

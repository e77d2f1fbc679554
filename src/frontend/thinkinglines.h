// The thinking lines of the console and of the xboard protocol, written from the
// search's reports. UCI writes its own (ucigo).
#pragma once

#include "search/searchreport.h"

void consoleThinking(const SearchReport& report);
void xboardThinking(const SearchReport& report);
// The console's lines, or xboard's once the host has said xboard.
void hostThinking(const SearchReport& report);
// Makes hostThinking the search's listener.
void listenToSearch();

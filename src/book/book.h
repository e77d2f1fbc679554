// Building the opening book from a PGN file.
#pragma once

void buildBook(const char* fileName);
void addBookPosition(int side);
bool saveBook();

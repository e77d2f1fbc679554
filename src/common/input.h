// The one reader of standard input: words, numbers, characters and the poll all go
// through the same buffer, so that what has arrived is seen by every one of them.
#pragma once

#include <cstddef>
#include <string>

constexpr size_t WORD_SIZE = 256;  // words of at most 255 characters

// Reads from a memory block instead of standard input (tests and fuzzing).
void inputFromMemory(const char* data, size_t size);
void inputFromStdin();

// True once the input has ended or failed and nothing is left in the buffer.
bool inputEnded();

// Next character, or -1 at the end of input; blocks until one arrives.
int readChar();
// Hands one character back; it is read again next.
void unreadChar(int c);

// "%s": skips white space, then reads up to 255 characters up to white space.
// A longer word is cut: the rest is read as the next word. False at end of input.
bool readWordRaw(char* buffer, size_t size);
// "%d": skips white space, reads an optional sign and digits. On failure nothing
// but the white space is consumed and false is returned.
bool readInt(long long* value);
// "%f": skips white space and reads a real number in the same way.
bool readFloat(double* value);
// Reads the rest of the line, keeping at most size - 1 characters; consumes the newline
// and drops the CR of a CR LF line end.
void readLine(char* buffer, size_t size);
// readLine, then the text with the blanks around it dropped (a pointer into buffer).
char* restOfLine(char* buffer, size_t size);

// Non-zero when input is waiting: in the buffer or on the descriptor, without blocking.
int inputPending();

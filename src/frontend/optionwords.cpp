/*
 * Reads the arguments of the option, multipv, elo and search commands and passes them as text to
 * setEngineOption, which does the checking. The outcome shows in reply, not in the return value,
 * which is true on every path: a refusal is written there, and success leaves it as it was.
 */
#include "frontend/optionwords.h"

#include <cstdio>
#include <cstring>

#include "common/gamelog.h"
#include "common/input.h"
#include "frontend/engineoptions.h"
#include "frontend/gamestate.h"
#include "search/strength.h"

namespace {

// Replies are cut to the reply buffer; a word is at most WORD_SIZE - 1 characters.
void refuse(char* reply, const char* what, const char* value, const char* accepted) {
  // The precision for %.*s must be an int, hence the cast. Half the buffer, 128 characters, leaves
  // room for the accepted values after a long word.
  snprintf(reply, REPLY_SIZE, "Error (bad value): %s %.*s (%s)", what, int(REPLY_SIZE) / 2, value,
           accepted);
}

}  // namespace

bool optionCommand(char* reply) {
  char line[1000];
  // Split in place at the first equals sign; later ones stay in the value.
  char* text = restOfLine(line, sizeof line);
  char* equals = strchr(text, '=');
  const char* value = equals ? equals + 1 : "";
  if (equals) *equals = '\0';
  if (!isEngineOption(text)) {
    snprintf(reply, REPLY_SIZE, "Error (unknown option): %.*s", int(REPLY_SIZE) / 2, text);
    return true;
  }
  const char* why = setEngineOption(text, value);
  if (why)
    snprintf(reply, REPLY_SIZE, "Error (bad value): option %.*s=%.*s (%s)", int(REPLY_SIZE) / 4,
             text, int(REPLY_SIZE) / 4, value, why);
  else
    logLine("option %s=%s", text, value);
  return true;
}

bool multipvCommand(char* reply) {
  char value[WORD_SIZE];
  if (!readWordRaw(value, sizeof value)) return true;
  const char* why = setEngineOption("MultiPV", value);
  if (why) refuse(reply, "multipv", value, why);
  return true;
}

bool eloCommand(char* reply) {
  char value[WORD_SIZE];
  if (!readWordRaw(value, sizeof value)) return true;
  if (strcmp(value, "off") == 0) {
    levelSetting.limited = false;
    logLine("Full strength");
    return true;
  }
  // The level is stored before the limit is switched on, so a refused number leaves both as they
  // were.
  if (setEngineOption("UCI_Elo", value) != nullptr) {
    refuse(reply, "elo", value, "600 to 1800, or off");
    return true;
  }
  levelSetting.limited = true;
  logLine("Level %d", levelSetting.elo);
  return true;
}

bool searchCommand(char* reply) {
  char value[WORD_SIZE];
  if (!readWordRaw(value, sizeof value)) return true;
  const char* why = setEngineOption("Search", value);
  if (why)
    refuse(reply, "search", value, why);
  else
    logLine("search = %s", value);
  return true;
}

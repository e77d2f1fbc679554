/*
 * Drives the engine's settings from one table: their declaration to UCI and xboard, their lookup
 * by name, and the parsing and storing of new values. A change goes through findOption, then
 * readValue, then the entry's set function, so a setting is touched only after its text has been
 * accepted. The values themselves live in multiPvSetting, levelSetting and searchStyle; the table
 * reads them through get at each listing, which therefore shows the present state.
 */
#include "frontend/engineoptions.h"

#include <cstdio>

#include "common/numbers.h"
#include "common/settings.h"
#include "frontend/ucilines.h"
#include "search/modernsearch.h"
#include "search/multipv.h"
#include "search/strength.h"

namespace {

// A check (0 or 1), a spin (min to max) or a combo (the index of one of its choices).
struct EngineOption {
  const char* name;
  bool check;
  int min, max;
  // Handed back as the refusal text. It is written out by hand, so it must change together with
  // min and max.
  const char* accepted;
  int (*get)();
  void (*set)(int value);
  const char* const* choices;  // a combo's, max + 1 of them; null for the others
};

// The order must follow the SearchStyle values, because the number from get() indexes this array
// and a matched index is cast back to SearchStyle.
const char* const SEARCH_CHOICES[] = {"Classic", "Modern"};

const EngineOption OPTIONS[] = {
    {"MultiPV", false, 1, MAX_MULTI_PV, "1 to 16", [] { return multiPvSetting; },
     [](int v) { multiPvSetting = v; }, nullptr},
    {"UCI_LimitStrength", true, 0, 1, "true or false", [] { return int(levelSetting.limited); },
     [](int v) { levelSetting.limited = v != 0; }, nullptr},
    {"UCI_Elo", false, LEVEL_MIN_ELO, LEVEL_MAX_ELO, "600 to 1800", [] { return levelSetting.elo; },
     [](int v) { levelSetting.elo = v; }, nullptr},
    {"Search", false, SEARCH_CLASSIC, SEARCH_MODERN, "Classic or Modern",
     [] { return int(searchStyle); }, [](int v) { setSearchStyle(SearchStyle(v)); },
     SEARCH_CHOICES},
};

const EngineOption* findOption(const char* name) {
  for (const EngineOption& option : OPTIONS)
    if (sameWord(name, option.name)) return &option;
  return nullptr;
}

// Writes *value only when it returns true. A check is settled by its words alone, without min and
// max.
bool readValue(const EngineOption& option, const char* text, int* value) {
  if (option.check) {
    if (sameWord(text, "true") || sameWord(text, "1"))
      *value = 1;
    else if (sameWord(text, "false") || sameWord(text, "0"))
      *value = 0;
    else
      return false;
    return true;
  }
  if (option.choices) {
    for (int k = option.min; k <= option.max; k++)
      if (sameWord(text, option.choices[k])) {
        *value = k;
        return true;
      }
    return false;
  }
  // Parsed wide and held to the option's int bounds, so the narrowing below loses nothing.
  long long v;
  if (!parseInteger(text, option.min, option.max, &v)) return false;
  *value = int(v);
  return true;
}

}  // namespace

void printUciEngineOptions() {
  for (const EngineOption& option : OPTIONS) {
    if (option.choices) {
      printf("option name %s type combo default %s", option.name, option.choices[option.get()]);
      for (int k = option.min; k <= option.max; k++) printf(" var %s", option.choices[k]);
      printf("\n");
    } else if (option.check)
      printf("option name %s type check default %s\n", option.name,
             option.get() ? "true" : "false");
    else
      printf("option name %s type spin default %d min %d max %d\n", option.name, option.get(),
             option.min, option.max);
  }
}

void sendXboardEngineOptions() {
  for (const EngineOption& option : OPTIONS) {
    if (option.choices) {
      // The asterisk marks the choice in force.
      printf("feature option=\"%s -combo", option.name);
      // With Classic in force the line ends "-combo *Classic /// Modern"; the separator goes
      // before every choice but the first.
      for (int k = option.min; k <= option.max; k++)
        printf("%s %s%s", k > option.min ? " ///" : "", k == option.get() ? "*" : "",
               option.choices[k]);
      printf("\"\n");
    } else if (option.check)
      printf("feature option=\"%s -check %d\"\n", option.name, option.get());
    else
      printf("feature option=\"%s -spin %d %d %d\"\n", option.name, option.get(), option.min,
             option.max);
  }
}

bool isEngineOption(const char* name) { return findOption(name) != nullptr; }

const char* setEngineOption(const char* name, const char* value) {
  const EngineOption* option = findOption(name);
  if (!option) return "no such option";
  int v;
  if (!readValue(*option, value, &v)) return option->accepted;
  option->set(v);
  return nullptr;
}

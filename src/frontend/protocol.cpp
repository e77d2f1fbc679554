#include "frontend/protocol.h"

#include <cstdio>
#include <cstring>

#include "common/settings.h"

namespace {

// Each feature as the engine truly is; the features it leaves out keep defaults that
// fit it (no pause, ics, memory, smp, exclude, setscore, highlight or debug).
// draw=0: a draw offer arriving while the engine thinks would cut its search short.
// colors=0: white and black set the side to move here, not the engine's colour.
// playother=0 and nps=0: neither is implemented.
const char* const FEATURES[] = {
    "ping=1",
    "setboard=1",
    "myname=\"Tarvel 2.2.1\"",
    "analyze=1",
    "sigint=0",
    "sigterm=0",
    "reuse=1",
    "usermove=0",
    "san=0",
    "time=1",
    "colors=0",
    "draw=0",
    "variants=\"normal\"",
    "playother=0",
    "nps=0",
};

const char* const UNIMPLEMENTED[] = {
    "playother", "usermove", "nps",      "ics",  "pause", "resume", "memory",  "cores", "egtpath",
    "exclude",   "include",  "setscore", "lift", "put",   "hover",  "partner", "ptell", "holding",
};

}  // namespace

void sendFeatures(double version) {
  if (version < 2) return;
  printf("feature done=0\n");
  for (const char* feature : FEATURES) printf("feature %s\n", feature);
  // The asterisk marks the choice in force.
  bool modern = modernSearchOn();
  printf("feature option=\"Search -combo %sClassic /// %sModern\"\n", modern ? "" : "*",
         modern ? "*" : "");
  printf("feature done=1\n");
}

bool isUnimplementedWord(const char* word) {
  for (const char* name : UNIMPLEMENTED)
    if (strcmp(word, name) == 0) return true;
  return false;
}

// The search's settings that every dialect offers under one name: several lines in
// analysis and the levels. UCI declares them with option lines and sets them with
// setoption, xboard with option features and its option command, the console with its
// words; each shows the values in force as the defaults.
#pragma once

// The UCI option lines, one per setting.
void printUciEngineOptions();
// The xboard feature lines, one per setting.
void sendXboardEngineOptions();
// Whether name (case aside) is one of these settings.
bool isEngineOption(const char* name);
// Sets name to the value's text: nullptr when done, else what the setting accepts
// ("1 to 16", "true or false"), the setting unchanged. A check takes true or false, as
// UCI sends it, and 1 or 0, as xboard does.
const char* setEngineOption(const char* name, const char* value);

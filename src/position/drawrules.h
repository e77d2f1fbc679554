// The draws by rule of the game in play: fifty moves, no mate possible, threefold
// repetition counted over the game's own history since its last set-up.
#pragma once

// 0 when the current position is no draw by rule; else 5 for fifty moves, 2 for
// material that cannot mate, 1 for the third occurrence of the position.
int drawByRule();

// The move picker: hash move, principal-variation move, captures, killers, the rest.
#pragma once

#include "position/types.h"

// Capture ordering values by piece type; the king's stands above any exchange.
extern const int pieceValue[7];

// pickerState values: the stage that the next call of pickNextMove runs.
enum PickerStage {
  PICK_PV_MOVE = 2,
  PICK_GENERATE_CAPTURES = 3,
  PICK_NEXT_CAPTURE = 4,
  PICK_FIRST_KILLER = 5,
  PICK_SECOND_KILLER = 6,
  PICK_NEXT_OF_ALL = 7,
  PICK_GENERATE_ALL = 8,
  PICK_HASH_MOVE = 9,
  PICK_DONE = 10,
};

// True when a move is ready at moveLists[ply].current. False ends only the stage
// that ran; the node is done when pickerState[ply] is PICK_DONE.
bool pickNextMove(int ply, int side);
// Whether side can play move here, own king's safety aside. Castling only under the
// generator's conditions: king and rook at home, right kept, path free and unattacked.
bool isMoveValid(Move move, int side);
// The exchange value of a capture that the modern search hands out after the quiet
// moves (one that loses material), from its list entry.
int losingCaptureExchange(const ScoredMove& entry);
// After a beta cut-off by the move handed out last at ply: the killer bookkeeping.
void recordCutoff(int ply);

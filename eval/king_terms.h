// The two king terms the driver calls itself (kings are not in the piece
// lists): placement, and safety while a queen is on the board.
#pragma once

#include "eval/eval_context.h"

// Kings back in the middle game; towards the pawns once the enemy queen
// is gone. Feeds both attack counts.
void KingPlacementTerm(TEvalContext& context, const TPawnInfo& info);

// Pawn shelter, uncastled kings, enemy pawns on the third rank and pawn
// storms on opposite wings.
void KingSafetyTerm(TEvalContext& context, const TPawnInfo& info);

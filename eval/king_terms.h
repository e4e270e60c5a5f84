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

// Shelter quality 0..4 of file g (-1 and 8 lie beside the board: 4), read
// from the squares; the pawn summary's shelter words hold the same figures.
template <Colour C>
int ShelterProbe(const uint8_t* squares, int g);
inline int ShelterProbeWhite(const uint8_t* squares, int g) { return ShelterProbe<White>(squares, g); }
inline int ShelterProbeBlack(const uint8_t* squares, int g) { return ShelterProbe<Black>(squares, g); }

/*
 * Two global integers, starting at a zero bonus and square -1.
 */
#include "eval/noise.h"

int32_t NoiseBonus = 0;
int32_t NoiseSquare = -1;

// Written by tools/analyser_scale from data/analyser_scale.tsv: do not edit.
// 344 positions, fitted in the winning-chance model's space: stockfish's
// chances on ours give 0.883, ours on stockfish's 1.548; the factor is their
// geometric mean. The median ratio of stockfish's scores to ours is 1.111
// (140 positions).
#pragma once

// The built-in analyser's centipawns times this are on stockfish's scale,
// which the winning-chance model was fitted to.
constexpr double BuiltInScoreScale = 1.169;

// Taps on the board, the keyboard cursor and the promotion dialog.
#pragma once

#include <string>

#include "ui/window_system.h"

constexpr int PromotionResource = 202;
constexpr int PromoteQueenId = 2021;
constexpr int PromoteRookId = 2022;
constexpr int PromoteBishopId = 2023;
constexpr int PromoteKnightId = 2024;
// Five selecting taps in a row on this square switch the engine information.
constexpr int InfoSwitchSquare = 0x30;  // a4
constexpr int InfoSwitchTaps = 5;
constexpr int BonusMoveNumber = 39;
constexpr int BonusSeconds = 7200;

extern const TDialogTemplate PromotionTemplate;

void HandleTap(WindowHandle window, int x, int y);
// The 0x88 square shown at client point (x, y), -1 off the board.
int SquareAtPoint(int x, int y);
void HandleKey(WindowHandle window, uint32_t key);
intptr_t PromotionDialog(WindowHandle dialog, uint32_t message, uintptr_t first, intptr_t second);
// What the promotion choice adds to a move word.
uint32_t PromotionBits(const std::string& choice);

// The menu bar (resource 102): two menus with their entries and command ids.
#pragma once

#include <cstdint>

constexpr int MenuBarResource = 102;

enum class TMenuEntryKind : uint8_t { Popup, EndPopup, Command, Separator, Check };  // Check: a checkable command

struct TMenuEntry {
  TMenuEntryKind Kind;
  const char* Text;
  int32_t Id;
  const char* Shortcut = nullptr;  // as desktop menus write it: "Ctrl+N", "F1"
};

// Command ids.
constexpr int CmdQuit = 40001;
constexpr int CmdNewGame = 40002;
constexpr int CmdSavePgn = 40003;
constexpr int CmdPlay = 40006;
constexpr int CmdStop = 40007;
constexpr int CmdTakeback = 40008;
constexpr int CmdCopyGame = 40009;
constexpr int CmdCopyPosition = 40010;
constexpr int CmdPaste = 40011;
constexpr int CmdHint = 40012;
constexpr int CmdReviewGame = 40013;
constexpr int CmdPractice = 40030;
constexpr int CmdAbout = 40021;
constexpr int CmdHelp = 40022;
constexpr int CmdFlip = 40023;
constexpr int CmdLevel = 40025;
constexpr int CmdShowMoves = 40026;
constexpr int CmdBoardMarks = 40027;
constexpr int CmdWarnBlunders = 40028;
constexpr int CmdSuggestLevel = 40035;
constexpr int CmdDraw = 40041;
constexpr int CmdResign = 40042;
constexpr int CmdRed = 40241;
constexpr int CmdBlue = 40242;
constexpr int CmdGreen = 40243;
constexpr int CmdGray = 40244;

// The menu bar as a flat list: a Popup opens a menu or sub-menu, EndPopup
// closes it.
extern const TMenuEntry MenuBar[];
extern const int MenuBarEntryCount;

// The command a shortcut runs, 0 for none.
int CommandOfShortcut(const char* shortcut);

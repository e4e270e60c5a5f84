// A started trainer on the scripted window system.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/zorvi.h"
#include "platform/fake/fake_window_system.h"
#include "ui/app_state.h"

class UiTest : public ::testing::Test {
 protected:
  // Starts the program on a screen of the given size; the message boxes of
  // the start-up take the answers queued before.
  void Start(int width = 240, int height = 320);
  void TearDown() override;

  TZorvi& Game() { return *App->Controller; }
  // Plays coordinate moves for whichever side is to move.
  void Play(const std::string& moves);
  // Taps the centre of a square given as "e2", as the screen shows it.
  void TapSquare(const char* square);
  // The client position of a square's centre.
  int SquareX(const char* square) const;
  int SquareY(const char* square) const;
  // The screen pixel inside square (dx, dy from the square's top left).
  uint32_t SquarePixel(const char* square, int dx, int dy) const;
  const TFakeBox* LastBox() const { return System->Boxes.empty() ? nullptr : &System->Boxes.back(); }

  std::unique_ptr<FakeWindowSystem> System;
};

// The start position's square with the given name.
int SquareOf(const char* name);

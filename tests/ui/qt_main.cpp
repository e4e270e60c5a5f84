// The Qt tests run inside one application object on the offscreen platform.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

#include "endgame/bitbases.h"
#include "eval/evaluate.h"

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  UnpackBitbases();
  return RUN_ALL_TESTS();
}

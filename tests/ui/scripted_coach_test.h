// A trainer over the scripted window system whose coach judges with the
// scripted analyser (tests/ui/coach_script.h), and the engine's own analyser
// given back after each test.
#pragma once

#include "tests/ui/coach_script.h"
#include "tests/ui/ui_fixture.h"
#include "ui/coach_state.h"
#include "ui/worker.h"

class ScriptedCoachTest : public UiTest {
 protected:
  void SetUp() override {
    Script.Clear();
    CoachServices.MakeAnalyser = MakeScripted;
  }
  void TearDown() override {
    UiTest::TearDown();
    CoachServices.MakeAnalyser = CreateEngineAnalyser;
    CoachServices.AnalyserPath.clear();
  }
  // Until the coach's job has ended and its end is taken.
  void RunCoach() { ASSERT_TRUE(System->RunUntilPosted(MsgCoachDone)); }
};

#pragma once

struct TDate {
  int Year;   // e.g. 2026
  int Month;  // 1..12
  int Day;    // 1..31
};

// Today by the local clock.
TDate LocalDate();

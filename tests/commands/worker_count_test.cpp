// The workers asked for, never more than the cores the program may use.
#include "apps/worker_count.h"

#include <sched.h>

#include <gtest/gtest.h>

namespace {

TEST(WorkerCount, NeverMoreThanTheUsableCores) {
  cpu_set_t all;
  ASSERT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
  cpu_set_t one;
  CPU_ZERO(&one);
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &all)) {
      CPU_SET(cpu, &one);
      break;
    }
  ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
  const int onOne = WorkerCount(64);
  ASSERT_EQ(::sched_setaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(onOne, 1);
  EXPECT_EQ(WorkerCount(1), 1);
  EXPECT_LE(WorkerCount(64), CPU_COUNT(&all));
  EXPECT_GE(WorkerCount(64), 1);
}

}  // namespace

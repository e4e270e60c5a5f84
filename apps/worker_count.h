// How many threads a program runs for work it splits: what the user asked,
// but never more than the cores it may run on (taskset's or the machine's).
#pragma once

int WorkerCount(int asked);

#pragma once

// The process holds the decrypted upload password: no core dump may write it to disk and
// no other process of the user may read its memory (ptrace, /proc/<pid>/mem). Turns core
// dumps off (RLIMIT_CORE 0) and makes the process non-dumpable.
void disableCoreDumps();

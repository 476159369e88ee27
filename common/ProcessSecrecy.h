#pragma once

// Keeps the passwords in this process's memory out of reach of others: no core dump is written (a crash leaves
// no password on disk) and the process is made undumpable (another process of the same user can neither attach
// to it nor read its memory through /proc). Call first thing in main.
//
// Returns 0, or the error number of the step the system refused; the program runs on either way, and the caller
// says so where it can.
int KeepProcessSecrets();

#pragma once
// How a floor program ends: at once, or, when its caller asks with --stay, only once SIGTERM or
// SIGINT arrives (so the caller can read the process's memory after its work is done).

// True when the arguments hold "--stay".
bool floorShouldStay(int argc, char* argv[]);

// Blocks both signals, then waits for one when `stay`; either way ends the process with 0.
[[noreturn]] void floorExit(bool stay);

#pragma once
// The host's log: glog, written to standard error the way a device's system log shows in a
// developer's console. No log files.

// Sets the log up; any component that logs before the host has launched calls it first.
// Idempotent and thread-safe.
void HostLogInit();

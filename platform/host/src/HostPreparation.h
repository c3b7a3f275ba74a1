#pragma once
// Once per process, before the host's first launch: sets up the host's log.

void prepareHostOnce();

#pragma once

// Children of this test process that are zombies (exited, never reaped).
int zombieChildren();

#pragma once

// The contents of the program's windows other than the main one, registered
// with the shell by their window ids; the program and the screenshot tool
// both call this before the first window opens.
class WindowContents
{
public:
    static void registerAll();
};

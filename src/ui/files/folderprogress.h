#pragma once

// How many files beneath a folder have finished in this run, and how many of them failed.
struct FolderProgress
{
    int done = 0;
    int failed = 0;

    bool operator==(const FolderProgress &other) const = default;
};

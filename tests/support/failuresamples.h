#pragma once

#include "jobs/job.h"

#include <QList>

// Failures worded as the engine words them, in the current language: long
// reasons of the kinds real runs give (a cut video, a full disk, a tool's own
// text), which wrap to several lines in a list of failed files.
namespace FailureSamples {
QList<Failure> longReasons();
} // namespace FailureSamples

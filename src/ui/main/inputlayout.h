#pragma once

// How the main window lists its inputs: thumbnails or the folder tree.
enum class InputLayout { grid, tree };

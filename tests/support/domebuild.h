#pragma once

// A good build file written by hand, as a person or a script would: a dome
// of 48 with a wall of 3 at layer 5, its first five layers built, placed in
// the world, with a field of the script's own holding an escape.
inline constexpr const char domebuild[] = R"({
  "format": "Quarrymate build",
  "version": 1,
  "solid": "sphere",
  "diameter": 48,
  "wall": 3,
  "dome": true,
  "layer": 5,
  "built": [0, 1, 2, 3, 4],
  "place": {"x": -120, "y": 64, "z": 3500},
  "note": "caf\u00e9 by the river"
}
)";

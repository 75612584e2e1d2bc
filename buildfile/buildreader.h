#pragma once

#include "buildfile/build.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The build file's name and version, as the writer writes them.
inline constexpr std::string_view buildformat = "Quarrymate build";
inline constexpr std::int64_t buildversion = 1;
// No build file is larger: its few fields and at most 81 marks take a few
// kilobytes.
inline constexpr std::size_t largestbuildfile = 1024 * 1024;

// The words of "solid" and of a cylinder's "axis": "sponge", "sphere",
// "ellipsoid", "cylinder", "cone", "torus"; "upright", "east-west",
// "north-south".
std::string_view buildsolidword(TShape::TKind kind);
std::string_view buildaxisword(TShape::TAxis axis);

// What reading a build file gave: the build, or in plain words why the
// bytes are not one ("it was made by a newer version of Quarrymate"), to
// follow the file's name in an error box.
struct TBuildRead {
    std::optional<TBuild> build;
    std::string reason;
};

// Reads a build file's whole bytes. Every value is checked against the
// bounds of the fields that build the solid; nothing out of them is a build.
TBuildRead readbuild(std::string_view bytes);

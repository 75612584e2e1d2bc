#pragma once

#include "buildfile/build.h"

#include <string>

// The build file of a build: UTF-8 JSON, one field a line, the marks in
// rising order on one line, which readbuild() reads back as the same build.
std::string writebuild(const TBuild& build);

#pragma once

#include "bytesink.h"
#include "datapackfiles.h"

#include <vector>

// The data pack's files as one zip archive, made through libzip and handed
// to the sink an entry at a time as it is made, no more than an entry held:
// the functions and pack.mcmeta deflated, the tiles, gzipped already,
// stored. Failed when libzip fails (short of memory) or a write of the sink
// does; the sink then has part of the archive, which the caller drops. The
// tiles' bytes are let go as the archive takes them in, when `files` was
// the last to hold them: hand it over with std::move.
TModelWriteResult writezip(std::vector<TPackFile> files, TByteSink& sink);

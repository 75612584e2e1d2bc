#pragma once

#include <cstddef>
#include <vector>

// The test programs' own global allocation functions (every operator new and
// delete: plain, array, nothrow, aligned and sized). They count what the
// calling thread holds through operator new, and once armed they fail one
// chosen allocation of that thread, as a process whose memory has run out
// would: the throwing forms with std::bad_alloc, the nothrow forms with a null
// pointer. Other threads allocate as usual.
//
// An allocation made by Qt below the nearest frame of the test program is
// never the one failed, unless Qt Core makes it for a string or an array:
// Qt's widget and GUI libraries are built without exception support, and the
// rest of Qt Core (its timers, say) is not written to survive one, so a
// failure unwinding through them leaves them broken whoever catches it. The
// failure moves on to the next allocation.
namespace failingnew {

// Fails the k-th allocation (k from 1) of at least minbytes from now on, once.
void arm(long k, std::size_t minbytes = 0);
void disarm();
// Whether the armed failure has happened since the last arm().
bool failed();

// While recording, each allocation of the thread from now on is noted with
// its site, the frames of the test program on its stack as one value, or
// null for an allocation that the armed failure would pass over (see above).
void record();
// Stops recording and gives the sites noted, the k-th allocation's at k - 1.
std::vector<const void*> recorded();

// Allocations, and their usable bytes, that the thread holds through operator new.
long heldcount();
std::size_t heldbytes();

} // namespace failingnew

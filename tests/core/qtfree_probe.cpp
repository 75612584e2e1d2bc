// Compiled only by the layering tests: with the include paths of the models
// and the spin field's rules, this builds; with a Qt header added it must not.
#include "core/canvas.h"
#include "core/round.h"
#include "sphere/sphere.h"
#include "spinrules/spinrules.h"
#include "sponge/mengercube.h"
#include "view3d/isometric.h"
#include "solid/solidcells.h"
#include "view3d/viewtexts.h"

#ifdef QTFREE_PROBE_INCLUDES_QT
#include <QString>
#endif

int qtfreeProbe()
{
    return Round(0.5) + spinrules::read("1", 0);
}

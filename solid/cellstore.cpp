#include "cellstore.h"

#include "solid/solidcells.h"

std::shared_ptr<const TSolidCells> TCellStore::of(const TShape& shape)
{
    if (shape.nothing())
        return std::make_shared<const TSolidCells>();
    std::shared_ptr<const TSolidCells>& kept = shape.boxed()                         ? shaped
                                               : shape.kind() == TShape::TKind::sponge ? sponge
                                                                                       : sphere;
    if (!kept || kept->shape() != shape)
        kept = std::make_shared<const TSolidCells>(TSolidCells::of(shape));
    return kept;
}

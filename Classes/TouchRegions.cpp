/*
 * Offers the layer point to the regions in turn; earlier additions win overlaps.
 */
#include "TouchRegions.h"

bool TouchRegions::route(const Point& point) const {
    for (const Region& region : m_regions) {
        if (!region.holds(point.layer)) continue;
        region.act(point);
        return true;
    }
    return false;
}

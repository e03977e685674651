// Pictures of broken tiles: ground damage, holes, tunnels, rock, destroyed walls and fences, posters and fake
// pieces.
//
// Each function draws one 16 x 16 tile (seen from above, like the MapTiles atlas) into c. They are
// registered as the atlas MapTileDamage (Resources/Atlases/MapTileDamage) and can be drawn into a
// map tileset's picture as well, so a tileset's damage, hole and replacement indices can name them.
// Overlays (GroundDamage, DigBlocked, WallDamage) are mostly clear: they are drawn over the tile.
#pragma once

#include "Canvas.h"

namespace artgen::tiledamage {

// Dug-at ground, stage 1 (scuffed) to 3 (nearly through); an overlay.
void GroundDamage(Canvas& c, int stage);
// Dug down onto something that cannot be dug through (a slab under the floor); an overlay.
void DigBlocked(Canvas& c);
// A floor tile with a dug hole leading down.
void HoleDown(Canvas& c);
// An underground tile with a hole up to the floor above, light falling in.
void HoleUp(Canvas& c);
// A dug tunnel: loose, trodden earth that can be walked on.
void Tunnel(Canvas& c);
// A boulder met while digging.
void Rock(Canvas& c);
// Chipped wall, stage 1 to 3; an overlay.
void WallDamage(Canvas& c, int stage);
// A wall chipped through: rubble in the gap, the broken ends either side.
void WallDestroyed(Canvas& c, bool vertical);
// A fence cut through: the mesh parted and curled back.
void FenceCut(Canvas& c, bool vertical);
// A wall with a poster on its left face, on its right face, or on its front (south) face.
void PosterLeft(Canvas& c);
void PosterRight(Canvas& c);
void PosterUp(Canvas& c);
// A fake wall block or fake fence standing in a gap: the real thing in card and paint.
void FakeWall(Canvas& c, bool vertical);
void FakeFence(Canvas& c, bool vertical);

}  // namespace artgen::tiledamage

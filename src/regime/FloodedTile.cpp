// A water tile: its spreading and its edge masks.
#include "regime/FloodedTile.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "regime/TVInteraction.h"
#include "regime/ToiletWaterFloodTiles.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/VedudevedaPhysics2D.h"

// Spreads water cell by cell and animates its ragged border. Update runs two timers: one steps
// through the mask frames, the other fires a single Expand. Expand tries the eight neighbours, and
// each try casts a ray for obstacles, asks the shared ToiletWaterFloodTiles whether the cell is
// free, copies this tile there and hands the copy over. The copies do the same in turn until the
// depth limit stops them.
ENGINE_REGISTER_COMPONENT(FloodedTile)

namespace {
// A hair short of the one-unit step to a side neighbour.
constexpr float kRayLength = 0.9999f;
constexpr engine::Vector2 kNeighbours[] = {{-1, 0}, {0, 1}, {1, 0},  {0, -1},
                                           {-1, 1}, {1, 1}, {1, -1}, {-1, -1}};

// Walls stop water: objects named "...CollisionLayer", and the bare colliders a floor's collision
// layers make from the map (furniture spawned on those layers carries components of its own).
bool IsWall(const engine::Collider2D* collider, uint32_t collisionMask) {
    const engine::GameObject* go = collider->GetGameObject();
    // The name is tested first, so an object named this way is a wall even if it is a trigger or
    // lies on another layer.
    if (go->GetName().find("CollisionLayer") != std::string::npos) return true;
    // Masking with 31 keeps the shift within the 32 bits of the mask; layer 9, for example, tests
    // bit 512.
    if (collider->IsTrigger() || ((1u << (go->GetLayer() & 31)) & collisionMask) == 0) return false;
    if (go->GetTransform()->GetChildCount() != 0) return false;
    // One component beyond transform, collider and rigidbody marks the object as furniture, which
    // water may pass.
    for (const engine::Component* c : go->GetComponentList()) {
        if (!dynamic_cast<const engine::Transform*>(c) && !dynamic_cast<const engine::Collider2D*>(c) &&
            !dynamic_cast<const engine::Rigidbody2D*>(c))
            return false;
    }
    return true;
}
}  // namespace

void FloodedTile::DescribeFields(engine::FieldTable<FloodedTile>& f) {
    ENGINE_FIELD(f, CornerAlphaMasks);
    ENGINE_FIELD(f, EdgeAlphaMasks);
    ENGINE_FIELD(f, iCurrentDepth);
}

void FloodedTile::Init(ToiletWaterFloodTiles* floodedTilesIN) {
    FloodedTiles = floodedTilesIN;
}

void FloodedTile::SetAlphaLayerSet(AlphaFill FillIN) {
    const int v = static_cast<int>(FillIN);
    // Refuses INVALID (-1) and NumAlphaFill (9), leaving both the shape and the rotation as they
    // were.
    if (v < 0 || v > 8) return;
    eOrientation = FillIN;
    // Angles turn anticlockwise from the art's own direction: the right edge turned by 90 becomes
    // the top edge, by 180 the left, by -90 the bottom. The corners follow the same way from the
    // top-right one. Shapes that need no turn keep 0.
    float angle = 0.0f;
    switch (FillIN) {
        case AlphaFill::LeftEdge:
        case AlphaFill::BottomLeftCorner:
            angle = 180.0f;
            break;
        case AlphaFill::TopEdge:
        case AlphaFill::TopLeftCorner:
            angle = 90.0f;
            break;
        case AlphaFill::BottomEdge:
        case AlphaFill::BottomRightCorner:
            angle = -90.0f;
            break;
        default:
            break;
    }
    GetTransform()->SetLocalRotation(angle);
}

int FloodedTile::CastRay(engine::Vector2 dir, uint32_t layerMask) const {
    const engine::Vector3 p = GetTransform()->GetPosition();
    // The next raycast overwrites the shared buffer, so the count returned here must be used
    // before anything else casts.
    return VedudevedaPhysics2D::RaycastAll({p.x, p.y}, dir, kRayLength, layerMask);
}

bool FloodedTile::CanExpand(int count) const {
    const GameWorldManager* world = GameWorldManager::GetInstance();
    GameFloor* floor = world ? const_cast<GameWorldManager*>(world)->GetFloor(1) : nullptr;
    // Without a floor the mask is 0, and only the object's name can then make it a wall.
    const uint32_t collisionMask = floor ? floor->GetLayerMask(false, false) : 0;
    for (int i = 0; i < count; ++i) {
        const engine::Collider2D* collider =
            VedudevedaPhysics2D::RaycastHitList[static_cast<size_t>(i)].collider;
        if (!collider) continue;
        if (IsWall(collider, collisionMask)) return false;
        if (collider->GetGameObject()->GetComponent<TVInteraction>()) return false;
    }
    return true;
}

FloodedTile* FloodedTile::CreateNewFloodTileAt(engine::Vector3 vPos) {
    engine::InstantiateOptions o;
    o.parent = GetTransform()->GetParent();
    o.position = vPos;
    o.rotation = 0.0f;
    engine::GameObject* copy = engine::Instantiate(GetGameObject(), o);
    FloodedTile* tile = copy ? copy->GetComponent<FloodedTile>() : nullptr;
    if (!tile) return nullptr;
    // The copy's running values are all set here, so it starts afresh whatever the copying carried
    // over; this tile is already marked as expanded at this point. The INVALID shape keeps
    // UpdateAlphaMask idle until SetAlphaLayerSet gives a real one.
    copy->SetName("ToiletFloodWater_" + std::to_string(iCurrentDepth + 1));
    tile->FloodedTiles = FloodedTiles;
    tile->iCurrentDepth = iCurrentDepth + 1;
    tile->fExpansionTimer = 0.0f;
    tile->fAlphaMaskTimer = 0.0f;
    tile->bExpanded = false;
    tile->eOrientation = AlphaFill::INVALID;
    tile->bUsingAlphaMask = true;
    tile->iAlphaMaskIndex = 0;
    return tile;
}

bool FloodedTile::AttempToExpandInDir(engine::Vector2 dir) {
    ToiletWaterFloodTiles* tiles = FloodedTiles.Get();
    if (!tiles) return false;
    const GameWorldManager* world = GameWorldManager::GetInstance();
    GameFloor* floor = world ? const_cast<GameWorldManager*>(world)->GetFloor(1) : nullptr;
    const uint32_t mask = floor ? floor->GetLayerMask(true, true) : VedudevedaPhysics2D::kDefaultLayers;
    if (!CanExpand(CastRay(dir, mask))) return false;
    const engine::Vector3 p = GetTransform()->GetPosition();
    // Floor, not a bare cast, picks the cell on the negative side: from 0.5 a step of -1 gives
    // -0.5, which belongs to cell -1, while a cast alone would give 0.
    const int x = static_cast<int>(std::floor(p.x + dir.x)), y = static_cast<int>(std::floor(p.y + dir.y));
    if (!tiles->IsTileFree(x, y)) return false;
    FloodedTile* tile = CreateNewFloodTileAt({p.x + dir.x, p.y + dir.y, p.z});
    if (!tile) return false;
    // The new tile is handed over at once, before Expand tries the next direction.
    tiles->SetTileAsFlooded(tile);
    return true;
}

void FloodedTile::Expand() {
    // The first tile has depth 1, so with four seconds per step the tiles of depth 5 appear after
    // about 16 seconds and spread no further.
    if (iCurrentDepth >= iMaxDepth) return;
    bool made = false;
    // The call stands before "|| made" on purpose: the other way round, the first success would
    // skip all remaining directions.
    for (const engine::Vector2 dir : kNeighbours) made = AttempToExpandInDir(dir) || made;
    if (made) SetAlphaLayerSet(AlphaFill::Full);
}

const std::vector<std::shared_ptr<engine::Sprite>>& FloodedTile::Masks(bool corner) {
    if (!m_TexturesLoaded) {
        // Set before loading, so missing masks are logged once per tile and not on every frame
        // change.
        m_TexturesLoaded = true;
        for (const auto& [names, out] :
             {std::pair{&CornerAlphaMasks, &m_CornerTextures}, std::pair{&EdgeAlphaMasks, &m_EdgeTextures}}) {
            for (const std::string& path : *names) {
                // The last slash divides the path: "a/b/c" asks for sprite "c" in atlas "a/b". A
                // path without a slash, or with nothing before or after it, counts as missing.
                const size_t slash = path.rfind('/');
                std::shared_ptr<engine::Sprite> mask;
                if (slash != std::string::npos && slash > 0 && slash + 1 < path.size())
                    mask = engine::ArtLibrary::GetSprite(path.substr(0, slash), path.substr(slash + 1));
                // Missing frames are left out, so the animation simply runs through those that
                // were found.
                if (mask) {
                    out->push_back(std::move(mask));
                } else {
                    engine::Log::Error("the water mask \"" + path + "\" is missing",
                                       GetGameObject()->GetName());
                }
            }
        }
    }
    return corner ? m_CornerTextures : m_EdgeTextures;
}

void FloodedTile::UpdateAlphaMask() {
    const int shape = static_cast<int>(eOrientation);
    if (shape < 0) return;
    auto* renderer = GetGameObject()->GetComponent<engine::SpriteRenderer>();
    if (shape == 0) {
        // A full tile drops its mask once and then stops the frame timer, as it has nothing left
        // to animate.
        if (renderer && renderer->HasMaterialInstance())
            renderer->GetMaterial()->SetTexture("_AlphaTex", nullptr);
        bUsingAlphaMask = false;
        return;
    }
    // Values 5 to 8 are the corners, 1 to 4 the edges.
    const auto& masks = Masks(shape >= 5);
    if (masks.empty() || !renderer) return;
    // The empty check above also protects this modulo from a zero divisor. With three frames the
    // index runs 1, 2, 0, 1.
    iAlphaMaskIndex = (iAlphaMaskIndex + 1) % static_cast<int>(masks.size());
    renderer->GetMaterial()->SetTexture("_AlphaTex", masks[static_cast<size_t>(iAlphaMaskIndex)]);
}

void FloodedTile::Update() {
    const float dt = engine::Time::DeltaTime();
    if (bUsingAlphaMask) {
        fAlphaMaskTimer += dt;
        if (fAlphaMaskTimer >= fAlphaMaskMaxTimer) {
            // Time beyond the limit is dropped, so a long frame advances the animation by one step
            // only.
            fAlphaMaskTimer = 0.0f;
            UpdateAlphaMask();
        }
    }
    if (!bExpanded) {
        fExpansionTimer += dt;
        if (fExpansionTimer >= fExpansionMaxTimer) {
            // Set whether or not any cell turns out to be free; a tile that is hemmed in does not
            // try again later.
            bExpanded = true;
            Expand();
        }
    }
}

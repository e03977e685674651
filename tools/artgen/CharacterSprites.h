// The names of the people's sprites, shared by the art and the animator controllers that show it.
//
// A person is drawn in layers of the same frames: a body look (skin, hair, underwear or the
// warden's suit) and, over it, an outfit (the inmate jumpsuit, the guard uniform, the medic coat).
// Sprites are named "<Layer>_<Pose>_<Direction>_<Frame>": "Body1_Walk_Down_0", "Guard_Idle_Left";
// the lying poses have no direction ("Inmate_KO").
#pragma once

#include <string>
#include <vector>

namespace artgen::people {

// In the order of the animator integer "Direction".
enum class Dir { Down = 0, Left = 1, Up = 2, Right = 3 };
inline constexpr Dir kDirs[] = {Dir::Down, Dir::Left, Dir::Up, Dir::Right};

enum class Pose {
    Idle,
    Walk,
    Attack,
    Carry,
    CarryWalk,
    Food,
    FoodWalk,
    KO,
    Sleep,
    Bound,
    Dig,
    Chip,
    Cut,
    Rope,
    Lift
};
// The standing poses, drawn in every direction.
inline constexpr Pose kStandingPoses[] = {Pose::Idle,      Pose::Walk, Pose::Attack,  Pose::Carry,
                                          Pose::CarryWalk, Pose::Food, Pose::FoodWalk};
inline constexpr Pose kLyingPoses[] = {Pose::KO, Pose::Sleep, Pose::Bound};
// The poses of an item's timed use, each entered by its animator flag.
inline constexpr Pose kWorkPoses[] = {Pose::Dig, Pose::Chip, Pose::Cut, Pose::Rope};
// The gym's poses: on the back on a weights bench, the bar pressed up in four steps (played at the
// bar's height, so the lift follows the bar).
inline constexpr Pose kGymPoses[] = {Pose::Lift};

inline const char* DirName(Dir d) {
    static constexpr const char* names[] = {"Down", "Left", "Up", "Right"};
    return names[static_cast<int>(d)];
}

inline const char* PoseName(Pose p) {
    static constexpr const char* names[] = {"Idle", "Walk",     "Attack", "Carry", "CarryWalk",
                                            "Food", "FoodWalk", "KO",     "Sleep", "Bound",
                                            "Dig",  "Chip",     "Cut",    "Rope",  "Lift"};
    return names[static_cast<int>(p)];
}

// Distinct pictures of a pose; the walks show Idle between their two steps.
inline int FrameCount(Pose p) {
    switch (p) {
        case Pose::Walk:
        case Pose::Attack:
        case Pose::CarryWalk:
        case Pose::FoodWalk:
        case Pose::Dig:
        case Pose::Chip:
        case Pose::Cut:
        case Pose::Rope:
            return 2;
        case Pose::Lift:
            return 4;
        default:
            return 1;
    }
}

// Lying poses have no direction.
inline bool IsLying(Pose p) {
    return p == Pose::KO || p == Pose::Sleep || p == Pose::Bound || p == Pose::Lift;
}

inline std::string SpriteName(const std::string& layer, Pose p, Dir d, int frame) {
    std::string n = layer + "_" + PoseName(p);
    if (!IsLying(p)) n += std::string("_") + DirName(d);
    if (FrameCount(p) > 1) n += "_" + std::to_string(frame);
    return n;
}

// Body looks: "Body1" to "Body9" (the player's selectable looks; the number is one more than the
// customisation's look index), "Warden" and the other people from outside: the warden's deputy,
// the three visitors, the prison worker and the reindeer.
inline constexpr int kBodyLooks = 9;
inline std::vector<std::string> BodyLayers() {
    std::vector<std::string> out;
    for (int i = 1; i <= kBodyLooks; ++i) out.push_back("Body" + std::to_string(i));
    for (const char* outside :
         {"Warden", "Deputy", "VisitorMother", "VisitorLawyer", "VisitorFriend", "JobOfficer", "Reindeer"})
        out.push_back(outside);
    return out;
}
// The controller of a body look: "avatar_<n>_anims" for "Body<n>" (the customisation's name
// template, in the folder of all character controllers); the warden's is "Warden".
inline std::string BodyControllerName(const std::string& bodyLayer) {
    if (bodyLayer.rfind("Body", 0) == 0) return "avatar_" + bodyLayer.substr(4) + "_anims";
    return bodyLayer;
}
inline std::vector<std::string> OutfitLayers() {
    return {"Inmate", "Guard", "Medic"};
}

}  // namespace artgen::people

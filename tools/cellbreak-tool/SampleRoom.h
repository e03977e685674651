// The characters the tool's sample rooms use for walls and doors, shared by the sheets that draw them.
#pragma once

// The atlas sprite of a wall or door character ('1'..'4' corners, 'h'/'v' walls, 'd' a door), or
// null for any other character.
inline const char* SampleWallPiece(char ch) {
    switch (ch) {
        case '1':
            return "WallCornerTL";
        case '2':
            return "WallCornerTR";
        case '3':
            return "WallCornerBL";
        case '4':
            return "WallCornerBR";
        case 'h':
            return "WallH";
        case 'v':
            return "WallV";
        case 'd':
            return "DoorH";
        default:
            return nullptr;
    }
}

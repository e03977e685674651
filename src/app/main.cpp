// cellbreak: the game executable.
#include "frontend/GameRunner.h"

int main(int argc, char** argv) {
    return RunGame(std::vector<std::string>(argv, argv + argc));
}

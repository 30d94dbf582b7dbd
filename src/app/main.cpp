/*
 * Parses the arguments, then exits with the parser's code or runs the game.
 */
#include "app/GameRun.h"
#include "app/RunOptions.h"

int main(int argc, char** argv) {
    hc::RunOptions options;
    if (auto exitCode = hc::ParseRunOptions(argc, argv, options)) return *exitCode;
    return hc::RunGame(options);
}

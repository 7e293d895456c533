#pragma once

/// The leaderboard's front door. This game ships without a leaderboard service, so the operations
/// only mark where the game reaches for one: at start-up, from the main menu and after a run.
class LeardBoard
{
public:
    static void authenticateLocalUser();
    static void showLearBoard();
    static void uploadScore(long long score);
};

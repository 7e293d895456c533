/*
 * The three operations have empty bodies, so calling them changes nothing.
 */
#include "platform/LeardBoard.h"

void LeardBoard::authenticateLocalUser()
{
}

void LeardBoard::showLearBoard()
{
}

void LeardBoard::uploadScore(long long /*score*/)
{
}
